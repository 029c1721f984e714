// The phone's game services (achievements and leaderboards), simulated: a sign-in that succeeds
// unless a test (or the file) says the player declines, achievement progress and posted scores kept
// in "game_services.json" in the data folder, a leaderboard load that answers from a script, and
// every call recorded. Main thread only; answers come at once.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class GameServicesPlugin {
 public:
  struct Score {
    std::string playerId;
    std::int64_t value = 0;
    std::string formattedValue;
    std::string date;
  };
  struct Call {
    std::string method;
    std::vector<std::string> arguments;
  };

  // The client's configuration (the default one, with or without debug logging).
  static void Configure(bool debugLogging);
  // Asks the local user to sign in; `done` (optional) gets the answer.
  static void Authenticate(const std::function<void(bool)>& done = nullptr);
  static bool IsAuthenticated();
  // Tests: whether the next sign-in succeeds (true at start), and signing out.
  static void SetSignInAllowed(bool allowed);
  static void SignOut();

  // A percentage is kept at once and written to the file with the next score or `Flush`: a total reported per
  // bitten human costs no file write and no allocation.
  static void ReportProgress(const std::string& achievementId, double percent);
  // Writes what changed since the last write (the game calls it when it loses the focus or quits).
  static void Flush();
  static void ReportScore(std::int64_t score, const std::string& leaderboardId);
  static void ShowAchievementsUI();
  static void ShowLeaderboardUI(const std::string& leaderboardId);
  // Loads a leaderboard's scores: the scripted ones, or a failure when the script says so.
  static void LoadScores(const std::string& leaderboardId,
                         const std::function<void(bool ok, const std::vector<Score>&)>& done);
  static void SetScriptedScores(std::vector<Score> scores, bool fail = false);

  // What the simulator keeps: the last percentage per achievement and the scores per leaderboard.
  static const std::map<std::string, double>& progress();
  static const std::map<std::string, std::vector<std::int64_t>>& scores();
  static const std::vector<Call>& calls();
  // "<data folder>/game_services.json".
  static std::string Path();
  static void ResetForTests();
};

}  // namespace engine
