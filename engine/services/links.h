// Opening a web address in the phone's browser (or its store app): recorded always; in the window
// the address is handed to `xdg-open` as one argument (never through a shell). Only http and https
// addresses are opened.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Links {
 public:
  // True when the address was taken (recorded, and opened in the window); an address that is not
  // http(s), or holds blanks or control characters, is refused with an error.
  static bool Open(const std::string& url);
  static bool IsWebAddress(const std::string& url);
  // The addresses opened since the last reset, in order.
  static const std::vector<std::string>& opened();
  // Whether addresses reach the desktop's opener (the window sets it; headless they are only
  // recorded).
  static void SetLaunchEnabled(bool on);
  static void ResetForTests();
};

}  // namespace engine
