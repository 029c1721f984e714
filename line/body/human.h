// The human side of a character body: enabled while the body is a human. The line converts bodies and
// bites humans through it; the field's human behaviour (wandering, panic, stun, dance) derives from it
// and fills these fields and hooks.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/roster/shared_types.h"
#include "line/body/slot_list.h"

namespace shamble {

class Humanoid;

class Human : public engine::Component {
 public:
  ~Human() override;
  // Every human part now panicking, in no particular order (the look-ahead asks where they are).
  static const std::vector<Human*>& Panicking();

  HumanType humanType = HumanType::Normal;
  // The human's visible model, shown while the body is a human.
  engine::Ref<engine::GameObject> model;
  engine::Ref<Humanoid> humanoid;
  bool bIsPanic() const { return panicSlot_ >= 0; }
  void SetPanic(bool on);
  bool bIsTired = false;
  float curPanicTimer = 0;
  float curTiredTimer = 0;
  float zombieFacingTimer = 0;
  engine::Vector3 targetPos{};
  float curSpeed = 0;
  float myTiredTime = 0;
  float myTiredCooldown = 0;
  float stunTime = 0;
  engine::Ref<engine::GameObject> stunFx;
  engine::Ref<engine::GameObject> boomBoxer;
  int curFrame = 0;
  int lastUpdated = 0;

  // At the body's creation: the body this part belongs to.
  virtual void SetHumanoid(Humanoid* body);
  // From the body's conversions: shows (true) or hides the human; the behaviour sets up its speeds
  // and path agent here.
  virtual void Activate(bool on);
  // When a zombie bites the human, right after the line took the body over.
  virtual void Kill() {}

 private:
  static SlotList<Human>& PanicList();
  int panicSlot_ = -1;  // place in Panicking(); -1: calm
};

// The humans dancing to one boombox.
using HumanSet = std::vector<engine::Ref<Human>>;

}  // namespace shamble
