// Opens a web address in the platform's browser (the privacy page, the store page, support). Every
// address is recorded; headless nothing more happens, with a window `xdg-open` gets the address as
// its one argument (started directly, never through a shell). Only http and https addresses of
// printable characters are opened.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LinkOpener {
 public:
  static constexpr std::size_t kMaxLength = 2048;

  // True when the address was accepted (and, with a window, the browser was started). A refused
  // address is logged and nothing is started.
  static bool Open(const std::string& url);
  static bool IsOpenable(std::string_view url);

  // The addresses accepted so far (headless and with a window), oldest first.
  static std::vector<std::string> Opened();
  static void ClearOpened();
  // Waits for every browser started so far to exit (tests).
  static void WaitForLaunches();
};

}  // namespace engine
