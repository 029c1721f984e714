/*
 * Splits start-up in two: Awake sets the frame pacing and initializes the roster if one is
 * assigned, then Start reads the coin state through the progression port before asking for the
 * splash scene.
 */
#include "foundation/core/manager_loader.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/ports.h"

namespace shamble {

void ManagerLoader::Awake() {
  engine::Time::setTargetFrameRate(60);
  engine::Time::setVSyncCount(0);
  engine::Time::setNeverSleep(true);
  if (characterDataObject) characterDataObject->Initialize();
}

void ManagerLoader::Start() {
  ProgressionPort& p = *foundationPorts().progression;
  p.LoadCoinAmount();
  p.RefreshCoinDoubleInfo();
  engine::SceneManager::LoadScene("Splash");
}

}  // namespace shamble
