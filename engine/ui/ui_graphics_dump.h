// What the interface draws, as text: one line per image and label the window paints this frame, in
// the order it paints them, with the colour it paints them in. Window tests read it beside a
// screenshot to find each label and panel in the picture.
#pragma once
#include <ostream>

namespace engine {

class UiGraphicsDump {
 public:
  // A first line "screen w=1080 h=1920" (the interface's pixels), then lines of the form
  //   image /UICanvas/NotchPosition/GameOver x=0 y=0 w=1080 h=1920 colour=1a1a33ff
  //   label /UICanvas/NotchPosition/GameOver/Title x=140 y=1500 w=800 h=200 colour=ffffffff text="GAME OVER"
  // the element's path, its rectangle in screen pixels (origin bottom left) cut to the masks above
  // it, and its colour as RRGGBBAA with the canvas groups' alpha taken in. Only what the window
  // draws: active, enabled, not faded out by a group, not clipped away, a label with visible text.
  // Returns the lines written.
  static int Write(std::ostream& out);
};

}  // namespace engine
