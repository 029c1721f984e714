// The in-run HUD panel's content: the top strip with the score, the party multiplier and the coins,
// the power-up badge holder, the new-best celebration, and the swipe-direction arrows beside it.
#pragma once
#include <cstdint>

#include "engine/core/object.h"

namespace shamble {

// The HUD's colours (the window tests read the screenshot by them).
namespace HudColors {
struct Rgb8 {
  std::uint8_t r, g, b;
};
inline constexpr Rgb8 kStrip{24, 24, 40};              // the top strip behind the numbers
inline constexpr Rgb8 kScoreText{255, 255, 255};       // the score
inline constexpr Rgb8 kMultiplierText{120, 230, 255};  // the party multiplier
inline constexpr Rgb8 kCoinText{255, 200, 40};         // the coins and their icon
inline constexpr Rgb8 kMagnetBadge{230, 60, 200};      // a magnet's badge icon
inline constexpr Rgb8 kShieldBadge{80, 220, 120};      // a shield's badge icon
inline constexpr Rgb8 kBoomboxBadge{250, 130, 40};     // a boombox's badge icon
inline constexpr Rgb8 kBrainButton{245, 150, 175};     // the brain button
inline constexpr Rgb8 kOnSandText{50, 35, 30};         // labels over the beach (the wave meter)
}  // namespace HudColors

// Heights in the canvas's reference pixels (1080 × 1920).
inline constexpr float kHudStripHeight = 150.0f;
inline constexpr float kBadgeSize = 130.0f;
// The power-up badge's template.
inline constexpr const char* kPowerupIndicatorTemplate = "HudPowerupIndicator";

// The badge and its icons' templates (with the interface's templates).
void RegisterHudTemplates();

// Fills the "HUD" panel (its HUDManager and elements) and puts "Arrows" under `notch` right after it.
// Returns the HUD's coin icon, which the flying coins aim at.
engine::GameObject* BuildHud(engine::GameObject& notch, engine::GameObject& hud);

}  // namespace shamble
