/*
 * Builds three popup dialogs as object trees in code and registers each builder under its template
 * name. A builder is handed a root object, calls Box to give it the dimmer, title and Dialog, then
 * adds an event component and fills its fields with the labels and objects it creates. Texts that
 * depend on the player's state start empty, for that component to set. Presses travel back the
 * other way, through lambdas that hold a Ref and do nothing when it yields null. One table of
 * names and builders serves both registration and lookup, so the two can't drift apart.
 */
#include "app/timed_reward_templates.h"

#include <functional>
#include <string>

#include "app/poser_templates.h"
#include "app/ui_parts.h"
#include "engine/core/scene.h"
#include "engine/ui/ui.h"
#include "foundation/localization/text_localizer.h"
#include "menus/posing/zombie_treasure_view.h"
#include "screens/popups/dialog.h"
#include "screens/timed/daily_login_events.h"
#include "screens/timed/mining_ui.h"
#include "screens/timed/zombie_cycle_dialog_events.h"
#include "screens/widgets/button_event.h"
#include "screens/widgets/progress_bar.h"

namespace shamble {

namespace {

using ui_parts::Label;
using ui_parts::Panel;
using ui_parts::Rect;

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A dimmer that swallows touches, the Dialog, and the box it scales in ("Dialog_Box").
GameObject& Box(GameObject& root, Vector2 size, const std::string& titleKey) {
  // Call this first in a builder: it gives the root its RectTransform and the Dialog that a later
  // GetComponent on the root relies on. The returned box, not the root, is the parent for the
  // dialog's widgets.
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  Panel(r, {0, 0, 0, 0.55f});
  auto* box = Rect(root, "Dialog_Box", {0.5f, 0.5f}, {0, 0}, size);
  Panel(box, {0.16f, 0.29f, 0.42f, 1});
  // The title is 40 units narrower than the box, so a box 860 wide gets a title 820 wide.
  auto* title =
      Label(Rect(*box->gameObject(), "Title", {0.5f, 1}, {0, -70}, {size.x - 40, 100}), titleKey, 64);
  title->gameObject()->AddComponent<TextLocalizer>()->TextKey = titleKey;
  // The content is the box alone, which keeps the full-screen dimmer on the root out of the
  // scaling.
  root.AddComponent<Dialog>()->Content = box->gameObject();
  return *box->gameObject();
}

// A button whose ButtonEvent runs `press`; "ButtonImage/ButtonText" (and "CoinAmount") its face.
ButtonEvent* Button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                    Vector2 size, const std::string& caption, std::function<void()> press) {
  auto* r = Rect(parent, name, anchor, position, size);
  Panel(r, {0.25f, 0.55f, 0.8f, 1});
  auto* button = r->gameObject()->AddComponent<ButtonEvent>();
  // The face is a child as large as the button. Code that looks up "ButtonImage/ButtonText"
  // depends on these names and this nesting.
  auto* face = Rect(*r->gameObject(), "ButtonImage", {0.5f, 0.5f}, {0, 0}, size);
  auto* text = Label(Rect(*face->gameObject(), "ButtonText", {0.5f, 0.5f}, {0, 20}, size), caption, 48);
  // A caption other than the close button's cross is a text key, shown in the player's language.
  if (caption != "X") text->gameObject()->AddComponent<TextLocalizer>()->TextKey = caption;
  // Every button gets this label, left empty, so a price can be filled in later. It sits 35 below
  // the centre and the caption 20 above it, which keeps the two lines apart.
  Label(Rect(*face->gameObject(), "CoinAmount", {0.5f, 0.5f}, {0, -35}, size), "", 40);
  // A null press adds no handler; the caller then attaches its own to the returned button or hands
  // the button on.
  if (press) button->onPress.Add(std::move(press), button);
  return button;
}

void BuildZombieCycle(GameObject& root) {
  GameObject& box = Box(root, {860, 1100}, "ZOMBIE_CYCLE_TITLE");
  auto* events = root.AddComponent<ZombieCycleDialogEvents>();
  auto* content = Rect(box, "Content", {0.5f, 0.5f}, {0, 0}, {860, 1000})->gameObject();
  // The content starts hidden and the event component keeps a Ref to it. The title and the go
  // button are children of the box instead, so hiding the content doesn't hide them.
  content->SetActive(false);
  events->content = engine::Ref<GameObject>(content);
  events->characterName = Label(Rect(*content, "CharacterName", {0.5f, 1}, {0, -180}, {800, 100}), "", 72);
  events->actionOne = Label(Rect(*content, "ActionOne", {0.5f, 0}, {0, 260}, {800, 120}), "", 44);
  events->zombieContainer = engine::Ref<GameObject>(
      Rect(*content, "ZombieContainer", {0.5f, 0.5f}, {0, 0}, {500, 500})->gameObject());
  // The button's lambda captures this Ref rather than the raw pointer and checks it at each press.
  engine::Ref<ZombieCycleDialogEvents> ref(events);
  Button(box, "Go_Button", {0.5f, 0}, {0, 100}, {420, 130}, "ZOMBIE_CYCLE_GO", [ref] {
    if (auto* e = ref.get()) e->onCloseButtonHit();
  });
}

// Lays out one row per reward day and hands each row's parts to its own DailyLoginLineEvent, while
// the dialog-wide parts go to DailyLoginEvents. Day names and amounts are left empty here.
void BuildDailyLogin(GameObject& root) {
  GameObject& box = Box(root, {900, 1400}, "DL_TITLE");
  auto* events = root.AddComponent<DailyLoginEvents>();
  auto* anim = Rect(box, "AnimatorControl", {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject();
  anim->SetActive(false);
  events->animatorControl = engine::Ref<GameObject>(anim);
  auto* rows = Rect(box, "Days", {0.5f, 0.5f}, {0, 60}, {820, 980})->gameObject();
  events->contentHolder = engine::Ref<GameObject>(rows);
  // Rows are named from 1 but placed from 0: Day1 lies 70 below the top of the holder, Day2 205
  // and Day7 880. The step of 135 leaves 15 between rows 120 high. An eighth row would land at
  // 1015, past the holder's height of 980, so a larger kDays needs new sizes.
  for (int d = 0; d < DailyLoginDataObject::kDays; ++d) {
    auto* row = Rect(*rows, "Day" + std::to_string(d + 1), {0.5f, 1}, {0, -70.0f - 135.0f * d}, {800, 120});
    auto* line = row->gameObject()->AddComponent<DailyLoginLineEvent>();
    line->bgImage = Panel(row, {0.35f, 0.35f, 0.4f, 1});
    line->dayText = Label(Rect(*row->gameObject(), "DayText", {0, 0.5f}, {150, 0}, {260, 100}), "", 44);
    line->icon = engine::Ref<GameObject>(
        Rect(*row->gameObject(), "Icon", {0.5f, 0.5f}, {0, 0}, {90, 90})->gameObject());
    line->amountText = Label(Rect(*row->gameObject(), "Amount", {1, 0.5f}, {-150, 0}, {260, 100}), "", 44);
    // Active and Inactive carry no image or label; the row only keeps references to them.
    line->active = engine::Ref<GameObject>(
        Rect(*row->gameObject(), "Active", {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject());
    line->inactive = engine::Ref<GameObject>(
        Rect(*row->gameObject(), "Inactive", {0.5f, 0.5f}, {0, 0}, {10, 10})->gameObject());
  }
  events->amountText = Label(Rect(box, "CollectAmount", {0.5f, 0}, {0, 230}, {600, 80}), "", 52);
  // No action is attached here; the event component receives the button itself.
  events->collectButton =
      Button(box, "Collect_Button", {0.5f, 0}, {0, 100}, {420, 130}, "DL_COLLECT", nullptr);
  auto* close = Button(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, "X", nullptr);
  // The close button talks to the Dialog directly, without going through DailyLoginEvents. The
  // lookup finds it because Box has already added it to the root.
  close->onPress.Add(
      [d = engine::Ref<Dialog>(root.GetComponent<Dialog>())] {
        if (Dialog* dialog = d.get()) dialog->Close();
      },
      close);
}

// Creates the widgets for all of the miner's states at once and leaves every group active. Several
// share a place, such as the tier buttons, the tutorial button and the waiting text at the centre,
// so MiningUI holds a reference to each group to switch it.
void BuildMiner(GameObject& root) {
  GameObject& box = Box(root, {900, 1300}, "TREASURE_HUNT");
  auto* ui = root.AddComponent<MiningUI>();
  engine::Ref<MiningUI> ref(ui);
  // Turns a MiningUI method into a press handler. The inner lambda copies both the Ref and the
  // method pointer, so it stays valid after this builder returns.
  auto act = [ref](void (MiningUI::*fn)()) {
    return [ref, fn] {
      if (MiningUI* m = ref.get()) (m->*fn)();
    };
  };
  ui->descriptionLabel = Label(Rect(box, "Description", {0.5f, 1}, {0, -200}, {800, 120}), "", 44);
  // This label takes exactly the same place as the description above, so text in both at once
  // would overlap.
  ui->reduceDescriptionLabel =
      Label(Rect(box, "ReduceDescription", {0.5f, 1}, {0, -200}, {800, 120}), "", 44);
  auto* lengths = Rect(box, "WatchAdButtons", {0.5f, 0.5f}, {0, 0}, {860, 300})->gameObject();
  ui->watchAdButtons = engine::Ref<GameObject>(lengths);
  // Three buttons 260 wide at -280, 0 and 280 leave gaps of 20 and span 820 of the group's 860.
  Button(*lengths, "Tier1", {0.5f, 0.5f}, {-280, 0}, {260, 220}, "", act(&MiningUI::FirstTierClicked));
  Button(*lengths, "Tier2", {0.5f, 0.5f}, {0, 0}, {260, 220}, "", act(&MiningUI::SecondTierClicked));
  Button(*lengths, "Tier3", {0.5f, 0.5f}, {280, 0}, {260, 220}, "", act(&MiningUI::ThirdTierClicked));
  auto* tutorial = Rect(box, "TutorialButton", {0.5f, 0.5f}, {0, 0}, {300, 240})->gameObject();
  ui->tutorialButton = engine::Ref<GameObject>(tutorial);
  Button(*tutorial, "Tutorial", {0.5f, 0.5f}, {0, 0}, {280, 220}, "", act(&MiningUI::TutorialClicked));
  auto* shorten = Rect(box, "DecreaseTimerGroup", {0.5f, 0.5f}, {0, -150}, {600, 200})->gameObject();
  ui->decreaseTimerGroup = engine::Ref<GameObject>(shorten);
  Button(*shorten, "DecreaseTimer", {0.5f, 0.5f}, {0, 0}, {420, 130}, "TREASURE_HUNT_SHORTEN",
         act(&MiningUI::DecreaseTimerClicked));
  auto* bars = Rect(box, "ProgressBars", {0.5f, 0.5f}, {0, 80}, {700, 60})->gameObject();
  ui->timerProgressBarsParent = engine::Ref<GameObject>(bars);
  // The three bars lie on top of each other and differ only in name. MiningUI is given just their
  // parent, so it has to reach them as its children.
  for (int i = 0; i < 3; ++i) {
    auto* bar = Rect(*bars, "Bar" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {700, 50});
    Panel(bar, {0.2f, 0.2f, 0.2f, 1});
    bar->gameObject()->AddComponent<ProgressBar>();
  }
  auto* end = Rect(box, "EndTimerCollectAmount", {0.5f, 0.5f}, {0, 200}, {600, 80})->gameObject();
  ui->endTimerCollectAmountParent = engine::Ref<GameObject>(end);
  Label(Rect(*end, "CoinAmount", {0.5f, 0.5f}, {0, 0}, {600, 80}), "", 48);
  auto* unavailable = Rect(box, "WatchAdsUnavailable", {0.5f, 0.5f}, {0, -150}, {600, 120})->gameObject();
  ui->watchAdsUnavailableGroup = engine::Ref<GameObject>(unavailable);
  Label(Rect(*unavailable, "Text", {0.5f, 0.5f}, {0, 0}, {600, 120}), "TREASURE_HUNT_UNAVAILABLE", 40);
  auto* waiting = Rect(box, "Waiting", {0.5f, 0.5f}, {0, 0}, {700, 200})->gameObject();
  ui->waitingGroup = engine::Ref<GameObject>(waiting);
  Label(Rect(*waiting, "Text", {0.5f, 0.5f}, {0, 0}, {700, 200}), "...", 60);
  // Claiming and the corner cross both run MiningUI::Close; there is no separate collect handler.
  auto* collect = Button(box, "Collect_Button", {0.5f, 0}, {0, 100}, {420, 130}, "TREASURE_HUNT_CLAIM",
                         act(&MiningUI::Close));
  ui->collectButton = engine::Ref<GameObject>(collect->gameObject());
  ui->collectAmount = Label(Rect(box, "CollectAmount", {0.5f, 0}, {0, 230}, {600, 80}), "", 52);
  Button(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, "X", act(&MiningUI::Close));
  // The hunters' posed models under the description: one row while idle or hunting, one when done.
  ui->idleZombieView = MakeTreasureView(box, "IdleZombieView", 310, 800, 140, 5)->gameObject();
  ui->finishedZombieView = MakeTreasureView(box, "FinishedZombieView", 310, 800, 140, 5)->gameObject();
}

// A new dialog needs a builder and one row here; both functions below pick it up from the table.
const struct {
  const char* name;
  void (*build)(GameObject&);
} kTemplates[] = {
    {"ZombieCycleDialog", BuildZombieCycle}, {"DailyLoginDialog", BuildDailyLogin}, {"Miner", BuildMiner}};

}  // namespace

void RegisterTimedRewardTemplates() {
  for (const auto& t : kTemplates) engine::Templates::Register(t.name, t.build);
}

// Compares the text exactly, case included: "Miner" matches, "miner" doesn't. IsUiTemplate relies
// on this to recognise these dialogs.
bool IsTimedRewardTemplate(std::string_view name) {
  for (const auto& t : kTemplates)
    if (name == t.name) return true;
  return false;
}

}  // namespace shamble
