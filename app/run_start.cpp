#include "app/run_start.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {
SubstituteStart& Hook() {
  static SubstituteStart start = StandInSubstituteStart;
  return start;
}
}  // namespace

void SetSubstituteStart(SubstituteStart start) {
  Hook() = start ? start : StandInSubstituteStart;
}

bool StartSubstituteRun() {
  return Hook()();
}

bool StandInSubstituteStart() {
  auto* mngr = engine::FindObjectOfType<ZombieLinesMngr>();
  ZombieController* c = mngr ? mngr->PlayerController() : nullptr;
  ZombieLine* line = c ? c->MyLine.get() : nullptr;
  if (!line) {
    engine::Log::Error("Run start: there is no player's line in the scene");
    return false;
  }
  // One head at a time: the last run's goes. A head someone else raised means a run is on already.
  static engine::Ref<Humanoid> lastHead;
  if (Zombie* head = line->GetHeadZombie(); head && head->GetHumanoid() != lastHead.get()) {
    engine::Log::Warning("Run start: the player's line has a head already; no second run is started");
    return true;
  }
  if (Humanoid* old = lastHead.get()) engine::Object::Destroy(old->gameObject());
  Humanoid* head =
      HumanoidTemplate::Build(Characters::Civilian, c->gameObject(), CharactersDataObject::Load(), false);
  if (!head || !head->zombie) {
    engine::Log::Error("Run start: no head could be built");
    return false;
  }
  lastHead = head;
  const engine::Vector3 at = c->StartingPos();
  head->SetPlayerMainZombie(true);
  line->Initialize(head->zombie.get(), 0, false, false);
  line->Restart(true);
  head->transform().setPosition(at);
  head->zombie->InitializeOldPoints();
  c->nextPos = at;
  engine::Log::Info("A run starts without the menus' screens (stand-in: the head stands)");
  return true;
}

}  // namespace shamble
