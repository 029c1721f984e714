#include "line/body/human.h"

#include "line/body/humanoid.h"

namespace shamble {

namespace {

std::vector<Human*>& PanicList() {
  // Never destroyed: bodies may outlive the statics at the program's end.
  static std::vector<Human*>* list = [] {
    auto* v = new std::vector<Human*>();
    v->reserve(512);
    return v;
  }();
  return *list;
}

}  // namespace

Human::~Human() {
  SetPanic(false);
}

const std::vector<Human*>& Human::Panicking() {
  return PanicList();
}

void Human::SetPanic(bool on) {
  std::vector<Human*>& list = PanicList();
  if (on && panicSlot_ < 0) {
    panicSlot_ = static_cast<int>(list.size());
    list.push_back(this);
  } else if (!on && panicSlot_ >= 0) {
    list[panicSlot_] = list.back();
    list[panicSlot_]->panicSlot_ = panicSlot_;
    list.pop_back();
    panicSlot_ = -1;
  }
}

void Human::SetHumanoid(Humanoid* body) {
  humanoid = body;
}

void Human::Activate(bool on) {
  if (model) model->SetActive(on);
}

}  // namespace shamble
