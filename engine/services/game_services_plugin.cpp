#include "engine/services/game_services_plugin.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxScoresPerBoard = 1000;

struct State {
  bool loaded = false;
  bool signInAllowed = true;
  bool authenticated = false;
  bool debugLogging = false;
  std::map<std::string, double> progress;
  std::map<std::string, std::vector<std::int64_t>> scores;
  std::vector<GameServicesPlugin::Score> scripted;
  bool scriptedFailure = false;
  bool dirty = false;  // progress not yet in the file
  std::vector<GameServicesPlugin::Call> calls;
};

State& state() {
  static State s;
  return s;
}

[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] { GameServicesPlugin::ResetForTests(); });
  return true;
}();

void Load() {
  State& s = state();
  if (s.loaded) return;
  s.loaded = true;
  const std::string path = GameServicesPlugin::Path();
  if (!Paths::Exists(path)) return;
  std::string text, why;
  Json j;
  if (!Paths::ReadFile(path, text, kMaxFileBytes, &why) || JsonText::Parse(text, j) != JsonText::Result::Ok ||
      !j.is_object()) {
    Log::Error("[GameServices] " + path + " cannot be read or is damaged; the services start empty");
    return;
  }
  if (auto it = j.find("signInAllowed"); it != j.end() && it->is_boolean()) s.signInAllowed = it->get<bool>();
  if (auto it = j.find("achievements"); it != j.end() && it->is_object())
    for (auto& [id, v] : it->items())
      if (v.is_number() && std::isfinite(v.get<double>())) s.progress[id] = v.get<double>();
  if (auto it = j.find("scores"); it != j.end() && it->is_object())
    for (auto& [board, list] : it->items()) {
      if (!list.is_array()) continue;
      auto& out = s.scores[board];
      for (const Json& v : list)
        if (v.is_number_integer() && out.size() < kMaxScoresPerBoard) out.push_back(v.get<std::int64_t>());
    }
}

void Store() {
  State& s = state();
  s.dirty = false;
  Json j = {{"signInAllowed", s.signInAllowed}, {"achievements", s.progress}, {"scores", s.scores}};
  Paths::WriteFileAtomic(GameServicesPlugin::Path(), j.dump(2) + "\n");
}

void Record(std::string method, std::vector<std::string> arguments) {
  state().calls.push_back({std::move(method), std::move(arguments)});
}

}  // namespace

std::string GameServicesPlugin::Path() {
  return Paths::DataDir() + "/game_services.json";
}

void GameServicesPlugin::Configure(bool debugLogging) {
  Load();
  state().debugLogging = debugLogging;
  Record("Configure", {debugLogging ? "debug" : "quiet"});
}

void GameServicesPlugin::Authenticate(const std::function<void(bool)>& done) {
  Load();
  State& s = state();
  s.authenticated = s.signInAllowed;
  Record("Authenticate", {s.authenticated ? "signed in" : "declined"});
  if (s.debugLogging)
    Log::Info(std::string("[GameServices] sign-in ") + (s.authenticated ? "succeeded" : "declined"));
  if (done) done(s.authenticated);
}

bool GameServicesPlugin::IsAuthenticated() {
  return state().authenticated;
}

void GameServicesPlugin::SetSignInAllowed(bool allowed) {
  Load();
  state().signInAllowed = allowed;
}

void GameServicesPlugin::SignOut() {
  state().authenticated = false;
}

void GameServicesPlugin::ReportProgress(const std::string& achievementId, double percent) {
  Load();
  if (!std::isfinite(percent)) return;
  State& s = state();
  auto it = s.progress.find(achievementId);
  if (it == s.progress.end()) {
    s.progress.emplace(achievementId, percent);
  } else {
    if (it->second == percent) return;
    it->second = percent;
  }
  s.dirty = true;
}

void GameServicesPlugin::Flush() {
  if (state().dirty) Store();
}

void GameServicesPlugin::ReportScore(std::int64_t score, const std::string& leaderboardId) {
  Load();
  Record("ReportScore", {std::to_string(score), leaderboardId});
  auto& list = state().scores[leaderboardId];
  if (list.size() >= kMaxScoresPerBoard) list.erase(list.begin());
  list.push_back(score);
  Store();
}

void GameServicesPlugin::ShowAchievementsUI() {
  Record("ShowAchievementsUI", {});
}

void GameServicesPlugin::ShowLeaderboardUI(const std::string& leaderboardId) {
  Record("ShowLeaderboardUI", {leaderboardId});
}

void GameServicesPlugin::LoadScores(const std::string& leaderboardId,
                                    const std::function<void(bool, const std::vector<Score>&)>& done) {
  Record("LoadScores", {leaderboardId});
  const State& s = state();
  if (done) done(!s.scriptedFailure, s.scriptedFailure ? std::vector<Score>{} : s.scripted);
}

void GameServicesPlugin::SetScriptedScores(std::vector<Score> scores, bool fail) {
  state().scripted = std::move(scores);
  state().scriptedFailure = fail;
}

const std::map<std::string, double>& GameServicesPlugin::progress() {
  Load();
  return state().progress;
}

const std::map<std::string, std::vector<std::int64_t>>& GameServicesPlugin::scores() {
  Load();
  return state().scores;
}

const std::vector<GameServicesPlugin::Call>& GameServicesPlugin::calls() {
  return state().calls;
}

void GameServicesPlugin::ResetForTests() {
  state() = State{};
}

}  // namespace engine
