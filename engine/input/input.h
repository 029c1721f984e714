// Touches, the mouse and keys as the game reads them each frame, fed by the window, by tests or by a
// scripted input file. The mouse and the first finger are one pointer: the mouse's left button is
// finger 0, and finger 0 moves the mouse. A mouse moving with no button pressed only hovers: it moves
// the pointer (the interface sends enter and exit from it) and touches nothing.
//
// Raw events queue up and are turned into phases at the start of each frame (Input::BeginFrame,
// on Engine::frameBegin): a finger that went down this frame is Began, one that moved is Moved, one
// held still is Stationary, one released is Ended (or Canceled), and it leaves the list the frame
// after. A finger or key never changes its pressed state twice in one frame: a press and release
// that arrive together show as down this frame and up the next, so no tap is lost.
//
// Script format (Input::LoadScript, `shamble --input FILE`), one event per line:
//   # a comment; blank lines are skipped
//   t=1.5 down 100 200          finger 0 touches pixel (100, 200), origin at the bottom left
//   t=1.6 move 180 200          finger 0 moves there
//   t=1.7 up                    finger 0 lifts (an optional "x y" moves it first)
//   t=1.7 cancel                finger 0 is cancelled by the system
//   t=1.8 down 50 60 finger=1   any touch event takes an optional finger id (0 by default)
//   t=2.0 key escape            a key pressed and released (down this frame, up the next)
//   t=2.5 keydown space         a key pressed ...
//   t=2.6 keyup space           ... and released
//   t=3.0 hover 300 400         the mouse moves over the window with no button pressed
//   t=3.5 leave                 the mouse leaves the window
//   t=4.0 tap /UICanvas/NotchPosition/MainScreen/Play
//                               finger 0 presses and lifts at the centre of the interface element at
//                               that path (the first step names a canvas's object, the rest the path
//                               under it), through the ordinary hit test: an element in front takes it
//   t=5.0 hold /UiTestCanvas/PlayButton 1.5
//                               finger 0 presses there and lifts 1.5 s later
//   t=6.0 screenshot pause      the frame is kept as a picture named "pause" (letters, digits, '-'
//                               and '_'; the game says where: the window saves it as a PNG)
//   t=7.0 focus off             the game loses the focus (the player switched away) ...
//   t=8.0 focus on              ... and has it back
// A path that names no element, or an element not active, logs one warning and presses nothing.
// `t` is seconds on the real clock after the script was loaded; lines must not go back in time.
// Key names are lowercase ("escape", "space", "return", "a", ...), as the window reports them.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SdlWindow;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame.
struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin at the bottom left
  Vector2 deltaPosition;  // moved since last frame
  TouchPhase phase = TouchPhase::Canceled;
};

// Names of the keys the game asks for. Escape is the phone's back key.
namespace KeyCode {
inline constexpr const char* Escape = "escape";
inline constexpr const char* Space = "space";
inline constexpr const char* Return = "return";
}  // namespace KeyCode

class Input {
 public:
  // --- What the game reads (stable for the whole frame) ---
  // Fingers on the screen this frame, including those that ended this frame.
  static int touchCount();
  // The i-th touch in order of first contact; a default touch (phase Canceled) and an error log
  // line for an index out of range.
  static Touch GetTouch(int index);

  // Held; pressed this frame; released this frame. Names are matched without regard to case.
  static bool GetKey(const std::string& name);
  static bool GetKeyDown(const std::string& name);
  static bool GetKeyUp(const std::string& name);

  // Mouse button 0 is finger 0; other buttons are never pressed.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Last known position of the pointer (finger 0, else where the mouse hovered), in pixels.
  static Vector2 mousePosition();
  // Whether a mouse is over the window (it hovered there and has not left since); input from touches
  // alone never is. The interface's hover enter and exit follow it.
  static bool mousePresent();

  // Whether a finger's position is over an interactive UI element: -1 asks for the mouse at its last
  // position (down or not). Asks the hook the UI layer installed; false with no hook, or for a
  // finger id that is not on the screen.
  static bool IsPointerOverUI(int fingerId = -1);
  using PointerOverUIHook = std::function<bool(int fingerId, Vector2 position)>;
  static void SetPointerOverUIHook(PointerOverUIHook hook);

  // --- Feeding raw events (window, tests); they take effect at the next BeginFrame ---
  static void TouchDown(int fingerId, Vector2 position);
  static void TouchMove(int fingerId, Vector2 position);
  static void TouchUp(int fingerId, Vector2 position);
  static void TouchUp(int fingerId);
  static void TouchCancel(int fingerId);
  // Mouse button 0 down / up and pointer motion (the same as finger 0).
  static void MouseDown(Vector2 position) { TouchDown(0, position); }
  static void MouseMove(Vector2 position) { TouchMove(0, position); }
  static void MouseUp(Vector2 position) { TouchUp(0, position); }
  // The mouse moves over the window with no button pressed (no touch begins), and leaves it.
  static void MouseHover(Vector2 position);
  static void MouseLeave();
  static void KeyDown(const std::string& name);
  static void KeyUp(const std::string& name);
  // Press and release (down this frame, up the next).
  static void KeyTap(const std::string& name);
  // Routes the window's pointer and key events here.
  static void AttachWindow(SdlWindow& window);

  // Where the interface element at `path` is on the screen (its rectangle's centre, pixels); false with
  // the reason in `why` for a path naming nothing or an element not active. The interface layer
  // installs it (kept across Reset); without it, a scripted tap finds nothing.
  using ElementLocator = bool (*)(const std::string& path, Vector2& centre, std::string& why);
  static void SetElementLocator(ElementLocator locate);

  // What a scripted "screenshot NAME" calls, in the frame it is due (before that frame is drawn);
  // without one the line logs a warning and takes nothing. Forgotten by Clear.
  using ScreenshotHook = std::function<void(const std::string& name)>;
  static void SetScreenshotHook(ScreenshotHook hook);

  // --- Scripted feed ---
  // A feed's bounds, so that the fingers and keys held at once stay a handful: finger ids run from 0
  // to kMostFingers - 1, and a feed names at most kMostKeyNames different keys (a keyboard's worth).
  // A line past either is refused with its number.
  static constexpr int kMostFingers = 20;
  static constexpr int kMostKeyNames = 128;
  // Reads a script file (format above). On a malformed line nothing is queued, false is returned and
  // `error` (when given) says which line and why. The events play from now on the real clock; a
  // script loaded earlier is replaced.
  static bool LoadScript(const std::string& path, std::string* error);
  static bool LoadScriptText(const std::string& text, std::string* error);
  // Scripted events not yet delivered.
  static int scriptEventsLeft();
  // Waiting events moved to the front of the queue so far (never reset): the cost of events that
  // wait for later frames, which stays in proportion to the events, however long the queue.
  static long long queueShifts();
  static void ClearScript();

  // Turns queued events into this frame's touches and keys. Input registers it on
  // Engine::frameBegin by itself (again after Engine::Reset, with the next event fed); it does its
  // work once per frame, so a second call in the same frame changes nothing.
  static void BeginFrame();
  // Forgets every touch, key, queued event, script and hook (also done by Engine::Reset).
  static void Clear();
};

}  // namespace engine
