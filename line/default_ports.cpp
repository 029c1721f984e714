#include "line/default_ports.h"

#include <limits>
#include <string_view>

#include "engine/presentation/camera.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "line/abilities/special_zombie_attribute.h"
#include "line/line/line_pickup.h"

namespace shamble {

bool DefaultChallengesPort::IsActiveChallenge(const char* challenge) {
  // A view, not a static string: the first look-up in a run must not allocate the key.
  constexpr std::string_view key = "CurrentActiveChallengeID";
  if (!SaveManager::Initialized()) return false;
  SaveManager* save = SaveManager::Instance();
  const std::string* active = save ? save->stringValues.Find(key) : nullptr;
  return active && *active == challenge;
}

int DefaultRosterPort::GetZombieStatus(Characters c) {
  if (!SaveManager::Initialized()) return 0;
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetListFieldSaveData(CharacterName(c),
                                           static_cast<int>(CharacterSaveList::STORE_STATUS), 0)
              : 0;
}

int DefaultRosterPort::GetZombieLevel(Characters c) {
  if (!SaveManager::Initialized()) return 0;
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetZombieLevel(c) : 0;
}

void DefaultHubPort::GameOver() {
  if (GameManager::Initialized())
    if (GameManager* hub = GameManager::Instance()) hub->GameOver();
}

void DefaultHubPort::ReportEvent(const std::string& event) {
  if (GameManager::Initialized())
    if (GameManager* hub = GameManager::Instance()) hub->onEventHappened(event);
}

int DefaultHubPort::GetSavedInt(const char* key, int fallback) {
  if (!SaveManager::Initialized()) return fallback;
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetIntSaveData(key, fallback) : fallback;
}

void DefaultHubPort::IncrementSavedInt(const char* key) {
  if (!SaveManager::Initialized()) return;
  if (SaveManager* save = SaveManager::Instance()) {
    // An edited save at the top of the range stays there.
    const int value = save->GetIntSaveData(key, 0);
    save->SetSaveData(key, value < std::numeric_limits<int>::max() ? value + 1 : value);
  }
}

void DefaultHubPort::SetSavedFloat(const std::string& key, float value) {
  if (!SaveManager::Initialized()) return;
  if (SaveManager* save = SaveManager::Instance()) save->SetFloatSaveData(key, value);
}

void DefaultSoundsPort::PlayZombieDeath(const engine::Vector3& at) {
  if (AudioManager::Initialized())
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayZombieDeath(at);
}

void DefaultSoundsPort::PlayZombieFirework(bool force) {
  if (AudioManager::Initialized())
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayZombieFirework(force);
}

void DefaultSoundsPort::PlayClipAt(const engine::AudioClipPtr& clip, engine::GameObject& at) {
  if (!clip || !AudioManager::Initialized()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(clip, at.transform(), 1.0f, 1.0f);
}

void DefaultSoundsPort::PlayMeleeHit() {
  if (AudioManager::Initialized())
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayMeleeHit();
}

PickupType DefaultPickupsPort::PickupKind(LinePickup* pickup) {
  return pickup ? pickup->MyType : PickupType::None;
}

void DefaultPickupsPort::PickupGrabbed(LinePickup* pickup) {
  if (pickup) pickup->Grabbed();
}

void DefaultPickupsPort::PickupStop(LinePickup* pickup) {
  if (pickup) pickup->Stop();
}

// The coins of the coins container are the field's pickups, which fly when attracted.
void DefaultPickupsPort::AttractCoin(engine::GameObject& coin, engine::GameObject& attractor, float speed) {
  if (LinePickup* p = coin.GetComponent<LinePickup>()) p->Attract(&attractor, speed);
}

void DefaultPickupsPort::StopAttractCoin(engine::GameObject& coin, engine::GameObject& source) {
  if (LinePickup* p = coin.GetComponent<LinePickup>()) p->StopAttract(&source);
}

bool DefaultSpawningPort::IsInCameraView(const engine::Vector3& position) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return true;
  engine::Vector3 v = cam->WorldToViewportPoint(position);
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

std::unique_ptr<SpecialZombieAttribute> DefaultAbilitiesPort::MakeSpecialAttribute(SpecialZombieTypes type) {
  return SpecialZombieAttribute::Create(type);
}

namespace {

DefaultScorePort defaultScore;
DefaultChallengesPort defaultChallenges;
DefaultStatsPort defaultStats;
DefaultRosterPort defaultRoster;
DefaultHudPort defaultHud;
DefaultTutorialPort defaultTutorial;
DefaultAnalyticsPort defaultAnalytics;
DefaultHapticsPort defaultHaptics;
DefaultHubPort defaultHub;
DefaultSoundsPort defaultSounds;
DefaultPickupsPort defaultPickups;
DefaultHumansPort defaultHumans;
DefaultSpawningPort defaultSpawning;
DefaultArmedPort defaultArmed;
DefaultAbilitiesPort defaultAbilities;

LinePorts installed{&defaultScore,    &defaultChallenges, &defaultStats,     &defaultRoster,
                    &defaultHud,      &defaultTutorial,   &defaultAnalytics, &defaultHaptics,
                    &defaultHub,      &defaultSounds,     &defaultPickups,   &defaultHumans,
                    &defaultSpawning, &defaultArmed,      &defaultAbilities};

template <class T>
T* Or(T* given, T* fallback) {
  return given ? given : fallback;
}

}  // namespace

const LinePorts& linePorts() {
  return installed;
}

void InstallLinePorts(const LinePorts& p) {
  installed.score = Or<ScorePort>(p.score, &defaultScore);
  installed.challenges = Or<ChallengesPort>(p.challenges, &defaultChallenges);
  installed.stats = Or<StatsPort>(p.stats, &defaultStats);
  installed.roster = Or<RosterPort>(p.roster, &defaultRoster);
  installed.hud = Or<HudPort>(p.hud, &defaultHud);
  installed.tutorial = Or<TutorialPort>(p.tutorial, &defaultTutorial);
  installed.analytics = Or<AnalyticsPort>(p.analytics, &defaultAnalytics);
  installed.haptics = Or<HapticsPort>(p.haptics, &defaultHaptics);
  installed.hub = Or<HubPort>(p.hub, &defaultHub);
  installed.sounds = Or<SoundsPort>(p.sounds, &defaultSounds);
  installed.pickups = Or<PickupsPort>(p.pickups, &defaultPickups);
  installed.humans = Or<HumansPort>(p.humans, &defaultHumans);
  installed.spawning = Or<SpawningPort>(p.spawning, &defaultSpawning);
  installed.armed = Or<ArmedPort>(p.armed, &defaultArmed);
  installed.abilities = Or<AbilitiesPort>(p.abilities, &defaultAbilities);
}

}  // namespace shamble
