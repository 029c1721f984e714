// The popup stack: a popup is pushed and told "onOpen" when shown, the bus hears "DialogOpen" once it
// has opened, and closing runs "CloseDialog", the "onClose" handlers, the removal and "CleanupDialog"
// once per popup, wherever it is in the stack.
#include "screens/popups/popup_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/tags.h"
#include "engine/core/time.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/dialog.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

// Writes the popup events it hears, with what the stack looked like then, into a shared log.
std::vector<std::string>* gLog = nullptr;

std::string Top() {
  Dialog* d = PopupManager::Instance() ? PopupManager::Instance()->ActivePopup() : nullptr;
  return d ? d->gameObject()->name() : "none";
}

class Handlers : public engine::Component, public engine::MessageReceiver {
 public:
  void Awake() override {
    OnMessage("onOpen", [this] { gLog->push_back("onOpen " + gameObject()->name() + " top=" + Top()); });
    OnMessage("onClose", [this] { gLog->push_back("onClose " + gameObject()->name() + " top=" + Top()); });
  }
};

// A popup whose content is its child "Box", named after its template and a running number.
int gMade = 0;
void BuildPopup(engine::GameObject& root, bool animate) {
  const std::string name = root.name();
  root.setName(name.substr(0, name.find("(Clone)")) + std::to_string(++gMade));
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* box = engine::GameObject::Create("Box", &root);
  box->AddComponent<engine::RectTransform>();
  auto* dialog = root.AddComponent<Dialog>();
  dialog->Content = box;
  dialog->shouldAnimate = animate;
  root.AddComponent<Handlers>();
}

class PopupTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog = &log;
    gMade = 0;
    engine::SceneManager::Register("Game", [](engine::Scene&) {
      auto* canvas = engine::GameObject::Create("UICanvas");
      engine::Tags::Assign(*canvas, "UICanvas");
      canvas->AddComponent<engine::Canvas>();
      auto* notch = engine::GameObject::Create("NotchPosition", canvas);
      notch->AddComponent<engine::RectTransform>()->Stretch();
      engine::GameObject::Create("PopUpContainer", notch)->AddComponent<engine::RectTransform>()->Stretch();
      engine::GameObject::Create("Header", notch)->AddComponent<engine::RectTransform>();
    });
    engine::Templates::Register("Settings", [](engine::GameObject& r) { BuildPopup(r, true); });
    engine::Templates::Register("Store", [](engine::GameObject& r) { BuildPopup(r, true); });
    engine::Templates::Register("Miner", [](engine::GameObject& r) { BuildPopup(r, false); });
    engine::Templates::Register("NotificationDialog", [](engine::GameObject& r) { BuildPopup(r, false); });
    engine::SceneManager::LoadScene("Game");
    for (const char* e : {"DialogOpen", "CloseDialog", "CleanupDialog"})
      EventManager::StartListening(e, EventListener::Named(this, e, [this, e] {
                                     log.push_back(std::string(e) + " top=" + Top() + " t=" +
                                                   std::to_string(engine::Time::realtimeSinceStartup()));
                                   }));
    popups = PopupManager::Instance();
  }
  void TearDown() override {
    gLog = nullptr;
    EngineTest::TearDown();
  }
  Dialog* Show(const char* name, bool above = false) {
    engine::GameObject* g = popups->ShowUIDialog(name, above);
    return g ? g->GetComponent<Dialog>() : nullptr;
  }
  std::vector<std::string> Stack() const {
    std::vector<std::string> out;
    for (Dialog* d : popups->OpenPopups()) out.push_back(d->gameObject()->name());
    return out;
  }
  // The log lines that start with `prefix`, without their times.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : log) out.push_back(l.substr(0, l.find(" t=")));
    return out;
  }
  static void Frame() { engine::Engine::Frame(1.0 / 60.0); }
  std::vector<std::string> log;
  PopupManager* popups = nullptr;
};

TEST_F(PopupTest, AShownPopupIsPushedThenToldAndTheBusHearsItOpenSixTenthsLaterInRealTime) {
  engine::Time::setTimeScale(0.0f);  // popups open while the game is paused
  Dialog* d = Show("Settings", true);
  ASSERT_NE(d, nullptr);
  const double shownAt = engine::Time::realtimeSinceStartup();
  EXPECT_EQ(Lines(), std::vector<std::string>{"onOpen Settings1 top=Settings1"});
  EXPECT_EQ(d->gameObject()->parent()->name(), "NotchPosition");  // above the header
  EXPECT_FLOAT_EQ(d->gameObject()->GetComponent<engine::RectTransform>()->localZ(), -350.0f);
  EXPECT_EQ(d->Content->transform().localScale().x, 0.0f);
  double openAt = -1;
  for (int i = 0; i < 60 && openAt < 0; ++i) {
    Frame();
    if (log.size() == 2) openAt = engine::Time::realtimeSinceStartup();
  }
  EXPECT_NEAR(openAt - shownAt, 0.6, 1.0 / 60 + 1e-6);
  EXPECT_EQ(Lines().back(), "DialogOpen top=Settings1");
  EXPECT_FLOAT_EQ(d->Content->transform().localScale().x, 1.0f);
  EXPECT_EQ(d->phase(), Dialog::Phase::Open);
  // A popup that does not animate tells the bus in the frame it is shown; it goes below the header.
  log.clear();
  Dialog* plain = Show("Miner");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"DialogOpen top=Settings1", "onOpen Miner2 top=Miner2"}));
  EXPECT_EQ(plain->gameObject()->parent()->name(), "PopUpContainer");
}

TEST_F(PopupTest, ClosingTellsTheBusAroundTheHandlersAndTheRemovalAfterTheShrinkAndDestroysThePopup) {
  Dialog* d = Show("Store");
  engine::Engine::RunSeconds(1.0);
  log.clear();
  const engine::Ref<engine::GameObject> obj(d->gameObject());
  d->Close();
  d->Close();  // a second close while it shrinks changes nothing
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(d->phase(), Dialog::Phase::Closing);
  const double closedAt = engine::Time::realtimeSinceStartup();
  while (log.empty()) Frame();
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - closedAt, 0.2, 1.0 / 60 + 1e-6);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"CloseDialog top=Store1", "onClose Store1 top=Store1",
                                               "CleanupDialog top=none"}));
  EXPECT_FALSE(obj);  // destroyed at the end of that frame
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(log.size(), 3u) << "the bookkeeping ran once";
  EXPECT_EQ(popups->ActivePopup(), nullptr);
}

TEST_F(PopupTest, TwoPopupsStackAndCloseInEitherOrder) {
  for (bool bottomFirst : {true, false}) {
    SCOPED_TRACE(bottomFirst);
    Dialog* a = Show("Store");
    Dialog* b = Show("Settings");  // the same frame: both shown, the second on top
    EXPECT_EQ(popups->ActivePopup(), b);
    EXPECT_EQ(Stack().size(), 2u);
    engine::Engine::RunSeconds(1.0);
    log.clear();
    (bottomFirst ? a : b)->Close();
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(popups->ActivePopup(), bottomFirst ? b : a);
    EXPECT_EQ(Stack().size(), 1u);
    (bottomFirst ? b : a)->Close();
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(popups->ActivePopup(), nullptr);
    int closes = 0, cleanups = 0;
    for (const std::string& l : Lines()) {
      closes += l.rfind("CloseDialog", 0) == 0;
      cleanups += l.rfind("CleanupDialog", 0) == 0;
    }
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(cleanups, 2);
    // Removing a popup that is not on the stack changes nothing.
    Dialog* c = Show("Miner");
    engine::GameObject* loose = engine::Templates::Instantiate("Miner");
    popups->HandlePopupWillClose(loose->GetComponent<Dialog>());
    EXPECT_EQ(popups->ActivePopup(), c);
    c->Close();
    engine::Engine::RunFrames(2);
  }
}

// A feature started by a popup's close (the popup chain's next step) asks whether a popup is open:
// the closing one, still on the stack for its handlers, no longer counts, so the next may open.
TEST_F(PopupTest, DuringItsCloseAPopupStillTopsTheStackButIsNoLongerOpenAndTheNextOneMayOpen) {
  Dialog* below = Show("Store");
  Dialog* top = Show("Settings");
  engine::Engine::RunSeconds(1.0);
  std::vector<std::string> seen;
  bool openNext = false;
  EventManager::StartListening("CloseDialog", EventListener::Named(this, "open", [&] {
                                 seen.push_back(Top() + (popups->HasOpenPopup() ? " open" : " none"));
                                 if (openNext && !popups->HasOpenPopup()) Show("Miner");
                               }));
  EXPECT_TRUE(popups->HasOpenPopup());
  top->Close();
  engine::Engine::RunSeconds(0.5);
  openNext = true;
  below->Close();
  engine::Engine::RunSeconds(0.5);
  EventManager::StopListening("CloseDialog", EventListener::Named(this, "open", nullptr));
  EXPECT_EQ(seen, (std::vector<std::string>{"Settings2 open", "Store1 none"}));
  ASSERT_EQ(Stack().size(), 1u) << "the closed one left, the one its close opened stays";
  EXPECT_EQ(Stack()[0].rfind("Miner", 0), 0u);
  EXPECT_TRUE(popups->HasOpenPopup());
  popups->ActivePopup()->Close();
  engine::Engine::RunFrames(2);
  EXPECT_FALSE(popups->HasOpenPopup());
}

TEST_F(PopupTest, CloseAllClosesEveryPopupAndTheStackIsEmptyAfterTheShrink) {
  Show("Store");
  Show("Settings", true);
  Show("Store");
  engine::Engine::RunSeconds(1.0);
  ASSERT_EQ(Stack().size(), 3u);
  log.clear();
  popups->CloseAllPopups();
  engine::Engine::RunSeconds(0.25);
  EXPECT_TRUE(Stack().empty());
  // Top first: each clean-up sees the ones below it still open.
  EXPECT_EQ(Lines()[0], "CloseDialog top=Store3");
  EXPECT_EQ(Lines().back(), "CleanupDialog top=none");
}

TEST_F(PopupTest, UnknownNamesMissingTemplatesAndOtherScenesShowNothing) {
  engine::LogCapture capture;
  EXPECT_EQ(popups->ShowUIDialog("Lottery", false), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no popup named \"Lottery\""));
  EXPECT_EQ(popups->ShowUIDialog("Credits", true), nullptr);  // its template is not built yet
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Credits"));
  popups->ShowStoreDialogCoins();
  EXPECT_EQ(Stack().size(), 1u);
  engine::SceneManager::Register("Other", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Other");
  ASSERT_TRUE(engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Other")));
  EXPECT_EQ(popups->ShowUIDialog("Store", false), nullptr);
  EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "only in the game scene"));
  EXPECT_EQ(Stack().size(), 1u);
  EXPECT_TRUE(log.empty() || Lines().front() != "DialogOpen top=none");
}

TEST_F(PopupTest, TheNotificationQuestionIsAskedOnlyWhileAskingIsAllowed) {
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  struct Case {
    int status;
    bool shown;
  };
  for (Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
    save->SetSaveData("NotificationsStatus", c.status);
    Dialog* d = popups->ShowNotificationDialog("", "", Notification::DailyLogin);
    EXPECT_EQ(d != nullptr, c.shown) << c.status;
    if (d) d->Close();
  }
}

}  // namespace
}  // namespace shamble
