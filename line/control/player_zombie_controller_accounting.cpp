// The player's controller: the run's accounting (walk score, survival timers, the line's hooks into
// score, challenges, statistics, HUD and haptics), the camera shake and death zoom, the revive and
// the game over.
#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/random.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/camera/camera_moves.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

const std::string kPlayTimeKey = "PlayTimeForLastRun";

}  // namespace

// The rate is asked of the line at each scoring, so a score uses the multiplier of that moment.
// Without a line it is 0, and the event is still reported to the score.
int PlayerZombieController::PartyPointsPerTile() const {
  ZombieLine* line = MyLine.get();
  return line ? line->CalculatePartyPointsPerTile() : 0;
}

// --- walk score and survival timers ---

void PlayerZombieController::WalkScore(const engine::Vector3& headPos) {
  // lastX and lastY hold the rounded x and z of the tile last scored. The count is the steps along
  // both axes, so a diagonal move pays for each: from (3, 10) to a head at x 4.6, z 11.2 the tile
  // is (5, 11), which makes 2 + 1 = 3 tiles.
  const int x = engine::Mathf::RoundToInt(headPos.x);
  const int z = engine::Mathf::RoundToInt(headPos.z);
  const int tiles = std::abs(x - lastX) + std::abs(z - lastY);
  if (tiles <= 0) return;
  linePorts().score->IncreaseWalkScore(tiles, PartyPointsPerTile());
  lastX = x;
  lastY = z;
}

// Counts whole seconds by comparing the floors before and after the frame: 4.98 plus 0.03 gives
// 5.01, the floor goes from 4 to 5 and the challenge gains one. A call adds one at most, and none
// while delta time is 0.
void PlayerZombieController::UpdateTimeForAchievement(float& timer, const char* challenge) {
  const float old = timer;
  timer += engine::Time::deltaTime();
  if (std::floor(old) >= std::floor(timer)) return;
  linePorts().challenges->IncrementChallengeValue(challenge, 1);
  // The water timer is recognised by its address, so the caller must pass the member itself; a
  // copy would leave this statistic untouched.
  if (&timer == &curWaterTime) linePorts().stats->IncrementIntStat("STAT_WALK_ON_WATER", 1);
}

void PlayerZombieController::SurvivalTimers() {
  UpdateTimeForAchievement(curPlayTime, "SURVIVE_TIME_IN_SINGLE_RUN");
  if (Humanoid* head = headZombie.get()) {
    const float z = head->transform().position().z;
    // The two zones exclude each other: z 32 is boardwalk, z 2.0 is still water, and z 20 or
    // exactly 31.5 adds to the run's total time only.
    if (z > kBoardwalkZ)
      UpdateTimeForAchievement(curBoardwalkTime, "WALK_ON_BOARDWALK_SECONDS");
    else if (z <= kWaterZ)
      UpdateTimeForAchievement(curWaterTime, "WALK_IN_WATER_SECONDS");
  }
  // Saved at each call and not just on a full second, so the stored time keeps its fraction and is
  // current whenever the run ends.
  linePorts().hub->SetSavedFloat(kPlayTimeKey, curPlayTime);
}

// --- hooks from the line ---

void PlayerZombieController::AteHuman(Humanoid* body) {
  // Only the bite is accounted here. Line length and the infection challenges wait for
  // AddedZombie, because this hook also comes for arrivals that the length cap may keep out.
  const LinePorts& h = linePorts();
  h.haptics->HapticImpact(HapticsImpactFeedback::Light);
  h.score->AteHuman(body, PartyPointsPerTile());
  h.analytics->IncrementAchievementProgress("HumansInfected", 1);
  h.tutorial->TutorialZombieCollected();
}

void PlayerZombieController::AddedZombie(Zombie* zombie) {
  const LinePorts& h = linePorts();
  ZombieLine* line = MyLine.get();
  const int length = line ? line->GetQueueSize() : 0;
  h.challenges->SetChallengeValue("CONGA_LINE", length);
  h.challenges->IncrementChallengeValue("INFECT_HUMANS", 1);
  h.challenges->IncrementChallengeValue("INFECT_HUMANS_IN_RUN", 1);
  Humanoid* body = zombie ? zombie->GetHumanoid() : nullptr;
  if (body) {
    const Characters kind = body->MyType;
    if (auto it = addZombieToLineAchievements.find(kind); it != addZombieToLineAchievements.end())
      h.challenges->IncrementChallengeValue(it->second, 1);
    if (auto it = congaLineAchievements.find(kind); it != congaLineAchievements.end() && line) {
      const std::string_view challenge = it->second;
      if (h.challenges->IsActiveChallenge(it->second)) {
        // Several kinds can share one challenge, so all kinds with the same challenge text are
        // gathered and counted together: 3 of one kind and 2 of another give 5. The text is
        // compared, not the pointer. The value is a fresh count of the line, so it is set rather
        // than incremented.
        congaKinds.clear();
        for (const auto& [k, c] : congaLineAchievements)
          if (challenge == c) congaKinds.push_back(k);
        h.challenges->SetChallengeValue(it->second, line->CountZombiesOfTypes(congaKinds));
      }
    }
  }
  longestZombieLine = std::max(longestZombieLine, length);
  // The score gets the longest line of the run, analytics and statistics the present one. After a
  // peak of 12, a line cut to 7 that grows to 8 reports 12 here and 8 below.
  h.score->SetCongaLineSize(longestZombieLine);
  h.analytics->SetLineLength(length);
  h.stats->SetStatValue("STAT_CONGALINE_HUMANS", length);
  h.stats->SetStatValue("STAT_CONGALINE_HUMANS_PER_GAME", length);
}

int PlayerZombieController::GrabCoin() {
  const LinePorts& h = linePorts();
  h.haptics->HapticImpact(HapticsImpactFeedback::Light);
  return h.score->PlayerGrabCoin(headZombie.get());
}

int PlayerZombieController::SmashedSandCastle(LineSandCastle* castle) {
  const LinePorts& h = linePorts();
  const bool grant = h.score->ShouldCastleGrantCoin();
  h.haptics->HapticImpact(HapticsImpactFeedback::Light);
  return h.score->SmashedSandCastle(castle, headZombie.get(), PartyPointsPerTile(), grant);
}

void PlayerZombieController::SetPowerup(LinePickup* pickup) {
  const LinePorts& h = linePorts();
  h.haptics->HapticImpact(HapticsImpactFeedback::Light);
  h.score->GrabbedPowerup(pickup, PartyPointsPerTile());
  h.hud->HudSetPowerup(pickup, MyLine.get());
  h.stats->StatsGrabbedPowerup(pickup);
  switch (h.pickups->PickupKind(pickup)) {
    case PickupType::Magnet:
      h.challenges->IncrementChallengeValue("PICKUP_MAGNETS", 1);
      break;
    case PickupType::Shield:
      h.challenges->IncrementChallengeValue("PICKUP_SHIELDS", 1);
      break;
    case PickupType::Boombox:
      h.challenges->IncrementChallengeValue("PICKUP_BOOMBOX", 1);
      break;
    // Other kinds have no challenge of their own, but the score, HUD and statistics calls above
    // have already counted them.
    default:
      break;
  }
  curPickup = pickup;
  h.pickups->PickupGrabbed(pickup);
}

void PlayerZombieController::UpdatePowerupTimer(float remaining) {
  linePorts().hud->HudUpdatePowerupTimer(remaining);
}

void PlayerZombieController::RemovePowerup(PickupType type) {
  const LinePorts& h = linePorts();
  if (LinePickup* pickup = curPickup.get()) h.pickups->PickupStop(pickup);
  h.hud->HudRemovePowerup(type);
  // With the handle cleared, a repeated call still tells the HUD but stops no pickup twice.
  curPickup.reset();
}

void PlayerZombieController::DoingLimbo(LimboType type) {
  // A bullet limbo scores at once and touches no challenge, analytics or statistics. The other
  // types go through the delayed accounting.
  if (type == LimboType::Bullet) {
    linePorts().score->AddLimboScore(type, PartyPointsPerTile());
    return;
  }
  StartSequence(LimboAccounting(type));
}

engine::Sequence PlayerZombieController::LimboAccounting(LimboType type) {
  co_await engine::WaitSeconds(kLimboAccountingDelay);
  // The head is looked up after the wait, not before: a head lost or deactivated within that half
  // second earns nothing for the limbo. The points further down likewise use the rate valid after
  // the wait.
  Humanoid* head = headZombie.get();
  if (!head || !head->gameObject()->activeInHierarchy()) co_return;
  const LinePorts& h = linePorts();
  h.challenges->IncrementChallengeValue("LIMBO_ANYTHING", 1);
  switch (type) {
    case LimboType::LimboBar:
      h.challenges->IncrementChallengeValue("LIMBO_LIMBOBARS", 1);
      h.analytics->IncrementLimboBar();
      break;
    case LimboType::LifeguardChair:
      h.challenges->IncrementChallengeValue("LIMBO_LIFEGUARD_CHAIRS", 1);
      h.analytics->IncrementLimboChair();
      break;
    case LimboType::VolleyballNet:
      h.challenges->IncrementChallengeValue("LIMBO_VOLLEYBALL", 1);
      h.analytics->IncrementLimboVolley();
      break;
    default:
      break;
  }
  h.score->AddLimboScore(type, PartyPointsPerTile());
  h.stats->StatsDoLimbo(type);
}

void PlayerZombieController::TakeSelfie() {
  linePorts().hud->SetSelfieCamera(nextDir, headZombie.get(), false);
}

// --- camera ---

void PlayerZombieController::TryShakeCam() {
  Humanoid* head = headZombie.get();
  if (bCameraShaking || !head || !head->gameObject()->activeInHierarchy()) return;
  StartSequence(ShakeCamera());
}

engine::Sequence PlayerZombieController::ShakeCamera() {
  float elapsed = 0;
  const float duration = CameraMoves::kShakeSeconds;
  float damp = 1;
  bCameraShaking = true;
  // The flag is also a loop condition, so clearing it from outside ends the shake early; the
  // camera is centred after the loop in both cases.
  while (elapsed < duration && bCameraShaking) {
    if (engine::Time::timeScale() > 0) {
      elapsed += engine::Time::deltaTime();
      damp = CameraMoves::ShakeDamp(elapsed, duration, damp);
      if (engine::GameObject* cam = MyCamera.get())
        cam->transform().setLocalPosition(CameraMoves::ShakeOffset(damp, cam->transform().localPosition().z));
    }
    // The yield stands outside the time scale test. Inside it, a paused game would spin here
    // without ever finishing the frame; as it is, the shake just holds and resumes.
    co_await engine::NextFrame();
  }
  bCameraShaking = false;
  if (engine::GameObject* cam = MyCamera.get()) cam->transform().setLocalPosition(engine::Vector3::zero());
}

void PlayerZombieController::ResetCameraParentAndZoom(float delay) {
  // Must be read before the detach and the zoom move the rig, since DoRevive puts the rig back at
  // this position.
  if (engine::GameObject* rig = MyCameraContainer.get()) preDeathCameraPos = rig->transform().position();
  DetachCamera();
  // Only one zoom may move the rig; a second one running beside it would add its own steps.
  if (zoomRoutine) StopSequence(zoomRoutine);
  zoomRoutine = StartSequence(DeathZoom(delay));
}

engine::Sequence PlayerZombieController::DeathZoom(float delay) {
  co_await engine::WaitSeconds(delay);
  engine::GameObject* rig = MyCameraContainer.get();
  if (!rig) co_return;
  float dist = CameraMoves::ZoomDistance(rig->transform());
  // The slide takes one second.
  const float speed = dist;
  while (true) {
    // The rig can be destroyed between frames, so the handle is read again after each yield
    // instead of keeping the pointer.
    rig = MyCameraContainer.get();
    if (!rig || !CameraMoves::ZoomStep(rig->transform(), dist, speed, engine::Time::deltaTime())) break;
    co_await engine::NextFrame();
  }
}

// --- end of a run ---

void PlayerZombieController::DoRevive(bool revive) {
  // A revived line puts the camera back on the head itself, as its first step.
  if (ZombieLine* line = MyLine.get()) {
    line->DoRevive(revive);
    // The revive pushes the head back along its trail; a tile it re-enters that way was not walked,
    // so the standing line scores nothing until it walks again.
    if (Zombie* lineHead = line->GetHeadZombie()) {
      // Rounded as in WalkScore. If the head goes from tile (4, 20) back to (4, 18), the next
      // WalkScore would otherwise pay 2 tiles for the push.
      const engine::Vector3 p = lineHead->transform().position();
      lastX = engine::Mathf::RoundToInt(p.x);
      lastY = engine::Mathf::RoundToInt(p.z);
    }
  }
  if (Humanoid* head = headZombie.get()) head->SetHasFirstMoved(false);
  // The zoom has to stop before the position is restored, or its next step would slide the rig
  // away again.
  if (zoomRoutine) StopSequence(zoomRoutine);
  if (engine::GameObject* rig = MyCameraContainer.get()) rig->transform().setPosition(preDeathCameraPos);
  // The steps above run for either answer; only an accepted revive is reported and counted.
  if (revive) {
    linePorts().hub->ReportEvent("PlayerRevive");
    linePorts().stats->IncrementIntStat("STAT_USE_REVIVE", 1);
  }
}

void PlayerZombieController::GameOver() {
  const LinePorts& h = linePorts();
  h.haptics->HapticImpact(HapticsImpactFeedback::Heavy);
  // This also drops a limbo still in its delay, so it cannot score after ScoreGameOver. It
  // precedes the centring below because a running shake would offset the camera again.
  StopAllSequences();
  // A shake cut off here keeps its flag until the restart (no new shake meanwhile), but the camera is
  // centred again: no offset of it is left behind.
  if (engine::GameObject* cam = MyCamera.get()) cam->transform().setLocalPosition(engine::Vector3::zero());
  DetachCamera();
  h.score->ScoreGameOver();
  h.hub->GameOver();
  h.hud->ShowArrows(false);
}

void PlayerZombieController::EatRandomHuman() {
  std::vector<Human*> humans = engine::FindObjectsOfType<Human>();
  const int count = static_cast<int>(humans.size());
  ZombieLine* line = MyLine.get();
  if (count == 0 || !line) return;
  // The random index is only where the search starts; it wraps round so each human is tried once.
  // With 5 humans and start 3 the order is 3, 4, 0, 1, 2. The first active one is taken, and if
  // there is none nothing happens.
  const int start = engine::Random::Range(0, count);
  for (int k = 0; k < count; ++k) {
    Human* human = humans[static_cast<std::size_t>((start + k) % count)];
    if (!human || !human->enabled() || !human->gameObject()->activeSelf()) continue;
    line->AddZombieToQueue(human->gameObject(), true);
    human->Kill();
    return;
  }
}

}  // namespace shamble
