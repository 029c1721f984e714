#include "app/wiring.h"

#include "app/share_templates.h"
#include "engine/core/log.h"
#include "engine/presentation/renderer.h"
#include "engine/ui/model_slot.h"
#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "line/abilities/special_attributes_port.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/game_hub_port.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "menus/collection/character_information.h"
#include "menus/collection/collection_store_port.h"
#include "menus/ports.h"
#include "menus/posing/zombie_poser.h"
#include "menus/posing/zombie_treasure_view.h"
#include "menus/store/store_ports.h"
#include "menus/store/store_purchase_screens.h"
#include "progression/challenges/challenges_port.h"
#include "progression/cycle/zombie_cycle_manager.h"
#include "progression/cycle/zombie_cycle_ports.h"
#include "progression/daily/daily_login_manager.h"
#include "progression/miner/mining_data_object.h"
#include "progression/ports.h"
#include "progression/progression_field_port.h"
#include "progression/progression_foundation_port.h"
#include "progression/score/score_keeper_port.h"
#include "progression/score/score_manager.h"
#include "progression/stats/stats_manager.h"
#include "progression/stats/stats_ports.h"
#include "screens/hud/hud_field_port.h"
#include "screens/hud/hud_score_port.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/popups/giveaway.h"
#include "screens/ports.h"
#include "screens/progression_screens_port.h"
#include "screens/rewarded_video_port.h"
#include "screens/screens_port.h"
#include "screens/timed/timed_rewards_screens.h"
#include "screens/tutorial/tutorial_ports.h"
#include "screens/widgets/loading_indicator.h"
#include "services/ads/ad_mediation_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/ads/advertising.h"
#include "services/ads/video_screens_port.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/game_analytic_manager.h"
#include "services/game_services_port.h"
#include "services/haptics/haptics_feedback_manager.h"
#include "services/notifications/push_notification_manager.h"
#include "services/offers/special_offer_manager.h"
#include "services/ports.h"
#include "services/sharing/selfie_camera.h"
#include "services/sharing/share_screenshot.h"
#include "services/social/social_port.h"

namespace shamble {

namespace {

// The player's controller keeps the acts manager that first starts spawning for it.
class GamePlayerLinePort : public ScenePlayerLinePort {
 public:
  engine::Ref<ActsManager> playerActs;
  void SetPlayerActsManager(ActsManager& acts) override {
    if (!playerActs) playerActs = engine::Ref<ActsManager>(&acts);
  }
};

// The screens' answers, with the player's controller's acts for the unlock flow's tutorial gate.
class GameProgressionScreens : public ProgressionScreens {
 public:
  explicit GameProgressionScreens(GamePlayerLinePort& player) : player_(player) {}
  const ActsDataObject* PlayerActsInfo() override {
    if (!PlayerZombieController::playerZombie() || !player_.playerActs) return nullptr;
    return player_.playerActs->actsInfo;
  }
  // Every tutorial step counts as passed once the tutorial is done ("TutorialIndex" -1); before, the
  // tutorial answers.
  bool PassedTutorial(const std::string& step) override {
    SaveManager* save = SaveManager::Initialized() ? SaveManager::Instance() : nullptr;
    if (save && save->GetIntSaveData("TutorialIndex", 0) == -1) return true;
    return ProgressionScreens::PassedTutorial(step);
  }

 private:
  GamePlayerLinePort& player_;
};

// The HUD's answers, with the selfie rig of the game scene taking the line's selfies.
class GameLineHudPort : public GameHudPort {
 public:
  void SetSelfieCamera(MoveDir dir, Humanoid* body, bool force) override {
    if (SelfieCamera* rig = SceneSelfieCamera()) rig->SetCamera(dir, body, force);
  }
};

RegistryPorts registries;
// The game services: the run's score to the leaderboard.
GameSocialPort social;
GameServicesPort gameServices;
SceneActsPort sceneActs;
SceneAirStrikesPort sceneAirStrikes;
GamePlayerLinePort scenePlayer;
// The screens, with the two video buttons served by the ad services.
VideoScreensPort screens;
GameLineHudPort hud;
// The score keeper: the line's scoring, the coin balance at start-up, the map's score record.
ScoreKeeperPort score;
// The statistics: the line's statistic events.
ProgressionStatsPort stats;
// The statistics and the score keeper in one each: the foundation's start-up, purchases and
// collection bonuses with the coin balance; the acts' unlock and wave queries with the score record.
ProgressionFoundationPort progression;
ProgressionFieldPort fieldProgression;
// The challenges: the line's and the score keeper's progress reports.
AchievementsChallengesPort challenges;
GameProgressionScreens progressionScreens{scenePlayer};
// The HUD: the score keeper's score, coins and new-best celebration.
HudScorePort scoreHud;
// The line's and the field's haptic requests.
HapticsFeedbackPort haptics;
// The line's game over, events and saved values to the hub; its zombies' abilities.
GameHubPort gameHub;
SpecialAttributesPort specialAttributes;
// The store's video for coins, on the ad zones' caps.
class GameStoreAds : public StoreAdsPort {
 public:
  bool IsAdAvailable(AdZones zone) override {
    const AdZoneManager* zones = AdZoneManager::Instance();
    return zones && zones->IsAdAvailable(zone);
  }
  void WatchVideoForCurrency(AdZones zone) override {
    AdMediationManager::ShowCurrencyRewardAd(zone == AdZones::PREMIUM_RESULTS);
  }
};
GameStoreAds storeAds;

// The purchasing client's dialogs and screen questions (the store's own popups among them), and the
// purchases' and videos' loading indicator: the interface canvas's (none is made without it).
class GamePurchaseScreens : public StorePurchaseScreens {
 public:
  void ShowLoadingIndicator() override {
    if (LoadingIndicator* indicator = Indicator()) indicator->Show();
  }
  void HideLoadingIndicator() override {
    if (LoadingIndicator* indicator = Indicator()) indicator->Hide();
  }

 private:
  static LoadingIndicator* Indicator() {
    if (LoadingIndicator::Initialized()) return LoadingIndicator::Instance();
    engine::Log::Info("[LoadingIndicator] No interface canvas: nothing to show");
    return nullptr;
  }
};
GamePurchaseScreens purchaseScreens;

// The screens' calls to the banners, the share card and the videos' close.
class GameScreensBanners : public ScreensBannersPort {
 public:
  void QueueChallengeBanner() override { GameNotifications::AddMessage("", GameNotificationType::CHALLENGE); }
  float ActiveChallengeProgress() override {
    return foundationPorts().progression->GetCurrentAchievementPercent();
  }
};
class GameScreensSharing : public ScreensSharingPort {
 public:
  void TakeScreenShot(int score, int highScore) override {
    if (ShareScreenshot* share = ShareScreenshot::Instance()) share->TakeScreenshot(score, highScore);
  }
  engine::Sequence WriteScreenshot() override {
    ShareScreenshot* share = ShareScreenshot::Instance();
    if (Screenshot* card = share ? share->screenShot.get() : nullptr) co_await card->WriteScreenshot();
  }
  bool Share(const std::string& title, const std::string& description, std::string& error) override {
    ShareScreenshot* share = ShareScreenshot::Instance();
    if (share && share->TryToShareScreenshot(title, description)) return true;
    error = "the share sheet refused the picture";
    return false;
  }
};
class GameScreensAds : public ScreensAdsPort {
 public:
  void SubscribeAdClosed(const void* owner, std::function<void()> onClosed) override {
    Advertising::AddOnAdClosed(owner, std::move(onClosed));
  }
  void UnsubscribeAdClosed(const void* owner) override { Advertising::RemoveOnAdClosed(owner); }
};
// The post-match screen's giveaway roll.
class GameScreensGiveaway : public ScreensGiveawayPort {
 public:
  void RollGiveaway(bool forced) override { Giveaway::RollDice(forced); }
};
// The giveaway's and the watch-to-skip offer's videos on the ad zones.
class GameRewardedVideos : public RewardedVideoPort {
 public:
  int GetRewardAmountForZone(AdZones zone) override {
    const AdZoneManager* zones = AdZoneManager::Instance();
    return zones ? zones->GetRewardAmountForZone(zone) : 0;
  }
  void ShowCoinMinerAd(AdZones zone, Reward onReward) override {
    Advertising::PostMinerAd = std::move(onReward);
    AdMediationManager::ShowCoinMinerAd(zone);
  }
};
GameScreensGiveaway screensGiveaway;
GameRewardedVideos rewardedVideos;
// The daily login's, the cycle's and the miner's reminders, left by the push notification manager.
class GameReminders : public RemindersPort {
 public:
  void SetNotificationForZombieCycleStarted() override {
    if (PushNotificationManager* p = PushNotificationManager::Instance())
      p->SetNotificationForZombieCycleStarted();
  }
  void SetNotificationForZombieCycle12HoursLeft() override {
    if (PushNotificationManager* p = PushNotificationManager::Instance())
      p->SetNotificationForZombieCycle12HoursLeft();
  }
  void SetNotificationForZombieCycle1HourLeft() override {
    if (PushNotificationManager* p = PushNotificationManager::Instance())
      p->SetNotificationForZombieCycle1HourLeft();
  }
  void SetNotificationForDailyLoginBonus() override {
    if (PushNotificationManager* p = PushNotificationManager::Instance())
      p->SetNotificationForDailyLoginBonus();
  }
  void SetNotificationForMinerComplete() override {
    if (PushNotificationManager* p = PushNotificationManager::Instance())
      p->SetNotificationForMinerComplete();
  }
};
GameReminders reminders;
// The coin miner's videos on the ad zones.
class GameMinerAds : public MinerAdsPort {
 public:
  void PostMinerAd(std::function<void(int)> reward) override { Advertising::PostMinerAd = std::move(reward); }
  void ShowCoinMinerAd(AdZones zone) override { AdMediationManager::ShowCoinMinerAd(zone); }
  int GetRewardAmountForZone(AdZones zone) override {
    const AdZoneManager* zones = AdZoneManager::Instance();
    return zones ? zones->GetRewardAmountForZone(zone) : 0;
  }
};
GameMinerAds minerAds;
GameScreensBanners screensBanners;
GameScreensSharing screensSharing;
GameScreensAds screensAds;

// The tutorial: the line's reports and popup questions, the field's gate, the store's purchases.
TutorialLinePort tutorialLine;
TutorialPurchasePort tutorialPurchases;
// Analytics: every floor's events and the run's figures.
AnalyticsServicesPort analyticsServices;
AnalyticsProgressionPort analyticsProgression;
RunAnalyticsLinePort runAnalyticsLine;
RunAnalyticsFieldPort runAnalyticsField;
RunAnalyticsProgressionPort runAnalyticsProgression;
RunAnalyticsScreensPort runAnalyticsScreens;

// The zombie of the cycle (the featured head's coins, the saved store status), and the popups of the
// cycle, the daily login and the miner.
GameZombieCyclePort zombieCycle;
ZombieCycleRosterPort zombieRoster;
GameTimedRewardsScreens timedScreens;
// The collection screen: the store's reveal of a character it sold.
CollectionStorePort collectionStore;
// The field's screens: the HUD's wave meter, banner and brain button, with the tutorial's gate.
class GameFieldScreens : public HudFieldScreensPort {
 public:
  bool PassedTutorial(const std::string& step) override { return tutorial_.PassedTutorial(step); }

 private:
  TutorialFieldScreensPort tutorial_;
};
GameFieldScreens fieldScreens;

// The collection screen's miner, cycle, offers, daily login and selection tick: the real features.
class GameCollectionMiner : public CollectionMinerPort {
 public:
  bool IsIdle() override { return MiningDataObject::Get().IsIdle(); }
  bool IsMining() override { return MiningDataObject::Get().IsMining(); }
  bool IsFinished() override { return MiningDataObject::Get().IsFinished(); }
  bool IsCharacterMining(Characters c) override { return MiningDataObject::Get().IsCharacterMining(c); }
  bool CanMine() override { return MiningDataObject::Get().CanMine(); }
  void SetCharacters(const std::vector<Characters>& list) override {
    MiningDataObject::Get().SetCharacters(list);
  }
};
class GameCollectionCycle : public CollectionCyclePort {
 public:
  double GetTimeRemaining() override { return ZombieCycle_Manager::GetTimeRemaining(); }
  void FindNewZombieForTheCycle() override { ZombieCycle_Manager::FindNewZombieForTheCycle(); }
  Characters CurrentZombieCharacter() override {
    const int c = ZombieCycle_Manager::CurrentZombieCharacter();
    return IsValidCharacter(c) ? static_cast<Characters>(c) : Characters::Civilian;
  }
};
// (the giveaway keeps its thin default until it exists)
class GameCollectionExtras : public DefaultCollectionExtrasPort {
 public:
  // The idle collection screen opens a pending giveaway.
  void ShowGiveaway() override { Giveaway::ShowGiveaway(); }
  void HapticSelection() override { HapticsFeedbackManager::Selection(); }
  std::vector<StarterPackOffer> GetAvailableOffers() override {
    std::vector<StarterPackOffer> out;
    SpecialOfferManager* offers =
        SpecialOfferManager::Initialized() ? SpecialOfferManager::Instance() : nullptr;
    if (!offers) return out;
    for (const SpecialOfferManager::PurchasableData* item : offers->GetAvailableOffers()) {
      if (!item) continue;
      StarterPackOffer offer{item->ProductID, item->DisplayName, item->starterPack, {}};
      for (const auto& reward : item->Rewards)
        if (reward.Type == PurchaseTypes::ZOMBIE) offer.zombies.push_back(reward.zombie);
      out.push_back(std::move(offer));
    }
    return out;
  }
  void ShowDailyLoginPrompt() override { DailyLoginManager::ShowDailyLoginPrompt(); }
};
GameCollectionMiner collectionMiner;
GameCollectionCycle collectionCycle;
GameCollectionExtras collectionExtras;

// The main screen poses the current character with the collection's card: a large card for the main
// menu on the holder itself, its model held by the holder's slot (the holder's only child).
class GameScreensCards : public ScreensCardsPort {
 public:
  void PoseOnBanner(engine::GameObject& slot, Characters character, bool human) override {
    auto* poser = slot.GetComponent<ZombiePoser>();
    if (!poser) poser = slot.AddComponent<ZombiePoser>();
    poser->human = human;
    poser->Init(character);
  }
  void PoseHunters(engine::GameObject& view, const std::vector<Characters>& characters) override {
    auto* row = view.GetComponent<ZombieTreasureView>();
    StatsManager* stats = StatsManager::Current();
    if (!row || !stats) return;
    std::vector<const CharacterLifetimeFlowDataObject*> hunters;
    for (Characters c : characters) hunters.push_back(stats->ExtraInfo(c));
    row->SetZombieCollection(hunters);
  }
  engine::GameObject* PoseOnMainScreen(engine::GameObject& holder, Characters character) override {
    auto* card = holder.GetComponent<CharacterInformation>();
    if (!card) card = holder.AddComponent<CharacterInformation>();
    card->SetInformation(character, 0, nullptr, true, true);
    card->SetModelActive(true);
    engine::GameObject* model = card->Model();
    if (!model) return nullptr;
    // A body built in code has no mesh: a plain renderer lets the window draw it as a figure.
    Humanoid* body = model->GetComponent<Humanoid>();
    if (engine::GameObject* zombie = body && body->zombie ? body->zombie->model.get() : nullptr)
      if (zombie->GetComponentsInChildren<engine::RendererComponent>(true).empty())
        zombie->AddComponent<engine::MeshRenderer>();
    if (auto* slot = holder.GetComponent<engine::ModelSlot>()) slot->Hold(model);
    return model;
  }
};
GameScreensCards screensCards;

}  // namespace

void WireGame() {
  // The screen manager's state starts afresh with each game the process runs.
  UIScreenManager::Reset();
  InstallFoundationPorts({.progression = &progression, .screens = &screens, .services = &gameServices});
  LinePorts line = registries.Line();
  line.score = &score;
  line.hud = &hud;
  line.stats = &stats;
  line.challenges = &challenges;
  line.haptics = &haptics;
  line.tutorial = &tutorialLine;
  line.analytics = &runAnalyticsLine;
  line.roster = &zombieRoster;
  line.hub = &gameHub;
  line.abilities = &specialAttributes;
  InstallLinePorts(line);
  FieldPorts field = registries.Field();
  field.acts = &sceneActs;
  field.player = &scenePlayer;
  field.airStrikes = &sceneAirStrikes;
  field.progression = &fieldProgression;
  field.screens = &fieldScreens;
  field.services = &runAnalyticsField;
  InstallFieldPorts(field);
  InstallProgressionPorts({.hud = &scoreHud,
                           .screens = &progressionScreens,
                           .analytics = &runAnalyticsProgression,
                           .social = &social,
                           .services = &analyticsProgression,
                           .zombieCycle = &zombieCycle,
                           .timedScreens = &timedScreens,
                           .reminders = &reminders,
                           .minerAds = &minerAds});
  InstallServicesPorts({.screens = &purchaseScreens,
                        .tutorial = &tutorialPurchases,
                        .analytics = &analyticsServices,
                        .collection = &collectionStore});
  InstallStorePorts({.ads = &storeAds});
  InstallRewardedVideoPort(&rewardedVideos);
  InstallScreensPorts({.banners = &screensBanners,
                       .giveaway = &screensGiveaway,
                       .sharing = &screensSharing,
                       .ads = &screensAds,
                       .cards = &screensCards,
                       .services = &runAnalyticsScreens});
  InstallMenusPorts({.miner = &collectionMiner, .cycle = &collectionCycle, .extras = &collectionExtras});
}

void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines) {
  sceneActs.acts = engine::Ref<ActsManager>(acts);
  sceneAirStrikes.acts = engine::Ref<ActsManager>(acts);
  scenePlayer.lines = engine::Ref<ZombieLinesMngr>(lines);
  scenePlayer.playerActs = engine::Ref<ActsManager>();
}

}  // namespace shamble
