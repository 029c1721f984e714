#include "app/ui_templates.h"

#include <functional>
#include <string>

#include "app/coin_templates.h"
#include "app/collection_templates.h"
#include "app/hud_templates.h"
#include "app/poser_templates.h"
#include "app/store_templates.h"
#include "app/timed_reward_templates.h"
#include "app/ui_parts.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tags.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/audio.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/ui.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/text_localizer.h"
#include "menus/posing/zombie_poser.h"
#include "menus/settings/game_settings_events.h"
#include "menus/skip/skip_upgrade.h"
#include "screens/menu/main_menu_events.h"
#include "screens/navigation/screen_transition.h"
#include "screens/notifications/challenge_data_setter.h"
#include "screens/notifications/game_update_notification_events.h"
#include "screens/popups/dialog.h"
#include "screens/popups/giveaway.h"
#include "screens/popups/rate_app_dialog_events.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/run/intro_screen.h"
#include "screens/run/pause_screen.h"
#include "screens/run/post_match_information_updater.h"
#include "screens/tutorial/tutorial_popup.h"
#include "screens/tutorial/tutorial_screen.h"
#include "screens/widgets/button_callback.h"
#include "screens/widgets/button_event.h"
#include "screens/widgets/loading_circle.h"
#include "screens/widgets/loading_indicator.h"
#include "screens/widgets/progress_bar.h"
#include "screens/widgets/rotate_zombie.h"
#include "screens/widgets/value_roller.h"
#include "services/notifications/notification_dialog_events.h"

namespace shamble {

namespace {

using ui_parts::Label;
using ui_parts::Panel;
using ui_parts::Rect;
using ui_parts::Stretched;

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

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
  // A close cross is a mark, not a text of the table.
  if (key != "X") caption->gameObject()->AddComponent<TextLocalizer>()->TextKey = key;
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

// A full-screen panel of the run's screens with a caption (or none), hidden until navigated to; what
// the panel leaves clear shows the world the window's painter draws under the canvas.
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
  // The titles sit below the challenge banner, which the panel holds open at the top.
  Label(Rect(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 480}, {900, 140}), "GAME OVER", 96);
  Label(Rect(panel, "ScoreCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 360}, {400, 80}), "SCORE", 44);
  updater->currentScoreLabel =
      Label(Rect(panel, "CurrentScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 280}, {400, 100}), "0", 72);
  Label(Rect(panel, "BestCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 360}, {400, 80}), "BEST", 44);
  updater->highScoreLabel =
      Label(Rect(panel, "HighScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 280}, {400, 100}), "0", 72);
  auto* coins = Rect(panel, "Coins", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {600, 100});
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

// A sliding panel's animator on real time: bool "Show" slides it in ("SlideIn", then "Shown") and
// out ("SlideOut", then "Hidden"), each slide `slide` seconds.
std::shared_ptr<engine::AnimatorController> ShowHideController(const std::string& name, float slide) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = name;
  controller->parameters.push_back({"Show", engine::AnimatorControllerParameterType::Bool});
  engine::AnimatorLayerDesc layer;
  layer.states.push_back({"Hidden", 1.0f, true});
  layer.states.push_back({"SlideIn", slide});
  layer.states.push_back({"Shown", 1.0f, true});
  layer.states.push_back({"SlideOut", slide});
  using Mode = engine::AnimatorConditionMode;
  layer.transitions.push_back({"Hidden", "SlideIn", {{Mode::If, "Show"}}});
  layer.transitions.push_back({"SlideIn", "Shown", {}, true});
  layer.transitions.push_back({"SlideIn", "SlideOut", {{Mode::IfNot, "Show"}}});
  layer.transitions.push_back({"Shown", "SlideOut", {{Mode::IfNot, "Show"}}});
  layer.transitions.push_back({"SlideOut", "Hidden", {}, true});
  layer.transitions.push_back({"SlideOut", "SlideIn", {{Mode::If, "Show"}}});
  controller->layers.push_back(std::move(layer));
  return controller;
}

engine::Animator* ShowHideAnimator(GameObject& g, const std::string& name, float slide) {
  auto* animator = g.AddComponent<engine::Animator>();
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  animator->setController(ShowHideController(name, slide));
  return animator;
}

// The in-game banners under "Toasts": the challenge bar (text, progress, reward, the done look) and
// the character-update banner (name and message), both hidden until the banner queue shows them.
void BuildToasts(GameObject& notch) {
  auto* toasts = Stretched(notch, "Toasts")->gameObject();
  auto* bar = Rect(*toasts, "ChallengeToast", {0.5f, 1}, {0.5f, 1}, {0, -320}, {940, 240});
  Panel(bar, {0.12f, 0.2f, 0.3f, 0.92f})->setRaycastTarget(false);
  GameObject& b = *bar->gameObject();
  auto* setter = b.AddComponent<ChallengeDataSetter>();
  setter->descriptionText = Label(Rect(b, "Description", {0, 1}, {1, 1}, {0, -60}, {-60, 90}), "", 40);
  auto* track = Rect(b, "ProgressBar", {0.5f, 0}, {0.5f, 0}, {-80, 60}, {620, 40});
  Panel(track, {0.05f, 0.08f, 0.12f, 1})->setRaycastTarget(false);
  auto* fill = Rect(*track->gameObject(), "Fill", {0, 0}, {0, 1}, {0, 0}, {20, 0});
  fill->pivot = {0, 0.5f};
  Panel(fill, {0.3f, 0.8f, 0.35f, 1})->setRaycastTarget(false);
  auto* progress = track->gameObject()->AddComponent<ProgressBar>();
  progress->filling = fill;
  auto* reward = Rect(b, "CompleteContainer", {1, 0}, {1, 0}, {-120, 60}, {200, 60});
  setter->completeContainer = reward->gameObject();
  setter->rewardAmount =
      Label(Stretched(*reward->gameObject(), "RewardAmount"), "+0", 40, {1, 0.85f, 0.2f, 1});
  auto* done = Rect(b, "Done", {1, 1}, {1, 1}, {-70, -70}, {100, 100});
  Label(done, "DONE", 32, {0.3f, 0.9f, 0.35f, 1});
  setter->doneHolder = done->gameObject();
  setter->particlesHolder = Stretched(b, "Particles")->gameObject();
  setter->progressBar = progress;
  setter->completeClip = engine::AudioClip::Create("ChallengeComplete", 1.2f);
  setter->animator = ShowHideAnimator(b, "ChallengeToast", 0.35f);
  b.SetActive(false);

  auto* quest = Rect(*toasts, "QuestToast", {0.5f, 1}, {0.5f, 1}, {0, -320}, {940, 240});
  Panel(quest, {0.25f, 0.15f, 0.3f, 0.92f})->setRaycastTarget(false);
  GameObject& q = *quest->gameObject();
  auto* update = q.AddComponent<GameUpdateNotificationEvents>();
  update->zombieName = Label(Rect(q, "ZombieName", {0, 1}, {1, 1}, {100, -60}, {-260, 80}), "", 48);
  update->description = Label(Rect(q, "Description", {0, 0}, {1, 0}, {100, 70}, {-260, 100}), "", 36);
  // Each banner reshapes its texts in place: room for the longest name and message.
  update->zombieName->ReserveText(48, 2);
  update->description->ReserveText(128, 4);
  auto* poserSlot = Rect(q, "ZombiePoser", {0, 0.5f}, {0, 0.5f}, {110, 0}, {180, 180});
  Panel(poserSlot, {0.4f, 0.3f, 0.45f, 1})->setRaycastTarget(false);
  // The character's posed model, waving. One is made now and each banner replaces it, so the
  // interface holds the same objects before and after the first banner.
  MakePoserSlot(*poserSlot->gameObject(), 2, 1.0f, 2.2f)->Init(Characters::Civilian);
  update->zombiePoser = poserSlot->gameObject();
  update->animator = ShowHideAnimator(q, "QuestToast", 0.35f);
  q.SetActive(false);
}

// The HUD's pause panel: the run's score and the best, the resume and settings buttons; hidden until
// focus is lost in a run.
void BuildPausePanel(GameObject& hud) {
  auto* r = Stretched(hud, "PauseScreen");
  Panel(r, {0, 0, 0, 0.6f});
  GameObject& panel = *r->gameObject();
  auto* pause = panel.AddComponent<PauseScreen>();
  engine::Ref<PauseScreen> ref(pause);
  Label(Rect(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {900, 140}), "PAUSED", 96);
  Label(Rect(panel, "ScoreCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 280}, {400, 80}), "SCORE", 44);
  pause->scoreLabel =
      Label(Rect(panel, "Score", {0.5f, 0.5f}, {0.5f, 0.5f}, {-220, 200}, {400, 100}), "0", 72);
  Label(Rect(panel, "BestCaption", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 280}, {400, 80}), "BEST", 44);
  pause->highScoreLabel =
      Label(Rect(panel, "HighScore", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 200}, {400, 100}), "0", 72);
  PanelButton(panel, "Resume_Button", {0, -200}, {520, 160}, {0.25f, 0.65f, 0.3f, 1}, "RESUME", [ref] {
    if (auto* p = ref.get()) p->Close();
  });
  PanelButton(panel, "Settings_Button", {0, -420}, {420, 130}, {0.5f, 0.5f, 0.5f, 1}, "SETTINGS", [ref] {
    if (auto* p = ref.get()) p->Settings();
  });
  pause->animator = ShowHideAnimator(panel, "PauseScreen", 0.3f);
  panel.SetActive(false);
}

// --- the main screen, the results, the wipe and the loading indicator ---

// A screen-link button: a click sends `key` to the button router.
engine::Button* LinkButton(GameObject& parent, const std::string& name, Vector2 position, Vector2 size,
                           Color c, const std::string& caption, const std::string& key) {
  auto* button = MakeButton(parent, name, {0.5f, 0.5f}, position, size, c, caption);
  button->gameObject()->AddComponent<ButtonCallback>()->screenLink = key;
  return button;
}

// A slot the window draws a character model in (the "ZombieUI" layer only), `viewHeight` world units
// over its height.
engine::ModelSlot* CharacterSlot(RectTransform* r, float viewHeight) {
  auto* slot = r->gameObject()->AddComponent<engine::ModelSlot>();
  slot->cullingMask = engine::LayerMask::GetMask("ZombieUI");
  slot->viewHeight = viewHeight;
  return slot;
}

// The title screen: the name, the selected zombie standing large (a drag spins it) and the play button.
void BuildMainScreen(GameObject& panel) {
  // The window's start-card blue.
  Panel(panel.GetComponent<RectTransform>(), {30 / 255.0f, 90 / 255.0f, 140 / 255.0f, 1})
      ->setRaycastTarget(false);
  Label(Rect(panel, "Title", {0.5f, 1}, {0.5f, 1}, {0, -260}, {1000, 220}), "SHAMBLE", 160,
        {0.55f, 0.9f, 0.45f, 1});
  auto* holder = Rect(panel, "ZombieHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {700, 900});
  CharacterSlot(holder, 420.0f);
  auto* area = Rect(panel, "ZombieArea", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80}, {700, 900});
  Panel(area, {0, 0, 0, 0});
  auto* rotate = area->gameObject()->AddComponent<RotateZombie>();
  rotate->target = holder->gameObject();
  auto* events = panel.AddComponent<MainMenuEvents>();
  events->zombieHolder = holder->gameObject();
  LinkButton(panel, "Play", {0, -640}, {600, 200}, {0.2f, 0.6f, 0.25f, 1}, "PLAY", "Intro");
  // Sound, music and the credits from the title screen too, not only from the pause panel.
  LinkButton(panel, "Settings", {380, 870}, {290, 110}, {0.25f, 0.35f, 0.5f, 1}, "SETTINGS", "Settings");
}

// The results of a run not continued: share (its reward badge after the tutorial), a video for coins,
// and the continue to the collection. The shade covers it while the share picture is written.
void BuildPostMatch(GameObject& panel) {
  Panel(panel.GetComponent<RectTransform>(), {0.08f, 0.12f, 0.2f, 0.85f})->setRaycastTarget(false);
  Label(Rect(panel, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 560}, {900, 160}), "RESULTS", 110);
  auto* info = panel.AddComponent<PostMatchInformationUpdater>();
  engine::Ref<PostMatchInformationUpdater> ref(info);
  auto* share =
      PanelButton(panel, "Share_Button", {0, 150}, {560, 170}, {0.25f, 0.55f, 0.8f, 1}, "SHARE", [ref] {
        if (auto* u = ref.get()) u->Share();
      });
  auto* reward = Rect(*share->gameObject(), "Reward", {1, 1}, {1, 1}, {-10, -10}, {160, 70});
  Panel(reward, {1, 0.85f, 0.2f, 1})->setRaycastTarget(false);
  Label(Stretched(*reward->gameObject(), "Amount"), "+100", 44, {0.2f, 0.15f, 0.05f, 1});
  info->shareButtonReward = reward->gameObject();
  info->watchAdButton =
      PanelButton(panel, "WatchAd_Button", {0, -100}, {560, 150}, {0.85f, 0.6f, 0.1f, 1}, "FREE COINS",
                  [ref] {
                    if (auto* u = ref.get()) u->WatchAdForCoins();
                  })
          ->gameObject();
  PanelButton(panel, "Continue_Button", {0, -420}, {600, 190}, {0.2f, 0.6f, 0.25f, 1}, "CONTINUE", [ref] {
    if (auto* u = ref.get()) u->Continue();
  });
  auto* shade = Stretched(panel, "Fade");
  Panel(shade, {0, 0, 0, 0.6f});
  shade->gameObject()->SetActive(false);
  info->fade = shade->gameObject();
  info->stingerClip = engine::AudioClip::Create("PostMatchStinger", 1.2f);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "PostMatchFlash";
  controller->parameters.push_back({"Flash", engine::AnimatorControllerParameterType::Trigger});
  engine::AnimatorLayerDesc layer;
  layer.states.push_back({"Idle", 1.0f, true});
  layer.states.push_back({"Flash", 0.3f});
  layer.transitions.push_back({"", "Flash", {{engine::AnimatorConditionMode::If, "Flash"}}});
  layer.transitions.push_back({"Flash", "Idle", {}, true, 1.0f});
  controller->layers.push_back(std::move(layer));
  auto* flash = Stretched(panel, "Flash");
  flash->gameObject()->AddComponent<engine::Animator>()->setController(controller);
  info->flashAnimator = flash->gameObject()->GetComponent<engine::Animator>();
}

// The wipe between screens: a full-screen cover with the current zombie in its pose; its animation,
// on real time, swaps the screens under cover halfway and ends itself.
void BuildTransition(GameObject& root) {
  constexpr float kWipe = 0.5f;
  auto* wipe = Stretched(root, "FullScreenTransitions");
  Panel(wipe, {0.12f, 0.3f, 0.16f, 1});
  auto* camera = Stretched(*wipe->gameObject(), "Camera");
  CharacterSlot(Rect(*camera->gameObject(), "Character", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {900, 1300}),
                900.0f);
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->name = "ScreenWipe";
  engine::AnimatorLayerDesc layer;
  engine::AnimatorStateDesc state("Wipe", kWipe);
  state.events.emplace_back(0.5f, "ToggleScreens");
  state.events.emplace_back(1.0f, "DisableSelf");
  layer.states.push_back(std::move(state));
  controller->layers.push_back(std::move(layer));
  auto* animator = wipe->gameObject()->AddComponent<engine::Animator>();
  animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  animator->setController(controller);
  wipe->gameObject()->AddComponent<ScreenTransition>();
  wipe->gameObject()->SetActive(false);
}

// Above everything: the dimmer and its spinning icon, hidden until a purchase or a video is under way.
void BuildLoadingIndicator(GameObject& root) {
  auto* r = Stretched(root, "LoadingIndicator");
  auto* indicator = r->gameObject()->AddComponent<LoadingIndicator>();
  auto* dimmer = Panel(Stretched(*r->gameObject(), "Background"), {0, 0, 0, 0.6f});
  auto* icon = Rect(*r->gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 180});
  auto* iconImage = Panel(icon, {1, 1, 1, 1});
  iconImage->setRaycastTarget(false);
  auto* circle = Rect(*icon->gameObject(), "Circle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 240});
  Panel(circle, {0.55f, 0.9f, 0.45f, 0.5f})->setRaycastTarget(false);
  circle->gameObject()->AddComponent<LoadingCircle>();
  indicator->background = dimmer;
  indicator->loadingIcon = iconImage;
}

// The tutorial overlay's look on real time: layer 0 the darkening, layer 1 the popup panel (in, on,
// the page turn through "Panel Next 2", out to "Off"), layer 2 the highlight (back to "Idle").
std::shared_ptr<engine::AnimatorController> TutorialLook() {
  using engine::AnimatorCondition;
  using engine::AnimatorConditionMode;
  using B = engine::AnimatorControllerParameterType;
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "TutorialScreen";
  for (const char* b : {"Overlay", "Highlight", "Arrow", "Panel"}) c->parameters.push_back({b, B::Bool});
  c->parameters.push_back({"Panel Next", B::Trigger});
  auto on = [](const char* p) { return std::vector<AnimatorCondition>{{AnimatorConditionMode::If, p}}; };
  auto off = [](const char* p) { return std::vector<AnimatorCondition>{{AnimatorConditionMode::IfNot, p}}; };
  engine::AnimatorLayerDesc overlay;
  overlay.name = "Overlay";
  overlay.states = {{"Hidden", 0.0f}, {"Shown", 0.2f}};
  overlay.transitions = {{"Hidden", "Shown", on("Overlay")}, {"Shown", "Hidden", off("Overlay")}};
  engine::AnimatorLayerDesc panel;
  panel.name = "Panel";
  panel.states = {{"Off", 0.0f},           {"Panel In", 0.3f},      {"Panel On", 1.0f, true},
                  {"Panel Next 1", 0.15f}, {"Panel Next 2", 0.15f}, {"Panel Out", 0.25f}};
  panel.transitions = {{"Off", "Panel In", on("Panel")},
                       {"Panel In", "Panel Out", off("Panel")},
                       {"Panel On", "Panel Out", off("Panel")},
                       {"Panel Next 1", "Panel Out", off("Panel")},
                       {"Panel Next 2", "Panel Out", off("Panel")},
                       {"Panel In", "Panel On", {}, true},
                       {"Panel On", "Panel Next 1", on("Panel Next")},
                       {"Panel Next 1", "Panel Next 2", {}, true},
                       {"Panel Next 2", "Panel On", {}, true},
                       {"Panel Out", "Off", {}, true}};
  engine::AnimatorLayerDesc highlight;
  highlight.name = "Highlight";
  highlight.states = {
      {"Idle", 0.0f}, {"Highlight In", 0.2f}, {"Highlighted", 1.0f, true}, {"Highlight Out", 0.2f}};
  highlight.transitions = {
      {"Idle", "Highlight In", on("Highlight")},          {"Highlight In", "Highlight Out", off("Highlight")},
      {"Highlighted", "Highlight Out", off("Highlight")}, {"Highlight Out", "Highlight In", on("Highlight")},
      {"Highlight In", "Highlighted", {}, true},          {"Highlight Out", "Idle", {}, true}};
  c->layers = {std::move(overlay), std::move(panel), std::move(highlight)};
  return c;
}

// The tap-to-continue prompt: "Wait" starts it again; it is fully shown ("Reveal") half a second on.
std::shared_ptr<engine::AnimatorController> TapPromptLook() {
  auto c = std::make_shared<engine::AnimatorController>();
  c->name = "TapToContinue";
  c->parameters.push_back({"Wait", engine::AnimatorControllerParameterType::Trigger});
  engine::AnimatorLayerDesc layer;
  layer.states = {{"Hidden", 0.0f}, {"Appear", 0.5f}, {"Reveal", 1.0f, true}};
  engine::AnimatorTransition again("", "Appear", {{engine::AnimatorConditionMode::If, "Wait"}});
  again.canTransitionToSelf = true;
  layer.transitions = {again, {"Appear", "Reveal", {}, true}};
  c->layers.push_back(std::move(layer));
  return c;
}

// The tutorial overlay over everything under NotchPosition: the darkening, the popup's touch area
// and panel, the arrow, and above them the holder of a highlighted element's copy.
void BuildTutorialScreen(GameObject& notch) {
  auto* root = Stretched(notch, "TutorialScreen");
  auto* overlay = root->gameObject()->AddComponent<TutorialScreen>();
  auto* look = root->gameObject()->AddComponent<engine::Animator>();
  look->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  look->setController(TutorialLook());
  overlay->tutorialAnimator = look;
  auto* dark = Stretched(*root->gameObject(), "Darkening");
  Panel(dark, {0, 0, 0, 0.5f})->setRaycastTarget(false);
  dark->gameObject()->SetActive(false);
  overlay->darkening = dark->gameObject();

  auto* tapArea = Stretched(*root->gameObject(), "PopupScreen");
  auto* screen = tapArea->gameObject()->AddComponent<engine::RaycastTarget>();
  screen->setRaycastTarget(false);
  auto* tap = tapArea->gameObject()->AddComponent<TutorialPopupTapArea>();

  auto* popupRect =
      Rect(*root->gameObject(), "TutorialPopup", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {940, 150});
  auto* popup = popupRect->gameObject()->AddComponent<TutorialPopup>();
  tap->popup = popup;
  popup->screen = screen;
  auto* panel = Stretched(*popupRect->gameObject(), "Panel");
  Panel(panel, {0.98f, 0.95f, 0.85f, 1})->setRaycastTarget(false);
  popup->panel = panel->gameObject();
  popup->description = Label(Rect(*panel->gameObject(), "Description", {0, 0}, {1, 1}, {0, 10}, {-40, -40}),
                             "", 40, {0.1f, 0.1f, 0.1f, 1});
  auto* icon = Rect(*panel->gameObject(), "RewardIcon", {0.5f, 0}, {0.5f, 0}, {-60, 30}, {50, 50});
  popup->rewardIcon = Panel(icon, {1, 0.85f, 0.2f, 1});
  popup->rewardIcon->setRaycastTarget(false);
  icon->gameObject()->SetActive(false);  // shown with the amount, on the reward's page
  popup->rewardLabel =
      Label(Rect(*panel->gameObject(), "RewardLabel", {0.5f, 0}, {0.5f, 0}, {40, 30}, {160, 50}), "", 40,
            {0.6f, 0.45f, 0, 1});
  popup->rewardLabel->gameObject()->SetActive(false);
  auto* prompt = Rect(*panel->gameObject(), "TapToContinue", {1, 0}, {1, 0}, {-150, 20}, {280, 40});
  Label(prompt, "TAP TO CONTINUE", 28, {0.35f, 0.35f, 0.35f, 1});
  prompt->gameObject()->AddComponent<TextLocalizer>()->TextKey = "TUTORIAL_TAP_TO_CONTINUE";
  auto* promptLook = prompt->gameObject()->AddComponent<engine::Animator>();
  promptLook->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  promptLook->setController(TapPromptLook());
  popup->tapToContinue = promptLook;
  prompt->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(false);
  overlay->popup = popup;

  auto* arrow = Rect(*root->gameObject(), "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Panel(arrow, {1, 0.9f, 0.2f, 0.35f})->setRaycastTarget(false);
  arrow->gameObject()->SetActive(false);
  overlay->arrowTransform = arrow;
  overlay->buttonHolder = Stretched(*root->gameObject(), "ButtonHolder")->gameObject();
}

void BuildCanvas(GameObject& root) {
  root.setName("UICanvas");
  engine::Tags::Assign(root, "UICanvas");
  root.AddComponent<engine::Canvas>();
  auto* notch = Stretched(root, "NotchPosition")->gameObject();
  // The panels of the screen manager, bottom of the drawing order. The main screen stops the game
  // world while it shows; the screen manager shows it at boot.
  GameObject* mainScreen = ScreenPanel(*notch, "MainScreen", "");
  mainScreen->AddComponent<DisableGame>();
  BuildMainScreen(*mainScreen);
  // The way to the collection screen.
  auto* zombies = MakeButton(*mainScreen, "ZombiesButton", {0.5f, 0}, {0, 125}, {420, 150},
                             {0.3f, 0.5f, 0.8f, 1}, "ZOMBIES");
  zombies->gameObject()->AddComponent<ButtonCallback>()->screenLink = "Collection";
  BuildIntro(root, *ScreenPanel(*notch, "Intro", ""));
  GameObject* hudPanel = ScreenPanel(*notch, "HUD", "");
  GameObject* hudCoin = BuildHud(*notch, *hudPanel);
  // The pause panel over the HUD's strip.
  BuildPausePanel(*hudPanel);
  BuildGameOver(*ScreenPanel(*notch, "GameOver", ""));
  BuildPostMatch(*ScreenPanel(*notch, "PostMatch", ""));
  BuildCollectionScreen(*ScreenPanel(*notch, "ZombieCollection", ""));
  // The ordinary popups sit below the header; "above the header" popups go straight under
  // NotchPosition after it.
  BuildToasts(*notch);
  Stretched(*notch, "PopUpContainer");
  auto* header = Rect(*notch, "Header", {0, 1}, {1, 1}, {0, -90}, {0, 180})->gameObject();
  auto* coins = Rect(*header, "CoinsContainer", {1, 0.5f}, {1, 0.5f}, {-220, 0}, {400, 140})->gameObject();
  auto* total = Rect(*coins, "Total Coins Container", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* roller = total->gameObject()->AddComponent<ValueRoller>();
  roller->label = Label(total, "0", 64);
  roller->displayCode = "N0";
  // The store, beside the coin total wherever it shows (the button key "Store").
  MakeButton(*total->gameObject(), "StoreButton", {0, 0.5f}, {-60, 0}, {100, 100}, {0.25f, 0.65f, 0.3f, 1},
             "+")
      ->gameObject()
      ->AddComponent<ButtonCallback>()
      ->screenLink = "Store";
  BuildCoinPresentations(*notch, *coins, hudCoin);
  // The tutorial's overlay, above everything else under the notch.
  BuildTutorialScreen(*notch);
  BuildTransition(root);
  BuildLoadingIndicator(root);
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
                                     {0.25f, 0.65f, 0.3f, 1}, "WATCH_VIDEO");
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
  DialogButton(box, "No_Button", {0.5f, 0}, {0, 70}, {420, 100}, {0.7f, 0.25f, 0.2f, 1}, "NO_THANKS")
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
  RegisterStoreTemplates();
  RegisterTimedRewardTemplates();
  RegisterCollectionTemplates();
  RegisterHudTemplates();
}

bool IsUiTemplate(std::string_view name) {
  if (name == "GenericCoinPresentation" || name == "Store" || name == "StarterPackPopUp") return true;
  if (IsTimedRewardTemplate(name)) return true;
  for (const auto& t : kUiTemplates)
    if (name == t.name) return true;
  return false;
}

}  // namespace shamble
