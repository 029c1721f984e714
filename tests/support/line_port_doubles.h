// Test doubles for every port: each method answers through its `fn` slot when a test fills it, else
// as the floor's thin default. A Scoped*Doubles object installs its doubles for its lifetime (through
// the floor's scoped installer) and puts the thin defaults back when it goes:
//   ScopedLineDoubles ports;
//   ports.stats.fn.StatsAteHuman = [&](Humanoid&) { ++eaten; };
// Generated from line/ports.h; keep it in step when a port changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "line/abilities/special_zombie_attribute.h"
#include "line/default_ports.h"

namespace shamble::test_support {

// Lets a test watch or steer the calls that line code makes through its ports, without building
// the systems behind them. Each double checks the slot for the called method and otherwise
// forwards the unchanged arguments to its base, which is a default port of its own or an
// implementation given to ScopedLineDoubles. Arguments and results pass straight through, so out
// parameters, returned pointers and ownership are the business of whichever side answers. The
// doubles do not know one another: a test that needs two ports to agree has their slots capture
// the same state.
class ScoreDouble : public ScorePort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ScorePort* base = &default_;
  struct Slots {
    std::function<void()> ResetScore;
    std::function<void(int)> SetCongaLineSize;
    std::function<int()> GetCurScore;
    std::function<void(int, int)> IncreaseWalkScore;
    // The body comes as a pointer here but as a reference in StatsDouble's StatsAteHuman, so one
    // lambda does not fit both slots. The pointer type admits null, which a slot that reads the
    // body has to allow for.
    std::function<void(Humanoid*, int)> AteHuman;
    std::function<void(LimboType, int)> AddLimboScore;
    std::function<void(LinePickup*, int)> GrabbedPowerup;
    std::function<int(Humanoid*)> PlayerGrabCoin;
    std::function<bool()> ShouldCastleGrantCoin;
    std::function<int(LineSandCastle*, Humanoid*, int, bool)> SmashedSandCastle;
    std::function<void()> ScoreGameOver;
  } fn;

  void ResetScore() override {
    // A slot hides the call from the base as well. If a test fills this one just to count resets,
    // a base that keeps a score is not reset; the slot has to call base->ResetScore() to have
    // both.
    if (fn.ResetScore) return fn.ResetScore();
    return base->ResetScore();
  }
  void SetCongaLineSize(int size) override {
    if (fn.SetCongaLineSize) return fn.SetCongaLineSize(size);
    return base->SetCongaLineSize(size);
  }
  int GetCurScore() override {
    // To adjust the base's answer instead of replacing it, a slot can call through `base`: one
    // returning base->GetCurScore() + 10 yields 15 when the base says 5.
    if (fn.GetCurScore) return fn.GetCurScore();
    return base->GetCurScore();
  }
  void IncreaseWalkScore(int tiles, int scorePerTile) override {
    // Both numbers are handed on as they came, without being multiplied. A call with 3 tiles at 2
    // each gives the slot 3 and 2, so a test that wants the total of 6 works it out itself.
    if (fn.IncreaseWalkScore) return fn.IncreaseWalkScore(tiles, scorePerTile);
    return base->IncreaseWalkScore(tiles, scorePerTile);
  }
  void AteHuman(Humanoid* body, int multiplier) override {
    if (fn.AteHuman) return fn.AteHuman(body, multiplier);
    return base->AteHuman(body, multiplier);
  }
  void AddLimboScore(LimboType type, int multiplier) override {
    if (fn.AddLimboScore) return fn.AddLimboScore(type, multiplier);
    return base->AddLimboScore(type, multiplier);
  }
  void GrabbedPowerup(LinePickup* pickup, int multiplier) override {
    if (fn.GrabbedPowerup) return fn.GrabbedPowerup(pickup, multiplier);
    return base->GrabbedPowerup(pickup, multiplier);
  }
  int PlayerGrabCoin(Humanoid* head) override {
    if (fn.PlayerGrabCoin) return fn.PlayerGrabCoin(head);
    return base->PlayerGrabCoin(head);
  }
  bool ShouldCastleGrantCoin() override {
    if (fn.ShouldCastleGrantCoin) return fn.ShouldCastleGrantCoin();
    return base->ShouldCastleGrantCoin();
  }
  int SmashedSandCastle(LineSandCastle* castle, Humanoid* head, int multiplier, bool grantCoin) override {
    // grantCoin is whatever the caller passed. The double does not consult its
    // ShouldCastleGrantCoin slot here, so filling that one affects this call only if the caller
    // asks it and passes the answer on. The slot must return an int even if the test just wants to
    // record the call.
    if (fn.SmashedSandCastle) return fn.SmashedSandCastle(castle, head, multiplier, grantCoin);
    return base->SmashedSandCastle(castle, head, multiplier, grantCoin);
  }
  void ScoreGameOver() override {
    if (fn.ScoreGameOver) return fn.ScoreGameOver();
    return base->ScoreGameOver();
  }

 private:
  DefaultScorePort default_;
};

// The setter and the incrementer have the same signature, so a callable put in the wrong one of
// the two slots still compiles. Neither feeds IsActiveChallenge, which needs its own slot if the
// test wants a particular answer.
class ChallengesDouble : public ChallengesPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ChallengesPort* base = &default_;
  struct Slots {
    // The name is a C string. Comparing it with == compares addresses, so a slot should compare
    // contents, for example by building a std::string, and should keep such a copy rather than the
    // pointer when it records calls.
    std::function<void(const char*, int)> SetChallengeValue;
    std::function<void(const char*, int)> IncrementChallengeValue;
    std::function<bool(const char*)> IsActiveChallenge;
  } fn;

  void SetChallengeValue(const char* challenge, int value) override {
    if (fn.SetChallengeValue) return fn.SetChallengeValue(challenge, value);
    return base->SetChallengeValue(challenge, value);
  }
  void IncrementChallengeValue(const char* challenge, int amount) override {
    if (fn.IncrementChallengeValue) return fn.IncrementChallengeValue(challenge, amount);
    return base->IncrementChallengeValue(challenge, amount);
  }
  bool IsActiveChallenge(const char* challenge) override {
    if (fn.IsActiveChallenge) return fn.IsActiveChallenge(challenge);
    return base->IsActiveChallenge(challenge);
  }

 private:
  DefaultChallengesPort default_;
};

// Float and int increments have separate slots. A test that totals a stat has to fill the one for
// the overload-free name the code calls; an amount sent through the other goes to the base unseen.
class StatsDouble : public StatsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  StatsPort* base = &default_;
  struct Slots {
    // The body is passed by reference and the double keeps nothing of it. A slot that stores its
    // address must not use it after the body is destroyed; copying out the needed values during
    // the call avoids that.
    std::function<void(Humanoid&)> StatsAteHuman;
    std::function<void(const char*, float)> IncrementFloatStat;
    std::function<void(const char*, int)> IncrementIntStat;
    std::function<void(const char*, int)> SetStatValue;
    std::function<void(LimboType)> StatsDoLimbo;
    std::function<void(LinePickup*)> StatsGrabbedPowerup;
  } fn;

  void StatsAteHuman(Humanoid& body) override {
    if (fn.StatsAteHuman) return fn.StatsAteHuman(body);
    return base->StatsAteHuman(body);
  }
  void IncrementFloatStat(const char* stat, float amount) override {
    if (fn.IncrementFloatStat) return fn.IncrementFloatStat(stat, amount);
    return base->IncrementFloatStat(stat, amount);
  }
  void IncrementIntStat(const char* stat, int amount) override {
    if (fn.IncrementIntStat) return fn.IncrementIntStat(stat, amount);
    return base->IncrementIntStat(stat, amount);
  }
  void SetStatValue(const char* stat, int value) override {
    if (fn.SetStatValue) return fn.SetStatValue(stat, value);
    return base->SetStatValue(stat, value);
  }
  void StatsDoLimbo(LimboType type) override {
    if (fn.StatsDoLimbo) return fn.StatsDoLimbo(type);
    return base->StatsDoLimbo(type);
  }
  void StatsGrabbedPowerup(LinePickup* pickup) override {
    if (fn.StatsGrabbedPowerup) return fn.StatsGrabbedPowerup(pickup);
    return base->StatsGrabbedPowerup(pickup);
  }

 private:
  DefaultStatsPort default_;
};

// Status and level are answered independently. Fixing the level of one character leaves its status
// to the base, and a filled slot is asked about all characters, so it must also return something
// for those the test does not care about.
class RosterDouble : public RosterPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  RosterPort* base = &default_;
  struct Slots {
    std::function<int(Characters)> GetZombieStatus;
    std::function<int(Characters)> GetZombieLevel;
  } fn;

  int GetZombieStatus(Characters c) override {
    if (fn.GetZombieStatus) return fn.GetZombieStatus(c);
    return base->GetZombieStatus(c);
  }
  int GetZombieLevel(Characters c) override {
    if (fn.GetZombieLevel) return fn.GetZombieLevel(c);
    return base->GetZombieLevel(c);
  }

 private:
  DefaultRosterPort default_;
};

// Most of these calls only report something, but HasContinued returns an answer that the caller
// may act on. A test that fills the reporting slots still gets that answer from the base unless it
// fills HasContinued too.
class HudDouble : public HudPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  HudPort* base = &default_;
  struct Slots {
    std::function<void(LinePickup*, ZombieLine*)> HudSetPowerup;
    std::function<void(float)> HudUpdatePowerupTimer;
    std::function<void(PickupType)> HudRemovePowerup;
    std::function<void(ZombieLine*)> HudUpdateZombieCount;
    std::function<void(bool)> ShowArrows;
    std::function<void(MoveDir)> HideArrow;
    std::function<bool()> HasContinued;
    // The position is a reference to the caller's vector, so a slot that records it should store
    // an engine::Vector3 by value. A lambda that takes the parameter by value fits this slot as
    // well.
    std::function<void(int, const engine::Vector3&)> CoinPresentation;
    std::function<void(MoveDir, Humanoid*, bool)> SetSelfieCamera;
  } fn;

  void HudSetPowerup(LinePickup* pickup, ZombieLine* line) override {
    if (fn.HudSetPowerup) return fn.HudSetPowerup(pickup, line);
    return base->HudSetPowerup(pickup, line);
  }
  void HudUpdatePowerupTimer(float seconds) override {
    if (fn.HudUpdatePowerupTimer) return fn.HudUpdatePowerupTimer(seconds);
    return base->HudUpdatePowerupTimer(seconds);
  }
  void HudRemovePowerup(PickupType type) override {
    if (fn.HudRemovePowerup) return fn.HudRemovePowerup(type);
    return base->HudRemovePowerup(type);
  }
  void HudUpdateZombieCount(ZombieLine* line) override {
    if (fn.HudUpdateZombieCount) return fn.HudUpdateZombieCount(line);
    return base->HudUpdateZombieCount(line);
  }
  void ShowArrows(bool show) override {
    if (fn.ShowArrows) return fn.ShowArrows(show);
    return base->ShowArrows(show);
  }
  void HideArrow(MoveDir dir) override {
    if (fn.HideArrow) return fn.HideArrow(dir);
    return base->HideArrow(dir);
  }
  bool HasContinued() override {
    if (fn.HasContinued) return fn.HasContinued();
    return base->HasContinued();
  }
  void CoinPresentation(int amount, const engine::Vector3& world) override {
    if (fn.CoinPresentation) return fn.CoinPresentation(amount, world);
    return base->CoinPresentation(amount, world);
  }
  void SetSelfieCamera(MoveDir dir, Humanoid* body, bool force) override {
    if (fn.SetSelfieCamera) return fn.SetSelfieCamera(dir, body, force);
    return base->SetSelfieCamera(dir, body, force);
  }

 private:
  DefaultHudPort default_;
};

class TutorialDouble : public TutorialPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  TutorialPort* base = &default_;
  struct Slots {
    // The slot has to return a bool: a lambda that just records the event and returns nothing does
    // not compile here. The returned value goes straight back to the code that raised the event.
    std::function<bool(const char*)> TutorialEvent;
    std::function<void()> TutorialZombieCollected;
    // A slot can change its answer from call to call through captured state. With a counter n
    // starting at 0, a lambda returning ++n >= 3 answers false, false, then true. Finished and
    // dismissed are separate slots, so they follow such a change only if they share that state.
    std::function<bool()> TutorialPopupReady;
    std::function<bool()> TutorialPopupFinished;
    std::function<void()> TutorialPopupDismiss;
    std::function<void()> TutorialPlayerDeath;
  } fn;

  bool TutorialEvent(const char* event) override {
    if (fn.TutorialEvent) return fn.TutorialEvent(event);
    return base->TutorialEvent(event);
  }
  void TutorialZombieCollected() override {
    if (fn.TutorialZombieCollected) return fn.TutorialZombieCollected();
    return base->TutorialZombieCollected();
  }
  bool TutorialPopupReady() override {
    if (fn.TutorialPopupReady) return fn.TutorialPopupReady();
    return base->TutorialPopupReady();
  }
  bool TutorialPopupFinished() override {
    if (fn.TutorialPopupFinished) return fn.TutorialPopupFinished();
    return base->TutorialPopupFinished();
  }
  void TutorialPopupDismiss() override {
    if (fn.TutorialPopupDismiss) return fn.TutorialPopupDismiss();
    return base->TutorialPopupDismiss();
  }
  void TutorialPlayerDeath() override {
    if (fn.TutorialPlayerDeath) return fn.TutorialPlayerDeath();
    return base->TutorialPlayerDeath();
  }

 private:
  DefaultTutorialPort default_;
};

// The calls return nothing, so a test reads them through what its slots record. The three limbo
// counters take no argument, and which slot ran is the only sign of the kind. One lambda may be
// assigned to all three, but a counter it captures by value is then copied into each; capturing it
// by reference gives one total.
class AnalyticsDouble : public AnalyticsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  AnalyticsPort* base = &default_;
  struct Slots {
    std::function<void(Characters)> SetHeadZombie;
    std::function<void(int)> SetLineLength;
    std::function<void()> IncrementLimboVolley;
    std::function<void()> IncrementLimboBar;
    std::function<void()> IncrementLimboChair;
    std::function<void(const std::string&)> SetDeathType;
    std::function<void(const char*, int)> IncrementAchievementProgress;
    std::function<void(const std::string&)> UsedBoost;
  } fn;

  void SetHeadZombie(Characters head) override {
    if (fn.SetHeadZombie) return fn.SetHeadZombie(head);
    return base->SetHeadZombie(head);
  }
  void SetLineLength(int length) override {
    if (fn.SetLineLength) return fn.SetLineLength(length);
    return base->SetLineLength(length);
  }
  void IncrementLimboVolley() override {
    if (fn.IncrementLimboVolley) return fn.IncrementLimboVolley();
    return base->IncrementLimboVolley();
  }
  void IncrementLimboBar() override {
    if (fn.IncrementLimboBar) return fn.IncrementLimboBar();
    return base->IncrementLimboBar();
  }
  void IncrementLimboChair() override {
    if (fn.IncrementLimboChair) return fn.IncrementLimboChair();
    return base->IncrementLimboChair();
  }
  void SetDeathType(const std::string& tag) override {
    if (fn.SetDeathType) return fn.SetDeathType(tag);
    return base->SetDeathType(tag);
  }
  void IncrementAchievementProgress(const char* kind, int amount) override {
    if (fn.IncrementAchievementProgress) return fn.IncrementAchievementProgress(kind, amount);
    return base->IncrementAchievementProgress(kind, amount);
  }
  void UsedBoost(const std::string& boost) override {
    if (fn.UsedBoost) return fn.UsedBoost(boost);
    return base->UsedBoost(boost);
  }

 private:
  DefaultAnalyticsPort default_;
};

// A single call with a single argument: a slot that appends the strength to a vector captures both
// the number of impacts and their order.
class HapticsDouble : public HapticsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  HapticsPort* base = &default_;
  struct Slots {
    std::function<void(HapticsImpactFeedback)> HapticImpact;
  } fn;

  void HapticImpact(HapticsImpactFeedback strength) override {
    if (fn.HapticImpact) return fn.HapticImpact(strength);
    return base->HapticImpact(strength);
  }

 private:
  DefaultHapticsPort default_;
};

// Saved values are not stored by the double. For a write to be visible to a later read, the slots
// for both have to capture the same container, and the container has to outlive them.
class HubDouble : public HubPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  HubPort* base = &default_;
  struct Slots {
    std::function<void()> GameOver;
    std::function<void(const std::string&)> ReportEvent;
    // The fallback is handed to the slot, not applied for it. A slot backed by a map holding 3 for
    // "runs" should return 3 for GetSavedInt("runs", 0), and 7 for GetSavedInt("other", 7) by
    // returning the fallback itself. Key the map by std::string, since const char* keys would
    // compare addresses.
    std::function<int(const char*, int)> GetSavedInt;
    std::function<void(const char*)> IncrementSavedInt;
    std::function<void(const std::string&, float)> SetSavedFloat;
  } fn;

  void GameOver() override {
    if (fn.GameOver) return fn.GameOver();
    return base->GameOver();
  }
  void ReportEvent(const std::string& event) override {
    if (fn.ReportEvent) return fn.ReportEvent(event);
    return base->ReportEvent(event);
  }
  int GetSavedInt(const char* key, int fallback) override {
    if (fn.GetSavedInt) return fn.GetSavedInt(key, fallback);
    return base->GetSavedInt(key, fallback);
  }
  void IncrementSavedInt(const char* key) override {
    if (fn.IncrementSavedInt) return fn.IncrementSavedInt(key);
    return base->IncrementSavedInt(key);
  }
  void SetSavedFloat(const std::string& key, float value) override {
    if (fn.SetSavedFloat) return fn.SetSavedFloat(key, value);
    return base->SetSavedFloat(key, value);
  }

 private:
  DefaultHubPort default_;
};

// Filling one sound's slot leaves the others to the base. A test that expects silence from a piece
// of code has to fill each slot it wants to rule out and check that none ran.
class SoundsDouble : public SoundsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  SoundsPort* base = &default_;
  struct Slots {
    std::function<void(Humanoid&)> Groan;
    std::function<void(const engine::Vector3&)> PlayZombieDeath;
    std::function<void(bool)> PlayZombieFirework;
    std::function<void(const engine::AudioClipPtr&, engine::GameObject&)> PlayClipAt;
    std::function<void()> PlayMeleeHit;
  } fn;

  void Groan(Humanoid& body) override {
    if (fn.Groan) return fn.Groan(body);
    return base->Groan(body);
  }
  void PlayZombieDeath(const engine::Vector3& at) override {
    if (fn.PlayZombieDeath) return fn.PlayZombieDeath(at);
    return base->PlayZombieDeath(at);
  }
  void PlayZombieFirework(bool force) override {
    if (fn.PlayZombieFirework) return fn.PlayZombieFirework(force);
    return base->PlayZombieFirework(force);
  }
  void PlayClipAt(const engine::AudioClipPtr& clip, engine::GameObject& at) override {
    if (fn.PlayClipAt) return fn.PlayClipAt(clip, at);
    return base->PlayClipAt(clip, at);
  }
  void PlayMeleeHit() override {
    if (fn.PlayMeleeHit) return fn.PlayMeleeHit();
    return base->PlayMeleeHit();
  }

 private:
  DefaultSoundsPort default_;
};

class PickupsDouble : public PickupsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  PickupsPort* base = &default_;
  struct Slots {
    std::function<PickupType(LinePickup*)> PickupKind;
    std::function<void(LinePickup*)> PickupGrabbed;
    std::function<void(LinePickup*)> PickupStop;
    // Starting and stopping an attraction are matched by the caller, not here. A slot that tracks
    // active coins by address should drop the entry in StopAttractCoin, or it may later hold a
    // pointer to a destroyed object.
    std::function<void(engine::GameObject&, engine::GameObject&, float)> AttractCoin;
    std::function<void(engine::GameObject&, engine::GameObject&)> StopAttractCoin;
  } fn;

  PickupType PickupKind(LinePickup* pickup) override {
    if (fn.PickupKind) return fn.PickupKind(pickup);
    return base->PickupKind(pickup);
  }
  void PickupGrabbed(LinePickup* pickup) override {
    if (fn.PickupGrabbed) return fn.PickupGrabbed(pickup);
    return base->PickupGrabbed(pickup);
  }
  void PickupStop(LinePickup* pickup) override {
    if (fn.PickupStop) return fn.PickupStop(pickup);
    return base->PickupStop(pickup);
  }
  void AttractCoin(engine::GameObject& coin, engine::GameObject& attractor, float speed) override {
    if (fn.AttractCoin) return fn.AttractCoin(coin, attractor, speed);
    return base->AttractCoin(coin, attractor, speed);
  }
  void StopAttractCoin(engine::GameObject& coin, engine::GameObject& source) override {
    if (fn.StopAttractCoin) return fn.StopAttractCoin(coin, source);
    return base->StopAttractCoin(coin, source);
  }

 private:
  DefaultPickupsPort default_;
};

// Two of these methods deliver results through a container the caller passes in. The double
// neither clears nor fills it, so what it holds afterwards is decided by the slot or the base.
class HumansDouble : public HumansPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  HumansPort* base = &default_;
  struct Slots {
    // The set is an out parameter, so the lambda must take it by reference. Taking it by value
    // compiles too, but the additions then land in a copy and the caller sees none of them.
    std::function<void(engine::GameObject&, const engine::Vector3&, float, bool, HumanSet&)> HumansDoBoombox;
    std::function<void(engine::GameObject&)> HumansStopBoombox;
    // A slot that stands for a hit has to add the humans to the vector itself. If it does nothing,
    // the vector keeps whatever the caller had in it, which need not be empty.
    std::function<void(const engine::Vector3&, float, float, std::vector<Human*>&)> TryStunHumans;
    std::function<Human*(const engine::Vector3&, float)> TryGrabHuman;
  } fn;

  void HumansDoBoombox(engine::GameObject& boomboxer, const engine::Vector3& position, float radius,
                       bool fill, HumanSet& dancing) override {
    if (fn.HumansDoBoombox) return fn.HumansDoBoombox(boomboxer, position, radius, fill, dancing);
    return base->HumansDoBoombox(boomboxer, position, radius, fill, dancing);
  }
  void HumansStopBoombox(engine::GameObject& boomboxer) override {
    if (fn.HumansStopBoombox) return fn.HumansStopBoombox(boomboxer);
    return base->HumansStopBoombox(boomboxer);
  }
  void TryStunHumans(const engine::Vector3& position, float rangeSqr, float stunTime,
                     std::vector<Human*>& stunned) override {
    if (fn.TryStunHumans) return fn.TryStunHumans(position, rangeSqr, stunTime, stunned);
    return base->TryStunHumans(position, rangeSqr, stunTime, stunned);
  }
  Human* TryGrabHuman(const engine::Vector3& position, float range) override {
    if (fn.TryGrabHuman) return fn.TryGrabHuman(position, range);
    return base->TryGrabHuman(position, range);
  }

 private:
  DefaultHumansPort default_;
};

// The pointers returned here are raw and the double takes no ownership. A slot that returns an
// object must keep it alive for as long as the caller uses it; the type also lets it return
// nullptr, to try how the caller copes with having no point.
class SpawningDouble : public SpawningPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  SpawningPort* base = &default_;
  struct Slots {
    std::function<bool(const engine::Vector3&)> IsInCameraView;
    std::function<engine::GameObject*(EnemyZombieSpawnPoint&)> EnemyEntryPoint;
    std::function<engine::GameObject*(bool)> GetRandomSpawnPoint;
  } fn;

  bool IsInCameraView(const engine::Vector3& position) override {
    if (fn.IsInCameraView) return fn.IsInCameraView(position);
    return base->IsInCameraView(position);
  }
  engine::GameObject* EnemyEntryPoint(EnemyZombieSpawnPoint& point) override {
    if (fn.EnemyEntryPoint) return fn.EnemyEntryPoint(point);
    return base->EnemyEntryPoint(point);
  }
  engine::GameObject* GetRandomSpawnPoint(bool empty) override {
    if (fn.GetRandomSpawnPoint) return fn.GetRandomSpawnPoint(empty);
    return base->GetRandomSpawnPoint(empty);
  }

 private:
  DefaultSpawningPort default_;
};

// CopRegistry returns a pointer while FindClosestArmedHuman takes a reference, so a caller has to
// rule out null between the two. ArmZombieWeapon takes the registry as a pointer, and its slot may
// be handed null.
class ArmedDouble : public ArmedPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ArmedPort* base = &default_;
  struct Slots {
    std::function<engine::GameObject*()> CopRegistry;
    std::function<engine::GameObject*(engine::GameObject&, const engine::Vector3&)> FindClosestArmedHuman;
    std::function<engine::Component*(Humanoid&, engine::GameObject*)> ArmZombieWeapon;
    std::function<void(engine::Component&, engine::Transform&, const engine::Vector3&)> ShootWeapon;
  } fn;

  engine::GameObject* CopRegistry() override {
    if (fn.CopRegistry) return fn.CopRegistry();
    return base->CopRegistry();
  }
  engine::GameObject* FindClosestArmedHuman(engine::GameObject& registry,
                                            const engine::Vector3& from) override {
    if (fn.FindClosestArmedHuman) return fn.FindClosestArmedHuman(registry, from);
    return base->FindClosestArmedHuman(registry, from);
  }
  engine::Component* ArmZombieWeapon(Humanoid& body, engine::GameObject* registry) override {
    if (fn.ArmZombieWeapon) return fn.ArmZombieWeapon(body, registry);
    return base->ArmZombieWeapon(body, registry);
  }
  void ShootWeapon(engine::Component& weapon, engine::Transform& shooter,
                   const engine::Vector3& direction) override {
    if (fn.ShootWeapon) return fn.ShootWeapon(weapon, shooter, direction);
    return base->ShootWeapon(weapon, shooter, direction);
  }

 private:
  DefaultArmedPort default_;
};

class AbilitiesDouble : public AbilitiesPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  AbilitiesPort* base = &default_;
  struct Slots {
    // The result is handed over as a unique_ptr, so a slot should build a new attribute on each
    // call. std::function needs a copyable callable, which means a lambda that has moved a
    // unique_ptr into its capture cannot be stored here. It can capture a reference to one
    // outside, but after moving it out once it has null to give.
    std::function<std::unique_ptr<SpecialZombieAttribute>(SpecialZombieTypes)> MakeSpecialAttribute;
  } fn;

  std::unique_ptr<SpecialZombieAttribute> MakeSpecialAttribute(SpecialZombieTypes type) override {
    if (fn.MakeSpecialAttribute) return fn.MakeSpecialAttribute(type);
    return base->MakeSpecialAttribute(type);
  }

 private:
  DefaultAbilitiesPort default_;
};

// Every line port as a double, installed while the object lives.
class ScopedLineDoubles {
 public:
  // Each double goes to the installer by address, in the order of the LinePorts members. The port
  // types differ, so swapping two entries in that list fails to compile rather than crossing the
  // ports.
  ScoreDouble score;
  ChallengesDouble challenges;
  StatsDouble stats;
  RosterDouble roster;
  HudDouble hud;
  TutorialDouble tutorial;
  AnalyticsDouble analytics;
  HapticsDouble haptics;
  HubDouble hub;
  SoundsDouble sounds;
  PickupsDouble pickups;
  HumansDouble humans;
  SpawningDouble spawning;
  ArmedDouble armed;
  AbilitiesDouble abilities;

  // `base`: where the empty slots answer instead of the thin defaults (its null members stay them).
  explicit ScopedLineDoubles(const LinePorts& base = {})
      : scope_(LinePorts{&score, &challenges, &stats, &roster, &hud, &tutorial, &analytics, &haptics, &hub,
                         &sounds, &pickups, &humans, &spawning, &armed, &abilities}) {
    // The installer has already run when these lines execute; they only change where empty slots
    // forward. Giving a real implementation for one port and null for the rest lets a test
    // override single methods on top of real behaviour. Nothing is owned through these pointers,
    // so what they point to must outlive this object.
    if (base.score) score.base = base.score;
    if (base.challenges) challenges.base = base.challenges;
    if (base.stats) stats.base = base.stats;
    if (base.roster) roster.base = base.roster;
    if (base.hud) hud.base = base.hud;
    if (base.tutorial) tutorial.base = base.tutorial;
    if (base.analytics) analytics.base = base.analytics;
    if (base.haptics) haptics.base = base.haptics;
    if (base.hub) hub.base = base.hub;
    if (base.sounds) sounds.base = base.sounds;
    if (base.pickups) pickups.base = base.pickups;
    if (base.humans) humans.base = base.humans;
    if (base.spawning) spawning.base = base.spawning;
    if (base.armed) armed.base = base.armed;
    if (base.abilities) abilities.base = base.abilities;
  }
  // Copying is ruled out because the doubles are installed by address: a copy would hold its own
  // slots, and filling them would not affect the calls that reach the installed doubles.
  ScopedLineDoubles(const ScopedLineDoubles&) = delete;
  // Empties every slot: each method answers as the base again.
  void Clear() {
    // Returns the doubles to their state after construction without reinstalling them, except that
    // a base pointer the test changed by hand stays changed. Captured objects held by value are
    // released here, so clearing also ends any shared ownership the slots had. A new port needs
    // its line here too, or its slots would survive a Clear.
    score.fn = {};
    challenges.fn = {};
    stats.fn = {};
    roster.fn = {};
    hud.fn = {};
    tutorial.fn = {};
    analytics.fn = {};
    haptics.fn = {};
    hub.fn = {};
    sounds.fn = {};
    pickups.fn = {};
    humans.fn = {};
    spawning.fn = {};
    armed.fn = {};
    abilities.fn = {};
  }
  ScopedLineDoubles& operator=(const ScopedLineDoubles&) = delete;

 private:
  // Declared after all the doubles so that it is built last and destroyed first. The ports are
  // thus switched away before any double, with its slots and default, is torn down.
  ScopedLinePorts scope_;
};

}  // namespace shamble::test_support
