/*
 * Moves the selfie rig to a humanoid and turns its camera on for one frame. SetCamera hangs the
 * mount on the anchor for the direction and starts TakeSelfie, which looks at the humanoid again
 * before it takes the picture.
 */
#include "services/sharing/selfie_camera.h"

#include "engine/presentation/camera.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"

namespace shamble {

void SelfieCamera::SetCamera(MoveDir dir, Humanoid* humanoid, bool force) {
  engine::GameObject* mount = selfieCamera.get();
  if (!mount || !humanoid) return;
  engine::GameObject* anchor = nullptr;
  if (dir == MoveDir::Down) anchor = down.get();
  if (dir == MoveDir::Left) anchor = left.get();
  if (dir == MoveDir::Right) anchor = right.get();
  if (anchor) mount->SetParent(anchor, false);
  mount->transform().setLocalPosition({0, 0, 0});
  mount->transform().setLocalRotation(engine::Quaternion::identity());
  gameObject()->transform().setPosition(humanoid->gameObject()->transform().position());
  // Moving up has no anchor: the mount keeps its last one, and the rig still follows.
  if (dir != MoveDir::Up) StartSequence(TakeSelfie(engine::Ref<Humanoid>(humanoid), force));
}

engine::Sequence SelfieCamera::TakeSelfie(engine::Ref<Humanoid> humanoid, bool force) {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  bool living = false;
  if (Humanoid* h = humanoid.get()) {
    const PlayerZombieController* player = PlayerZombieController::playerZombie();
    // During the two frames the body may have been switched off or have stopped being the head.
    living = h->zombie && h->zombie->gameObject()->activeInHierarchy() && player && player->HeadBody() == h;
  }
  if (!living && !force) co_return;
  engine::Ref<engine::Camera> camera(gameObject()->GetComponentInChildren<engine::Camera>(true));
  if (!camera) co_return;
  camera->setEnabled(true);
  ++selfiesTaken_;
  co_await engine::EndOfFrame();
  // Tested again, since the camera may have gone during the wait.
  if (camera) camera->setEnabled(false);
}

}  // namespace shamble
