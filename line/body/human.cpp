#include "line/body/human.h"

#include "line/body/humanoid.h"

namespace shamble {

SlotList<Human>& Human::PanicList() {
  // Never destroyed: bodies may outlive the statics at the program's end.
  static SlotList<Human>* list = new SlotList<Human>(&Human::panicSlot_, 512);
  return *list;
}

Human::~Human() {
  SetPanic(false);
}

const std::vector<Human*>& Human::Panicking() {
  return PanicList().items();
}

void Human::SetPanic(bool on) {
  PanicList().Set(this, on);
}

void Human::SetHumanoid(Humanoid* body) {
  humanoid = body;
}

void Human::Activate(bool on) {
  if (model) model->SetActive(on);
}

}  // namespace shamble
