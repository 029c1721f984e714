// The simulated ad network: its session, the scripted end of each show on later frames and the
// video's real-time length, the zones it knows, its scripts file, and the consent state it forgets
// at each start.
#include "engine/services/ad_mediation_sdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/haptics_engine.h"
#include "engine/services/link_opener.h"
#include "tests/support/temp_data_dir.h"

namespace engine {
namespace {

// What the callbacks heard, with the real time of each.
std::vector<std::string> heard;
// Entry i belongs to heard[i] as long as both lists are cleared together. A test that clears heard
// alone must not pair the two afterwards.
std::vector<double> heardAt;

// Reads the clock inside the callback, so the stored time is that of the answer and not of the
// later check.
void Hear(std::string what) {
  heard.push_back(std::move(what));
  heardAt.push_back(Time::realtimeSinceStartup());
}

// Turns each callback into one short line, so a test can check both order and contents by
// comparing a single vector. The lambdas capture nothing and write to the file-level lists, so
// they hold no pointer to a fixture that may be gone.
AdMediationCallbacks Recorder() {
  AdMediationCallbacks c;
  c.SessionStartReceived = [] { Hear("session"); };
  c.SessionLoginError = [](AdSessionError e) { Hear(std::string("login error ") + AdSessionErrorName(e)); };
  // The error text is kept only for a refusal, as in "available vz_who no: Unknown zone"; with a
  // yes it is dropped.
  c.AdAvailabilityResponse = [](bool available, const std::string& zone, const std::string& error) {
    Hear("available " + zone + (available ? " yes" : " no: " + error));
  };
  c.AdWillClose = [] { Hear("close"); };
  c.AdFailedToDisplay = [] { Hear("failed"); };
  c.RewardedAdCompleted = [](const RewardedAdInfo& r) {
    Hear("completed " + std::to_string(r.rewardAmount));
  };
  // Only the number of entries is recorded, so a configuration of two keys gives "configuration
  // 2".
  c.GameConfigurationReceived = [](const AdConfiguration& m) {
    Hear("configuration " + std::to_string(m.size()));
  };
  c.GDPRConsentRequested = [] { Hear("gdpr"); };
  return c;
}

// The SDK is one shared instance, so each test begins from a reset engine, empty lists, fresh
// callbacks and an empty call record. The session is not started here: a test either calls
// Started() or starts it itself when the start is what it checks.
class AdNetworkSimulator : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    heard.clear();
    heardAt.clear();
    Sdk().SetCallbacks(Recorder());
    Sdk().ClearCalls();
  }
  void TearDown() override {
    // The script is set through a static function and does not belong to the fixture, so it is
    // taken away here and not left for the next test.
    AdMediationSdk::ClearScript();
    Engine::Reset();
  }
  static AdMediationSdk& Sdk() { return *AdMediationSdk::getInstance(); }
  // Opens the session under the given script. It runs 0.1 s past the scripted delay and then drops
  // the lines heard so far, so the test sees only the answers to its own requests. The
  // StartSession entry stays in Calls(), which matters to a test that indexes that list.
  static void Started(const AdScript& s = {}) {
    AdMediationSdk::SetScript(s);
    Sdk().StartSession();
    Engine::RunSeconds(s.sessionDelaySeconds + 0.1);
    heard.clear();
    heardAt.clear();
  }
  // As a member it is created before SetUp and removed after TearDown, so the folder exists for
  // the whole test.
  test_support::TempDataDir dir{"shamble-ad-network"};
};

TEST_F(AdNetworkSimulator, TheSessionStartsAfterItsDelayOnALaterFrameThenConfigurationAndConsent) {
  AdScript s;
  s.sessionDelaySeconds = 0.5;
  s.gdprRequest = true;
  s.configuration = AdConfiguration{{"a", "1"}, {"b", "x"}};
  AdMediationSdk::SetScript(s);
  Sdk().StartSession();
  // A second start while the first is waiting is recorded as a call but adds no answer: "session"
  // is heard once below.
  Sdk().StartSession();
  EXPECT_TRUE(heard.empty()) << "nothing is answered inside the call";
  // 0.45 s is still short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and past
  // it.
  Engine::RunSeconds(0.45);
  EXPECT_TRUE(heard.empty());
  Engine::RunSeconds(0.1);
  EXPECT_EQ(heard, (std::vector<std::string>{"session", "configuration 2", "gdpr"}));
  EXPECT_TRUE(Sdk().SessionStarted());
  EXPECT_EQ(Sdk().Calls(), (std::vector<std::string>{"StartSession", "StartSession"}));
  // A new start forgets the session and the consent.
  Sdk().SetGDPRState(AdGDPRState::CONSENT_GIVEN);
  Engine::Reset();
  EXPECT_FALSE(Sdk().SessionStarted());
  EXPECT_EQ(Sdk().GetGDPRState(), AdGDPRState::UNDEFINED);
}

TEST_F(AdNetworkSimulator, ALoginErrorOrNoNetworkLeavesTheSessionClosed) {
  AdScript s;
  s.session = "loginError";
  s.loginError = AdSessionError::InvalidAppId;
  AdMediationSdk::SetScript(s);
  Sdk().StartSession();
  // The script leaves the delay at its default, so the run is simply long enough to cover it.
  Engine::RunSeconds(1.2);
  EXPECT_EQ(heard, std::vector<std::string>{"login error InvalidAppId"});
  EXPECT_FALSE(Sdk().SessionStarted());
  // Back to the defaults, so the second error can come only from the missing network and not from
  // the login error scripted above.
  s = {};
  s.reachability = NetworkReachability::NotReachable;
  AdMediationSdk::SetScript(s);
  Sdk().StartSession();
  Engine::RunSeconds(1.2);
  // The list was not cleared and still begins with the first error, hence back().
  EXPECT_EQ(heard.back(), "login error NoInternet");
  // This zone has an ad once a session is open, so the refusal comes from the closed session and
  // not from an unknown id.
  EXPECT_FALSE(Sdk().IsAdAvailable("vz_premium"));
}

TEST_F(AdNetworkSimulator, EachScriptedOutcomeEndsTheShowOnLaterFrames) {
  struct Case {
    AdShowOutcome outcome;
    std::vector<std::string> heard;
    double seconds;  // real time from the show to the last answer
  } cases[] = {
      {AdShowOutcome::Completed, {"completed 50", "close"}, 4.0},
      {AdShowOutcome::Skipped, {"close"}, 2.0},
      {AdShowOutcome::Failure, {"failed"}, 0.0},
      {AdShowOutcome::FailureThenClose, {"failed", "close"}, 0.0},
      {AdShowOutcome::Silence, {}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.outcome));
    // Reset forgets the session, so each case opens its own under its own script.
    Engine::Reset();
    AdScript s;
    s.show = c.outcome;
    s.videoSeconds = 4.0;
    Started(s);
    const double shownAt = Time::realtimeSinceStartup();
    const std::int64_t frame = Time::frameCount();
    Sdk().ShowRewardedAd("vz_premium");
    EXPECT_TRUE(heard.empty());
    // Longer than the 4 s video, so a case that hears nothing really stays silent and is not
    // merely unfinished.
    Engine::RunSeconds(6.0);
    EXPECT_EQ(heard, c.heard);
    // Silence records nothing, and back() on an empty vector is undefined.
    if (!heardAt.empty()) {
      EXPECT_NEAR(heardAt.back() - shownAt, c.seconds, 0.05);
      EXPECT_GT(Time::frameCount(), frame);
    }
    // Only an answer ends a show. After Silence the ad still counts as playing, even though its
    // video time has passed.
    EXPECT_EQ(Sdk().Playing(), c.outcome == AdShowOutcome::Silence);
  }
}

TEST_F(AdNetworkSimulator, ShowsInTurnFromTheScriptThenTheDefault) {
  AdScript s;
  // One entry is used up per show. The third show finds the list empty and falls back to the
  // script's default outcome, which completes.
  s.shows = {AdShowOutcome::Failure, AdShowOutcome::Skipped};
  s.videoSeconds = 1.0;
  Started(s);
  for (int i = 0; i < 3; ++i) {
    Sdk().ShowRewardedAd("vz_save_me");
    // Half a second more than the video, so each show is over before the next begins; a show
    // requested during another would fail to display.
    Engine::RunSeconds(1.5);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "close", "completed 1", "close"}));
}

TEST_F(AdNetworkSimulator, NoIdAnUnknownIdNoSessionOrASecondShowFailToDisplay) {
  Sdk().ShowRewardedAd("vz_premium");  // before the session
  // Two frames are enough because a refused show is answered without waiting for any video length.
  Engine::RunFrames(2);
  EXPECT_EQ(heard, std::vector<std::string>{"failed"});
  Started();
  Sdk().ShowRewardedAd(std::nullopt);
  Sdk().ShowRewardedAd("vz_who");
  Sdk().ShowRewardedAd("");
  Engine::RunFrames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "failed", "failed"}));
  heard.clear();
  Sdk().ShowRewardedAd("vz_premium");
  Sdk().ShowRewardedAd("vz_premium");
  Engine::RunSeconds(4.0);
  // The refusal comes first although it was requested second, since the first show is answered
  // only when its video ends.
  EXPECT_EQ(heard, (std::vector<std::string>{"failed", "completed 50", "close"}))
      << "the second show fails, the first plays on";
  EXPECT_EQ(Sdk().Calls().back(), "ShowRewardedAd(vz_premium)");
  EXPECT_EQ(Sdk().Calls()[2], "ShowRewardedAd(<none>)");
}

TEST_F(AdNetworkSimulator, PreloadsAnswerAvailabilityAndTheZoneRecordComesFromItsConfiguration) {
  Started();
  Sdk().PreloadAd("vz_giveaway_coins");
  Sdk().PreloadAd("vz_who");
  Engine::RunFrames(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"available vz_giveaway_coins yes",
                                             "available vz_who no: Unknown zone"}));
  const RewardedAdInfo info = Sdk().GetRewardedInfo("vz_premium");
  EXPECT_EQ(info.rewardAmount, 50);
  EXPECT_EQ(info.rewardItem, "Coins");
  // An unknown zone or no id gives an empty record, with amount 0 and no item, so a caller gets no
  // reward from it.
  EXPECT_EQ(Sdk().GetRewardedInfo("vz_who").rewardAmount, 0);
  EXPECT_TRUE(Sdk().GetRewardedInfo(std::nullopt).rewardItem.empty());
}

TEST_F(AdNetworkSimulator, TheScriptsFileChoosesWhenNoTestScriptIsSetAndBadFilesPlayTheDefault) {
  const std::string folder = dir.string() + "/shamble-ads";
  std::filesystem::create_directories(folder);
  const std::string file = folder + "/" + AdMediationSdk::kScriptsFile;
  std::ofstream(file) << R"({"session": "start", "sessionDelaySeconds": 0.2, "show": "skipped",
                            "videoSeconds": 1e300, "reachability": "cellular", "gdprRequest": true})";
  // A script set by a test wins over the file, so it has to be cleared before the file is read.
  AdMediationSdk::ClearScript();
  EXPECT_EQ(AdMediationSdk::ScriptedReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(AdMediationSdk::CurrentScript().videoSeconds, 3600.0) << "held to an hour";
  Sdk().StartSession();
  Engine::RunSeconds(0.3);
  // The file gives no configuration, so the consent request follows the session directly.
  EXPECT_EQ(heard, (std::vector<std::string>{"session", "gdpr"}));
  // Three ways to be bad: nesting 100000 levels deep, which a recursive parser could exhaust its
  // stack on, text that is no JSON at all, and valid JSON whose top level is an array and not an
  // object.
  for (const std::string& bad : {std::string(100000, '['), std::string("not json"), std::string("[1, 2]")}) {
    std::ofstream(file, std::ios::trunc) << bad;
    LogCapture log;
    // The earlier file said "skipped" and "cellular". Getting the defaults here shows that the
    // file is read again and that no old values survive a bad one.
    EXPECT_EQ(AdMediationSdk::CurrentScript().show, AdShowOutcome::Completed);
    EXPECT_EQ(AdMediationSdk::ScriptedReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "one error per problem, however often it is read";
  }
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // a folder where the file should be
  LogCapture log;
  // A path that exists but cannot be read as a file is reported like a bad file, and the defaults
  // apply.
  EXPECT_EQ(AdMediationSdk::CurrentScript().session, "start");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(Haptics, ThePhoneHasNoneUnlessATestSaysSoAndCountsEveryRequestByKind) {
  EXPECT_FALSE(HapticsEngine::IsSupported());
  HapticsEngine::ResetCounts();
  HapticsEngine::Request(HapticsEngine::Kind::ImpactLight);
  HapticsEngine::Request(HapticsEngine::Kind::ImpactLight);
  HapticsEngine::Request(HapticsEngine::Kind::Selection);
  // A value outside the enum is ignored: four requests are made, but the total below is 3.
  HapticsEngine::Request(static_cast<HapticsEngine::Kind>(99));
  EXPECT_EQ(HapticsEngine::Count(HapticsEngine::Kind::ImpactLight), 2);
  EXPECT_EQ(HapticsEngine::Count(HapticsEngine::Kind::Selection), 1);
  EXPECT_EQ(HapticsEngine::Total(), 3);
  HapticsEngine::SetSupported(true);
  EXPECT_TRUE(HapticsEngine::IsSupported());
  // Support and counts are static, so they are put back for whichever test runs next.
  HapticsEngine::SetSupported(false);
  HapticsEngine::ResetCounts();
}

TEST(LinkOpener, OnlyPrintableHttpAddressesAreOpenedAndHeadlessOnlyRecorded) {
  struct Case {
    const char* url;
    bool openable;
  } cases[] = {
      {"https://www.example.com/privacy", true},
      {"http://example.com/a?b=c&d=e", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"-https://example.com", false},
      {"javascript:alert(1)", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\x7f", false},
      {"HTTPS://EXAMPLE.COM", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LinkOpener::IsOpenable(c.url), c.openable) << c.url;
  // The prefix adds 8 characters to kMaxLength letters, so the whole address is 8 over the limit.
  EXPECT_FALSE(LinkOpener::IsOpenable("https://" + std::string(LinkOpener::kMaxLength, 'a')));
  // Without a window, Open reports success and records the address. A refused address returns
  // false, is not recorded and logs one error.
  Engine::setHeadless(true);
  LinkOpener::ClearOpened();
  LogCapture log;
  EXPECT_TRUE(LinkOpener::Open("https://www.example.com/privacy"));
  EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
  EXPECT_EQ(LinkOpener::Opened(), std::vector<std::string>{"https://www.example.com/privacy"});
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LinkOpener, WithAWindowXdgOpenGetsTheAddressAsItsOneArgumentWithoutAShell) {
  test_support::TempDataDir dir{"shamble-link"};
  const std::string bin = dir.string() + "/bin", out = dir.string() + "/args.txt",
                    mark = dir.string() + "/shell-ran";
  std::filesystem::create_directories(bin);
  {
    std::ofstream script(bin + "/xdg-open");
    // The script writes its argument count and then its first argument, one per line, to the file
    // that is read back below.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
  }
  std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv.
  const std::string savedPath = oldPath ? oldPath : "";
  // The test folder goes first in PATH so that its xdg-open is found before an installed one.
  setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
  const bool wasHeadless = Engine::isHeadless();
  Engine::setHeadless(false);
  // Passed through a shell, the $(...) or the quoted part would create the mark file. Spaces are
  // written as %20 and ${IFS} because an address with a real blank is refused before any launch.
  const std::string url = "https://example.com/p?a=1&b=$(touch%20" + mark + ")';touch${IFS}" + mark + "'";
  const bool opened = LinkOpener::Open(url);
  // The launched script runs on its own, so its output file may be incomplete until this returns.
  LinkOpener::WaitForLaunches();
  Engine::setHeadless(wasHeadless);
  setenv("PATH", savedPath.c_str(), 1);
  // Checked only after PATH and the headless flag are restored, because a failed ASSERT leaves the
  // test at once.
  ASSERT_TRUE(opened);
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(std::filesystem::exists(mark));
}

}  // namespace
}  // namespace engine
