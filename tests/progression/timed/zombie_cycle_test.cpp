// The zombie of the cycle on the trusted time: Yoga first, then the easy pool, the end kept at its time
// of day across a long absence, one dialog per cycle, and nothing moved without the server's time.
#include <algorithm>

#include "progression/cycle/zombie_cycle_manager.h"
#include "tests/progression/timed/timed_rewards_fixture.h"

namespace shamble::timed_test {
namespace {

class ZombieCycleTest : public TimedRewardsTest {
 protected:
  // The check is asked for through the event and not by a direct call, so these tests also fail if
  // the manager is not listening after Boot().
  void Pass() { EventManager::TriggerEvent("CheckForZombieCycle"); }
  // The flag is cleared before the manager is told, so whatever its close handler does next finds
  // no popup open.
  void CloseDialog() {
    popups.popupOpen = false;
    ZombieCycle_Manager::OnZombieCycleClosed();
  }
  // The fallback of -1 differs from the 0 that a new save holds, so a missing key cannot pass for
  // "no cycle yet".
  std::int64_t End() const { return save->GetLongSaveData(ZombieCycle_Manager::kStartTimeKey, -1); }
  int Zombie() const { return save->GetIntSaveData(ZombieCycle_Manager::kCurrentZombieKey, -99); }
};

TEST_F(ZombieCycleTest, ANewSaveRegistersTheCycleKeysAndOneListPerCharacter) {
  Boot();
  // The fallbacks here differ from the expected values (0 against -1, true against false), so a
  // key that was never registered fails its check.
  EXPECT_EQ(save->GetIntSaveData("ZombieCycle_Index", 0), -1);
  EXPECT_EQ(Zombie(), -1);
  EXPECT_EQ(End(), 0);
  EXPECT_FALSE(save->GetBoolSaveData("ZombieCyclePermission_Triggered", true));
  EXPECT_EQ(save->GetListFieldSaveData("Civilian", 0, -1), 2);
  EXPECT_EQ(save->GetListFieldSaveData("Civilian", 1, -1), 1);
  EXPECT_EQ(save->GetListFieldSaveData("Alien", 0, -1), 1);
  EXPECT_EQ(save->GetListFieldSaveData("Alien", 1, -1), 0);
  EXPECT_EQ(ZombieCycle_Manager::GetTimeRemaining(), 0) << "no cycle yet: 0, not an overflow";
  // -1 is also what the save holds while there is no zombie, so a bare comparison with the saved
  // value would wrongly answer true.
  EXPECT_FALSE(ZombieCycle_Manager::IsCurrentZombieCharacter(-1));
}

TEST_F(ZombieCycleTest, YogaThenTheEasyPoolWithTheEndKeptAtNineAcrossALongAbsence) {
  Boot();
  const int* ratings = Listen("CheckRatingsPossibility");
  Pass();
  EXPECT_EQ(Zombie(), static_cast<int>(Characters::Yoga));
  EXPECT_EQ(save->GetIntSaveData("ZombieCycle_Index", -9), 0);
  const std::int64_t firstEnd = End();
  EXPECT_NEAR(static_cast<double>(firstEnd - NowTicks()) / DateTime::SavedTicksPerSecond, 7 * kDay, 2.0);
  EXPECT_EQ(popups.zombieDialogs, 1);
  EXPECT_TRUE(save->GetBoolSaveData("ZombieCycle_DialogDisplayed", false));
  EXPECT_TRUE(ZombieCycle_Manager::IsCurrentZombieCharacter(static_cast<int>(Characters::Yoga)));
  CloseDialog();
  EXPECT_EQ(popups.Asked(2), 1);
  EXPECT_EQ(reminders.cycle, 1);

  // The same cycle: no dialog, the chain goes on.
  Pass();
  EXPECT_EQ(popups.zombieDialogs, 1);
  // The count covers both passes and the close between them: one in all, so a pass that opens the
  // dialog and a pass that finds nothing to show do not both raise it.
  EXPECT_EQ(*ratings, 1);

  // Back 10 days and 3 hours after the end: the next end is 17 days after the old one, at its hour.
  Away(static_cast<double>(firstEnd - NowTicks()) / DateTime::SavedTicksPerSecond + 10 * kDay + 3 * 3600);
  Pass();
  const std::vector<Characters>& easy = ZombieCycle_Manager::EasyZombieList();
  // The pool needs two entries because the next turn must pick someone other than the zombie
  // chosen here.
  ASSERT_GE(easy.size(), 2u);
  EXPECT_NE(Zombie(), static_cast<int>(Characters::Yoga));
  EXPECT_NE(std::find(easy.begin(), easy.end(), static_cast<Characters>(Zombie())), easy.end());
  // The absence overshoots the end by 10 days and 3 hours. The 10 whole days plus one cycle of 7
  // make 17, and the 3 hours are dropped, which keeps the hour of day. Subtracting Ticks(0) leaves
  // a pure length, whatever point Ticks counts from.
  EXPECT_EQ(End(), firstEnd + Ticks(17 * kDay) - Ticks(0));
  EXPECT_EQ(DateTime::FromSavedTicks(End()).Hour(), 9);
  EXPECT_EQ(popups.zombieDialogs, 2);
  CloseDialog();
  EXPECT_EQ(popups.Asked(2), 1) << "the permission question comes once per save";

  // Twenty hours after the end: no whole day passed, the end moves by one cycle.
  const std::int64_t secondEnd = End();
  Away(static_cast<double>(secondEnd - NowTicks()) / DateTime::SavedTicksPerSecond + 20 * 3600);
  const int before = Zombie();
  Pass();
  EXPECT_NE(Zombie(), before) << "never the previous zombie";
  // Zero whole days plus 7 gives an end 6 days and 4 hours from now, not a full 7 days from the
  // moment of return.
  EXPECT_EQ(End(), secondEnd + Ticks(7 * kDay) - Ticks(0));
}

TEST_F(ZombieCycleTest, WithoutTheServerTimeNothingTurnsAndNothingIsWritten) {
  unreachable = true;
  Boot(false);
  // Three seconds pass before the save is copied, so start-up writes are already in the copy and
  // the comparison covers just the calls below.
  engine::Engine::RunSeconds(3);
  const std::string before = save->GetSaveText();
  const int* ratings = Listen("CheckRatingsPossibility");
  engine::LogCapture log;
  Pass();
  // Called directly as well, since the turn itself must refuse without the server's time, even
  // when it is not reached through the event.
  ZombieCycle_Manager::FindNewZombieForTheCycle();
  EXPECT_EQ(*ratings, 1);
  EXPECT_EQ(popups.zombieDialogs, 0);
  EXPECT_EQ(save->GetSaveText(), before);
  EXPECT_TRUE(log.Contains("waiting for the server time"));
}

TEST_F(ZombieCycleTest, WithNoOtherEnabledCharacterTheZombieStays) {
  Boot();
  Pass();
  CloseDialog();
  // Everyone is switched off and then Yoga, the current zombie, is switched on again, so the
  // previous zombie is the sole candidate left.
  for (auto& v : roster->CharacterVarsList()) v.enabled = false;
  roster->Vars(Characters::Yoga)->enabled = true;
  Away(8.0 * kDay);
  Pass();
  EXPECT_EQ(Zombie(), static_cast<int>(Characters::Yoga));
  EXPECT_EQ(save->GetIntSaveData("ZombieCycle_Index", -9), 1) << "the cycle still turns";
}

TEST_F(ZombieCycleTest, ASavedEndBeyondOneCycleIsBroughtBack) {
  Boot();
  Pass();
  CloseDialog();
  save->SetLongSaveData(ZombieCycle_Manager::kStartTimeKey, NowTicks() + Ticks(400 * kDay) - Ticks(0));
  ZombieCycle_Manager::onSaveDataLoaded();
  // The remaining time is already held to one cycle after loading, before a pass has run; the log
  // line is expected from the pass that follows.
  EXPECT_LE(ZombieCycle_Manager::GetTimeRemaining(), 7 * kDay);
  engine::LogCapture log;
  Pass();
  EXPECT_TRUE(log.Contains("brought back"));
  // One second of slack, because the end was set from a slightly different moment than this
  // NowTicks().
  EXPECT_LE(End(), NowTicks() + Ticks(7 * kDay + 1) - Ticks(0));
}

TEST_F(ZombieCycleTest, APopupOpenKeepsTheDialogForTheNextPass) {
  Boot();
  popups.popupOpen = true;
  Pass();
  EXPECT_EQ(popups.zombieDialogs, 0);
  EXPECT_FALSE(save->GetBoolSaveData("ZombieCycle_DialogDisplayed", true));
  popups.popupOpen = false;
  // The displayed flag stayed false, so a second pass within the same cycle still opens the
  // dialog.
  Pass();
  EXPECT_EQ(popups.zombieDialogs, 1);
}

}  // namespace
}  // namespace shamble::timed_test
