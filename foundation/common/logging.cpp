/*
 * Prints messages through the engine log at three severities. Plain messages first pass a gate
 * that reads the flag held here, set from NDEBUG at build time and replaceable at run time. Tagged
 * messages are joined into one line and skip that gate.
 */
#include "foundation/common/logging.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace shamble {

namespace {

#ifdef NDEBUG
bool developmentBuild = false;
#else
bool developmentBuild = true;
#endif

// "shamble::GameManager" -> "GameManager": the type's own name without its namespace.
std::string ShortTypeName(const std::string& full) {
  // The search for "::" ends at the first '<', so a namespace inside template arguments is not
  // taken for the type's own: "a::Box<b::C>" gives "Box<b::C>".
  std::size_t end = full.find('<');
  std::size_t colon = full.rfind("::", end == std::string::npos ? std::string::npos : end);
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace

bool Logging::IsDevelopmentBuild() {
  return developmentBuild;
}
void Logging::SetDevelopmentBuild(bool development) {
  developmentBuild = development;
}

void Logging::Log(std::string_view message) {
  if (PlainMessagesPrint()) engine::Log::Info(message);
}

void Logging::LogWarning(std::string_view message) {
  if (PlainMessagesPrint()) engine::Log::Warning(message);
}

void Logging::LogError(std::string_view message) {
  if (PlainMessagesPrint()) engine::Log::Error(message);
}

void Logging::Log(Level level, std::string_view name, std::string_view message) {
  std::string line = "[";
  line.append(name).append("] ").append(message);
  switch (level) {
    case Level::Verbose:
      engine::Log::Info(line);
      break;
    case Level::Warning:
      engine::Log::Warning(line);
      break;
    case Level::Error:
      engine::Log::Error(line);
      break;
  }
}

void Logging::Log(Level level, const engine::Object* source, std::string_view message) {
  // A null source is allowed and prints with the tag "[null]".
  Log(level, source ? ShortTypeName(source->TypeName()) : std::string("null"), message);
}

}  // namespace shamble
