/*
 * Runs the player's side of a match: it builds the head, waits for the countdown, then turns
 * swipes, taps and tutorial steps into the direction given to the line's TryMove. Initialize makes
 * the head and starts listening, InitHelper resets the state around that head, and StartWalking
 * ends the wait. nextDir carries the direction from frame to frame, with None meaning that the
 * line stands. The camera rig is parented to the head during a run, so it must be detached before
 * the head is destroyed.
 */
#include "line/control/player_zombie_controller.h"

#include <cmath>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/presentation/animator.h"
#include "foundation/core/event_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/camera/camera_moves.h"
#include "line/input/back_key.h"
#include "line/input/swipe.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

const std::string kCountdownComplete = "CountdownComplete";
const std::string kFinishedRising = "FinishedRising";
const std::string kIsIdle = "IsIdle";
const std::string kWalkState = "Walk";

int RoundCell(float v) {
  return engine::Mathf::RoundToInt(v);
}

}  // namespace

engine::Ref<PlayerZombieController> PlayerZombieController::current_;

// --- a run ---

Characters PlayerZombieController::SavedZombie() const {
  const int saved = linePorts().hub->GetSavedInt("CurrentZombie", 0);
  // The range is checked before the cast, so an edited or outdated save cannot yield a value
  // outside the character table.
  if (saved >= 0 && saved < kCharacterCount && charactersInfo) {
    const CharacterVars* vars = charactersInfo->Vars(static_cast<Characters>(saved));
    if (vars && vars->enabled) return static_cast<Characters>(saved);
  }
  // 0 brings no warning, because it is also the fallback asked for when nothing is saved.
  if (saved != 0)
    engine::Log::Warning("PlayerZombieController: saved zombie " + std::to_string(saved) +
                         " is not an enabled character; the run starts with the Civilian");
  return Characters::Civilian;
}

Humanoid* PlayerZombieController::MakeHead(Characters kind) {
  const CharacterVars* vars = charactersInfo ? charactersInfo->Vars(kind) : nullptr;
  if (vars && !vars->bodyTemplate.empty() && engine::Templates::Exists(vars->bodyTemplate)) {
    if (engine::GameObject* obj = engine::Templates::Instantiate(vars->bodyTemplate)) {
      // A template body is usable only if it has a Humanoid with its zombie part linked, since the
      // line is later initialized with that part.
      if (Humanoid* body = obj->GetComponent<Humanoid>(); body && body->zombie) return body;
      engine::Log::Error("PlayerZombieController: template \"" + vars->bodyTemplate +
                         "\" makes no character body; building one in code");
      // Removes the unusable instance, which would otherwise stay in the scene beside the body
      // built in code.
      engine::Object::Destroy(obj);
    }
  }
  // Without an authored template the body is laid out the way every body template is.
  return HumanoidTemplate::Build(kind, nullptr, charactersInfo, false);
}

void PlayerZombieController::BuildAchievementTables() {
  using C = Characters;
  // Several kinds may share one challenge, as Grandma and Grandpa do. Assigning replaces the whole
  // table, so building it again at a later start adds no duplicates.
  addZombieToLineAchievements = {
      {C::Grandma, "INFECT_GRANDPARENTS"},
      {C::Grandpa, "INFECT_GRANDPARENTS"},
      {C::Cop, "INFECT_COPS"},
      {C::Pirate, "INFECT_PIRATES"},
      {C::Bodybuilder, "INFECT_BODYBUILDERS"},
      {C::Detectorist, "INFECT_DETECTORISTS"},
      {C::SurferMale, "INFECT_SURFERS"},
      {C::SurferFemale, "INFECT_SURFERS"},
      {C::LifeguardMale, "INFECT_LIFEGUARDS"},
      {C::LifeguardFemale, "INFECT_LIFEGUARDS"},
      {C::JoggerFemale, "INFECT_JOGGERS"},
      {C::JoggerMale, "INFECT_JOGGERS"},
      {C::Reporter, "INFECT_REPORTERS"},
      {C::CameraMale, "INFECT_CAMERAMEN"},
      {C::TouristMale, "INFECT_TOURISTS"},
      {C::TouristFemale, "INFECT_TOURISTS"},
      {C::Clown, "INFECT_CLOWNS"},
      {C::SnorkelFemale, "INFECT_SNORKLERS"},
      {C::SunbatherMale, "INFECT_SUNBATHERS"},
      {C::SunbatherFemale, "INFECT_SUNBATHERS"},
      {C::Hula, "INFECT_HULA_DANCERS"},
      {C::Mermaid, "INFECT_MERMAIDS"},
      {C::Shark, "INFECT_LEFT_SHARKS"},
      {C::Diver, "INFECT_DEEPSEA_DIVERS"},
      {C::Dino, "INFECT_TREXES"},
      {C::NudistMale, "INFECT_NUDIST"},
      {C::NudistFemale, "INFECT_NUDIST"},
  };
  // Covers fewer kinds than the table above: a Pirate, for example, has an infect challenge but no
  // conga line one.
  congaLineAchievements = {
      {C::Grandma, "CONGALINE_GRANDPARENTS"},
      {C::Grandpa, "CONGALINE_GRANDPARENTS"},
      {C::Cop, "CONGALINE_COPS"},
      {C::Bodybuilder, "CONGALINE_BODYBUILDERS"},
      {C::SurferMale, "CONGALINE_SURFERS"},
      {C::SurferFemale, "CONGALINE_SURFERS"},
      {C::LifeguardMale, "CONGALINE_LIFEGUARDS"},
      {C::LifeguardFemale, "CONGALINE_LIFEGUARDS"},
      {C::Reporter, "CONGALINE_REPORTERS"},
      {C::Clown, "CONGALINE_CLOWNS"},
      {C::SunbatherMale, "CONGALINE_SUNBATHERS"},
      {C::SunbatherFemale, "CONGALINE_SUNBATHERS"},
  };
  congaKinds.reserve(congaLineAchievements.size());
}

void PlayerZombieController::Initialize() {
  BuildAchievementTables();
  // A second start without a restart between: the old head goes, and the countdown is heard once.
  if (headZombie) DestroyHead();
  const Characters kind = SavedZombie();
  headZombie = MakeHead(kind);
  // Must be read before InitHelper, which moves the rig back to this position and then parents it
  // to the head.
  if (engine::GameObject* rig = MyCameraContainer.get()) originalCameraPos = rig->transform().position();
  nextPos = StartingPos();
  InitHelper();
  current_ = this;
  const LinePorts& h = linePorts();
  h.analytics->SetHeadZombie(kind);
  // The head alone counts as a line of 1.
  h.score->SetCongaLineSize(1);
  h.hub->IncrementSavedInt(foundationPorts().screens->IsTutorialCompleted() ? "MatchesPlayed"
                                                                            : "TutorialMatchesPlayed");
  if (listeningForCountdown)
    EventManager::StopListening(kCountdownComplete, this, &PlayerZombieController::StartWalking);
  EventManager::StartListening(kCountdownComplete, this, &PlayerZombieController::StartWalking);
  listeningForCountdown = true;
}

void PlayerZombieController::InitHelper() {
  Humanoid* head = headZombie.get();
  if (!head) return;
  head->SetPlayerMainZombie(true);
  // The head bursts when the line dies and comes back on a continue: its animator keeps what it had,
  // the finished rise above all (only the rise sets "FinishedRising", and the line waits for it).
  if (engine::Animator* anim = head->anim.get()) anim->keepStateOnDisable = true;
  head->ConvertToZombie();
  head->gameObject()->SetActive(true);
  // The direction is cleared here and in the swipe reader, so the last one from before a continue
  // does not set the new line moving.
  nextDir = MoveDir::None;
  if (Swipe* swipe = swipeControls.get()) swipe->SetCurDir(MoveDir::None);
  nextPos = StartingPos();
  if (ZombieLine* line = MyLine.get()) {
    line->Initialize(head->zombie.get(), 0, false, false);
    line->Restart(true);
  }
  // The rig is placed first and parented after, so its offset from the head is taken from the
  // recorded start position.
  if (engine::GameObject* rig = MyCameraContainer.get()) rig->transform().setPosition(originalCameraPos);
  SetCameraTransforms();
  head->Rise();
  head->GoIdle();
  if (Zombie* z = head->zombie.get()) z->InitializeOldPoints();
  if (engine::GameObject* fx = FXManager::GetFX("Entrance", false)) {
    fx->transform().setPosition(head->transform().position());
    fx->SetActive(true);
  }
  increaseCameraDistance = 0;
  const engine::Vector3 p = head->transform().position();
  // The cell is the rounded ground position, with lastY taken from z: a head at (2.4, 0, -3.6)
  // gives 2 and -4.
  lastX = RoundCell(p.x);
  lastY = RoundCell(p.z);
  linePorts().score->ResetScore();
  // Lets Update watch for the end of this new rise.
  hasRisenFlag = false;
  linePorts().hub->ReportEvent("PlayerInit");
  // On the first tutorial, input stays locked until an instruction given with unlockInput is met.
  bLockInput = foundationPorts().screens->OnFirstTutorial();
}

void PlayerZombieController::StartWalking() {
  // The handler removes itself, so one countdown starts the walk once; Initialize registers it
  // again for the next run.
  if (listeningForCountdown)
    EventManager::StopListening(kCountdownComplete, this, &PlayerZombieController::StartWalking);
  listeningForCountdown = false;
  Humanoid* head = headZombie.get();
  if (!head) return;
  nextDir = MoveDir::Down;
  // While FirstMatch holds, MovementUpdate reads no swipes for a standing line; clearing it opens
  // the controls.
  if (Zombie* z = head->zombie.get()) z->SetFirstMatch(false);
  // Marks the start as already reported, so MovementUpdate does not send "PlayerStartMoving" a
  // second time.
  head->SetHasFirstMoved(true);
  if (engine::Animator* anim = head->anim.get(); anim && anim->gameObject()->activeInHierarchy()) {
    // A rise that has already finished is left alone, so Play does not force the animator into the
    // walk state again.
    if (!anim->GetBool(Humanoid::Params().FinishedRising)) {
      anim->Play(kWalkState);
      // The rise is cut short: its flag is set here, or the line would wait for it for good.
      if (anim->HasParameter(kFinishedRising)) anim->SetBool(Humanoid::Params().FinishedRising, true);
    }
    if (anim->HasParameter(kIsIdle)) anim->SetBool(Humanoid::Params().IsIdle, false);
  }
  linePorts().hub->ReportEvent("PlayerStartMoving");
  linePorts().tutorial->TutorialEvent("FinishedRising");
}

void PlayerZombieController::SetCameraTransforms() {
  engine::GameObject* rig = MyCameraContainer.get();
  Humanoid* head = headZombie.get();
  if (rig && head) rig->SetParent(head->gameObject(), true);
}

void PlayerZombieController::DetachCamera() {
  if (engine::GameObject* rig = MyCameraContainer.get()) rig->SetParent(gameObject(), true);
}

void PlayerZombieController::DestroyHead() {
  // The rig rides on the head; it must not go down with it.
  DetachCamera();
  if (Humanoid* head = headZombie.get()) engine::Object::Destroy(head->gameObject());
  headZombie.reset();
}

void PlayerZombieController::IncreaseDist(float distance) {
  // Amounts add up until Update works them off: 2 and then 3, with nothing used in between, leave
  // 5 to go.
  increaseCameraDistance += distance;
}

void PlayerZombieController::Restart() {
  bCameraShaking = false;
  // Drops any offset a shake left on the camera inside its rig.
  if (engine::GameObject* cam = MyCamera.get()) cam->transform().setLocalPosition(engine::Vector3::zero());
  if (Humanoid* head = headZombie.get()) {
    // Must be read before DestroyHead, which takes the position away with the head.
    const engine::Vector3 p = head->transform().position();
    lastX = RoundCell(p.x);
    lastY = RoundCell(p.z);
  }
  DestroyHead();
  // DestroyHead has taken the rig off the head by now, so it can return to its start without the
  // head's transform.
  if (engine::GameObject* rig = MyCameraContainer.get()) rig->transform().setPosition(originalCameraPos);
  increaseCameraDistance = 0;
  curPlayTime = curWaterTime = curBoardwalkTime = 0;
  curPickup.reset();
  longestZombieLine = 1;
  linePorts().score->SetCongaLineSize(1);
  curInstruction = TutorialInstruction::none;
  bUnlockInputAfterInstruction = false;
  bLockInput = false;
  // Without this, a countdown that completes after the restart would still call StartWalking.
  if (listeningForCountdown)
    EventManager::StopListening(kCountdownComplete, this, &PlayerZombieController::StartWalking);
  listeningForCountdown = false;
}

// --- steering ---

bool PlayerZombieController::HeadHasRisen() const {
  Humanoid* head = headZombie.get();
  engine::Animator* anim = head ? head->anim.get() : nullptr;
  // A body without an animator or without this parameter counts as risen; otherwise the line would
  // wait for a flag that nothing sets.
  if (!anim || !anim->HasParameter(kFinishedRising)) return true;
  return anim->GetBool(Humanoid::Params().FinishedRising);
}

void PlayerZombieController::Stop() {
  nextDir = MoveDir::None;
  if (Swipe* swipe = swipeControls.get()) swipe->SetCurDir(MoveDir::None);
  // The target becomes the head's own position, so the next TryMove is not given a leftover one.
  if (Humanoid* head = headZombie.get()) nextPos = head->transform().position();
}

void PlayerZombieController::PauseAndDoTutorial(TutorialInstruction instruction, bool unlockInput) {
  linePorts().tutorial->TutorialEvent("Guided Movement");
  curInstruction = instruction;
  // Passing false does not withdraw an earlier true; Restart is what clears the flag.
  if (unlockInput) bUnlockInputAfterInstruction = true;
}

bool PlayerZombieController::ProceedCheckTutorialInstructions(MoveDir direction) {
  bool met = false;
  switch (curInstruction) {
    case TutorialInstruction::swipeLeft:
      met = CheckTutHelper(direction, MoveDir::Left);
      break;
    case TutorialInstruction::swipeRight:
      met = CheckTutHelper(direction, MoveDir::Right);
      break;
    case TutorialInstruction::swipeUp:
      met = CheckTutHelper(direction, MoveDir::Up);
      break;
    case TutorialInstruction::swipeDown:
      met = CheckTutHelper(direction, MoveDir::Down);
      break;
    case TutorialInstruction::tap:
      met = swipeControls && swipeControls->Tap();
      break;
    case TutorialInstruction::none:
      met = true;
      break;
  }
  // The right input alone is not enough: the popup must also be ready and finished. An input that
  // comes too early is not remembered, since MovementUpdate sets the direction back to None and
  // the player has to repeat it.
  if (!met) return false;
  const LinePorts& h = linePorts();
  if (!h.tutorial->TutorialPopupReady() || !h.tutorial->TutorialPopupFinished()) return false;
  h.tutorial->TutorialPopupDismiss();
  curInstruction = TutorialInstruction::none;
  return true;
}

void PlayerZombieController::MovementUpdate() {
  Humanoid* head = headZombie.get();
  if (!head || !head->gameObject()->activeInHierarchy()) return;
  Swipe* swipe = swipeControls.get();
  ZombieLine* line = MyLine.get();
  Zombie* headLink = head->zombie.get();
  // Kept because nextDir may change below: the lock restores this value, and a tap resumes
  // movement only if the line was standing when the frame began.
  const MoveDir entry = nextDir;
  // After a continue the line stands until input gives it a direction; only then does the run
  // count as moving again.
  bool reportStart = false;
  bool readSwipes = true;
  if (entry == MoveDir::None) {
    // Returns before TryMove, so nothing moves the line or reads input during the rise.
    if (!HeadHasRisen()) {
      nextDir = MoveDir::None;
      if (swipe) swipe->SetCurDir(MoveDir::None);
      return;
    }
    if (engine::Animator* anim = head->anim.get();
        anim && anim->gameObject()->activeInHierarchy() && anim->HasParameter(kIsIdle))
      anim->SetBool(Humanoid::Params().IsIdle, false);
    if (headLink && headLink->FirstMatch())
      readSwipes = false;
    else if (!head->HasFirstMoved())
      reportStart = true;
  }
  MoveDir swiped = MoveDir::None;
  if (readSwipes && swipe) {
    // The tests are not exclusive and the last match wins: Left and Up in the same frame give Up.
    if (swipe->SwipeLeft()) swiped = MoveDir::Left;
    if (swipe->SwipeRight()) swiped = MoveDir::Right;
    if (swipe->SwipeUp()) swiped = MoveDir::Up;
    if (swipe->SwipeDown()) swiped = MoveDir::Down;
    if (swiped != MoveDir::None) nextDir = swiped;
  }
  bool inputPassed = true;
  if (curInstruction != TutorialInstruction::none) {
    // An unmet instruction makes the line stand, unlike the plain lock below, which lets it carry
    // on in its old direction.
    if (!ProceedCheckTutorialInstructions(nextDir)) {
      nextDir = MoveDir::None;
      inputPassed = false;
    } else if (bUnlockInputAfterInstruction) {
      bLockInput = false;
    }
  } else if (bUnlockInputAfterInstruction) {
    bLockInput = false;
  } else if (bLockInput) {
    nextDir = entry;
    inputPassed = false;
  }
  bool limbo = false;
  if (inputPassed) {
    const bool tap = swipe && swipe->Tap();
    // A tap asks for limbo whether the line is walking or standing.
    limbo = tap;
    // A tap without a swipe restarts a standing line the way its head last moved: a velocity of
    // (-1, 0, 0) gives Left. A swipe in the same frame takes precedence.
    if (entry == MoveDir::None && tap && swiped == MoveDir::None) {
      if (!HeadHasRisen()) {
        limbo = false;
      } else {
        const engine::Vector3 v = head->GetVel();
        if (v.x > 0.5f)
          nextDir = MoveDir::Right;
        else if (v.x < -0.5f)
          nextDir = MoveDir::Left;
        else if (v.z > 0.5f)
          nextDir = MoveDir::Up;
        else if (v.z < -0.5f)
          nextDir = MoveDir::Down;
      }
    }
  }
  // Checked only after the tutorial and lock rules, so a refused input does not report a start.
  if (reportStart && nextDir != MoveDir::None) {
    head->SetHasFirstMoved(true);
    linePorts().hub->ReportEvent("PlayerStartMoving");
  }
  if (line) line->TryMove(nextDir, nextPos, limbo);
  // Passes on the direction the frame settled on, including one that the lock restored or the
  // tutorial cleared.
  if (swipe) swipe->SetCurDir(nextDir);
  Zombie* lineHead = line ? line->GetHeadZombie() : nullptr;
  const engine::Vector3 headPos = lineHead ? lineHead->transform().position() : engine::Vector3{};
  if (lineHead) {
    WalkScore(headPos);
    // The survival timers run only while a direction is set, so standing still earns no time.
    if (nextDir != MoveDir::None) SurvivalTimers();
  }
  // While input is refused the arrows stay as they were.
  if (inputPassed) UpdateArrows(headPos);
}

void PlayerZombieController::UpdateArrows(const engine::Vector3& headPos) {
  const LinePorts& h = linePorts();
  Humanoid* head = headZombie.get();
  Zombie* headLink = head ? head->zombie.get() : nullptr;
  const bool firstMatch = headLink && headLink->FirstMatch();
  // Shown for a line standing after its first start, as on a continue. The steps below then take
  // away the directions that make no sense.
  h.hud->ShowArrows(nextDir == MoveDir::None && !firstMatch);
  if (nextDir != MoveDir::None) return;
  ZombieLine* line = MyLine.get();
  if (!line || !line->GetHeadZombie()) return;
  static const int mask = engine::LayerMask::GetMask("DeathZone", "PlayerFollower");
  struct Look {
    engine::Vector3 dir;
    MoveDir arrow;
  };
  static constexpr Look looks[] = {{{1, 0, 0}, MoveDir::Right},
                                   {{-1, 0, 0}, MoveDir::Left},
                                   {{0, 0, 1}, MoveDir::Up},
                                   {{0, 0, -1}, MoveDir::Down}};
  // Each direction is cast separately from the head, so an arrow goes when a death zone or a
  // follower lies close on that side.
  for (const Look& look : looks) {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(headPos, kArrowCastRadius, look.dir, hit, kArrowCastDistance, mask))
      h.hud->HideArrow(look.arrow);
  }
  // Before the first point the facing is ignored, so only blocked directions are hidden.
  if (h.score->GetCurScore() < 1 || !head || !head->bodyContainer) return;
  const engine::Vector3 f = head->bodyContainer->transform().forward();
  // Hides the arrow opposite to the way the body faces, as that would turn the head back into its
  // own line: facing +x hides Left.
  if (f.x > 0.1f)
    h.hud->HideArrow(MoveDir::Left);
  else if (f.x < -0.1f)
    h.hud->HideArrow(MoveDir::Right);
  else if (f.z > 0.1f)
    h.hud->HideArrow(MoveDir::Down);
  else if (f.z < -0.1f)
    h.hud->HideArrow(MoveDir::Up);
}

// --- lifecycle ---

void PlayerZombieController::Update() {
  BackKey::QuitIfReleased();
  Humanoid* head = headZombie.get();
  // The flag makes this happen once per rise. After a continue the selfie camera is left alone,
  // but the flag is still set so the check ends.
  if (!hasRisenFlag && head) {
    engine::Animator* anim = head->anim.get();
    if (anim && MathHelpers::ContainsParam(anim, kFinishedRising) &&
        anim->GetBool(Humanoid::Params().FinishedRising)) {
      if (!linePorts().hud->HasContinued()) linePorts().hud->SetSelfieCamera(MoveDir::Down, head, true);
      hasRisenFlag = true;
    }
  }
  // Leaving here and not earlier keeps the back key working while the head is missing or inactive.
  if (!head || !head->gameObject()->activeInHierarchy()) return;
  // PullBackStep returns the distance still to go, which is stored for the next frame; the
  // pull-back ends once nothing is left.
  if (increaseCameraDistance > 0)
    if (engine::GameObject* rig = MyCameraContainer.get())
      increaseCameraDistance =
          CameraMoves::PullBackStep(rig->transform(), increaseCameraDistance, engine::Time::deltaTime());
  linePorts().hud->HudUpdateZombieCount(MyLine.get());
}

// The listener was registered with this object's pointer, so leaving it in place would let a later
// countdown call into a destroyed object.
void PlayerZombieController::OnDestroy() {
  // The bus may already be gone when the scene is torn down; it is not brought back for this.
  if (listeningForCountdown && EventManager::Initialized())
    EventManager::StopListening(kCountdownComplete, this, &PlayerZombieController::StartWalking);
  listeningForCountdown = false;
}

}  // namespace shamble
