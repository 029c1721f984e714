/*
 * Builds the default set of calls and holds the one table that callers share. The defaults forward
 * to the managers, the main camera or a coin's own pickup, and each one that needs a manager tests
 * Initialized() before it asks for Instance(). Without that manager they do nothing or return a
 * neutral value, so the line can run on its own.
 */
#include "line/line/line_services.h"

#include "engine/presentation/camera.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "line/abilities/special_zombie_attribute.h"
#include "line/line/line_pickup.h"

namespace shamble {

namespace {

// Sets just the calls that have no initializer in the struct. One left out here would stay an
// empty std::function, which throws when called.
LineServices Defaults() {
  LineServices s;
  s.ReportEvent = [](const std::string& e) {
    if (GameManager::Initialized())
      if (GameManager* hub = GameManager::Instance()) hub->onEventHappened(e);
  };
  s.IsInCameraView = [](const engine::Vector3& p) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return true;
    engine::Vector3 v = cam->WorldToViewportPoint(p);
    // The z test rejects points behind the camera, whose x and y can still land between 0 and 1.
    // The edges count as in view: (1, 0.5) at depth 3 passes, (1.01, 0.5) does not.
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
  };
  s.GetZombieStatus = [](Characters c) {
    if (!SaveManager::Initialized()) return 0;
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetListFieldSaveData(CharacterName(c),
                                             static_cast<int>(CharacterSaveList::STORE_STATUS), 0)
                : 0;
  };
  s.GetZombieLevel = [](Characters c) {
    if (!SaveManager::Initialized()) return 0;
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetZombieLevel(c) : 0;
  };
  s.GetSavedInt = [](const char* key, int fallback) {
    if (!SaveManager::Initialized()) return fallback;
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetIntSaveData(key, fallback) : fallback;
  };
  s.PlayZombieDeath = [](const engine::Vector3& p) {
    if (AudioManager::Initialized())
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayZombieDeath(p);
  };
  s.PlayZombieFirework = [](bool force) {
    if (AudioManager::Initialized())
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayZombieFirework(force);
  };
  s.PlayClipAt = [](const engine::AudioClipPtr& clip, engine::GameObject& at) {
    if (!clip || !AudioManager::Initialized()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(clip, at.transform(), 1.0f, 1.0f);
  };
  // The coins of the coins container are the field's pickups, which fly when attracted.
  s.AttractCoin = [](engine::GameObject& coin, engine::GameObject& attractor, float speed) {
    if (LinePickup* p = coin.GetComponent<LinePickup>()) p->Attract(&attractor, speed);
  };
  s.StopAttractCoin = [](engine::GameObject& coin, engine::GameObject& source) {
    if (LinePickup* p = coin.GetComponent<LinePickup>()) p->StopAttract(&source);
  };
  s.PlayMeleeHit = [] {
    if (AudioManager::Initialized())
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayMeleeHit();
  };
  return s;
}

}  // namespace

LineServices& lineServices() {
  static LineServices services = Defaults();
  return services;
}

// Assigns into the existing table, so references from lineServices() stay valid while every
// installed call is replaced.
void ResetLineServices() {
  lineServices() = Defaults();
}

}  // namespace shamble
