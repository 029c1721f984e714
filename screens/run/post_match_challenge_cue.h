// The results panel's challenge cue: when the panel shows with the active challenge complete, the
// challenge banner is queued 0.2 s of real time later (it then asks for the reward); otherwise the
// rate-prompt check is raised.
#pragma once
#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace shamble {

class PostMatchChallengeCue : public engine::Component {
 public:
  static constexpr float kDelaySeconds = 0.2f;

 protected:
  void OnEnable() override;

 private:
  engine::Sequence QueueBanner();
};

}  // namespace shamble
