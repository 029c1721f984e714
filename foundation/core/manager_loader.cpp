#include "foundation/core/manager_loader.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "foundation/core/neighbours.h"

namespace shamble {

void ManagerLoader::Awake() {
  engine::Time::setTargetFrameRate(60);
  engine::Time::setVSyncCount(0);
  engine::Time::setNeverSleep(true);
  if (characterDataObject) characterDataObject->Initialize();
}

void ManagerLoader::Start() {
  auto& p = neighbours().progression;
  if (p.LoadCoinAmount) p.LoadCoinAmount();
  if (p.RefreshCoinDoubleInfo) p.RefreshCoinDoubleInfo();
  engine::SceneManager::LoadScene("Splash");
}

}  // namespace shamble
