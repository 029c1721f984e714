// The player's run accounting: the walk score by rounded tiles, the survival timers and zones, and
// each hook of the line turned into its score, challenge, statistics, HUD and haptics calls, in order.
#include "tests/line/control/player_test_support.h"

namespace shamble::player_test {
namespace {

using engine::Vector3;
using Calls = std::vector<std::string>;

class Accounting : public PlayerTest {
 protected:
  // Opaque stand-ins for a field pickup and sand castle: the controller only hands them on.
  // A power-up on the beach (the controller keeps a handle to the last one grabbed).
  LinePickup* PickupToken() {
    if (!pickup) pickup = engine::GameObject::Create("Pickup")->AddComponent<LinePickup>();
    return pickup.get();
  }
  LineSandCastle* CastleToken() { return reinterpret_cast<LineSandCastle*>(&token); }
  void Restart(Vector3 at) {
    TearDown();
    start = at;
    SetUp();
  }
  int token = 0;
  engine::Ref<LinePickup> pickup;
};

TEST_F(Accounting, TheWalkScoreCountsEachRoundedTileOnce) {
  struct Case {
    float from, to;
    int tiles;
  };
  StartRun();
  line->StopMoving();
  for (Case k : {Case{3.4f, 3.6f, 1}, Case{2.4f, 2.6f, 1}, Case{2.4f, 2.5f, 0}, Case{1.5f, 2.5f, 0},
                 Case{2.5f, 3.5f, 2}}) {
    SCOPED_TRACE(k.from);
    Head()->transform().setPosition({k.from, 0, start.z});
    Steps(1);
    ClearRecord();
    Head()->transform().setPosition({k.to, 0, start.z});
    Steps(1);
    EXPECT_EQ(Named("IncreaseWalkScore"),
              k.tiles ? Calls{"IncreaseWalkScore(" + std::to_string(k.tiles) + ",1)"} : Calls{});
  }
}

TEST_F(Accounting, TheRunsClockTicksEachWholeSecondOnlyWhileTheLineWalks) {
  StartRun();  // three frames, the last one walking
  Steps(45);   // 0.92 s walked
  EXPECT_EQ(Named("IncrementChallengeValue").size(), 0u);
  Steps(6);
  EXPECT_EQ(Named("IncrementChallengeValue"), Calls{"IncrementChallengeValue(SURVIVE_TIME_IN_SINGLE_RUN,1)"});
  EXPECT_NEAR(savedFloats["PlayTimeForLastRun"], c->CurPlayTime(), 1e-6f);
  line->StopMoving();
  const float stood = c->CurPlayTime();
  ClearRecord();
  Steps(100);
  EXPECT_EQ(c->CurPlayTime(), stood);
  EXPECT_TRUE(Named("IncrementChallengeValue").empty());
  EXPECT_TRUE(Named("IncreaseWalkScore").empty());
}

TEST_F(Accounting, TheBoardwalkAndTheWaterHaveTheirOwnSeconds) {
  struct Case {
    float z;
    Calls zone;
  };
  for (const Case& k :
       {Case{40.0f, {"IncrementChallengeValue(WALK_ON_BOARDWALK_SECONDS,1)"}},
        Case{1.5f,
             {"IncrementChallengeValue(WALK_IN_WATER_SECONDS,1)", "IncrementStat(STAT_WALK_ON_WATER,1)"}},
        Case{20.0f, {}}}) {
    SCOPED_TRACE(k.z);
    Restart({24, 0, k.z});
    StartRun();
    Steps(60);
    Calls zone;
    for (const auto& s : all)
      if (s.find("WALK_") != std::string::npos) zone.push_back(s);
    EXPECT_EQ(zone, k.zone);
  }
}

TEST_F(Accounting, TheZoneEdgesAreWaterAtTwoAndBoardwalkOnlyPastThirtyOneAndAHalf) {
  struct Case {
    float z;
    const char* zone;
  };
  for (Case k : {Case{2.0f, "WALK_IN_WATER_SECONDS"}, Case{2.01f, nullptr}, Case{31.5f, nullptr},
                 Case{31.6f, "WALK_ON_BOARDWALK_SECONDS"}}) {
    SCOPED_TRACE(k.z);
    Restart(start);
    StartRun();
    SwipeBy(-120, 0);
    Steps(10);
    ASSERT_LT(Head()->GetVel().x, 0);  // walking Left: z stays exactly where it is put
    Head()->transform().setPosition({HeadPos().x, 0, k.z});
    ClearRecord();
    Steps(60);
    ASSERT_EQ(HeadPos().z, k.z);
    Calls zone;
    for (const auto& s : all)
      if (s.find("_SECONDS") != std::string::npos) zone.push_back(s);
    EXPECT_EQ(zone.size(), k.zone ? 1u : 0u);
    if (k.zone && !zone.empty()) {
      EXPECT_NE(zone[0].find(k.zone), std::string::npos);
    }
  }
}

TEST_F(Accounting, ABiteCountsTheInfectAndCongaChallengesOfItsKind) {
  activeChallenge = "CONGALINE_GRANDPARENTS";
  StartRun();
  Bite(Characters::Grandma);
  ClearRecord();
  Bite(Characters::Grandpa);
  EXPECT_EQ(
      calls,
      (Calls{"HapticImpact(0)", "ScoreAteHuman(Grandpa,2)", "IncrementAchievementProgress(HumansInfected,1)",
             "TutorialZombieCollected()", "SetChallengeValue(CONGA_LINE,3)",
             "IncrementChallengeValue(INFECT_HUMANS,1)", "IncrementChallengeValue(INFECT_HUMANS_IN_RUN,1)",
             "IncrementChallengeValue(INFECT_GRANDPARENTS,1)", "SetChallengeValue(CONGALINE_GRANDPARENTS,2)",
             "SetCongaLineSize(3)", "SetLineLength(3)", "SetStatValue(STAT_CONGALINE_HUMANS,3)",
             "SetStatValue(STAT_CONGALINE_HUMANS_PER_GAME,3)"}));
  // Another active challenge: the conga challenge is left alone, the infect one still counts.
  activeChallenge = "CONGALINE_COPS";
  ClearRecord();
  Bite(Characters::Grandpa);
  EXPECT_EQ(Named("IncrementChallengeValue").back(), "IncrementChallengeValue(INFECT_GRANDPARENTS,1)");
  for (const auto& s : calls) EXPECT_EQ(s.find("ChallengeValue(CONGALINE_"), std::string::npos) << s;
  // A kind with no table entry counts only the plain ones; the longest line is kept.
  ClearRecord();
  Bite(Characters::Civilian);
  EXPECT_EQ(Named("IncrementChallengeValue").size(), 2u);
  EXPECT_EQ(c->LongestZombieLine(), 5);
}

TEST_F(Accounting, ABulletLimboScoresAtOnceAndAnObstacleLimboHalfASecondLater) {
  StartRun();
  line->StopMoving();
  ClearRecord();
  line->DoingLimbo(LimboType::Bullet);
  EXPECT_EQ(calls, Calls{"AddLimboScore(3,1)"});
  ClearRecord();
  line->DoingLimbo(LimboType::VolleyballNet);
  Steps(20);
  EXPECT_TRUE(calls.empty());
  Bite(Characters::Civilian);  // the score per tile when it is counted is the one that counts
  ClearRecord();
  Steps(10);
  EXPECT_EQ(calls,
            (Calls{"IncrementChallengeValue(LIMBO_ANYTHING,1)", "IncrementChallengeValue(LIMBO_VOLLEYBALL,1)",
                   "IncrementLimboVolley()", "AddLimboScore(0,2)", "StatsDoLimbo(0)"}));
}

TEST_F(Accounting, APendingLimboIsDroppedByTheGameOverOrAGoneHead) {
  StartRun();
  line->DoingLimbo(LimboType::LimboBar);
  c->GameOver();
  Steps(40);
  EXPECT_TRUE(Named("AddLimboScore").empty());
  line->DoingLimbo(LimboType::LifeguardChair);
  Head()->gameObject()->SetActive(false);
  Steps(40);
  EXPECT_TRUE(Named("AddLimboScore").empty());
  Head()->gameObject()->SetActive(true);
  line->DoingLimbo(LimboType::LifeguardChair);
  Steps(40);
  EXPECT_EQ(Named("IncrementLimboChair"), Calls{"IncrementLimboChair()"});
}

TEST_F(Accounting, PowerUpsCoinsAndCastlesReachTheScoreAndTheHud) {
  StartRun();
  pickupKind = PickupType::Magnet;
  ClearRecord();
  c->SetPowerup(PickupToken());
  EXPECT_EQ(calls, (Calls{"HapticImpact(0)", "ScoreGrabbedPowerup(object,1)", "HudSetPowerup(object,object)",
                          "StatsGrabbedPowerup(object)", "IncrementChallengeValue(PICKUP_MAGNETS,1)",
                          "PickupGrabbed(object)"}));
  ClearRecord();
  c->UpdatePowerupTimer(2.5f);
  c->RemovePowerup(PickupType::Magnet);
  c->RemovePowerup(PickupType::Magnet);
  EXPECT_EQ(calls, (Calls{"HudUpdatePowerupTimer(2.5)", "PickupStop(object)", "HudRemovePowerup(1)",
                          "HudRemovePowerup(1)"}));
  ClearRecord();
  EXPECT_EQ(c->GrabCoin(), 2);
  EXPECT_EQ(c->SmashedSandCastle(CastleToken()), 3);
  EXPECT_EQ(calls, (Calls{"HapticImpact(0)", "PlayerGrabCoin(Civilian)", "ShouldCastleGrantCoin()",
                          "HapticImpact(0)", "ScoreSmashedSandCastle(object,Civilian,1,true)"}));
  ClearRecord();
  line->TakeSelfie();
  EXPECT_EQ(calls, Calls{"SetSelfieCamera(Down,Civilian,false)"});
}

TEST_F(Accounting, APickupGoneBeforeItsPowerUpEndsIsNotStopped) {
  StartRun();
  pickupKind = PickupType::Shield;
  c->SetPowerup(PickupToken());
  engine::Object::Destroy(pickup->gameObject());
  Steps(1);
  ASSERT_FALSE(pickup);
  ClearRecord();
  c->RemovePowerup(PickupType::Shield);
  EXPECT_EQ(calls, Calls{"HudRemovePowerup(2)"});
}

// The revive pushes the head back along its trail; a tile boundary it crosses that way is not walked.
TEST_F(Accounting, ARevivedLineStandingScoresNoTileItsPushBackCrossed) {
  StartRun();
  for (int n = 0; n < 40 && HeadPos().z > 19.45f; ++n) Steps(1);
  ASSERT_NEAR(HeadPos().z, 19.4f, 1e-3f);  // rounds to 19
  line->GameOver(true);
  Steps(60);
  c->DoRevive(true);
  ASSERT_EQ(engine::Mathf::RoundToInt(HeadPos().z), 20);  // pushed back over the boundary
  ClearRecord();
  Steps(30);
  EXPECT_TRUE(Named("IncreaseWalkScore").empty());
  // Walking again, the first tile scored is the one the head walks into.
  SwipeBy(120, 0);
  Steps(10);
  const auto walked = Named("IncreaseWalkScore");
  ASSERT_FALSE(walked.empty());
  for (const auto& s : walked) EXPECT_EQ(s.rfind("IncreaseWalkScore(1,", 0), 0u) << s;
}

TEST_F(Accounting, ARevivedRunKeepsCountingFromWhereItDied) {
  StartRun();
  Steps(40);
  line->GameOver(true);
  Steps(60);
  const float died = c->CurPlayTime();
  c->DoRevive(true);
  SwipeBy(120, 0);
  Steps(20);
  EXPECT_GT(c->CurPlayTime(), died);
  EXPECT_NEAR(c->CurPlayTime(), died + 0.44f, 0.05f);
}

}  // namespace
}  // namespace shamble::player_test
