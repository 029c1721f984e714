// A label's characters popping in (or out) one after another: a wave of R characters at a time, each
// grown along a curve that overshoots to 140 % of its height and settles at full height.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/animation_curve.h"
#include "engine/ui/label.h"

namespace shamble {

class TextAnimateInOut : public engine::Component {
 public:
  enum class AnimDireciton { In = 0, Out = 1 };

  engine::AnimationCurve m_AnimCurve{{{0, 0, 0, 3}, {0.7f, 1.4f, 0, 0}, {1, 1, 0, 0}}, "TextAnimateInOut"};
  int m_CharacterRange = 5;
  float animationUpdateTime = 0.05f;
  AnimDireciton animateInOrOut = AnimDireciton::In;

  // Runs the pop-in (or pop-out) wave; nothing for a label without characters.
  void PlayAnimation();
  // Every character at the resting height of the direction: flat for In, full for Out.
  void SetCharsToCurveTime();

  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  // Character k's top edge at c times its height, from the positions taken at start.
  void Apply(int k, float c);
  engine::Sequence Play();
  engine::Ref<engine::TextLabel> m_TextComponent;
  std::vector<engine::Vector3> cachedMeshInfoVertexData;
  float m_WaitDuringAnimation = 0.05f;
  engine::SequenceHandle playing_;
};

}  // namespace shamble
