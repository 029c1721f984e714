/*
 * Animates a label by rewriting its mesh vertices, not its text or scale. Start keeps a copy of
 * the full-height positions, and each later height is computed from that copy, so repeated changes
 * do not build up. A coroutine moves the wave on one character per step, and stopping it puts the
 * characters at their resting height.
 */
#include "screens/widgets/text_animate_in_out.h"

namespace shamble {

void TextAnimateInOut::Awake() {
  m_TextComponent = GetComponent<engine::TextLabel>();
  m_WaitDuringAnimation = animationUpdateTime;
}

void TextAnimateInOut::Start() {
  engine::TextLabel* label = m_TextComponent.get();
  if (!label) return;
  label->ForceMeshUpdate();
  // The copy has to be taken before the next line changes the label's own vertices, or the full
  // height would be lost.
  cachedMeshInfoVertexData = label->vertices();
  SetCharsToCurveTime();
}

void TextAnimateInOut::OnDisable() {
  StopSequence(playing_);
  SetCharsToCurveTime();
}

void TextAnimateInOut::Apply(int k, float c) {
  engine::TextLabel* label = m_TextComponent.get();
  if (!label) return;
  std::vector<engine::Vector3>& v = label->vertices();
  const std::size_t first = static_cast<std::size_t>(k) * 4;
  // The label's mesh and the copy can differ in length, so both must hold all four corners of the
  // character.
  if (first + 3 >= v.size() || first + 3 >= cachedMeshInfoVertexData.size()) return;
  const auto& cache = cachedMeshInfoVertexData;
  // Bottom left, top left, top right, bottom right: the bottom edge and every x stay.
  v[first + 1].y = cache[first].y + c * (cache[first + 1].y - cache[first].y);
  v[first + 2].y = cache[first + 3].y + c * (cache[first + 2].y - cache[first + 3].y);
}

void TextAnimateInOut::SetCharsToCurveTime() {
  engine::TextLabel* label = m_TextComponent.get();
  if (!label || cachedMeshInfoVertexData.empty()) return;
  const float c = m_AnimCurve.Evaluate(animateInOrOut == AnimDireciton::In ? 0.0f : 1.0f);
  for (int k = 0; k < label->characterCount(); ++k) Apply(k, c);
  label->UpdateVertexData();
}

void TextAnimateInOut::PlayAnimation() {
  engine::TextLabel* label = m_TextComponent.get();
  if (!label || label->characterCount() == 0 || !isActiveAndEnabled()) return;
  StopSequence(playing_);
  playing_ = StartSequence(Play());
}

engine::Sequence TextAnimateInOut::Play() {
  const int R = m_CharacterRange < 1 ? 1 : m_CharacterRange;
  engine::TextLabel* label = m_TextComponent.get();
  const int n = label ? label->characterCount() : 0;
  // With R = 5, character k is first touched at step k and last at step k + 4. For In its samples
  // run 0.2, 0.4, 0.6, 0.8, 1; for Out they run 0.8 down to 0.
  for (int s = 0; s < n + R; ++s) {
    // The label is fetched again after each wait, as it may have gone in the meantime.
    label = m_TextComponent.get();
    if (!label) co_return;
    for (int i = 0; i < R; ++i) {
      const int k = s - R + 1 + i;
      if (k < 0 || k >= n || k >= label->characterCount() || !label->characterInfo(k).isVisible) continue;
      const float sample =
          animateInOrOut == AnimDireciton::In ? static_cast<float>(R - i) / R : static_cast<float>(i) / R;
      Apply(k, m_AnimCurve.Evaluate(sample));
    }
    label->UpdateVertexData();
    co_await engine::WaitSeconds(m_WaitDuringAnimation);
  }
}

}  // namespace shamble
