/*
 * Holds the one set of ports that the line's code calls through, and the default answers that need
 * more than an empty body. The set starts out pointing at the static default objects;
 * InstallLinePorts swaps in the given ports and linePorts hands out the result. The defaults that
 * read saved values or play sounds first ask whether the manager is initialized, then test the
 * instance, and fall back to false, 0 or silence.
 */
#include "line/default_ports.h"

#include <string_view>

#include "engine/presentation/camera.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/save/save_manager.h"
#include "line/abilities/special_zombie_attribute.h"
#include "line/camera/camera_view.h"

namespace shamble {

bool DefaultChallengesPort::IsActiveChallenge(const char* challenge) {
  // A view, not a static string: the first look-up in a run must not allocate the key.
  constexpr std::string_view key = "CurrentActiveChallengeID";
  if (!SaveManager::Initialized()) return false;
  SaveManager* save = SaveManager::Instance();
  const std::string* active = save ? save->stringValues.Find(key) : nullptr;
  // Compares the characters, not the pointers. No saved id means that no challenge is active.
  return active && *active == challenge;
}

// 0 is the answer both without a save manager and for a character with no stored status, so a
// caller cannot tell the two apart.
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

bool DefaultSpawningPort::IsInCameraView(const engine::Vector3& position) {
  engine::Camera* cam = engine::Camera::main();
  // Without a main camera everything counts as visible, so code that removes what is out of view
  // leaves it alone.
  if (!cam) return true;
  const engine::Vector3 v = CameraView::Of(*cam).Viewport(position);
  // The view spans 0 to 1 on both axes, edges included, and z must be positive because a point
  // behind the camera can also project into that range. A viewport point of (0.5, 1.2, 8) is above
  // the view and gives false; (1, 0, 3) gives true.
  return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

// Defined here, where the full attribute type is included, since code that may destroy a
// unique_ptr needs its type complete.
std::unique_ptr<SpecialZombieAttribute> DefaultAbilitiesPort::MakeSpecialAttribute(SpecialZombieTypes) {
  return nullptr;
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

// Filled by position, so the order must follow the members of LinePorts.
LinePorts installed{&defaultScore,    &defaultChallenges, &defaultStats,     &defaultRoster,
                    &defaultHud,      &defaultTutorial,   &defaultAnalytics, &defaultHaptics,
                    &defaultHub,      &defaultSounds,     &defaultPickups,   &defaultHumans,
                    &defaultSpawning, &defaultArmed,      &defaultAbilities};

// The callers name T because the given port and the fallback have different pointer types, which
// would defeat deduction.
template <class T>
T* Or(T* given, T* fallback) {
  return given ? given : fallback;
}

}  // namespace

// Returns the live set, so a kept reference also sees ports installed later.
const LinePorts& linePorts() {
  return installed;
}

// Replaces the whole set: a port left null goes back to its default, even if an earlier call had
// installed one. Installing only a score port and then only a HUD port leaves the default score in
// place. The pointers are stored without ownership, so a given port must outlive its use here.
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
