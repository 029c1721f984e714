/*
 * Draws the miner dialog, applies its video rewards and keeps the miner button's label up to date.
 * SetLabels alone decides what the dialog shows: it hides every group, then shows those of the
 * current state. A video passes through Watch, PostAd and ApplyAfterVideo, so its reward is
 * recorded before it is applied. MinerTimer polls the time left and raises "MinerFinished", which
 * MiningUI listens for to redraw. Both read the shared MiningDataObject and hold back while
 * TrustedClock has no time.
 */
#include "screens/timed/mining_ui.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "progression/miner/miner_watch.h"
#include "progression/miner/mining_data_object.h"
#include "progression/ports.h"
#include "progression/timed/trusted_clock.h"
#include "screens/coins/coin_presentations.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/ports.h"

namespace shamble {

namespace {

// "+" and the amount in digit groups (appended: g++ 12 misreads "+" + text).
std::string Plus(std::int64_t amount) {
  std::string text = "+";
  text += engine::NumberFormat::N0(amount);
  return text;
}

using TrustedClock::kTicksPerHour;
using TrustedClock::kTicksPerMinute;

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
  if (engine::GameObject* o = obj.get()) o->SetActive(on);
}

// A null root, an unknown path or an object without a label changes nothing, so callers pass the
// results of Child and FindChild on unchecked.
void SetChildText(engine::GameObject* root, const char* path, const std::string& text) {
  engine::GameObject* obj = root ? engine::UiLookup::Find(root, path) : nullptr;
  if (auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr) label->setText(text);
}

// Null when the parent is gone or has too few children. The index must not be negative: only the
// upper end is tested.
engine::GameObject* Child(const engine::Ref<engine::GameObject>& parent, int i) {
  engine::GameObject* p = parent.get();
  if (!p) return nullptr;
  const auto kids = p->children();
  return i < static_cast<int>(kids.size()) ? kids[static_cast<std::size_t>(i)] : nullptr;
}

bool PopupOpen() {
  PopupManager* popups = PopupManager::Instance();
  return popups && popups->ActivePopup();
}

}  // namespace

void MiningUI::Awake() {
  EventManager::StartListening("MinerFinished", this, &MiningUI::MinerTimesUp);
}

void MiningUI::Start() {
  SetLabels();
}

void MiningUI::OnDestroy() {
  EventManager::StopListening("MinerFinished", this, &MiningUI::MinerTimesUp);
  // A dialog destroyed while ApplyAfterVideo still waits gives back the count it took in PostAd;
  // otherwise dialogsApplying would stay raised with no dialog behind it.
  if (applying_) --MinerWatch::dialogsApplying;
  applying_ = false;
}

// shownWaiting_ holds what SetLabels last drew and is rewritten there, so a change of the clock's
// state costs one redraw, not one per frame.
void MiningUI::Update() {
  // The waiting state gives way to the miner's own once the time is in (and comes back without it).
  if (shownWaiting_ != !TrustedClock::Received()) SetLabels();
}

void MiningUI::ShowHunters(const engine::Ref<engine::GameObject>& view) {
  engine::GameObject* v = view.get();
  if (!v) return;
  v->SetActive(true);
  screensPorts().cards->PoseHunters(*v, MiningDataObject::Get().GetCharacters());
}

// The order of the branches is their priority: no time, then the tutorial start, then plain idle,
// then finished. Each of these returns, so what is left at the end is a running hunt. A new group
// must also be added to the list hidden here, or it would stay visible after a change of state.
void MiningUI::SetLabels() {
  MiningDataObject& miner = MiningDataObject::Get();
  for (auto* obj :
       {&collectButton, &watchAdButtons, &decreaseTimerGroup, &endTimerCollectAmountParent,
        &watchAdsUnavailableGroup, &tutorialButton, &waitingGroup, &idleZombieView, &finishedZombieView})
    Show(*obj, false);
  if (engine::TextLabel* r = reduceDescriptionLabel.get()) r->gameObject()->SetActive(false);
  if (engine::TextLabel* d = descriptionLabel.get()) d->gameObject()->SetActive(true);
  // A ProgressBarUpdate that wakes to an empty reference ends; only the hunting branch below sets
  // a bar again.
  currentProgressBar.reset();
  if (engine::GameObject* bars = timerProgressBarsParent.get())
    for (engine::GameObject* bar : bars->children()) bar->SetActive(false);
  auto describe = [this](const std::string& key) {
    if (engine::TextLabel* d = descriptionLabel.get()) d->setText(LanguageData::GetLocalizedString(key));
  };
  shownWaiting_ = !TrustedClock::Received();
  if (shownWaiting_) {
    // Neither the hunt buttons nor a collect: the miner's state is not known without the time.
    Show(waitingGroup, true);
    describe("TREASURE_HUNT_WAITING");
    return;
  }
  ScreensPort& screens = *foundationPorts().screens;
  // Must be tested before the plain idle case, which would otherwise catch the same miner and
  // offer the videos instead of the tutorial hunt.
  if (miner.IsIdle() && screens.OnTutorial(startTreasureHuntTutorial)) {
    Show(tutorialButton, true);
    ShowHunters(idleZombieView);
    describe(detailsKey);
    engine::GameObject* face = Child(tutorialButton, 0);
    SetChildText(
        face, "ButtonText",
        LanguageData::GetLocalizedString("TREASURE_HUNT_SECS", {std::to_string(miner.tutorialMiningTime)}));
    SetChildText(face, "CoinAmount", Plus(miner.tutorialMinedAmount));
    return;
  }
  if (miner.IsIdle()) {
    Show(watchAdButtons, true);
    ShowHunters(idleZombieView);
    describe(detailsKey);
    MinerAdsPort& ads = *progressionPorts().minerAds;
    // The order must match the children of watchAdButtons and the three tier click handlers: child
    // 0 shows the length and amount of the zone that FirstTierClicked plays.
    const AdZones zones[] = {AdZones::COIN_MINER_1, AdZones::COIN_MINER_2, AdZones::COIN_MINER_3};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* face = Child(watchAdButtons, i);
      face = face ? face->FindChild("ButtonImage") : nullptr;
      // The amount is a length in minutes. 45 is shown as 45 in the minutes text, 240 as 4 in the
      // hours text; the division keeps whole hours only.
      const int m = ads.GetRewardAmountForZone(zones[i]);
      SetChildText(face, "ButtonText",
                   m < 60
                       ? LanguageData::GetLocalizedString("TREASURE_HUNT_MINS", {std::to_string(m)})
                       : LanguageData::GetLocalizedString("TREASURE_HUNT_HOURS", {std::to_string(m / 60)}));
      SetChildText(face, "CoinAmount", Plus(miner.GetMiningAmount(m)));
    }
    return;
  }
  if (miner.IsFinished()) {
    Show(collectButton, true);
    ShowHunters(finishedZombieView);
    describe(resultsKey);
    if (engine::TextLabel* c = collectAmount.get()) c->setText(Plus(miner.GetMinedAmout()));
    return;
  }
  // Hunting.
  if (engine::TextLabel* d = descriptionLabel.get()) d->gameObject()->SetActive(false);
  ShowHunters(idleZombieView);
  // While the collect tutorial is on and not completed, the method ends here, so neither the
  // shortening button nor a progress bar appears.
  if (screens.OnTutorial(collectTreasureTutorial) && !screens.IsTutorialCompleted()) {
    Show(watchAdsUnavailableGroup, true);
    return;
  }
  engine::TextLabel* reduce = reduceDescriptionLabel.get();
  if (reduce) reduce->gameObject()->SetActive(true);
  Show(decreaseTimerGroup, true);
  const std::int64_t length = miner.GetMiningDuration();
  // Picks the bar by the hunt's full length, not by the time left: 3 hours give child 0, exactly 4
  // hours child 1 and exactly 8 hours child 2.
  const int bar = length < 4 * kTicksPerHour ? 0 : (length < 8 * kTicksPerHour ? 1 : 2);
  if (bar == 0) Show(endTimerCollectAmountParent, true);
  if (engine::GameObject* b = Child(timerProgressBarsParent, bar)) {
    b->SetActive(true);
    // Set before the sequence starts, because ProgressBarUpdate takes the current bar as the one
    // it serves.
    currentProgressBar = engine::Ref<ProgressBar>(b->GetComponent<ProgressBar>());
    StartSequence(ProgressBarUpdate());
  }
  // Minutes are turned into ticks for the comparison. With a decrease of 30, a hunt with 30
  // minutes or less left gets the end text and the mined amount, one with 31 minutes the decrease
  // text.
  if (miner.GetTimeRemaining() <= miner.adTimerDecreaseAmountInMinutes * kTicksPerMinute) {
    if (reduce) reduce->setText(LanguageData::GetLocalizedString(endTimerKey));
    SetChildText(endTimerCollectAmountParent.get(), "CoinAmount", Plus(miner.GetMinedAmout()));
    Show(endTimerCollectAmountParent, true);
  } else if (reduce) {
    reduce->setText(LanguageData::GetLocalizedString(decreaseTimerKey));
  }
}

// Redraws the bar every five seconds and ends once the current bar is gone or is another than the
// one it began with.
engine::Sequence MiningUI::ProgressBarUpdate() {
  const ProgressBar* started = currentProgressBar.get();
  while (ProgressBar* bar = currentProgressBar.get()) {
    if (bar != started) co_return;
    const MiningDataObject& miner = MiningDataObject::Get();
    // A duration of 0 is raised to 1 to keep the division valid, and a negative time left counts
    // as 0. With a length of 100 and 25 left the bar stands at 0.75; with -1 left it is full.
    const double length = static_cast<double>(std::max<std::int64_t>(miner.GetMiningDuration(), 1));
    const double left = static_cast<double>(std::max<std::int64_t>(miner.GetTimeRemaining(), 0));
    bar->SetProgress(static_cast<float>(1.0 - left / length));
    co_await engine::WaitSeconds(5.0);
  }
}

void MiningUI::Watch(AdZones zone) {
  if (!TrustedClock::Received()) {
    engine::Log::Info("[MiningUI] The treasure hunt waits for the server time");
    return;
  }
  MinerAdsPort& ads = *progressionPorts().minerAds;
  // The callback is handed over before the ad is shown, so it is in place however soon the video
  // ends. It carries a Ref, and PostAd is static, so the reward is recorded even if the dialog has
  // gone.
  ads.PostMinerAd([zone, self = engine::Ref<MiningUI>(this)](int amount) { PostAd(zone, amount, self); });
  ads.ShowCoinMinerAd(zone);
}

void MiningUI::PostAd(AdZones zone, int minutes, engine::Ref<MiningUI> dialog) {
  // Kept in the save first, so the watched video pays whatever becomes of the dialog.
  MiningDataObject::RecordVideoReward(zone, minutes);
  // One waiting ApplyAfterVideo per dialog is enough: a second reward arriving meanwhile is still
  // recorded above but starts no second sequence.
  if (MiningUI* ui = dialog.get(); ui && !ui->applying_) {
    ui->applying_ = true;
    ++MinerWatch::dialogsApplying;
    ui->StartSequence(ui->ApplyAfterVideo());
  }
}

engine::Sequence MiningUI::ApplyAfterVideo() {
  co_await engine::NextFrame();
  co_await engine::WaitUntil([] { return TrustedClock::Received() && !TrustedClock::Waiting(); });
  // The flag and the shared count go down together, before the dialog can be closed below, so
  // OnDestroy does not lower the count a second time.
  applying_ = false;
  --MinerWatch::dialogsApplying;
  using R = MiningDataObject::VideoResult;
  // A shortened hunt keeps the dialog open with fresh labels; a started or collected one closes
  // it. Any other result only redraws.
  switch (MiningDataObject::Get().ApplyPendingVideo()) {
    case R::Shortened:
      SetLabels();
      break;
    case R::Started:
    case R::Collected:
      CloseDialog();
      break;
    default:
      SetLabels();
      break;
  }
}

void MiningUI::TutorialClicked() {
  // A refused start leaves the dialog open and as it was.
  if (!MiningDataObject::Get().StartTutorialMining()) return;
  CloseDialog();
  SetLabels();
}

void MiningUI::Close() {
  // Dropped first, so a "MinerFinished" raised during the closing no longer redraws this dialog.
  EventManager::StopListening("MinerFinished", this, &MiningUI::MinerTimesUp);
  MiningDataObject& miner = MiningDataObject::Get();
  if (miner.IsFinished()) {
    // Read before Collect, so the coins shown are those the hunt held at that moment. They fly
    // only if Collect returns true.
    const int amount = miner.GetMinedAmout();
    if (miner.Collect(false)) foundationPorts().screens->onCoinPresentation(amount, engine::Vector3{}, false);
  }
  CloseDialog();
}

void MiningUI::CloseDialog() {
  if (auto* d = gameObject()->GetComponent<Dialog>()) d->Close();
}

void MinerTimer::Start() {
  remaining = MiningDataObject::Get().GetTimeRemaining();
  Update();
  // Raised only after the first Update. remaining has just been read, so the seconds may well
  // match, and !initialized is what makes that first call write the label.
  initialized = true;
  EventManager::StartListening("MinerTimerDecreased", this, &MinerTimer::Update);
}

void MinerTimer::OnDestroy() {
  EventManager::StopListening("MinerTimerDecreased", this, &MinerTimer::Update);
}

void MinerTimer::Update() {
  const MiningDataObject& miner = MiningDataObject::Get();
  engine::TextLabel* label = timerLabel.get();
  if (!TrustedClock::Received()) {
    // The state is not known without the time: the label says so once, and the state stays.
    if (!waitShown_ && label) label->setText(LanguageData::GetLocalizedString("TREASURE_HUNT_WAITING"));
    waitShown_ = true;
    return;
  }
  // The label still holds the waiting text on the first pass with the time in, so wasWaiting
  // forces a new text even where the state has not changed.
  const bool wasWaiting = waitShown_;
  waitShown_ = false;
  // The sign picks the state: below zero is READY, exactly zero is a hunt to claim, above zero is
  // MINING.
  const std::int64_t left = miner.GetTimeRemaining();
  if ((state != States::READY || wasWaiting) && left < 0) {
    state = States::READY;
    if (label) label->setText(LanguageData::GetLocalizedString("TREASURE_HUNT"));
    return;
  }
  if (left <= 0) {
    if (state == States::FINISHED && !wasWaiting) return;
    if (left < 0) return;
    if (label) label->setText(LanguageData::GetLocalizedString("TREASURE_HUNT_CLAIM"));
    // While a popup is open the state does not become FINISHED, so the next Update comes here
    // again and the event goes out on the first pass without one.
    if (!PopupOpen()) {
      state = States::FINISHED;
      EventManager::TriggerEvent("MinerFinished");
    }
    return;
  }
  state = States::MINING;
  const std::int64_t s = TrustedClock::kTicksPerSecond;
  // Writes the label when the seconds part changes, not on each frame: from 125.9 to 125.1 seconds
  // both sides give 5 and nothing is written, at 124.9 the left side gives 4.
  if ((left / s) % 60 != (remaining / s) % 60 || !initialized || wasWaiting) {
    remaining = left;
    if (label) label->setText(miner.GetTimeRemainingString());
  }
}

void MinerDisable::OnEnable() {
  GameManager* hub = GameManager::Instance();
  const CharactersDataObject* roster =
      hub && hub->characterDataObject ? hub->characterDataObject : CharactersDataObject::Load();
  // No roster counts as nothing unlocked. The timer is switched along with the object, so both
  // follow the same condition.
  const bool show = roster && roster->NumCharactersUnlocked() > 1;
  if (engine::GameObject* obj = objToDisable.get()) obj->SetActive(show);
  if (auto* timer = gameObject()->GetComponent<MinerTimer>()) timer->setEnabled(show);
}

void TreasureHuntBoard::SetLabels() {
  // Exactly one of the two objects is shown. The answer is read when the board is enabled or
  // SetLabels is called; the board does not follow later changes by itself.
  const bool can = MiningDataObject::Get().CanDecreaseTimer();
  if (engine::GameObject* i = increase.get()) i->SetActive(can);
  if (engine::GameObject* w = waiting.get()) w->SetActive(!can);
}

}  // namespace shamble
