/*
 * Runs the acts of a run: a clock moves from act to act, and each change sets the spawn timers,
 * threats, sounds and civilian groups that the spawning routines work from. Broadcasts drive it:
 * the player's first move calls StartSpawning, death calls Stop, and a restart calls Restart.
 * ActClock counts game time and calls AdvanceAct at the threshold, which applies the new act
 * through DoActChange. Stop leaves curAct, curWave and curTimer alone, so a later StartSpawning
 * resumes the same act; Restart sets them to zero.
 */
#include "field/acts/acts_manager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/random.h"
#include "field/ports.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/time/time_scale_manager.h"
#include "foundation/util/math_helpers.h"
#include "foundation/util/utility_functions.h"

namespace shamble {

namespace {

constexpr ArmedHumanType kActChangeOrder[] = {ArmedHumanType::Cop, ArmedHumanType::Swat, ArmedHumanType::Navy,
                                              ArmedHumanType::Soldier};
// StartSpawning takes this order to clear the burst records and start one routine per kind, so a
// kind left out here would get no routine.
constexpr ArmedHumanType kStartOrder[] = {ArmedHumanType::Cop, ArmedHumanType::Swat, ArmedHumanType::Soldier,
                                          ArmedHumanType::Navy};

// The audio manager when it exists; never creates one.
AudioManager* ExistingAudio() {
  return AudioManager::Initialized() ? AudioManager::Instance() : nullptr;
}

// The clip must also be playing: a source that still holds it but has stopped does not count, and
// the music is started again.
bool AmbienceAlreadyPlaying(AudioManager& audio, const engine::AudioClipPtr& clip) {
  for (auto* s : audio.ambienceSources())
    if (s->clip() == clip && s->isPlaying()) return true;
  return false;
}

}  // namespace

ActsManager::ActsManager() {
  ArmedHumanTypesSet = {Characters::Cop, Characters::Swat, Characters::Navy, Characters::Soldier};
  // StartSpawning stores 11 handles (five general routines, four armed kinds, enemy line and air
  // strikes), so filling the list does not reallocate.
  routines_.reserve(12);
}

ActsManager* ActsManager::CreateForScene(engine::GameObject* parent) {
  engine::GameObject* obj = engine::GameObject::Create("ActsManager", parent);
  // Inactive before the component is added, so that OnEnable, which sizes the civilian groups from
  // actsInfo, does not run before the records are set. The caller has to activate the object.
  obj->SetActive(false);
  auto* mgr = obj->AddComponent<ActsManager>();
  mgr->actsInfo = ActsDataObject::Load();
  mgr->pickupsInfo = PickupDataObject::Load();
  mgr->charactersInfo = CharactersDataObject::Load();
  mgr->zombieInfo = ZombieDataObject::Load();
  return mgr;
}

int ActsManager::ActCount() const {
  return actsInfo ? static_cast<int>(actsInfo->acts.size()) : 0;
}

// With no acts this compares with -1 and is true for act 0.
bool ActsManager::IsLastAct() const {
  return curAct >= ActCount() - 1;
}

// Null only when there are no acts; otherwise the index is clamped, so a curAct outside the list
// still gives an act.
const Act* ActsManager::CurrentAct() const {
  const int n = ActCount();
  if (n == 0) return nullptr;
  return &actsInfo->acts[static_cast<std::size_t>(std::clamp(curAct, 0, n - 1))];
}

float ActsManager::ThresholdOf(int act) const {
  const int n = ActCount();
  if (n == 0) return 0;
  return actsInfo->acts[static_cast<std::size_t>(std::clamp(act, 0, n - 1))].enterThreshold;
}

// Returns a reference because DoActChange assigns through it. Cop leaves the switch and shares the
// final return, so every path refers to a real timer.
float& ActsManager::SpawnTimeOf(ArmedHumanType type) {
  switch (type) {
    case ArmedHumanType::Swat:
      return swatSpawnTime;
    case ArmedHumanType::Navy:
      return navySpawnTime;
    case ArmedHumanType::Soldier:
      return soldierSpawnTime;
    case ArmedHumanType::Cop:
      break;
  }
  return copSpawnTime;
}

bool ActsManager::GamePaused() {
  return UtilityFunctions::IsGamePaused() || engine::Time::timeScale() <= 0.0f;
}

void ActsManager::OnEnable() {
  fieldPorts().humans->HumansManagerInitialize(humanoidPools);
  KeepCivilianGroupRoom();
  // A timer of -1 means switched off; an act change writes the real cooldowns.
  copSpawnTime = swatSpawnTime = navySpawnTime = soldierSpawnTime = -1;
  spawnEnemyZombieTimer = airStrikesTimer = -1;
  bSpawnEnemyZombies = bDoAirStrikes = false;
  // The handlers are registered under `this`, the key OnDisable removes them by; without that
  // removal they would call into a manager that is disabled or gone.
  GameBroadcasts::onPlayerStartMoving.Add([this] { StartSpawning(); }, this);
  GameBroadcasts::onPlayerDeath.Add([this] { Stop(); }, this);
  GameBroadcasts::onRestartGame.Add([this] { Restart(); }, this);
}

void ActsManager::OnDisable() {
  Stop();
  GameBroadcasts::onPlayerStartMoving.RemoveAll(this);
  GameBroadcasts::onPlayerDeath.RemoveAll(this);
  GameBroadcasts::onRestartGame.RemoveAll(this);
}

void ActsManager::StartSpawning() {
  fieldPorts().player->SetPlayerActsManager(*this);
  KeepCivilianGroupRoom();
  if (ActCount() == 0 && !warnedNoActs_) {
    engine::Log::Warning("ActsManager: no acts are authored; the run stays in one wave without threats");
    warnedNoActs_ = true;
  }
  // A fresh run only sets the indicator, to wave 1. A continued run applies its act again with
  // realChange false, which restores the timers that Stop switched off without replaying the act's
  // entry effects.
  if (curAct <= 0) {
    fieldPorts().screens->WaveIndicatorSetWave(1, FirstWaveCountdown(), 0.0f);
  } else {
    DoActChange(false);
  }
  fieldPorts().airStrikes->AirStrikeManagerRestart();
  // Clears every burst amount, so continuing an act does not owe its opening burst again; the next
  // real change writes new amounts.
  for (ArmedHumanType t : kStartOrder) doneInitialArmedSpawn[t] = initialSpawn{false, 0};

  // A second start without a stop in between must not run every routine twice.
  for (auto& h : routines_) StopSequence(h);
  routines_.clear();
  routines_.push_back(StartSequence(CivilianRoutine()));
  routines_.push_back(StartSequence(CoinRoutine()));
  routines_.push_back(StartSequence(PowerupRoutine()));
  routines_.push_back(StartSequence(SandCastleRoutine()));
  routines_.push_back(StartSequence(ActClock()));
  for (ArmedHumanType t : kStartOrder) routines_.push_back(StartSequence(ArmedHumanRoutine(t)));
  routines_.push_back(StartSequence(EnemyLineRoutine()));
  routines_.push_back(StartSequence(AirStrikeRoutine()));
}

void ActsManager::Stop() {
  AudioManager* audio = ExistingAudio();
  if (audio) audio->StopActAmbience();
  copSpawnTime = swatSpawnTime = navySpawnTime = soldierSpawnTime = -1;
  spawnEnemyZombieTimer = airStrikesTimer = -1;
  bSpawnEnemyZombies = bDoAirStrikes = false;
  // Must be read before StopAllSequences, which ends the slow motion and with it the answer.
  const bool wasInTransition = slowMotion_.running();
  StopAllSequences();
  routines_.clear();
  if (audio) audio->SetAudioSpeed(1.0f);
  // A running game goes straight back to normal speed: stopping at 0.3 gives 1. A paused one keeps
  // its 0, and only the speed it will resume at is corrected.
  if (engine::Time::timeScale() > 0.0f)
    engine::Time::setTimeScale(1.0f);
  else if (wasInTransition)
    TimeScaleManager::lastTimescale = 1.0f;  // the pause ends at normal speed, not in slow motion
  fieldPorts().screens->HideWaveCountdown();
}

// Only resets state: the routines start again with the player's next move.
void ActsManager::Restart() {
  curAct = 0;
  curWave = 0;
  curTimer = 0;
  KeepCivilianGroupRoom();
  if (ActCount() > 0)
    AssignCivilianGroups(actsInfo->acts.front().civilianSpawns);
  else
    AssignCivilianGroups({});
  for (engine::GameObject* container :
       {coinsPool.get(), brainPool.get(), magnetPool.get(), boomboxPool.get(), sandCastlesPool.get()}) {
    // Containers may be unset. Their members are switched off rather than destroyed, so the pools
    // keep them.
    if (!container) continue;
    for (engine::GameObject* member : container->children()) member->SetActive(false);
  }
  fieldPorts().airStrikes->AirStrikeManagerRestart();
  fieldPorts().humans->ClearActiveHumans();
}

engine::Sequence ActsManager::ActClock() {
  for (;;) {
    // While the head is inactive, neither the act timer nor the time survived advances.
    if (!fieldPorts().player->IsPlayerHeadActive()) {
      co_await engine::NextFrame();
      continue;
    }
    const float oldTimer = curTimer;
    curTimer += engine::Time::deltaTime();
    if (ActCount() > 0) {
      const float threshold = NextThreshold();
      // True only in the frame that crosses the threshold: with 30, going from 29.99 to 30.01
      // passes. Leaving act 0 has no transition, because curAct must be at least 1.
      if (curAct >= 1 && oldTimer < threshold && curTimer >= threshold) {
        // Ends a slow motion still running, so that two never write the time scale in turn.
        StopSequence(slowMotion_);
        slowMotion_ = StartSequence(SpeedDownAndUp());
        if (waveTransitionObj) waveTransitionObj->SetActive(true);
        // AdvanceAct raises curWave only after the wait below, so the banner has to add the 1
        // itself.
        fieldPorts().screens->WaveTransitionSetWave(curWave + 1);
        char line[64];
        std::snprintf(line, sizeof line, "Acts: wave transition to wave %d", curWave + 1);
        engine::Log::Info(line);
        const float wait = actsInfo->actTransitionAnimDuration;
        // Suspends the clock itself: curTimer stands still and the act changes only once the wait
        // is over.
        if (wait > 0) co_await engine::WaitSeconds(wait);
      }
      if (curTimer >= threshold) AdvanceAct();
    }
    fieldPorts().services->UpdateTime();
    co_await engine::NextFrame();
  }
}

// Needs at least one act, since CurrentAct is dereferenced; ActClock checks that. The last act
// repeats while the wave count goes on: with 3 acts, three calls from the start give act/wave 1/1,
// 2/2 and 2/3. Each repeat applies the act's speed-up again.
void ActsManager::AdvanceAct() {
  if (!IsLastAct()) ++curAct;
  ++curWave;
  const Act& act = *CurrentAct();
  if (act.speedUpPlayer) fieldPorts().player->SpeedUp(act.speedUpPercentage);
  curTimer = 0;
  DoActChange(true);
  fieldPorts().services->UpdateActs(curWave);
  if (curWave >= 2) fieldPorts().progression->SurviveWavesTriggered();
}

void ActsManager::DoActChange(bool realChange) {
  const Act* current = CurrentAct();
  if (!current) return;
  const Act& act = *current;
  AudioManager* audio = ExistingAudio();

  // A repeated last act would otherwise stack the same loop on one more source each time.
  if (audio && act.AmbienceMusic && !AmbienceAlreadyPlaying(*audio, act.AmbienceMusic))
    audio->PlayActAmbience(act.AmbienceMusic);

  // Before the last act the wave shown is the act index and the countdown runs to the next act's
  // threshold. In the last act it is the wave counter and the act's own threshold: with 4 acts,
  // act 1 shows 1 and counts to acts[2], while act 3 in wave 5 shows 5 and counts to acts[3].
  const bool last = IsLastAct();
  const int shownWave = last ? curWave : curAct;
  const float countdown = last ? act.enterThreshold : ThresholdOf(curAct + 1);

  if (realChange) {
    if (act.increaseCameraDistance > 0) fieldPorts().player->IncreaseDist(act.increaseCameraDistance);
    if (audio && !act.EntrySFX.empty()) {
      // The upper bound is exclusive: 3 clips give 0, 1 or 2. The empty test above keeps the range
      // from being empty.
      const int pick = engine::Random::Range(0, static_cast<int>(act.EntrySFX.size()));
      audio->PlayAudio(act.EntrySFX[static_cast<std::size_t>(pick)]);
    }
  }
  fieldPorts().screens->WaveIndicatorSetWave(shownWave, countdown, realChange ? 0.0f : curTimer);
  {
    // Formatted on the stack: an act change in play takes nothing from the heap.
    char line[256];
    // The name is cut at 128 characters so that the numbers after it still fit in the buffer.
    std::snprintf(line, sizeof line, "%s%d (%.*s), wave %d, shown wave %d, countdown %f s",
                  realChange ? "Acts: act " : "Acts: resuming act ", curAct,
                  static_cast<int>(std::min<std::size_t>(act.actName.size(), 128)), act.actName.data(),
                  curWave, shownWave, static_cast<double>(countdown));
    engine::Log::Info(line);
  }

  // The first entry of a kind counts and later duplicates are ignored. On a real change, a kind
  // the act does not name keeps its timer: cops set to 5 s in act 1 still come every 5 s in an act
  // 2 that lists only Swat.
  for (ArmedHumanType t : kActChangeOrder) {
    const ArmedHumanSpawns* entry = nullptr;
    for (const auto& a : act.armedHumanSpawns)
      if (a.type == t) {
        entry = &a;
        break;
      }
    if (entry) {
      if (realChange) doneInitialArmedSpawn[t] = initialSpawn{false, entry->initialAmount};
      SpawnTimeOf(t) = entry->spawnCooldown;
    } else if (!realChange) {
      // The run's stop switched every kind off; a kind named only by an earlier act keeps coming at
      // the cooldown it had before the continue.
      if (const ArmedHumanSpawns* inherited = InheritedArmedEntry(t))
        SpawnTimeOf(t) = inherited->spawnCooldown;
    }
  }

  // The roll is made again at each repeat of the last act and at each continue. A chance of 30
  // passes for rolls up to 30, and 100 always passes.
  bSpawnEnemyZombies = act.randomizeEnemyZombieSpawns
                           ? engine::Random::Range(0.0f, 100.0f) <= act.randomEnemyZombieChanceOfAppearance
                           : act.spawnEnemyZombies;
  spawnEnemyZombieTimer = act.enemyZombieSpawnCooldown;

  bDoAirStrikes = act.dropAirStrikes;
  airStrikesTimer = act.randomizeAirStrikeCooldown
                        ? engine::Random::Range(act.randAirStrikeCooldownMin, act.randAirStrikeCooldownMax)
                        : act.airStrikeCooldown;

  // Copy first, then rotate: the rotation changes only the working groups, never the authored act.
  CopyCivilianGroups(act);
  if (act.shuffleSpawnPools) RotateCivilianGroups(act);
}

const ArmedHumanSpawns* ActsManager::InheritedArmedEntry(ArmedHumanType type) const {
  const int n = ActCount();
  // Searches backwards so that the nearest act wins: from act 3, a kind listed in acts 1 and 2
  // takes act 2's entry. With no acts the index starts at -1 and nothing is read.
  for (int i = std::min(curAct, n - 1); i >= 0; --i)
    for (const auto& a : actsInfo->acts[static_cast<std::size_t>(i)].armedHumanSpawns)
      if (a.type == type) return &a;
  return nullptr;
}

namespace {

// Every character of an act's groups: a rotation may gather them all in one group.
std::size_t CharactersIn(const std::vector<CivilianSpawns>& groups) {
  std::size_t n = 0;
  for (const auto& g : groups) n += g.type.size();
  return n;
}

}  // namespace

// Reserves for the largest act ahead of time, so that act changes during play need no heap. The
// two maxima are taken separately: an act with 2 groups and 9 characters and one with 5 groups and
// 4 characters make room for 5 groups of 9 each.
void ActsManager::KeepCivilianGroupRoom() {
  std::size_t groups = 0, characters = 0;
  for (int i = 0; i < ActCount(); ++i) {
    const auto& g = actsInfo->acts[static_cast<std::size_t>(i)].civilianSpawns;
    groups = std::max(groups, g.size());
    characters = std::max(characters, CharactersIn(g));
  }
  curPossibleCivilianSpawns.reserve(groups);
  spareCivilianSpawns.reserve(groups);
  for (auto& g : curPossibleCivilianSpawns) g.type.reserve(characters);
  for (auto& g : spareCivilianSpawns) g.type.reserve(characters);
  // Current and spare groups together must cover the largest act, since AssignCivilianGroups moves
  // groups between the two lists.
  while (curPossibleCivilianSpawns.size() + spareCivilianSpawns.size() < groups) {
    spareCivilianSpawns.emplace_back();
    spareCivilianSpawns.back().type.reserve(characters);
  }
}

// Resizes the working list by moving groups to and from the spares, which keeps their buffers
// instead of freeing them. Reused groups hold old contents, so every field of CivilianSpawns has
// to be written here. `groups` must not be the working list itself, because assign from a vector's
// own range is undefined.
void ActsManager::AssignCivilianGroups(const std::vector<CivilianSpawns>& groups) {
  auto& cur = curPossibleCivilianSpawns;
  while (cur.size() > groups.size()) {
    spareCivilianSpawns.push_back(std::move(cur.back()));
    cur.pop_back();
  }
  while (cur.size() < groups.size()) {
    if (spareCivilianSpawns.empty()) {
      cur.emplace_back();
    } else {
      cur.push_back(std::move(spareCivilianSpawns.back()));
      spareCivilianSpawns.pop_back();
    }
  }
  const std::size_t characters = CharactersIn(groups);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    cur[i].type.reserve(characters);
    cur[i].type.assign(groups[i].type.begin(), groups[i].type.end());
    cur[i].rateOfAppearance = groups[i].rateOfAppearance;
  }
}

void ActsManager::CopyCivilianGroups(const Act& act) {
  AssignCivilianGroups(act.civilianSpawns);
  if (!charactersInfo) return;
  for (auto& group : curPossibleCivilianSpawns) {
    // Runs backwards so that an erase does not shift characters still to be visited. Characters
    // without a record are dropped like disabled ones, and a group may end up empty while keeping
    // its weight.
    for (std::size_t i = group.type.size(); i-- > 0;) {
      const CharacterVars* vars = charactersInfo->Vars(group.type[i]);
      if (!vars || !vars->enabled) group.type.erase(group.type.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void ActsManager::RotateCivilianGroups(const Act& act) {
  // A pass moves one character per group: past a few hundred passes the groups only cycle, so a
  // wild authored bound is held there (and its + 1 cannot overflow).
  constexpr int kMostPasses = 256;
  int lo = std::clamp(act.shuffleSpawnPoolsMin, -1, kMostPasses);
  int hi = std::clamp(act.shuffleSpawnPoolsMax, -1, kMostPasses);
  if (lo > hi) std::swap(lo, hi);
  // The bound is exclusive, hence the + 1: 1 and 3 give 1, 2 or 3 passes. Zero or less still
  // shuffles within each group but moves nothing between them.
  const int passes = engine::Random::Range(lo, hi + 1);
  for (auto& group : curPossibleCivilianSpawns) MathHelpers::Shuffle(group.type);
  auto& groups = curPossibleCivilianSpawns;
  if (passes <= 0 || groups.empty()) return;
  for (int pass = 0; pass < passes; ++pass) {
    // Each group hands its front character to the next, and the last hands to the first. [A, B]
    // and [C, D] become [B] and [C, D, A], then [B, C] and [D, A].
    for (std::size_t i = 0; i < groups.size(); ++i) {
      auto& from = groups[i].type;
      // Ends the whole rotation, not just this group's turn, so a move never leaves a group empty.
      if (from.size() < 2) return;
      const Characters moved = from.front();
      from.erase(from.begin());
      groups[(i + 1) % groups.size()].type.push_back(moved);
    }
  }
}

engine::Sequence ActsManager::SpeedDownAndUp() {
  const float duration = actsInfo ? actsInfo->actTransitionAnimDuration : 0.0f;
  // Also keeps the division by duration below from dividing by zero.
  if (duration <= 0) co_return;
  float t = 0;
  while (t <= duration) {
    // Paused frames neither advance t nor write a time scale, which would lift the pause.
    if (GamePaused()) {
      co_await engine::NextFrame();
      continue;
    }
    // The floor matters because a scale of 0 would count as a pause in GamePaused, and the loop
    // would then wait without advancing t. With a duration of 2, t = 0.5 reads the curve at 0.25.
    const float s = std::max(kMinTransitionTimeScale, actsInfo->actTransitionCurve.Evaluate(t / duration));
    engine::Time::setTimeScale(s);
    if (AudioManager* audio = ExistingAudio()) audio->SetAudioSpeed(s);
    co_await engine::NextFrame();
    // Unscaled time, so the slow motion does not stretch its own length.
    t += engine::Time::unscaledDeltaTime();
  }
  // Whatever the curve ends on, the game goes on at normal speed; a pause keeps its stop and ends at 1.
  if (GamePaused())
    TimeScaleManager::lastTimescale = 1.0f;
  else
    engine::Time::setTimeScale(1.0f);
  if (AudioManager* audio = ExistingAudio()) audio->SetAudioSpeed(1.0f);
}

}  // namespace shamble
