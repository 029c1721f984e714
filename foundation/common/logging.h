// A static logger over the engine log with three severities. Plain messages print only in a
// development build (or when _LogInRelease is set); tagged messages ("[Name] message") always print.
#pragma once
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace shamble {

class Logging {
 public:
  enum class Level { Verbose = 0, Warning = 1, Error = 2 };

  // Lets plain messages print in a release build too; nothing in the game sets it.
  static inline bool _LogInRelease = false;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  // "[" + name + "] " + message at the level's severity (Verbose as info); any other level prints
  // nothing. Always prints, also in release builds.
  static void Log(Level level, std::string_view name, std::string_view message);
  // As above, tagged with the short name of the source object's type.
  static void Log(Level level, const engine::Object* source, std::string_view message);

  // Whether this is a development build (a build without NDEBUG unless set otherwise).
  static bool IsDevelopmentBuild();
  // Tests switch the build kind to check both rules.
  static void SetDevelopmentBuild(bool development);

 private:
  static bool PlainMessagesPrint() { return IsDevelopmentBuild() || _LogInRelease; }
};

}  // namespace shamble
