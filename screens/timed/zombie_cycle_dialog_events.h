// The zombie-of-the-cycle dialog ("ZombieCycleDialog"): the featured character's name, the line
// inviting the player to use it, and its model posed as a zombie. Its button leads to the collection
// screen; however it closes, the cycle's close bookkeeping runs once. And ZotDTimer, the countdown
// label of the cycle, refreshed at most once per real second.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_message.h"
#include "foundation/roster/characters.h"

namespace shamble {

class ZombieCycleDialogEvents : public engine::Component, public engine::MessageReceiver {
 public:
  // --- authored ---
  engine::Ref<engine::TextLabel> characterName;
  engine::Ref<engine::TextLabel> actionOne;
  engine::Ref<engine::GameObject> zombieContainer;
  engine::Ref<engine::GameObject> content;  // the child "Content", shown once the dialog opened

  int myCharacter = -1;
  engine::Ref<engine::GameObject> zombieInstance;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The dialog's button: to the collection screen once the dialog has left the stack.
  void onCloseButtonHit();
  void GoToCollectionScreen();
  bool closed() const { return closed_; }

 private:
  engine::Sequence OpeningSequence();
  // This dialog's own close (its popup leaving the stack): once.
  void OwnClose();
  bool closed_ = false;
  bool toCollection_ = false;
};

class ZotDTimer : public engine::Component {
 public:
  engine::Ref<engine::TextLabel> text;
  int lastUpdateTime = 0;
  void Update() override;
};

}  // namespace shamble
