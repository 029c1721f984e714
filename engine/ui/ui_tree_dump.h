// The interface as text, for a person or a script looking for what to tap: one line per element of
// every canvas (lowest sorting order first, depth first in child order).
#pragma once
#include <ostream>
#include <string>

namespace engine {

class UiTreeDump {
 public:
  // Lines of the form
  //   /UiTestCanvas/PlayButton active interactable x=280 y=210 w=520 h=180 text="PLAY"
  // path (the tap path), "active" or "inactive" (in the hierarchy), "interactable" when a button on it
  // can be pressed now, else "-", its rectangle in screen pixels (origin bottom left; "no-rect" without
  // one) and its label's text (its own label, or a button's caption under it; quotes and backslashes
  // escaped, line breaks as \n), or nothing after the rectangle when there is none. Returns the lines
  // written.
  static int Write(std::ostream& out);
  // A label's text as the dumps write it: in double quotes, quotes and backslashes escaped, line
  // breaks as \n, other control characters left out.
  static std::string Quoted(const std::string& text);
};

}  // namespace engine
