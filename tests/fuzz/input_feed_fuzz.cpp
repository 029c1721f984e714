// Fuzzes the scripted input feed: the parser on the whole input, then a few frames of delivery (the
// events due at once, then all of them) with the game's reads of keys and touches. No feed may crash
// the game, and no frame's work may grow with the square of the feed (the feed's bounds on fingers
// and key names keep what is held at once a handful).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetPrintToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::Engine::Reset();
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!engine::Input::LoadScriptText(text, &error)) {
    // A refusal names its line, and quotes nothing raw.
    if (error.rfind("line ", 0) != 0) __builtin_trap();
    for (char c : error)
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f) __builtin_trap();
    return 0;
  }
  auto frame = [] {
    engine::Engine::Frame(1.0 / 60.0);
    for (int i = 0; i < engine::Input::touchCount(); ++i) (void)engine::Input::GetTouch(i);
    (void)engine::Input::GetKey("a");
    (void)engine::Input::GetKeyDown(engine::KeyCode::Escape);
    (void)engine::Input::mousePosition();
  };
  for (int i = 0; i < 3; ++i) frame();
  // Everything left is due now: delivered over the next frames, one change per finger and key each.
  engine::Engine::AdvanceRealTime(1.0e7);
  for (int i = 0; i < 4; ++i) frame();
  engine::Engine::Reset();
  return 0;
}
