// The starters waiting for a coin presentation to end: each is told once, with true when the
// presentation ran to its end and false when it was cut short (its object switched off or gone), so a
// pay-out that waits on a presentation never hangs and never hears another presentation's end.
#pragma once
#include <functional>
#include <vector>

namespace shamble {

// Told once when the presentation it waits on ends; `finished` is false when it was cut short.
using PresentationDone = std::function<void(bool finished)>;

class PresentationWaiters {
 public:
  PresentationWaiters() {
    waiting_.reserve(8);
    told_.reserve(8);
  }
  // An empty callback is not kept.
  void Add(PresentationDone done) {
    if (done) waiting_.push_back(std::move(done));
  }
  bool empty() const { return waiting_.empty(); }
  // Tells every waiter and forgets them. A waiter added while they are told waits for the next end;
  // an end reported while they are told (a waiter started a presentation that ended at once) is
  // told right after.
  void Tell(bool finished) {
    if (telling_) {
      again_ = true;
      againFinished_ = againFinished_ && finished;
      return;
    }
    telling_ = true;
    bool result = finished;
    for (;;) {
      told_.swap(waiting_);
      for (PresentationDone& d : told_) d(result);
      told_.clear();
      if (!again_) break;
      again_ = false;
      result = againFinished_;
      againFinished_ = true;
    }
    telling_ = false;
  }

 private:
  std::vector<PresentationDone> waiting_;
  std::vector<PresentationDone> told_;
  bool telling_ = false;
  bool again_ = false;
  bool againFinished_ = true;
};

}  // namespace shamble
