#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/shown_text.h"
#include "engine/core/time.h"
#include "engine/platform/sdl_window.h"

namespace engine {

namespace {

enum class RawKind {
  Down,
  Move,
  Up,
  Cancel,
  KeyDown,
  KeyUp,
  Hover,
  Leave,
  TapPath,
  HoldPath,
  HoldUp,
  Screenshot,
  Focus
};

struct RawEvent {
  RawKind kind = RawKind::Move;
  int finger = 0;
  Vector2 position;
  bool hasPosition = false;
  std::string key;  // a key's name, the element's path of a scripted tap or hold, or a screenshot's name
};

struct ScriptEvent {
  double at = 0;  // seconds after the script was loaded
  RawEvent event;
};

struct Finger {
  int id = 0;
  Vector2 position;
  Vector2 previous;
  TouchPhase phase = TouchPhase::Began;
};

// A small set in a vector: a frame's keys and fingers are a handful, and once the vector has grown
// a key press or a touch costs no allocation (a tree set would make a node for each).
template <class T>
struct FlatSet {
  std::vector<T> items;
  std::size_t count(const T& v) const {
    return std::find(items.begin(), items.end(), v) != items.end() ? 1 : 0;
  }
  std::pair<std::size_t, bool> insert(const T& v) {
    if (count(v)) return {0, false};
    items.push_back(v);
    return {items.size() - 1, true};
  }
  std::size_t erase(const T& v) {
    auto it = std::find(items.begin(), items.end(), v);
    if (it == items.end()) return 0;
    items.erase(it);
    return 1;
  }
  void clear() { items.clear(); }
};

struct InputState {
  // Raw events not yet applied: those from queueHead on (the applied prefix is dropped once it is half).
  std::vector<RawEvent> queue;
  std::size_t queueHead = 0;
  long long queueShifts = 0;    // waiting events moved to the front, for Input::queueShifts
  std::vector<Finger> fingers;  // in order of first contact
  FlatSet<std::string> held, pressed, released;
  // The fingers and keys that changed in the frame being begun (kept between frames).
  FlatSet<int> changedFingers;
  FlatSet<std::string> changedKeys;
  Vector2 pointer;       // last position of finger 0
  Vector2 mouse;         // last position of the mouse: hovering, or finger 0 (the left button)
  bool mouseIn = false;  // a mouse hovers over the window
  Input::PointerOverUIHook overUI;

  std::vector<ScriptEvent> script;
  std::size_t scriptNext = 0;
  double scriptStart = 0;

  Input::ElementLocator locate = nullptr;
  bool holding = false;  // a scripted hold pressed finger 0 and has not lifted it yet
  Input::ScreenshotHook screenshot;

  long long lastFrame = -1;  // the frame BeginFrame last ran in
  bool frameHooked = false;  // BeginFrame is registered on the current frameBegin event
  bool resetHooked = false;
};

InputState& S() {
  static InputState s;
  return s;
}

// Engine::Reset clears the frame-begin listeners right after raising `resetting`, so BeginFrame is
// registered again by the next event fed in.
void EnsureHooked() {
  auto& s = S();
  if (!s.resetHooked) {
    s.resetHooked = true;
    Engine::resetting().Add([] {
      Input::Clear();
      S().frameHooked = false;
    });
  }
  if (!s.frameHooked) {
    s.frameHooked = true;
    Engine::frameBegin().Add([] { Input::BeginFrame(); });
  }
}

std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void Push(RawEvent e) {
  EnsureHooked();
  S().queue.push_back(std::move(e));
}

Finger* FindFinger(int id) {
  for (auto& f : S().fingers)
    if (f.id == id) return &f;
  return nullptr;
}

bool IsDown(const Finger& f) {
  return f.phase != TouchPhase::Ended && f.phase != TouchPhase::Canceled;
}

// Applies one raw event to this frame's state. False when it would change a finger's or key's
// pressed state a second time this frame: it then waits, with everything after it, for the next.
bool Apply(const RawEvent& e, FlatSet<int>& changedFingers, FlatSet<std::string>& changedKeys) {
  auto& s = S();
  switch (e.kind) {
    case RawKind::Down: {
      if (changedFingers.count(e.finger)) return false;
      if (Finger* f = FindFinger(e.finger)) {
        if (e.hasPosition) f->position = e.position;  // already down: a move
        return true;
      }
      if (e.finger == 0 && e.hasPosition) s.mouse = e.position;
      Finger f;
      f.id = e.finger;
      f.position = f.previous = e.position;
      f.phase = TouchPhase::Began;
      s.fingers.push_back(f);
      changedFingers.insert(e.finger);
      return true;
    }
    case RawKind::Move: {
      Finger* f = FindFinger(e.finger);
      if (f && IsDown(*f)) {
        f->position = e.position;
        if (e.finger == 0) s.mouse = e.position;
      }
      return true;
    }
    case RawKind::Up:
    case RawKind::Cancel: {
      Finger* f = FindFinger(e.finger);
      if (!f || !IsDown(*f)) return true;
      if (changedFingers.count(e.finger)) return false;
      if (e.hasPosition) f->position = e.position;
      if (e.finger == 0) s.mouse = f->position;
      f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
      changedFingers.insert(e.finger);
      return true;
    }
    case RawKind::Hover:
      s.mouse = e.position;
      s.mouseIn = true;
      return true;
    case RawKind::Leave:
      s.mouseIn = false;
      return true;
    case RawKind::KeyDown:
      if (changedKeys.count(e.key)) return false;
      if (s.held.insert(e.key).second) {
        s.pressed.insert(e.key);
        changedKeys.insert(e.key);
      }
      return true;
    case RawKind::TapPath:
    case RawKind::HoldPath:
    case RawKind::HoldUp:
    case RawKind::Screenshot:
    case RawKind::Focus:
      return true;  // turned into touches (or a picture) when delivered
    case RawKind::KeyUp:
      if (changedKeys.count(e.key)) return false;
      if (s.held.erase(e.key)) {
        s.released.insert(e.key);
        changedKeys.insert(e.key);
      }
      return true;
  }
  return true;
}

const Finger* Pointer() {
  return FindFinger(0);
}

// A scripted event reaches the queue; a tap or hold on an element becomes finger 0's touches at the
// element's centre as it is now.
void Deliver(const RawEvent& e) {
  auto& s = S();
  if (e.kind == RawKind::HoldUp) {
    if (s.holding) s.queue.push_back({RawKind::Up, 0, {}, false, {}});
    s.holding = false;
    return;
  }
  if (e.kind == RawKind::Focus) {
    Engine::SetFocus(e.finger != 0);
    return;
  }
  if (e.kind == RawKind::Screenshot) {
    if (s.screenshot)
      Engine::Guard("Input feed screenshot", [&] { s.screenshot(e.key); });
    else
      Log::Warning("Input feed: screenshot " + e.key + ": nothing takes pictures here; none taken");
    return;
  }
  if (e.kind != RawKind::TapPath && e.kind != RawKind::HoldPath) {
    s.queue.push_back(e);
    return;
  }
  const char* verb = e.kind == RawKind::TapPath ? "tap" : "hold";
  Vector2 centre;
  std::string why = "there is no interface";
  bool found = false;
  if (s.locate) Engine::Guard("Input feed locate", [&] { found = s.locate(e.key, centre, why); });
  if (!found) {
    // A path of any length is named by its first 200 characters.
    const std::string shown = e.key.size() > 200 ? e.key.substr(0, 200) + "..." : e.key;
    Log::Warning(std::string("Input feed: ") + verb + " " + shown + ": " + why + "; nothing pressed");
    return;
  }
  s.queue.push_back({RawKind::Down, 0, centre, true, {}});
  if (e.kind == RawKind::TapPath)
    s.queue.push_back({RawKind::Up, 0, centre, true, {}});
  else
    s.holding = true;
}

bool ParseFloat(const std::string& text, double& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}

// Parses one non-empty, non-comment script line.
bool ParseLine(const std::vector<std::string>& tok, std::vector<ScriptEvent>& out, std::string& why) {
  if (tok[0].rfind("t=", 0) != 0) {
    why = "expected \"t=SECONDS\" first";
    return false;
  }
  double at = 0;
  if (!ParseFloat(tok[0].substr(2), at) || at < 0) {
    why = "bad time \"" + ShownText(tok[0]) + "\"";
    return false;
  }
  if (tok.size() < 2) {
    why = "missing event after the time";
    return false;
  }
  const std::string verb = Lower(tok[1]);
  std::vector<std::string> args(tok.begin() + 2, tok.end());

  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (args.size() != 1) {
      why = "\"" + verb + "\" takes one key name";
      return false;
    }
    RawEvent e;
    e.key = Lower(args[0]);
    if (verb != "keyup") {
      e.kind = RawKind::KeyDown;
      out.push_back({at, e});
    }
    if (verb != "keydown") {
      e.kind = RawKind::KeyUp;
      out.push_back({at, e});
    }
    return true;
  }

  if (verb == "tap" || verb == "hold") {
    const bool hold = verb == "hold";
    // Names may hold blanks ("Total Coins Container"): the path is the rest of the line (a hold's
    // seconds last), its words joined by one blank.
    const std::size_t words = hold && !args.empty() ? args.size() - 1 : args.size();
    std::string path;
    for (std::size_t i = 0; i < words; ++i) path += (i ? " " : "") + args[i];
    if (path.empty() || path[0] != '/') {
      why = "\"" + verb + "\" takes an interface path \"/Canvas/...\"" + (hold ? " and SECONDS" : "");
      return false;
    }
    double seconds = 0;
    if (hold && (!ParseFloat(args.back(), seconds) || seconds < 0 || seconds > 1e6)) {
      why = "bad hold time \"" + args.back() + "\"";
      return false;
    }
    RawEvent e;
    e.kind = hold ? RawKind::HoldPath : RawKind::TapPath;
    e.key = std::move(path);
    out.push_back({at, e});
    if (hold) {
      RawEvent up;
      up.kind = RawKind::HoldUp;
      out.push_back({at + seconds, up});
    }
    return true;
  }

  if (verb == "screenshot") {
    // A plain name: the picture's file is made from it, in a folder the player chose.
    const bool plain =
        args.size() == 1 && args[0].size() <= 64 && std::all_of(args[0].begin(), args[0].end(), [](char c) {
          return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        });
    if (!plain) {
      why = "\"screenshot\" takes one NAME of letters, digits, '-' and '_' (at most 64)";
      return false;
    }
    RawEvent e;
    e.kind = RawKind::Screenshot;
    e.key = args[0];
    out.push_back({at, e});
    return true;
  }

  if (verb == "focus") {
    // The window losing and taking back the focus, as when the player switches away and back.
    if (args.size() != 1 || (args[0] != "off" && args[0] != "on")) {
      why = "\"focus\" takes \"off\" or \"on\"";
      return false;
    }
    RawEvent e;
    e.kind = RawKind::Focus;
    e.finger = args[0] == "on" ? 1 : 0;
    out.push_back({at, e});
    return true;
  }

  RawEvent e;
  if (verb == "down")
    e.kind = RawKind::Down;
  else if (verb == "move")
    e.kind = RawKind::Move;
  else if (verb == "up")
    e.kind = RawKind::Up;
  else if (verb == "cancel")
    e.kind = RawKind::Cancel;
  else if (verb == "hover")
    e.kind = RawKind::Hover;
  else if (verb == "leave")
    e.kind = RawKind::Leave;
  else {
    why = "unknown event \"" + ShownText(tok[1]) + "\"";
    return false;
  }
  const bool mouseOnly = e.kind == RawKind::Hover || e.kind == RawKind::Leave;
  if (!mouseOnly && !args.empty() && args.back().rfind("finger=", 0) == 0) {
    if (!ParseInt(args.back().substr(7), e.finger) || e.finger < 0 || e.finger >= Input::kMostFingers) {
      why = "bad finger id \"" + ShownText(args.back()) + "\" (ids run from 0 to " +
            std::to_string(Input::kMostFingers - 1) + ")";
      return false;
    }
    args.pop_back();
  }
  bool needsPosition = e.kind == RawKind::Down || e.kind == RawKind::Move || e.kind == RawKind::Hover;
  if (args.size() == 2) {
    double x = 0, y = 0;
    if (!ParseFloat(args[0], x) || !ParseFloat(args[1], y)) {
      why = "bad position \"" + ShownText(args[0] + " " + args[1]) + "\"";
      return false;
    }
    e.position = {static_cast<float>(x), static_cast<float>(y)};
    e.hasPosition = true;
  } else if (!args.empty() || needsPosition) {
    why = "\"" + verb + "\" takes " + (needsPosition ? "a position \"X Y\"" : "an optional position \"X Y\"");
    return false;
  }
  if ((e.kind == RawKind::Cancel || e.kind == RawKind::Leave) && e.hasPosition) {
    why = "\"" + verb + "\" takes no position";
    return false;
  }
  out.push_back({at, e});
  return true;
}

}  // namespace

int Input::touchCount() {
  return static_cast<int>(S().fingers.size());
}

Touch Input::GetTouch(int index) {
  auto& s = S();
  if (index < 0 || index >= static_cast<int>(s.fingers.size())) {
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
               std::to_string(s.fingers.size()) + " touches)");
    return Touch{};
  }
  const Finger& f = s.fingers[index];
  return Touch{f.id, f.position, f.position - f.previous, f.phase};
}

bool Input::GetKey(const std::string& name) {
  return S().held.count(Lower(name)) > 0;
}
bool Input::GetKeyDown(const std::string& name) {
  return S().pressed.count(Lower(name)) > 0;
}
bool Input::GetKeyUp(const std::string& name) {
  return S().released.count(Lower(name)) > 0;
}

bool Input::GetMouseButton(int button) {
  const Finger* f = Pointer();
  return button == 0 && f && IsDown(*f);
}
bool Input::GetMouseButtonDown(int button) {
  const Finger* f = Pointer();
  return button == 0 && f && f->phase == TouchPhase::Began;
}
bool Input::GetMouseButtonUp(int button) {
  const Finger* f = Pointer();
  return button == 0 && f && !IsDown(*f);
}
Vector2 Input::mousePosition() {
  const Finger* f = Pointer();
  if (f) return f->position;
  return S().mouseIn ? S().mouse : S().pointer;
}
bool Input::mousePresent() {
  return S().mouseIn;
}

bool Input::IsPointerOverUI(int fingerId) {
  auto& s = S();
  if (!s.overUI) return false;
  Vector2 at;
  if (fingerId < 0) {
    at = mousePosition();
    fingerId = 0;
  } else {
    const Finger* f = FindFinger(fingerId);
    if (!f) return false;
    at = f->position;
  }
  bool over = false;
  Engine::Guard("Input.IsPointerOverUI", [&] { over = s.overUI(fingerId, at); });
  return over;
}

void Input::SetScreenshotHook(ScreenshotHook hook) {
  S().screenshot = std::move(hook);
}

void Input::SetElementLocator(ElementLocator locate) {
  S().locate = locate;
}

void Input::SetPointerOverUIHook(PointerOverUIHook hook) {
  S().overUI = std::move(hook);
}

void Input::TouchDown(int fingerId, Vector2 position) {
  Push({RawKind::Down, fingerId, position, true, {}});
}
void Input::TouchMove(int fingerId, Vector2 position) {
  Push({RawKind::Move, fingerId, position, true, {}});
}
void Input::TouchUp(int fingerId, Vector2 position) {
  Push({RawKind::Up, fingerId, position, true, {}});
}
void Input::TouchUp(int fingerId) {
  Push({RawKind::Up, fingerId, {}, false, {}});
}
void Input::TouchCancel(int fingerId) {
  Push({RawKind::Cancel, fingerId, {}, false, {}});
}
void Input::MouseHover(Vector2 position) {
  Push({RawKind::Hover, 0, position, true, {}});
}
void Input::MouseLeave() {
  Push({RawKind::Leave, 0, {}, false, {}});
}
void Input::KeyDown(const std::string& name) {
  Push({RawKind::KeyDown, 0, {}, false, Lower(name)});
}
void Input::KeyUp(const std::string& name) {
  Push({RawKind::KeyUp, 0, {}, false, Lower(name)});
}
void Input::KeyTap(const std::string& name) {
  KeyDown(name);
  KeyUp(name);
}

void Input::AttachWindow(SdlWindow& window) {
  EnsureHooked();
  window.SetPointerSink([](int phase, float x, float y) {
    if (phase == 0)
      MouseDown({x, y});
    else if (phase == 1)
      MouseMove({x, y});
    else if (phase == 2)
      MouseUp({x, y});
    else if (phase == 3)
      MouseHover({x, y});
    else
      MouseLeave();
  });
  window.SetKeySink([](const std::string& key, bool down) {
    if (down)
      KeyDown(key);
    else
      KeyUp(key);
  });
}

bool Input::LoadScript(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open input script \"" + path + "\"";
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  std::string why;
  if (!LoadScriptText(buf.str(), &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

bool Input::LoadScriptText(const std::string& text, std::string* error) {
  std::vector<ScriptEvent> events;
  std::unordered_set<std::string> keyNames;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  double last = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> tok;
    for (std::string w; words >> w;) tok.push_back(w);
    if (tok.empty()) continue;
    std::string why;
    std::size_t before = events.size();
    if (!ParseLine(tok, events, why)) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (events[before].at < last) {
      if (error) *error = "line " + std::to_string(number) + ": time goes back";
      return false;
    }
    // A feed names a keyboard's worth of keys at most, so the keys held at once stay a handful.
    if (!events[before].event.key.empty() && events[before].event.kind != RawKind::Screenshot &&
        keyNames.insert(events[before].event.key).second &&
        keyNames.size() > static_cast<std::size_t>(kMostKeyNames)) {
      if (error)
        *error = "line " + std::to_string(number) + ": more than " + std::to_string(kMostKeyNames) +
                 " different key names";
      return false;
    }
    last = events[before].at;
  }
  // A hold's lift goes to its own time, after what comes before it.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  EnsureHooked();
  auto& s = S();
  s.script = std::move(events);
  s.holding = false;
  s.scriptNext = 0;
  s.scriptStart = Time::realtimeSinceStartup();
  return true;
}

int Input::scriptEventsLeft() {
  return static_cast<int>(S().script.size() - S().scriptNext);
}

long long Input::queueShifts() {
  return S().queueShifts;
}

void Input::ClearScript() {
  S().script.clear();
  S().scriptNext = 0;
}

void Input::BeginFrame() {
  auto& s = S();
  if (s.lastFrame == Time::frameCount()) return;
  s.lastFrame = Time::frameCount();
  // Fingers released last frame leave; the others start the frame where they were.
  s.fingers.erase(
      std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return !IsDown(f); }),
      s.fingers.end());
  for (auto& f : s.fingers) f.previous = f.position;
  s.pressed.clear();
  s.released.clear();

  const double elapsed = Time::realtimeSinceStartup() - s.scriptStart + 1e-9;
  while (s.scriptNext < s.script.size() && s.script[s.scriptNext].at <= elapsed)
    Deliver(s.script[s.scriptNext++].event);

  FlatSet<int>& changedFingers = s.changedFingers;
  FlatSet<std::string>& changedKeys = s.changedKeys;
  changedFingers.clear();
  changedKeys.clear();
  while (s.queueHead < s.queue.size() && Apply(s.queue[s.queueHead], changedFingers, changedKeys))
    ++s.queueHead;
  // Drop what was applied once it is at least half the queue; what waits moves to the front (in
  // place, no allocation). Dropping a few events from the front of a long queue every frame would move
  // the whole queue each frame: a feed of many presses of one key at one instant (one per frame) would
  // make every frame's work grow with the feed's length.
  if (s.queueHead == s.queue.size()) {
    s.queue.clear();
    s.queueHead = 0;
  } else if (s.queueHead * 2 >= s.queue.size()) {
    s.queueShifts += static_cast<long long>(s.queue.size() - s.queueHead);
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(s.queueHead));
    s.queueHead = 0;
  }

  for (auto& f : s.fingers) {
    if (!changedFingers.count(f.id))
      f.phase = f.position == f.previous ? TouchPhase::Stationary : TouchPhase::Moved;
    else if (f.phase == TouchPhase::Began)
      f.previous = f.position;  // a new touch has not moved yet
  }
  if (const Finger* p = Pointer()) s.pointer = p->position;
}

void Input::Clear() {
  auto& s = S();
  s.queue.clear();
  s.queueHead = 0;
  s.changedFingers.clear();
  s.changedKeys.clear();
  s.fingers.clear();
  s.held.clear();
  s.pressed.clear();
  s.released.clear();
  s.pointer = {};
  s.mouse = {};
  s.mouseIn = false;
  s.overUI = nullptr;
  s.screenshot = nullptr;
  s.script.clear();
  s.scriptNext = 0;
  s.scriptStart = 0;
  s.holding = false;
  s.lastFrame = -1;
}

}  // namespace engine
