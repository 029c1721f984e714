// The post-match screen's component: when the results show it refreshes the header's coins, shows
// the share reward badge (after the tutorial), queues the challenge banner when the challenge is
// complete or else asks for the rate prompt, and rolls for a giveaway. It composes the share picture
// with a jingle and a flash, shares it (the first share of a showing earns a reward on the return
// to the game), offers one rewarded video for coins per showing, and its continue readies the next run.
#pragma once
#include <string>

#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"

namespace shamble {

class PostMatchInformationUpdater : public engine::Component {
 public:
  static constexpr float kBannerDelay = 0.2f, kRewardBadgeDelay = 0.2f;

  // --- authored ---
  engine::Ref<engine::GameObject> watchAdButton;
  // The shade shown while the share picture is written.
  engine::Ref<engine::GameObject> fade;
  // The reward badge on the share button.
  engine::Ref<engine::GameObject> shareButtonReward;
  engine::AudioClipPtr stingerClip;
  engine::Ref<engine::Animator> flashAnimator;

  // A share went through since the screen last showed.
  bool hasSharedThisRun = false;

  // Right after the screen manager showed the screen: the share picture, the jingle, the flash and
  // the video button.
  void PlayStinger();
  // The share button: writes the picture and opens the share sheet.
  void Share();
  // The video button: one rewarded video for coins.
  void WatchAdForCoins();
  // The video closed: its button goes for this showing.
  void AdFinished();
  // The continue button: "UpdateCurrency", then "RestartGame" to the button router.
  void Continue();
  // The video button shows exactly when the tutorial is completed.
  void ShowWatchButton();
  // The share description for a score ("SHARE_DESC_ANDROID" with the score in digit groups).
  static std::string ShareDescription(int score);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnShareRewardAwarded();
  engine::Sequence ShareSequence();
  engine::Sequence QueueBannerLater();
  engine::Sequence HideRewardLater();
  bool listening_ = false;
};

}  // namespace shamble
