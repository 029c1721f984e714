#include "app/ui_templates.h"

#include <functional>
#include <string>

#include "app/coin_templates.h"
#include "app/hud_templates.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tags.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/ui.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/text_localizer.h"
#include "menus/settings/game_settings_events.h"
#include "menus/skip/skip_upgrade.h"
#include "screens/popups/dialog.h"
#include "screens/popups/giveaway.h"
#include "screens/popups/rate_app_dialog_events.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/run/intro_screen.h"
#include "screens/widgets/button_event.h"
#include "screens/widgets/value_roller.h"
#include "services/notifications/notification_dialog_events.h"

namespace shamble {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// A rectangle under `parent`, anchored at one point of it (or stretched between two).
RectTransform* Rect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
  auto* g = GameObject::Create(name, &parent);
  auto* r = g->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = position;
  r->sizeDelta = size;
  return r;
}

RectTransform* Stretched(GameObject& parent, const std::string& name) {
  return Rect(parent, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* Panel(RectTransform* r, Color c) {
  auto* img = r->gameObject()->AddComponent<engine::Image>();
  img->setColor(c);
  return img;
}

engine::TextLabel* Label(RectTransform* r, const std::string& text, float size, Color c = {1, 1, 1, 1}) {
  auto* label = r->gameObject()->AddComponent<engine::TextLabel>();
  label->setText(text);
  label->setFontSize(size);
  label->setColor(c);
  label->setRaycastTarget(false);
  return label;
}

// A button: its own image, and "ButtonImage/ButtonText" for its face and caption.
engine::Button* MakeButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                           Vector2 size, Color c, const std::string& caption) {
  auto* r = Rect(parent, name, anchor, anchor, position, size);
  Panel(r, c);
  auto* button = r->gameObject()->AddComponent<engine::Button>();
  auto* face = Stretched(*r->gameObject(), "ButtonImage");
  Panel(face, c)->setRaycastTarget(false);
  Label(Stretched(*face->gameObject(), "ButtonText"), caption, 56);
  return button;
}

// A dialog's button: its own image takes the touch and its ButtonEvent fires; "ButtonImage/ButtonText"
// is its face and caption, the caption set from a key when it starts.
ButtonEvent* DialogButton(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                          Vector2 size, Color c, const std::string& key) {
  auto* r = Rect(parent, name, anchor, anchor, position, size);
  Panel(r, c);
  auto* button = r->gameObject()->AddComponent<ButtonEvent>();
  auto* face = Stretched(*r->gameObject(), "ButtonImage");
  Panel(face, c)->setRaycastTarget(false);
  auto* caption = Stretched(*face->gameObject(), "ButtonText");
  Label(caption, key, 56);
  caption->gameObject()->AddComponent<TextLocalizer>()->TextKey = key;
  return button;
}

// A popup's body: a full-screen dimmer that swallows touches, its Dialog, and "Dialog_Box" in the
// middle, which is the content the dialog scales in and out.
GameObject& DialogBox(GameObject& root, Vector2 size) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  Panel(r, {0, 0, 0, 0.55f});
  auto* box = Rect(root, "Dialog_Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  Panel(box, {0.16f, 0.29f, 0.42f, 1});
  Label(Rect(*box->gameObject(), "Title", {0, 1}, {1, 1}, {0, -70}, {-40, 100}), "", 64);
  root.AddComponent<Dialog>()->Content = box->gameObject();
  return *box->gameObject();
}

// The button closes its own popup (callers add only their own action to it).
void ClosesItsPopup(ButtonEvent* button, GameObject& root) {
  button->onPress.Add(
      [dialog = engine::Ref<Dialog>(root.GetComponent<Dialog>())] {
        if (Dialog* d = dialog.get()) d->Close();
      },
      button);
}

void Description(GameObject& parent) {
  Label(Rect(parent, "DescriptionText", {0, 0}, {1, 1}, {0, 0}, {-60, -60}), "", 44);
}

// A full-screen panel of the run's screens with a caption (or none), hidden until navigated to. The
// panels draw nothing more until their screens exist: the window's painter shows the world (and its
// start card while the main screen stops the game) through them.
GameObject* ScreenPanel(GameObject& notch, const std::string& name, const std::string& caption) {
  auto* r = Stretched(notch, name);
  if (!caption.empty())
    Label(Rect(*r->gameObject(), "Caption", {0, 0.5f}, {1, 0.5f}, {0, 200}, {-80, 300}), caption, 80);
  r->gameObject()->SetActive(false);
  return r->gameObject();
}

// The intro's countdown: "3", "2", "1" in its number label over two seconds, then "OnGo". The
// sound sits on the canvas, so it goes on sounding once the intro gives way to the HUD.
void BuildIntro(GameObject& root, GameObject& intro) {
  constexpr float kCountdown = 2.0f;
  Label(Rect(intro, "Number", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {600, 400}), "", 320);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "IntroCountdown";
  engine::AnimatorLayerDesc layer;
  engine::AnimatorStateDesc countdown("Countdown", kCountdown);
  for (int n = 3; n >= 1; --n)
    countdown.events.emplace_back((3 - n) / 3.0f, [n](engine::Animator& a, const engine::AnimationEvent&) {
      engine::GameObject* label = engine::UiLookup::Find(a.gameObject(), "Number");
      if (auto* text = label ? label->GetComponent<engine::TextLabel>() : nullptr)
        text->setText(std::to_string(n));
    });
  countdown.events.emplace_back(1.0f, "OnGo");
  layer.states.push_back(std::move(countdown));
  controller->layers.push_back(std::move(layer));
  intro.AddComponent<engine::Animator>()->setController(controller);
  auto* sound = GameObject::Create("CountdownSound", &root)->AddComponent<engine::AudioSource>();
  sound->setClip(engine::AudioClip::Create("Countdown", 7.0f));
  auto* screen = intro.AddComponent<IntroScreen>();
  screen->countdownLength = kCountdown;
  screen->source = sound;
}

// A panel's button: its ButtonEvent runs `press` 0.15 s into its click; "ButtonImage/ButtonText" is
// its face and caption.
ButtonEvent* PanelButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color c,
                         const std::string& caption, std::function<void()> press) {
  auto* r = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  Panel(r, c);
  auto* button = r->gameObject()->AddComponent<ButtonEvent>();
  auto* face = Stretched(*r->gameObject(), "ButtonImage");
  Panel(face, c)->setRaycastTarget(false);
  Label(Stretched(*face->gameObject(), "ButtonText"), caption, 56);
  button->onPress.Add(std::move(press), button);
  return button;
}

// The game-over panel: the run's score and the best, the balance, and the three ways on (a video,
// coins at the doubling price, or no thanks to the results). The animator's "HighScore" raises the
// new-best badge.
void BuildGameOver(GameObject& panel) {
  Panel(panel.GetComponent<RectTransform>(), {0, 0, 0, 0.45f})->setRaycastTarget(false);
  auto* updater = panel.AddComponent<GameOverInformationUpdater>();
  engine::Ref<GameOverInformationUpdater> ref(updater);
  Label(Rect(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 640}, {900, 140}), "GAME OVER", 96);
  Label(Rect(panel, "ScoreCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 460}, {400, 80}), "SCORE", 44);
  updater->currentScoreLabel =
      Label(Rect(panel, "CurrentScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 380}, {400, 100}), "0", 72);
  Label(Rect(panel, "BestCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 460}, {400, 80}), "BEST", 44);
  updater->highScoreLabel =
      Label(Rect(panel, "HighScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 380}, {400, 100}), "0", 72);
  auto* coins = Rect(panel, "Coins", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {600, 100});
  auto* roller = coins->gameObject()->AddComponent<ValueRoller>();
  roller->label = Label(coins, "0", 64, {1, 0.85f, 0.2f, 1});
  roller->displayCode = "N0";
  updater->currentCoinsValue = roller;
  auto* pay = PanelButton(panel, "PayToContinue_Button", {0, -200}, {560, 170}, {0.85f, 0.6f, 0.1f, 1},
                          "CONTINUE", [ref] {
                            if (auto* u = ref.get()) u->PayToContinue();
                          });
  auto* price = Rect(*pay->gameObject(), "Price", {0.5f, 0}, {0.5f, 0}, {0, -50}, {400, 80});
  updater->coinsLabel = Label(price, "100", 52, {1, 0.85f, 0.2f, 1});
  updater->coinsIcon = Panel(Rect(*price->gameObject(), "CoinIcon", {0, 0.5f}, {0, 0.5f}, {-30, 0}, {60, 60}),
                             {1, 0.85f, 0.2f, 1});
  updater->coinsIcon->setRaycastTarget(false);
  updater->watchAdButton =
      PanelButton(panel, "WatchAd_Button", {0, -450}, {560, 150}, {0.25f, 0.55f, 0.8f, 1}, "WATCH VIDEO",
                  [ref] {
                    if (auto* u = ref.get()) u->WatchAd();
                  })
          ->gameObject();
  PanelButton(panel, "NoThanks_Button", {0, -650}, {420, 130}, {0.5f, 0.5f, 0.5f, 1}, "NO THANKS", [ref] {
    if (auto* u = ref.get()) u->Continue();
  });
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "GameOver";
  controller->parameters.push_back({"HighScore", engine::AnimatorControllerParameterType::Bool});
  engine::AnimatorLayerDesc layer;
  layer.states.push_back({"Shown", 1.0f, true});
  controller->layers.push_back(std::move(layer));
  panel.AddComponent<engine::Animator>()->setController(controller);
}

void BuildCanvas(GameObject& root) {
  root.setName("UICanvas");
  engine::Tags::Assign(root, "UICanvas");
  root.AddComponent<engine::Canvas>();
  auto* notch = Stretched(root, "NotchPosition")->gameObject();
  // The panels of the screen manager, bottom of the drawing order. The main screen stops the game
  // world while it shows; the screen manager shows it at boot. Until the run's screens exist, the
  // intro counts down, and the buttons are the desktop's run controls.
  ScreenPanel(*notch, "MainScreen", "")->AddComponent<DisableGame>();
  BuildIntro(root, *ScreenPanel(*notch, "Intro", ""));
  GameObject* hudCoin = BuildHud(*notch, *ScreenPanel(*notch, "HUD", ""));
  BuildGameOver(*ScreenPanel(*notch, "GameOver", ""));
  ScreenPanel(*notch, "PostMatch", "Results: a click goes on");
  ScreenPanel(*notch, "ZombieCollection", "Zombies: a click plays");
  // The ordinary popups sit below the header; "above the header" popups go straight under
  // NotchPosition after it.
  Stretched(*notch, "PopUpContainer");
  auto* header = Rect(*notch, "Header", {0, 1}, {1, 1}, {0, -90}, {0, 180})->gameObject();
  auto* coins = Rect(*header, "CoinsContainer", {1, 0.5f}, {1, 0.5f}, {-220, 0}, {400, 140})->gameObject();
  auto* total = Rect(*coins, "Total Coins Container", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* roller = total->gameObject()->AddComponent<ValueRoller>();
  roller->label = Label(total, "0", 64);
  roller->displayCode = "N0";
  BuildCoinPresentations(*notch, *coins, hudCoin);
  Stretched(root, "FullScreenTransitions")->gameObject()->SetActive(false);
}

void BuildOkayOnly(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 640});
  auto* backing = Rect(box, "Backing", {0, 0}, {1, 1}, {0, 10}, {-60, -260});
  Panel(backing, {0.1f, 0.2f, 0.3f, 1})->setRaycastTarget(false);
  Description(*backing->gameObject());
  ClosesItsPopup(
      DialogButton(box, "Okay_Button", {0.5f, 0}, {0, 90}, {360, 130}, {0.25f, 0.65f, 0.3f, 1}, "OKAY"),
      root);
}

void BuildTwoButton(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 640});
  auto* backing = Rect(box, "Backing", {0, 0}, {1, 1}, {0, 10}, {-60, -260});
  Panel(backing, {0.1f, 0.2f, 0.3f, 1})->setRaycastTarget(false);
  Description(*backing->gameObject());
  DialogButton(box, "No_Button", {0.5f, 0}, {-200, 90}, {340, 130}, {0.7f, 0.25f, 0.2f, 1}, "NO_LABEL");
  DialogButton(box, "Yes_Button", {0.5f, 0}, {200, 90}, {340, 130}, {0.25f, 0.65f, 0.3f, 1}, "YES_LABEL");
  ClosesItsPopup(DialogButton(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, {0.5f, 0.5f, 0.5f, 1}, "X"),
                 root);
}

void BuildNotification(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 640});
  auto* backing = Rect(box, "Backing", {0, 0}, {1, 1}, {0, 60}, {-60, -360});
  Panel(backing, {0.1f, 0.2f, 0.3f, 1})->setRaycastTarget(false);
  Description(*backing->gameObject());
  auto* answers = root.AddComponent<NotificationDialogEvents>();
  // "Don't ask again": a box whose tick shows or hides at each press.
  auto* checkBox = DialogButton(box, "CheckBox", {0.5f, 0}, {-300, 215}, {70, 70}, {0.9f, 0.9f, 0.9f, 1}, "");
  auto* tick = Rect(*checkBox->gameObject(), "Check", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46});
  Panel(tick, {0.15f, 0.5f, 0.2f, 1})->setRaycastTarget(false);
  tick->gameObject()->SetActive(false);
  answers->check = tick->gameObject();
  auto* askLabel = Rect(box, "DontAskText", {0.5f, 0}, {0.5f, 0}, {60, 215}, {560, 70});
  Label(askLabel, "DONT_ASK_AGAIN", 40);
  askLabel->gameObject()->AddComponent<TextLocalizer>()->TextKey = "DONT_ASK_AGAIN";
  checkBox->onPress.Add([answers] { answers->OnCheckBoxToggled(); }, answers);
  DialogButton(box, "No_Button", {0.5f, 0}, {-200, 90}, {340, 130}, {0.7f, 0.25f, 0.2f, 1}, "NO_LABEL")
      ->onPress.Add([answers] { answers->OnNoButtonPressed(); }, answers);
  DialogButton(box, "Yes_Button", {0.5f, 0}, {200, 90}, {340, 130}, {0.25f, 0.65f, 0.3f, 1}, "YES_LABEL")
      ->onPress.Add([answers] { answers->OnYesButtonPressed(); }, answers);
  ClosesItsPopup(DialogButton(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, {0.5f, 0.5f, 0.5f, 1}, "X"),
                 root);
}

// --- The menu popups: settings, credits, the other games and the rate dialog. ---

// A settings row: a button with its caption and the "Disabled" cross shown while the setting is off.
GameObject* SwitchRow(GameObject& box, const std::string& name, float y, const std::string& key,
                      std::function<void()> press, engine::Component* owner) {
  ButtonEvent* button = DialogButton(box, name, {0.5f, 1}, {0, y}, {600, 110}, {0.22f, 0.45f, 0.6f, 1}, key);
  auto* cross = Rect(*button->gameObject(), "Disabled", {0.5f, 0.5f}, {0.5f, 0.5f}, {250, 0}, {70, 70});
  Panel(cross, {0.8f, 0.15f, 0.1f, 1})->setRaycastTarget(false);
  button->onPress.Add(std::move(press), owner);
  return button->gameObject();
}

ButtonEvent* MenuButton(GameObject& box, const std::string& name, float y, const std::string& key,
                        std::function<void()> press, engine::Component* owner) {
  ButtonEvent* button = DialogButton(box, name, {0.5f, 1}, {0, y}, {600, 100}, {0.25f, 0.55f, 0.35f, 1}, key);
  button->onPress.Add(std::move(press), owner);
  return button;
}

void BuildSettings(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 1600});
  if (auto* title = engine::UiLookup::Find(&box, "Title")) {
    title->GetComponent<engine::TextLabel>()->setText("SETTINGS_TITLE");
    title->AddComponent<TextLocalizer>()->TextKey = "SETTINGS_TITLE";
  }
  auto* events = root.AddComponent<GameSettingsEvents>();
  auto* scroll = Stretched(box, "Scroll")->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  events->scroll = scroll;
  auto press = [](const char* key) {
    return [key] {
      if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(key);
    };
  };
  events->musicContainer = SwitchRow(box, "Music", -190, "MUSIC_LABEL", press("AudioToggle"), events);
  events->sfxContainer = SwitchRow(box, "SFX", -310, "SFX_LABEL", press("SFXToggle"), events);
  events->hapticsContainer = SwitchRow(
      box, "Haptics", -430, "HAPTICS_LABEL", [events] { events->onHapticsButton(); }, events);
  ButtonEvent* leaderboard = MenuButton(
      box, "Leaderboard", -560, "LEADERBOARD_LABEL", [events] { events->onLeaderboardButtonPressed(); },
      events);
  ButtonEvent* achievements = MenuButton(
      box, "Achievements", -670, "ACHIEVEMENTS_LABEL", [events] { events->onGameConsolePressed(); }, events);
  for (ButtonEvent* b : {leaderboard, achievements}) {
    auto* face = engine::UiLookup::Find(b->gameObject(), "ButtonImage");
    if (face)
      Panel(Rect(*face, "GameCenter", {0, 0.5f}, {0, 0.5f}, {50, 0}, {60, 60}), {0.9f, 0.9f, 0.9f, 1});
  }
  events->leaderboardContainer = leaderboard->gameObject();
  events->achievementsContainer = achievements->gameObject();
  MenuButton(
      box, "Rate", -780, "RATE_LABEL", [events] { events->onRateGamePressed(); }, events);
  MenuButton(
      box, "Credits", -890, "CREDITS_LABEL", [events] { events->onCreditsButtonPressed(); }, events);
  MenuButton(
      box, "Support", -1000, "SUPPORT_LABEL", [events] { events->onSupportButtonPressed(); }, events);
  MenuButton(
      box, "Restore", -1110, "RESTORE_LABEL", [events] { events->onRestorePurchasesPressed(); }, events);
  MenuButton(
      box, "MoreGames", -1220, "MORE_GAMES_LABEL", [events] { events->onMoreGamesPressed(); }, events);
  ButtonEvent* close =
      DialogButton(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, {0.5f, 0.5f, 0.5f, 1}, "X");
  close->onPress.Add([events] { events->onCloseButtonPressed(); }, events);
  events->buttonsToDisable = {close->gameObject()};
}

// The credits: a scrolling list, one line per name (made when the popup has opened).
void BuildCredits(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 1400});
  if (auto* title = engine::UiLookup::Find(&box, "Title")) {
    title->GetComponent<engine::TextLabel>()->setText("CREDITS_TITLE");
    title->AddComponent<TextLocalizer>()->TextKey = "CREDITS_TITLE";
  }
  auto* credits = root.AddComponent<CreditsScreen>();
  auto* view = Rect(box, "Scroll", {0, 0}, {1, 1}, {0, -40}, {-60, -260});
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  auto* content = Rect(*view->gameObject(), "Content", {0, 1}, {1, 1}, {0, 0}, {0, 1200});
  content->pivot = Vector2{0.5f, 1};
  scroll->content = content;
  auto* list = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  (void)list;
  auto* line = Rect(box, "CreditLine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {760, 70});
  Label(line, "", 44);
  line->gameObject()->SetActive(false);
  credits->scroll = scroll;
  credits->content = content->gameObject();
  credits->list = content->gameObject();
  credits->creditLineTemplate = line->gameObject();
  credits->names = {"Shamble",          "", "Game design and code", "The Shamble team", "", "Music and sound",
                    "The Shamble band", "", "Thanks for playing!"};
  ClosesItsPopup(DialogButton(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, {0.5f, 0.5f, 0.5f, 1}, "X"),
                 root);
}

void BuildMoreGames(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 900});
  if (auto* title = engine::UiLookup::Find(&box, "Title")) {
    title->GetComponent<engine::TextLabel>()->setText("MORE_GAMES_TITLE");
    title->AddComponent<TextLocalizer>()->TextKey = "MORE_GAMES_TITLE";
  }
  auto* events = root.AddComponent<MoreGamesEvents>();
  MenuButton(
      box, "Mirrowfen", -200, "Mirrowfen", [events] { events->OnMirrowfenPressed(); }, events);
  MenuButton(
      box, "Drumlinet", -320, "Drumlinet", [events] { events->OnDrumlinetPressed(); }, events);
  MenuButton(
      box, "Tindrel", -440, "Tindrel", [events] { events->OnTindrelPressed(); }, events);
  MenuButton(
      box, "Ostravel", -560, "Ostravel", [events] { events->OnOstravelPressed(); }, events);
  ClosesItsPopup(DialogButton(box, "Close_Button", {1, 1}, {-20, -20}, {90, 90}, {0.5f, 0.5f, 0.5f, 1}, "X"),
                 root);
}

// The rate dialog: its texts and the two answers are set by the popup manager for the phase.
void BuildRatings(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 640});
  auto* backing = Rect(box, "Backing", {0, 0}, {1, 1}, {0, 10}, {-60, -260});
  Panel(backing, {0.1f, 0.2f, 0.3f, 1})->setRaycastTarget(false);
  Description(*backing->gameObject());
  auto* rate = root.AddComponent<RateAppDialogEvents>();
  rate->title_text = engine::UiLookup::Find(&box, "Title")->GetComponent<engine::TextLabel>();
  rate->message_text =
      engine::UiLookup::Find(backing->gameObject(), "DescriptionText")->GetComponent<engine::TextLabel>();
  ButtonEvent* one =
      DialogButton(box, "Button_1", {0.5f, 0}, {200, 90}, {340, 130}, {0.25f, 0.65f, 0.3f, 1}, "");
  ButtonEvent* two =
      DialogButton(box, "Button_2", {0.5f, 0}, {-200, 90}, {340, 130}, {0.7f, 0.25f, 0.2f, 1}, "");
  rate->button_1 = one;
  rate->button_2 = two;
  for (auto [button, label] : {std::pair{one, &rate->button_1_text}, std::pair{two, &rate->button_2_text}}) {
    engine::GameObject* text = engine::UiLookup::Find(button->gameObject(), "ButtonImage/ButtonText");
    // The phase sets the captions: the key localizer would put its own back.
    if (auto* localizer = text->GetComponent<TextLocalizer>()) localizer->setEnabled(false);
    *label = text->GetComponent<engine::TextLabel>();
  }
}

// A card to look at the drawing: a title at the top, a caption-less button in the top right corner
// and a PLAY button near the bottom.
void BuildTestCard(GameObject& root) {
  root.setName("UiTestCanvas");
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 100;
  Label(Rect(root, "Title", {0.5f, 1}, {0.5f, 1}, {0, -200}, {900, 160}), "<b>Shamble</b> UI", 96,
        {0.1f, 0.1f, 0.15f, 1});
  // A press shows in the log, so a scripted tap can be seen to land.
  MakeButton(root, "PlayButton", {0.5f, 0}, {0, 300}, {520, 180}, {0.2f, 0.6f, 0.25f, 1}, "PLAY")
      ->onClick.Add([] { engine::Log::Info("Test card: PlayButton pressed"); });
  auto* corner = Rect(root, "CornerButton", {1, 1}, {1, 1}, {-140, -140}, {160, 160});
  Panel(corner, {0.85f, 0.15f, 0.1f, 1});
  corner->gameObject()->AddComponent<engine::Button>()->onClick.Add(
      [] { engine::Log::Info("Test card: CornerButton pressed"); });
}

// --- The watch-to-skip button: laid over a mission row, its "Mask" filled to the mission's progress. ---

void BuildSkipUpgradeButton(GameObject& root) {
  auto* r = root.AddComponent<RectTransform>();
  r->Stretch();
  auto* skip = root.AddComponent<SkipUpgrade>();
  Panel(r, {0.1f, 0.1f, 0.1f, 0.6f});
  auto* mask = Rect(root, "Mask", {0, 0}, {0, 1}, {0, 0}, {0, 0});
  mask->pivot = Vector2{0, 0.5f};
  Panel(mask, {0.25f, 0.65f, 0.3f, 0.8f})->setRaycastTarget(false);
  auto* button = root.AddComponent<engine::Button>();
  Label(Stretched(root, "SkipText"), "WATCH VIDEO TO SKIP", 40);
  button->onClick.Add(
      [ref = engine::Ref<SkipUpgrade>(skip)] {
        if (SkipUpgrade* s = ref.get()) s->WatchAd();
      },
      &root);
}

// --- The giveaway: a gift of coins or of brains, one of the two offered, for a video. ---

void GiveawayGift(GameObject& box, Giveaway::RewardObjects& gift, const std::string& name, float x,
                  const std::string& caption, std::function<void()> press, engine::Component* owner) {
  auto* amount = Rect(box, name + "Amount", {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 60}, {360, 110});
  gift.rewardAmount = Label(amount, "", 80, {1, 0.85f, 0.2f, 1});
  auto* description = Rect(box, name + "Description", {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -40}, {500, 70});
  Label(description, caption, 44);
  gift.description = description->gameObject();
  ButtonEvent* button = DialogButton(box, name + "_Button", {0.5f, 0}, {x, 200}, {420, 130},
                                     {0.25f, 0.65f, 0.3f, 1}, "WATCH VIDEO");
  button->onPress.Add(std::move(press), owner);
  gift.button = button->gameObject();
}

void BuildGiveaway(GameObject& root) {
  GameObject& box = DialogBox(root, {860, 760});
  if (auto* title = engine::UiLookup::Find(&box, "Title"))
    title->GetComponent<engine::TextLabel>()->setText("FREE GIFT!");
  auto* gift = root.AddComponent<Giveaway>();
  GiveawayGift(
      box, gift->coinsReward, "Coins", 0, "COINS", [gift] { gift->FreeCoins(); }, gift);
  GiveawayGift(
      box, gift->brainsReward, "Brains", 0, "BRAINS", [gift] { gift->FreeBrains(); }, gift);
  DialogButton(box, "No_Button", {0.5f, 0}, {0, 70}, {300, 100}, {0.7f, 0.25f, 0.2f, 1}, "NO THANKS")
      ->onPress.Add([gift] { gift->No(); }, gift);
  auto out = std::make_shared<engine::AnimatorController>();
  out->name = "GiveawayPopup";
  out->parameters.push_back({"Out", engine::AnimatorControllerParameterType::Trigger});
  engine::AnimatorLayerDesc layer;
  layer.states.push_back({"Shown", 1.0f, true});
  layer.states.push_back({"Out", 0.5f});
  layer.defaultState = "Shown";
  layer.transitions.push_back(
      {"Shown", "Out", {engine::AnimatorCondition(engine::AnimatorConditionMode::If, "Out")}});
  out->layers.push_back(std::move(layer));
  gift->animator = root.AddComponent<engine::Animator>();
  gift->animator->setController(out);
}

}  // namespace

namespace {

// The interface's templates; the others the game registers (bodies, managers, effects) are not.
const struct {
  const char* name;
  void (*build)(GameObject&);
} kUiTemplates[] = {
    {"UICanvas", BuildCanvas},
    {"OkayOnlyDialog_Prefab", BuildOkayOnly},
    {"TwoButtonDialog", BuildTwoButton},
    {"NotificationDialog", BuildNotification},
    {"UiTestCanvas", BuildTestCard},
    {"Settings", BuildSettings},
    {"Credits", BuildCredits},
    {"More_Games_Popup", BuildMoreGames},
    {"RatingsDialog", BuildRatings},
    {"Special Giveaway", BuildGiveaway},
    {"SkipUpgradeButton", BuildSkipUpgradeButton},
};

}  // namespace

void RegisterUiTemplates() {
  for (const auto& t : kUiTemplates) engine::Templates::Register(t.name, t.build);
  RegisterCoinTemplates();
  RegisterHudTemplates();
}

bool IsUiTemplate(std::string_view name) {
  if (name == "GenericCoinPresentation") return true;
  for (const auto& t : kUiTemplates)
    if (name == t.name) return true;
  return false;
}

}  // namespace shamble
