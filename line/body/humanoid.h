// The body of every character on the beach: one object carrying a human part and a zombie part, one
// of them active. It converts between the two, moves in the ground plane, turns its model toward its
// direction, claims its grid cell, owns the animator parameters and hands contacts to its zombie part.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/body/slot_list.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace shamble {

class CharactersDataObject;
class HumanDataObject;
class Human;
class Zombie;

enum class Gender : int { Male = 0, Female = 1 };

// The speech bubble's moods.
enum class TextBubbleStates : int {
  None = 0,
  Scared = 1,
  Tired = 2,
  Boombox = 3,
  Freeze = 4,
  Stunned = 5,
  Sleeping = 6
};

// What the body needs of its path agent; the field's A* agent derives from it.
class HumanoidAgent : public engine::Component {
 public:
  virtual void Stop() {}
};

// The speech bubble over a character; the field's bubble controller derives from it.
class TextBubble : public engine::Component {
 public:
  virtual void SetState(TextBubbleStates state) { current = state; }
  TextBubbleStates current = TextBubbleStates::None;
};

class Humanoid : public engine::Component {
 public:
  // The animator parameters every body's controller carries, hashed once.
  struct AnimParams {
    int IsLimboing, HumanPanic, ConvertToZombie, ConvertToHuman, DoBoombox, ZombieRise, FinishedRising,
        Freeze, Shoot, IsIdle, DoFakeIdle, Stun, IsStunned, GrabbedHuman, IsHuman, IsTired;
  };
  static const AnimParams& Params();
  // Layer masks shared by every body: "Floor"; "Enemy" and "Player"; the three zombie layers.
  static int floorLayer;
  static int solidsLayer;
  static int zombieCollisionMask;

  Characters MyType = Characters::Civilian;
  const CharactersDataObject* charactersInfo = nullptr;
  const HumanDataObject* humansInfo = nullptr;
  engine::Ref<engine::GameObject> rotationContainer;
  engine::Ref<engine::GameObject> bodyContainer;
  engine::Ref<TextBubble> textBubble;
  engine::Ref<engine::GameObject> humanPool;
  engine::Ref<engine::Collider> bodyCollider;
  engine::Ref<engine::Collider> grabberCollider;
  engine::Ref<engine::Animator> anim;
  engine::Ref<Zombie> zombie;
  engine::Ref<Human> human;
  Gender gender = Gender::Male;
  // Set in the editor: the kind the body starts as.
  bool bIsHuman = true;

  ~Humanoid() override;
  void ConvertToZombie();
  void ConvertToHuman();
  // Every body whose object is tagged "Zombie" (only ConvertToZombie tags a body so, and only the
  // bodies' conversions change their tags), in no particular order.
  static const std::vector<Humanoid*>& ZombieTagged();
  // Stops the body's sequences and deactivates its whole object.
  void Disable();
  engine::Vector3 GetVel() const { return vel; }
  // Stores the direction normalised (zero stays zero).
  void SetVel(const engine::Vector3& v) { vel = v.normalized(); }
  // Moves along the direction by speed x delta and keeps the body on the ground (y = 0).
  void PositionUpdate(float speed, float delta);
  // Turns the visible body toward the direction by 20 x delta (at most all the way).
  void RotationUpdate(float delta);
  void RotateTowardsCamera();
  // Moves the grid claim when the body's cell changed since `prevPosition`.
  void TryUpdatePositionInMap(const engine::Vector3& prevPosition);
  // The same with the body's current position already at hand.
  void TryUpdatePositionInMap(const engine::Vector3& prevPosition, const engine::Vector3& position);
  void ForceUpdatePositionInMap();
  float GetFloorPosition() const { return 0.0f; }
  // The player's head at the start of a run: claims its cell, sets the time scale to 1, rises.
  void Rise();
  void GoIdle();
  void SetTired(bool tired);
  void DoBoombox();
  void StopBoombox();
  void SetTextBubbleState(TextBubbleStates state);
  HumanoidAgent* GetAgent() const { return agent.get(); }
  // The grid cell kind of the body as it is now.
  TileTypes CellKind() const { return bIsHuman ? TileTypes::Human : TileTypes::Zombie; }

  bool IsPlayerMainZombie() const { return bIsPlayerMainZombie; }
  void SetPlayerMainZombie(bool on) { bIsPlayerMainZombie = on; }
  bool IsInUI() const { return isInUI; }
  void SetInUI(bool on) { isInUI = on; }
  bool HasFirstMoved() const { return hasFirstMoved; }
  void SetHasFirstMoved(bool on) { hasFirstMoved = on; }

  // Creation, once on first activation, even while disabled: UI bodies switch their colliders off
  // and stop; others find their agent, introduce the parts to the body and convert to their kind.
  void Awake() override;
  // On activation or enable (right after creation too): converts again to the body's kind.
  void OnEnable() override;
  // On disable or deactivation: the path agent is switched off.
  void OnDisable() override;
  // Fixed step, trigger contact: a zombie body hands it to its zombie part; a human body ignores it.
  void OnTriggerEnter(engine::Collider& other) override;
  // Fixed step, a trigger contact ended: the zombie part drops it from its obstacles.
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // True when animator writes reach it (its object is active in the scene).
  bool AnimatorLive() const;

  engine::Vector3 vel{};
  engine::Ref<HumanoidAgent> agent;
  bool bIsPlayerMainZombie = false;
  bool isInUI = false;
  bool hasFirstMoved = false;
  bool setUp = false;
  // Keeps ZombieTagged() in step with the object's tag.
  void FollowTag();
  static SlotList<Humanoid>& ZombieList();
  int zombieSlot_ = -1;  // place in ZombieTagged(); -1: not there
  // The direction the visible body has fully turned to and the facing it then had: nothing to do while
  // both stay the same (a facing set from outside, by a sunbather or a restart, turns again).
  engine::Vector3 settledVel{};
  engine::Quaternion settledFacing{};
  bool facingSettled = false;
  // The look rotation last worked out and the direction and up it was worked out for.
  engine::Vector3 lookVel{}, lookUp{};
  engine::Quaternion lookRotation{};
  bool lookKept = false;
  // The cell of the position last handed to TryUpdatePositionInMap (x and z as they were).
  float cellOfX = 0, cellOfZ = 0;
  int cellX = 0, cellZ = 0;
  bool cellKept = false;
};

}  // namespace shamble
