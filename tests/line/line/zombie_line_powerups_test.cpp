// The line's power-ups on their timers and tiers (the magnet's pull, the boombox dance, renewals,
// time scale 0, the end of each), what newcomers get, and the party-point arithmetic.
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/presentation/renderer.h"
#include "line/body/zombie.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the magnet, shield and boombox on a short line and watches them through test doubles that
// count coin pulls, dances and stat changes. Each Enable call starts an effect at once, and engine
// frames of 0.02 s then run its countdown down to the point where timers, shown objects and
// materials are checked. The last tests leave the timers aside and follow the party points as they
// move between active score and surplus, which relies on the base score being frozen between two
// rounds of bites.
class LinePowerups : public LineTest {
 protected:
  Zombie* head = nullptr;
  void Line(int n) {
    head = StartPlayerLine({10, 0, 10});
    // The head counts as one of the n zombies, so one bite fewer is needed.
    Bite(n - 1);
  }
  // Frames of 1/50 s.
  static void Frames(int n) { engine::Engine::RunFrames(n, 0.02); }
};

TEST_F(LinePowerups, AMagnetPullsCoinsNearTheHeadForItsTierDurationThenLetsThemGo) {
  Line(3);
  GameObject* nearCoin = GameObject::Create("Coin", mngr->CoinsContainer.get());
  nearCoin->transform().setPosition({11, 0, 10});
  GameObject* farCoin = GameObject::Create("Coin", mngr->CoinsContainer.get());
  farCoin->transform().setPosition({20, 0, 10});
  int pulls = 0, releases = 0;
  float pullSpeed = 0;
  // The near coin is one unit from the head and the far one ten, so a pull on the far coin fails
  // the test right here.
  lineDoubles.pickups.fn.AttractCoin = [&](GameObject& coin, GameObject& to, float speed) {
    EXPECT_EQ(&coin, nearCoin);
    EXPECT_EQ(&to, head->gameObject());
    pullSpeed = speed;
    ++pulls;
  };
  lineDoubles.pickups.fn.StopAttractCoin = [&](GameObject&, GameObject&) { ++releases; };
  // Forgets removals recorded while the line was being set up, so that the later comparison sees
  // only the magnet's own end.
  player->removedPowerups.clear();
  line->EnableMagnet(nullptr);
  EXPECT_EQ(pulls, 1);  // the first pass runs at once
  EXPECT_FLOAT_EQ(pullSpeed, 6.0f);
  EXPECT_FLOAT_EQ(line->PowerupTimer(PickupType::Magnet), 10.0f);
  EXPECT_EQ(player->powerups.size(), 1u);
  // The head shows the magnet, the followers only its material.
  EXPECT_NE(head->PowerupFX(PickupType::Magnet), nullptr);
  EXPECT_EQ(line->GetZombieAt(1)->PowerupFX(PickupType::Magnet), nullptr);
  Frames(250);
  EXPECT_NEAR(line->PowerupTimer(PickupType::Magnet), 5.0f, 0.03f);
  EXPECT_NEAR(player->lastTimer, 5.0f, 0.03f);
  // One pull when the magnet is enabled and one in each of the 250 frames.
  EXPECT_EQ(pulls, 251);
  // Kept while the magnet still runs, because the head answers null once it has ended and the
  // object's return to its pool could not be checked.
  GameObject* shown = head->PowerupFX(PickupType::Magnet);
  // 510 frames in all are 10.2 s, just past the magnet's 10 s.
  Frames(260);
  EXPECT_EQ(line->PowerupTimer(PickupType::Magnet), 0.0f);
  EXPECT_EQ(player->lastTimer, 0.0f);
  EXPECT_EQ(player->removedPowerups, std::vector<PickupType>{PickupType::Magnet});
  EXPECT_EQ(head->PowerupFX(PickupType::Magnet), nullptr);
  EXPECT_FALSE(shown->activeSelf());  // back in its pool
  EXPECT_GE(releases, 1);
  const int after = pulls;
  Frames(10);
  EXPECT_EQ(pulls, after);
}

// The single pull is the one made on enabling; none of the 20 frames after the death may add
// another.
TEST_F(LinePowerups, ADyingLinesMagnetPullsNoMoreCoins) {
  Line(2);
  GameObject* coin = GameObject::Create("Coin", mngr->CoinsContainer.get());
  coin->transform().setPosition({11, 0, 10});
  int pulls = 0;
  lineDoubles.pickups.fn.AttractCoin = [&](GameObject&, GameObject&, float) { ++pulls; };
  line->EnableMagnet(nullptr);
  line->GameOver(false);
  Frames(20);
  EXPECT_EQ(pulls, 1);
}

TEST_F(LinePowerups, PickingAShieldUpAgainRestartsItsFullTimeAndKeepsTheShownShields) {
  Line(2);
  int stayInvincible = 0;
  lineDoubles.stats.fn.IncrementFloatStat = [&](const char*, float) { ++stayInvincible; };
  line->EnableShield(nullptr);
  GameObject* shown = head->PowerupFX(PickupType::Shield);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(line->GetZombieAt(1)->PowerupFX(PickupType::Shield), nullptr);
  player->nextDir = MoveDir::Right;  // a walking line counts the shield's time once
  Frames(5);
  line->StopMoving();
  // 450 frames in all use up 9 s of the shield's 10 and leave 1 s.
  Frames(445);
  ASSERT_NEAR(line->PowerupTimer(PickupType::Shield), 1.0f, 0.03f);
  // Fetched before the renewal so the test can tell it apart from the shield already shown; it
  // must stay inactive while the old one is kept.
  GameObject* offered = mngr->GetAvailableShield();
  line->EnableShield(nullptr);
  // The first pass runs at once and counts the frame's time.
  EXPECT_FLOAT_EQ(line->PowerupTimer(PickupType::Shield), 10.0f - 0.02f);
  player->nextDir = MoveDir::Right;
  EXPECT_EQ(head->PowerupFX(PickupType::Shield), shown);
  EXPECT_FALSE(offered->activeSelf());  // the object offered again stayed in the pool
  EXPECT_EQ(head->gameObject()->GetComponents<engine::BoxCollider>().size(), 1u);
  // 2 s, twice what was left on the first countdown. A shield still present shows that the old
  // countdown did not end the renewed one.
  Frames(100);
  EXPECT_TRUE(line->HasShield());  // the old countdown would have ended by now
  EXPECT_EQ(stayInvincible, 1);    // the renewal is not counted again
  // 520 frames after the renewal are 10.4 s, past its full time.
  Frames(420);
  EXPECT_FALSE(line->HasShield());
  EXPECT_EQ(head->PowerupFX(PickupType::Shield), nullptr);
  EXPECT_TRUE(head->gameObject()->GetComponents<engine::BoxCollider>().empty());
}

// Unlike the magnet, the boombox is shown on followers too. 410 frames are 8.2 s, by which time it
// has ended and the humans have been told to stop.
TEST_F(LinePowerups, ABoomboxMakesHumansNearTheHeadDanceOnThePlayersLine) {
  Line(2);
  int dances = 0;
  float radius = 0;
  bool fill = false;
  lineDoubles.humans.fn.HumansDoBoombox = [&](GameObject& who, const Vector3&, float r, bool f, HumanSet&) {
    EXPECT_EQ(&who, head->gameObject());
    radius = r;
    fill = f;
    ++dances;
  };
  int stops = 0;
  lineDoubles.humans.fn.HumansStopBoombox = [&](GameObject&) { ++stops; };
  line->EnableBoombox(nullptr);
  EXPECT_EQ(dances, 1);
  EXPECT_FLOAT_EQ(radius, 4.0f);
  EXPECT_TRUE(fill);
  EXPECT_NE(line->GetZombieAt(1)->PowerupFX(PickupType::Boombox), nullptr);
  Frames(410);
  EXPECT_FALSE(line->HasBoombox());
  EXPECT_GE(stops, 1);
  EXPECT_EQ(line->GetZombieAt(1)->PowerupFX(PickupType::Boombox), nullptr);
}

// While time stands still, 100 frames must leave both timers at exactly 10 s. Once it runs again,
// 50 frames take off 1 s, so the countdowns were held and not lost.
TEST_F(LinePowerups, TimersStandStillAtTimeScaleZero) {
  Line(1);
  line->EnableMagnet(nullptr);
  line->EnableShield(nullptr);
  engine::Time::setTimeScale(0);
  Frames(100);
  EXPECT_FLOAT_EQ(line->PowerupTimer(PickupType::Magnet), 10.0f);
  EXPECT_FLOAT_EQ(line->PowerupTimer(PickupType::Shield), 10.0f);
  engine::Time::setTimeScale(1);
  Frames(50);
  EXPECT_NEAR(line->PowerupTimer(PickupType::Shield), 9.0f, 0.03f);
}

TEST_F(LinePowerups, ANewcomerGetsTheRunningPowerUpsAndAMagnetOnlyAsMaterial) {
  Line(2);
  line->EnableMagnet(nullptr);
  line->EnableShield(nullptr);
  Bite(1);
  // A bitten human joins directly behind the head, so the newcomer is at place 1 and not at the
  // tail.
  Zombie* newcomer = line->GetZombieAt(1);
  EXPECT_EQ(newcomer->PowerupFX(PickupType::Magnet), nullptr);
  EXPECT_NE(newcomer->PowerupFX(PickupType::Shield), nullptr);
}

TEST_F(LinePowerups, MaterialsShowTheShieldUntilItEndsAndTheMagnetForGood) {
  const engine::MaterialPtr own = engine::Material::Create("Skin");
  line->shieldMaterial = engine::Material::Create("Shield");
  line->magnetMaterial = engine::Material::Create("Magnet");
  auto skinned = [&](Humanoid* b) {
    // The renderer is added before the body joins the line, so it is there when the line changes
    // materials.
    b->zombie->model->AddComponent<engine::SkinnedMeshRenderer>()->setSharedMaterials({own});
    return b;
  };
  Line(2);
  auto slot0 = [](Zombie* z) {
    return z->model->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterials().at(0);
  };
  line->AddZombieToQueue(skinned(Body(Characters::Civilian, {10, 0, 10}))->gameObject(), false);
  // Held by pointer, because the next arrival pushes this zombie from place 1 to place 2.
  Zombie* before = line->GetZombieAt(1);
  line->EnableMagnet(nullptr);
  EXPECT_EQ(slot0(before), line->magnetMaterial);
  // A newcomer gets the magnet's material.
  line->AddZombieToQueue(skinned(Body(Characters::Civilian, {10, 0, 10}))->gameObject(), false);
  Zombie* newcomer = line->GetZombieAt(1);
  EXPECT_EQ(slot0(newcomer), line->magnetMaterial);
  line->EnableShield(nullptr);
  EXPECT_EQ(slot0(newcomer), line->shieldMaterial);
  // 10.4 s, longer than either power-up lasts.
  Frames(520);                      // both end
  EXPECT_EQ(slot0(newcomer), own);  // the shield gives back the model's own materials
  // The shield's end also wiped the earlier magnet material, so a second magnet without a shield
  // is needed to show that its material stays.
  line->EnableMagnet(nullptr);
  Frames(520);
  EXPECT_EQ(slot0(newcomer), line->magnetMaterial);  // the magnet's stays on after it ends
}

TEST_F(LinePowerups, StoppingAllEndsEachKindAndTheLineShowsNone) {
  Line(3);
  line->EnableMagnet(nullptr);
  line->EnableShield(nullptr);
  line->EnableBoombox(nullptr);
  player->removedPowerups.clear();
  line->StopPowerups();
  // No frame has run since the stop, so timers and shown objects must be cleared by the call
  // itself.
  for (PickupType t : {PickupType::Magnet, PickupType::Shield, PickupType::Boombox}) {
    EXPECT_EQ(line->PowerupTimer(t), 0.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(line->GetZombieAt(i)->PowerupFX(t), nullptr);
  }
  // The hook hears every kind twice: once up front and once as each stops.
  EXPECT_EQ(player->removedPowerups,
            (std::vector<PickupType>{PickupType::Boombox, PickupType::Magnet, PickupType::Shield,
                                     PickupType::Boombox, PickupType::Magnet, PickupType::Shield}));
  Frames(5);  // the countdowns left running end at their next pass without harm
  EXPECT_FALSE(line->HasShield());
}

// The saved value 7 is read as tier 0, which gives the 10 s duration and a radius of 3.
TEST_F(LinePowerups, ASavedTierOutsideItsTableUsesTheNearestTier) {
  lineDoubles.hub.fn.GetSavedInt = [](const char*, int) { return 7; };
  Line(1);
  EXPECT_EQ(line->MagnetTier(), 0);
  line->EnableMagnet(nullptr);
  EXPECT_FLOAT_EQ(line->PowerupTimer(PickupType::Magnet), 10.0f);
  EXPECT_FLOAT_EQ(line->GetMagnetRadius(), 3.0f);
}

TEST_F(LinePowerups, PartyPointsPerTileWithAndWithoutTheShield) {
  Tune([] {
    auto j = DefaultTuning();
    // The line grows to 27 zombies, so the cap is raised to leave room for them.
    j["maxCongaLineSize"] = 40;
    return j;
  }());
  Line(7);
  line->FreezeBaseScore();  // the seven first zombies' points become the surplus
  Bite(20);
  // The seven points earned before the freeze stay in the surplus and the twenty bites add one
  // each to the active score; the points per tile use both, 27 in all.
  ASSERT_EQ(line->SurplusScore(), 7);
  ASSERT_EQ(line->CurActiveScore(), 20);
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), 27);
  line->EnableShield(nullptr);                         // x 1.5
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), 40);  // 40.5 truncated
  int points = 0;
  float multiplier = 0;
  // This overload hands the points and the multiplier back separately, so the points stay 27 and
  // are not yet raised to 40.
  line->CalculatePartyPointsPerTile(points, multiplier);
  EXPECT_EQ(points, 27);
  EXPECT_FLOAT_EQ(multiplier, 1.5f);
}

TEST_F(LinePowerups, LosingAFollowerClearsTheSurplusAndTakesItsPoints) {
  CharacterVars& pirate = *roster.Vars(Characters::Pirate);
  // Gives the Pirate its own value of 5 points, so that its loss can be told from that of a
  // one-point Civilian.
  pirate.overrideZombieVars = true;
  pirate.partyPointsWhenLocked = 5;
  Tune([] {
    auto j = DefaultTuning();
    j["maxCongaLineSize"] = 40;
    return j;
  }());
  Line(12);
  line->FreezeBaseScore();  // surplus 12
  Bite(25);
  // A Pirate zombie joins at the tail.
  line->AddZombieToQueue(Body(Characters::Pirate, head->transform().position(), false)->gameObject(), false);
  ASSERT_EQ(line->SurplusScore(), 12);
  // 25 bites at one point each plus the Pirate's 5. The line then holds 38 zombies, still under
  // the cap of 40.
  ASSERT_EQ(line->CurActiveScore(), 30);
  // Only the Pirate's 5 points leave the active score, 30 to 25, but the whole surplus of 12 is
  // lost with it.
  line->KillZombie(line->GetZombieAt(line->GetQueueSize() - 1), false);  // a bullet takes the Pirate
  EXPECT_EQ(line->SurplusScore(), 0);
  EXPECT_EQ(line->CurActiveScore(), 25);
}

}  // namespace
}  // namespace shamble::line_test
