// The game services: the player signed in at start-up, three running totals (challenges completed,
// zombies collected, humans infected) reported as percentages of their achievements, the run's score
// posted to the leaderboard, and the services' own achievement and leaderboard screens. The tables
// are authored in assets/social.json.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/singleton.h"

namespace shamble {

enum class SocialAchievementTypes { ChallengesCompleted = 0, ZombiesCollected = 1, HumansInfected = 2 };

class SocialManager : public Singleton<SocialManager> {
 public:
  struct Achievement {
    std::string Name;
    SocialAchievementTypes type = SocialAchievementTypes::ChallengesCompleted;
    std::string iOSIdentifier;
    std::string AndroidIdentifier;
    float completeValue = 1.0f;
  };
  struct Leaderboard {
    std::string Name;
    std::string iOSIdentifier;
    std::string AndroidIdentifier;
  };

  static constexpr const char* kFile = "social";

  std::vector<Achievement> _Achievements;
  std::vector<Leaderboard> _Leaderboards;
  std::string AuthenticationToken;

  // Start-up: the client configured and the sign-in asked; its answer is not waited for.
  void StartAuthentication();
  static bool Authenticated();
  // Signed in only: the type's saved total grows by `progress` and each of its achievements reports
  // total / completeValue × 100 (not clamped). Signed out nothing is counted.
  void IncrementAchievementProgress(SocialAchievementTypes type, float progress);
  // The same by the total's save key ("HumansInfected", ...); an unknown name is logged.
  void IncrementAchievementProgress(std::string_view kind, float progress);
  // Like the increment, but the total is set.
  void ReportAchievementProgress(SocialAchievementTypes type, float progress);
  // Posts the score to the first leaderboard, signed in or not.
  static void ReportScore(int score);
  static void ShowAchievements();
  static void ShowLeaderboard();

  static const char* TotalKey(SocialAchievementTypes type);
  // Reads the tables (a bad record: logged, left out).
  void ReadTables();

 protected:
  void Init() override;
  // The services' file takes the totals reported since the last score.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  void SetTotal(SocialAchievementTypes type, float total);
};

}  // namespace shamble
