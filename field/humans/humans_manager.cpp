/*
 * Tracks which pooled humans are acting and answers range queries over them. BuildPools creates
 * the idle bodies, Initialize collects their human parts, and HumanSetActive then moves each part
 * in and out of activeHumans. A flag on the human mirrors its membership of that list, so the two
 * must change together. The queries scan the list linearly and also check that the body is active
 * in the hierarchy, as being listed is not enough.
 */
#include "field/humans/humans_manager.h"

#include <algorithm>

#include "field/acts/acts_manager.h"
#include "field/humans/character_sounds.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/human_body_template.h"
#include "field/humans/humans_record.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"

namespace shamble {

void HumansManager::Awake() {
  instance_ = this;
  activeHumans.reserve(64);
  stunned_.reserve(64);
}

void HumansManager::OnDestroy() {
  // The check matters when a newer registry has already taken over: destroying the older one must
  // not clear the newer one's pointer.
  if (instance_ == this) instance_ = nullptr;
}

void HumansManager::ConnectActs(ActsManager& acts) {
  if (HumansManager* r = Instance()) acts.humanoidPools = r->pools;
}

void HumansManager::BuildPools(engine::GameObject* parent, const HumansRecord& record,
                               const CharactersDataObject* roster) {
  // The record's map is sorted by kind, so pools come out in enum order, whatever the order in the
  // file.
  for (const auto& [kind, count] : record.pools) {
    engine::GameObject* container =
        engine::GameObject::Create(std::string(CharacterName(kind)) + " Pool", parent);
    for (int i = 0; i < count; ++i) {
      Humanoid* body = HumanBodyTemplate::Build(kind, container, roster);
      // Build returns the body active, so it is switched off here to wait in its pool.
      body->gameObject()->SetActive(false);
    }
    pools.push_back({kind, container});
  }
}

void HumansManager::Initialize(const std::vector<HumanoidPool>& humanoidPools) {
  allHumans.clear();
  for (const HumanoidPool& p : humanoidPools) {
    engine::GameObject* container = p.pool.get();
    // The pool is held by a reference that can be empty, and such a pool is passed over.
    if (!container) continue;
    for (engine::GameObject* child : container->children())
      if (auto* h = child->GetComponent<HumanBehaviour>()) allHumans.emplace_back(h);
  }
  // Room for every human is reserved up front, so joining or stunning them all needs no
  // reallocation.
  if (activeHumans.capacity() < allHumans.size()) activeHumans.reserve(allHumans.size());
  if (stunned_.capacity() < allHumans.size()) stunned_.reserve(allHumans.size());
}

void HumansManager::ClearActiveHumans() {
  // The flag has to be cleared with the list. A human left with a true flag would have its next
  // HumanSetActive(true) ignored and could not join again.
  for (HumanBehaviour* h : activeHumans) h->SetInRegistry(false);
  activeHumans.clear();
}

void HumansManager::HumanSetActive(HumanBehaviour* human, bool active) {
  // A repeated report changes nothing, which keeps duplicates out of the list.
  if (!human || human->InRegistry() == active) return;
  human->SetInRegistry(active);
  if (active) {
    activeHumans.push_back(human);
    return;
  }
  auto it = std::find(activeHumans.begin(), activeHumans.end(), human);
  if (it != activeHumans.end()) activeHumans.erase(it);
}

bool HumansManager::Acting(const HumanBehaviour* h) {
  return h->gameObject()->activeInHierarchy();
}

HumanBehaviour* HumansManager::FindClosestHuman(const engine::Vector3& point) const {
  HumanBehaviour* best = nullptr;
  float bestDist = 0;
  for (HumanBehaviour* h : activeHumans) {
    if (!Acting(h) || !h->enabled()) continue;
    // Squared distances order the same as real ones and save the root: 3 away gives 9 and beats 4
    // away, which gives 16.
    const float d = (h->transform().position() - point).sqrMagnitude();
    if (!best || d < bestDist) {
      best = h;
      bestDist = d;
    }
  }
  return best;
}

const std::vector<HumanBehaviour*>& HumansManager::TryStunHumans(const engine::Vector3& point, float rangeSqr,
                                                                 float time) {
  stunned_.clear();
  // Walks by index and reads the size afresh each turn, so no iterator is held across Stun.
  for (std::size_t i = 0; i < activeHumans.size(); ++i) {
    HumanBehaviour* h = activeHumans[i];
    if (!Acting(h) || !h->enabled()) continue;
    // The range arrives already squared: a reach of 3 is passed as 9, and a human exactly 3 away
    // is included.
    if ((h->transform().position() - point).sqrMagnitude() > rangeSqr || !h->CanGetStunned()) continue;
    stunned_.push_back(h);
    h->Stun(time);
  }
  return stunned_;
}

HumanBehaviour* HumansManager::TryGrabHuman(const engine::Vector3& point, float radius) const {
  for (HumanBehaviour* h : activeHumans)
    if (Acting(h) && MathHelpers::IsWithinRadius(h->transform().position(), point, radius)) return h;
  return nullptr;
}

void HumansManager::DoBoombox(engine::GameObject* boomboxer, const engine::Vector3& point, float radius,
                              bool fillHashSet, HumanSet* set) {
  // One flag is passed by reference to each dancer in turn, so a dancer that clears it silences
  // those after it.
  bool playSound = true;
  const bool fill = set && fillHashSet;
  for (std::size_t i = 0; i < activeHumans.size(); ++i) {
    HumanBehaviour* h = activeHumans[i];
    // Looks the human up by pointer. It dereferences the set, so it may be called only when fill
    // is true.
    auto member = [&] {
      return std::find_if(set->begin(), set->end(),
                          [&](const engine::Ref<Human>& r) { return r.get() == h; });
    };
    if (Acting(h) && MathHelpers::IsWithinRadius(h->transform().position(), point, radius) &&
        !h->IsStunned()) {
      h->DoBoombox(boomboxer, playSound);
      if (fill && member() == set->end()) set->emplace_back(h);
    } else if (fill) {
      // A listed human that is out of reach, stunned or not acting loses its place, which lets the
      // carrier pass the same set on every call.
      if (auto it = member(); it != set->end()) set->erase(it);
    }
  }
}

void HumansManager::StopBoombox(engine::GameObject* boomboxer) {
  for (std::size_t i = 0; i < activeHumans.size(); ++i) {
    HumanBehaviour* h = activeHumans[i];
    if (Acting(h) && h->enabled()) h->StopBoombox(boomboxer);
  }
}

int HumansManager::GetActiveHumansAmount() const {
  int n = 0;
  for (const HumanBehaviour* h : activeHumans)
    if (Acting(h) && h->enabled() && h->humanType == HumanType::Normal) ++n;
  return n;
}

}  // namespace shamble
