// The interface by name, from the command line: a feed taps the test card's buttons by path (through
// the hit test, so the press lands and its listener runs), a missing path is one warning and no press,
// and --dump-ui lists the card's elements with their rectangles after the run.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct Result {
  int code = -1;
  std::string out, err;
};

class UiByPathTest : public ::testing::Test {
 protected:
  Result Run(const std::string& args, const std::string& feed = "") {
    const std::string input = (data.path() / "feed.txt").string();
    std::ofstream(input) << feed;
    const std::string out = (data.path() / "out.txt").string(), err = (data.path() / "err.txt").string();
    const std::string cmd = "'" + std::string(SHAMBLE_BINARY) + "' --headless " + args +
                            (feed.empty() ? "" : " --input '" + input + "'") + " --data-dir '" +
                            data.path().string() + "' >'" + out + "' 2>'" + err + "'";
    Result r;
    const int rc = std::system(cmd.c_str());
    r.code = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    auto slurp = [](const std::string& path) {
      std::ifstream in(path);
      std::stringstream s;
      s << in.rdbuf();
      return s.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }
  static int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  engine::test_support::TempDataDir data{"shamble-ui-path"};
};

TEST_F(UiByPathTest, AFeedTapsTheTestCardsButtonByPath) {
  const Result r =
      Run("--show-ui UiTestCanvas --seconds 2",
          "t=0.5 tap /UiTestCanvas/PlayButton\nt=1.0 tap /UiTestCanvas/PlayButton/ButtonImage/ButtonText\n");
  EXPECT_EQ(r.code, 0) << r.err;
  // The caption takes no hits itself: the tap at its centre lands on the button under it.
  EXPECT_EQ(Count(r.err, "Test card: PlayButton pressed"), 2) << r.err;
  EXPECT_EQ(Count(r.err, "[warning] Input feed"), 0) << r.err;
}

TEST_F(UiByPathTest, AMissingPathIsOneWarningAndNoPress) {
  const Result r = Run("--show-ui UiTestCanvas --seconds 2",
                       "t=0.5 tap /UiTestCanvas/NoSuchButton\nt=0.6 hold /Nowhere/PlayButton 0.5\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Count(r.err, "[warning] Input feed: tap /UiTestCanvas/NoSuchButton"), 1) << r.err;
  EXPECT_EQ(Count(r.err, "[warning] Input feed: hold /Nowhere/PlayButton"), 1) << r.err;
  EXPECT_EQ(Count(r.err, "Test card:"), 0) << r.err;
  // A malformed tap is refused with the feed's line, before anything runs.
  const Result bad = Run("--show-ui UiTestCanvas --frames 1", "t=0.5 tap PlayButton\n");
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
}

TEST_F(UiByPathTest, DumpUiListsTheTestCardsElementsWithTheirRectangles) {
  const Result r = Run("--dump-ui --show-ui UiTestCanvas --frames 10");
  EXPECT_EQ(r.code, 0) << r.err;
  // Bottom-centre anchored at 300 up, 520 x 180 on the 1080 x 1920 screen.
  EXPECT_NE(
      r.out.find("/UiTestCanvas/PlayButton active interactable x=280 y=210 w=520 h=180 text=\"PLAY\"\n"),
      std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("/UiTestCanvas/PlayButton/ButtonImage/ButtonText active - x=280 y=210 w=520 h=180 "
                       "text=\"PLAY\"\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("/UiTestCanvas/CornerButton active interactable x=860 y=1700 w=160 h=160\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("/UiTestCanvas/Title active - "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("/UICanvas/NotchPosition/Header"), std::string::npos) << "the game's own canvas too";
  // The dump comes after the run's own output.
  EXPECT_LT(r.out.find("State hash:"), r.out.find("/UiTestCanvas"));
}

}  // namespace
}  // namespace shamble
