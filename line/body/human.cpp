#include "line/body/human.h"

#include "line/body/humanoid.h"

namespace shamble {

void Human::SetHumanoid(Humanoid* body) {
  humanoid = body;
}

void Human::Activate(bool on) {
  if (model) model->SetActive(on);
}

}  // namespace shamble
