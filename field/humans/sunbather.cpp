/*
 * Keeps a human asleep in place by stopping its agent and fixing its pose on activation.
 */
#include "field/humans/sunbather.h"

#include "field/pathing/astar_agent.h"
#include "line/body/humanoid.h"

namespace shamble {

void Sunbather::SetUpAgent() {
  if (AStarAgent* agent = Agent()) agent->Stop();
}

void Sunbather::SpecialActivate(bool on) {
  if (!on) return;
  Humanoid* body = humanoid.get();
  if (!body) return;
  SetBubble(static_cast<int>(TextBubbleStates::Sleeping));
  engine::Vector3 p = transform().position();
  // Only the height changes. The position must be final before the map update below.
  p.y = body->GetFloorPosition();
  transform().setPosition(p);
  // Clears any turn left on the container from earlier use.
  if (engine::GameObject* c = body->bodyContainer.get())
    c->transform().setLocalRotation(engine::Quaternion::identity());
  body->ForceUpdatePositionInMap();
}

}  // namespace shamble
