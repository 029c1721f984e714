// Outside text (a command-line value, a word of an input feed) as a message may quote it: every byte
// other than printable ASCII written as \xNN (so no control character reaches the terminal), and the
// whole cut to a short length with "..." (so a megabyte of junk is not echoed whole).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline std::string ShownText(std::string_view text, std::size_t most = 40) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  std::size_t shown = 0;
  for (unsigned char c : text) {
    if (shown == most) return out + "...";
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
    ++shown;
  }
  return out;
}

}  // namespace engine
