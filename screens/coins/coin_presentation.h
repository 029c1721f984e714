// The flying-coin presentation: coins burst from where they were earned and fly to the HUD's coin
// icon (or the header's total) on real time, each with a particle trail; "CurrencyUpdateForPresentation"
// shortly after they show and "OnPresentationDone" when the last one lands. One instance on
// "CoinSpawner" under the notch-safe container; its pool of coin images is built once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/sequence.h"
#include "engine/presentation/audio.h"
#include "engine/ui/tween.h"
#include "screens/coins/presentation_waiters.h"

namespace engine {
class Image;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace shamble {

// One pooled coin; records are handed around as copies. Equal when all four fields are.
struct CoinInstanceData {
  engine::GameObject* coinObject = nullptr;
  engine::Image* image = nullptr;
  engine::ParticleSystem* particleSystem = nullptr;
  engine::TweenHandle anim;
  bool operator==(const CoinInstanceData& o) const {
    return coinObject == o.coinObject && image == o.image && particleSystem == o.particleSystem &&
           anim.id() == o.anim.id();
  }
};

class CoinPresentation : public engine::Component {
 public:
  static constexpr int maximumCoinTextures = 16;
  static constexpr float minSize = 0.1f;
  static constexpr float maxSize = 0.3f;

  // Authored: the header's and the HUD's target objects, the coins' sprite, the particle template
  // every coin carries (a template name; none when empty) and the start sound.
  engine::Ref<engine::GameObject> header;
  engine::Ref<engine::GameObject> hud_coin;
  std::string rewardImage;
  std::string particleTemplate;
  engine::AudioClipPtr presentationClip;

  // Starts min(amount, 16) coins. In the HUD (`inHUD`) `startObjPos` is a point of the UI canvas's
  // rectangle (origin at its pivot) and the start is raised by 100; in the header it is a canvas
  // point, raised by 200 when `adjust`. `done` is told when this presentation's last coin lands
  // (false when cut short); an amount of 0 or less flies nothing and is done at once.
  void StartPresentation(int amount, engine::Vector3 startObjPos, bool adjust, bool inHUD,
                         PresentationDone done = {});

  // The points of the current presentation, in the presentation's own rectangle space.
  engine::Vector3 startPosition() const { return startPos; }
  engine::Vector3 endPosition() const { return endPos; }
  const std::vector<CoinInstanceData>& pool() const { return coinInstances; }
  const std::vector<CoinInstanceData>& flying() const { return activeCoinInstances; }
  bool inputBlocked() const;
  int lastPoolIndex() const { return currentIndex; }

 protected:
  // Creation: the input blocker (disabled).
  void Awake() override;
  // Before the first update (or at the first presentation, whichever comes first): the pool of 16
  // inactive coins, built from the authored sprite and particle template.
  void Start() override;
  // Switched off: flights stop, coins go, and whoever waits is told it was cut short.
  void OnDisable() override;

 private:
  struct Flight {
    std::uint32_t id = 0;
    int remaining = 0;
    PresentationDone done;
  };
  engine::Sequence Spawning(int count, std::uint32_t flight);
  engine::Sequence CurrencyUpdate();
  engine::Sequence CoinFlight(CoinInstanceData record, std::uint32_t flight);
  void Arrived(CoinInstanceData record, std::uint32_t flight);
  void AllLanded();
  void EnsurePool();
  engine::Vector3 ToLocal(engine::Vector2 canvasPoint) const;
  engine::Vector2 CanvasPointOf(engine::GameObject* target) const;

  std::vector<CoinInstanceData> coinInstances;
  std::vector<CoinInstanceData> activeCoinInstances;
  std::vector<Flight> flights_;
  engine::Vector3 startPos;
  engine::Vector3 endPos;
  engine::Image* inputBlocker = nullptr;
  int remainingCount = 0;
  int currentIndex = -1;
  std::uint32_t nextFlight_ = 1;
  // Coins started but not yet shown, of every presentation.
  int pendingCoins_ = 0;
};

}  // namespace shamble
