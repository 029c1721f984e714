/*
 * Loads the achievement and leaderboard tables at set-up and passes progress and scores on to the
 * game services plug-in. Both ways of changing a total check the sign-in and end in SetTotal,
 * which stores the total in the save and reports it for the achievements of that type. Scores and
 * the leaderboard screen use the first leaderboard of the table, so the order in the file matters.
 */
#include "services/social/social_manager.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/game_services_plugin.h"
#include "foundation/common/logging.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

// The most entries kept of each table; those beyond it are dropped without a log line.
constexpr int kMostEntries = 64;

// Matches the exact spelling, capitals included. These are the same strings TotalKey returns, so a
// name from the table or a caller is also the key of the saved total; the two functions must
// change together.
std::optional<SocialAchievementTypes> TypeByName(std::string_view name) {
  if (name == "ChallengesCompleted") return SocialAchievementTypes::ChallengesCompleted;
  if (name == "ZombiesCollected") return SocialAchievementTypes::ZombiesCollected;
  if (name == "HumansInfected") return SocialAchievementTypes::HumansInfected;
  return std::nullopt;
}

}  // namespace

// The strings are keys in the player's save: renaming one would make its total start again from 0.
// The first type leaves the switch for the last return, so a value outside the enum gets a key as
// well.
const char* SocialManager::TotalKey(SocialAchievementTypes type) {
  switch (type) {
    case SocialAchievementTypes::ZombiesCollected:
      return "ZombiesCollected";
    case SocialAchievementTypes::HumansInfected:
      return "HumansInfected";
    case SocialAchievementTypes::ChallengesCompleted:
      break;
  }
  return "ChallengesCompleted";
}

void SocialManager::Init() {
  Singleton::Init();
  ReadTables();
}

void SocialManager::ReadTables() {
  // Emptied first, so reading the tables again replaces the entries and does not double them.
  _Achievements.clear();
  _Leaderboards.clear();
  const std::string file = std::string(kFile) + ".json";
  const auto* j = engine::Resources::Json(kFile);
  if (!j) {
    engine::Log::Error("[SocialManager] " + file + " cannot be read: no achievement or leaderboard");
    return;
  }
  RecordReader root(file, *j);
  if (const auto* list = root.Array("_Achievements")) {
    int i = 0;
    for (const auto& e : *list) {
      // The index goes up for rejected records too, so the place named in the log is the record's
      // place in the file.
      RecordReader r(file + ": _Achievements[" + std::to_string(i++) + "]", e);
      if (!r.isObject()) continue;
      Achievement a;
      r.Read("Name", a.Name);
      r.ReadEnum<SocialAchievementTypes>("type", a.type, TypeByName);
      r.Read("iOSIdentifier", a.iOSIdentifier);
      r.Read("AndroidIdentifier", a.AndroidIdentifier);
      r.Read("completeValue", a.completeValue);
      // SetTotal divides by the complete value, so 0 must not get into the table; the negated
      // comparison turns away NaN as well.
      if (a.AndroidIdentifier.empty() || !(a.completeValue > 0.0f)) {
        engine::Log::Error(r.where() + ": no identifier or a complete value not above 0; left out");
        continue;
      }
      if (static_cast<int>(_Achievements.size()) < kMostEntries) _Achievements.push_back(std::move(a));
    }
  }
  if (const auto* list = root.Array("_Leaderboards")) {
    int i = 0;
    for (const auto& e : *list) {
      RecordReader r(file + ": _Leaderboards[" + std::to_string(i++) + "]", e);
      if (!r.isObject()) continue;
      Leaderboard b;
      r.Read("Name", b.Name);
      r.Read("iOSIdentifier", b.iOSIdentifier);
      r.Read("AndroidIdentifier", b.AndroidIdentifier);
      if (static_cast<int>(_Leaderboards.size()) < kMostEntries) _Leaderboards.push_back(std::move(b));
    }
  }
  if (_Leaderboards.empty())
    engine::Log::Error("[SocialManager] " + file + " has no leaderboard: scores go nowhere");
}

void SocialManager::StartAuthentication() {
  engine::GameServicesPlugin::Configure(Logging::IsDevelopmentBuild());
  engine::GameServicesPlugin::Authenticate();
}

bool SocialManager::Authenticated() {
  return engine::GameServicesPlugin::IsAuthenticated();
}

// One total can feed several achievements: with 25 collected, a complete value of 50 reports 50
// and one of 20 reports 125. The total is saved before the reports go out; without a save manager
// the reports still go.
void SocialManager::SetTotal(SocialAchievementTypes type, float total) {
  if (SaveManager* save = SaveManager::Instance()) save->SetFloatSaveData(TotalKey(type), total);
  for (const Achievement& a : _Achievements)
    if (a.type == type)
      engine::GameServicesPlugin::ReportProgress(a.AndroidIdentifier,
                                                 static_cast<double>(total / a.completeValue * 100.0f));
}

void SocialManager::IncrementAchievementProgress(SocialAchievementTypes type, float progress) {
  if (!Authenticated()) return;
  SaveManager* save = SaveManager::Instance();
  // A total never saved counts as 0; a saved 40 and a progress of 2 make 42.
  const float total = (save ? save->GetFloatSaveData(TotalKey(type), 0.0f) : 0.0f) + progress;
  SetTotal(type, total);
}

void SocialManager::IncrementAchievementProgress(std::string_view kind, float progress) {
  if (auto type = TypeByName(kind)) {
    IncrementAchievementProgress(*type, progress);
    return;
  }
  engine::Log::Warning("[SocialManager] no achievement total named \"" + std::string(kind) + "\"");
}

void SocialManager::OnApplicationFocus(bool hasFocus) {
  // Done on losing the focus because a phone may end an app in the background without a quit call.
  if (!hasFocus) engine::GameServicesPlugin::Flush();
}

void SocialManager::OnApplicationQuit() {
  engine::GameServicesPlugin::Flush();
}

// Here `progress` is the whole new total, neither a step nor a percentage, so a smaller value
// lowers the saved total.
void SocialManager::ReportAchievementProgress(SocialAchievementTypes type, float progress) {
  if (!Authenticated()) return;
  SetTotal(type, progress);
}

void SocialManager::ReportScore(int score) {
  SocialManager* self = Instance();
  if (!self || self->_Leaderboards.empty()) {
    engine::Log::Warning("[SocialManager] no leaderboard: the score is not posted");
    return;
  }
  engine::GameServicesPlugin::ReportScore(score, self->_Leaderboards.front().AndroidIdentifier);
}

void SocialManager::ShowAchievements() {
  if (Authenticated()) engine::GameServicesPlugin::ShowAchievementsUI();
}

void SocialManager::ShowLeaderboard() {
  SocialManager* self = Instance();
  if (!Authenticated() || !self) return;
  if (self->_Leaderboards.empty()) {
    engine::Log::Warning("[SocialManager] no leaderboard to show");
    return;
  }
  // A copy, captured by value below, so the answer can arrive after this function has returned
  // without relying on the table.
  const std::string board = self->_Leaderboards.front().AndroidIdentifier;
  engine::GameServicesPlugin::LoadScores(
      board, [board](bool ok, const std::vector<engine::GameServicesPlugin::Score>& scores) {
        if (!ok) {
          engine::Log::Info("Error retrieving leaderboard");
          return;
        }
        // The scores are only logged; an empty list still opens the screen, while a failed load
        // does not.
        if (!scores.empty()) {
          engine::Log::Info("Received " + std::to_string(scores.size()) + " scores");
          std::string text = "Leaderboard: \n";
          for (const auto& s : scores)
            text += "\t" + s.playerId + " " + s.formattedValue + " " + s.date + "\n";
          engine::Log::Info(text);
        }
        engine::GameServicesPlugin::ShowLeaderboardUI(board);
      });
}

}  // namespace shamble
