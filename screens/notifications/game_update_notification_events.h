// The character-update banner ("Toasts/QuestToast"): a posed character with its name and a message
// (a mission done, a character unlocked or upgraded), held 3 s of real time, then slid out; the
// banner queue hears when it has gone.
#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/label.h"
#include "foundation/roster/characters.h"

namespace shamble {

class GameUpdateNotificationEvents : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 3.0f;

  GameUpdateNotificationEvents();

  // Authored.
  engine::Ref<engine::TextLabel> zombieName, description;
  engine::Ref<engine::Animator> animator;
  engine::AudioClipPtr completeClip;
  // Poses the character's model in the banner (as a human or a zombie); empty until posed models
  // exist.
  engine::Ref<engine::GameObject> zombiePoser;

  // Shows the banner for the character with the message (unchanged).
  void UpdateInformation(Characters character, bool human, const std::string& message);
  // The animator's "Show".
  bool IsPanelAnimating() const;
  // Ends the hold at once.
  void OnForceHide();
  // The localization key of the name: the member name in upper case, "_TITLE", and "_HUMAN".
  static std::string NameKey(Characters character, bool human);
  // The same into `out`, keeping its storage.
  static void NameKey(Characters character, bool human, std::string& out);

 protected:
  void OnDisable() override;

 private:
  engine::Sequence Showing();
  float ClipLength() const;
  void SetShow(bool on);
  bool show_ = false;
  bool open_ = false;
  // The name's key, built in place for each banner.
  std::string nameKey_;
};

}  // namespace shamble
