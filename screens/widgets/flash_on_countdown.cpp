/*
 * Colours a graphic each frame by the remainder of the time left: with 0.5 s blinks, 2.4 s leaves
 * 0.4, above 0.25, and flashes, while 2.1 s leaves 0.1 and shows the base.
 */
#include "screens/widgets/flash_on_countdown.h"

#include <cmath>

namespace shamble {

void FlashOnCountdown::Start() {
  if (engine::Graphic* g = graphic.get()) baseColour = g->color();
}

void FlashOnCountdown::Update() {
  engine::Graphic* g = graphic.get();
  Countdown* c = countdown.get();
  if (!g || !c) return;
  const float left = c->Timer();
  // A blink of no length never flashes.
  const bool flash = frequency > 0.0f && left < threshold && std::fmod(left, frequency) > frequency * 0.5f;
  g->setColor(flash ? flashColour : baseColour);
}

}  // namespace shamble
