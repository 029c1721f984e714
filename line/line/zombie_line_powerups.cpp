/*
 * Runs the line's timed power-ups, its coin rewards and its party-point sums. A grabbed pickup is
 * sent by type to a handler; the timed kinds share StartPowerup, which sets the timer, starts a
 * countdown sequence and equips the zombies. UpdatePowerup works frame by frame until the timer is
 * zero, then StopCurPowerup takes the equipment back. Points live in surplusScore and
 * curActiveScore, and their sum times the shield multiplier gives the points per tile.
 */
#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/field/fx_manager.h"
#include "foundation/roster/pickup_data_object.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

// Party-point sums stay within the int range: points authored near its ends saturate instead of
// wrapping round to a negative score.
int AddPoints(long long a, long long b) {
  // The sum is made in long long, where two int values cannot overflow, and is clamped before
  // narrowing: 2,000,000,000 + 500,000,000 gives 2,147,483,647. The wide parameters also let
  // callers negate the lowest int, which has no positive counterpart in int.
  return static_cast<int>(std::clamp(a + b, static_cast<long long>(std::numeric_limits<int>::min()),
                                     static_cast<long long>(std::numeric_limits<int>::max())));
}

}  // namespace

// --- power-ups and party points ---

void ZombieLine::GrabPickup(LinePickup* pickup) {
  if (!pickup) return;
  // Indexed by the number of the pickup type, so the order here must follow PickupType. A number
  // outside 0 to 3 is logged as "nothing".
  static const char* const kNames[] = {"coin", "magnet", "shield", "boombox"};
  const int kind = static_cast<int>(pickup->MyType);
  const engine::Vector3 at = pickup->transform().position();
  char text[96];
  std::snprintf(text, sizeof text, "Pickup grabbed: %s at (%.1f, %.1f)",
                kind >= 0 && kind < 4 ? kNames[kind] : "nothing", static_cast<double>(at.x),
                static_cast<double>(at.z));
  engine::Log::Info(text);
  // A type without an entry is logged and has no further effect here.
  auto it = pickupsDict.find(pickup->MyType);
  if (it != pickupsDict.end()) (this->*(it->second))(pickup);
}

// The tier list is checked for being empty before a tier is asked for. A result of 0 makes
// UpdatePowerup skip its loop and go straight to the clean-up.
float ZombieLine::PowerupDuration(PickupType type) const {
  if (!pickupVars) return 0.0f;
  switch (type) {
    case PickupType::Magnet:
      return pickupVars->MagnetTiers().empty() ? 0.0f : pickupVars->MagnetTier(powerups_.magnet.tier).Timer;
    case PickupType::Shield:
      return pickupVars->ShieldTiers().empty() ? 0.0f : pickupVars->ShieldTier(powerups_.shield.tier).Timer;
    case PickupType::Boombox:
      return pickupVars->BoomboxTiers().empty() ? 0.0f
                                                : pickupVars->BoomboxTier(powerups_.boombox.tier).Timer;
    default:
      return 0.0f;
  }
}

// A second pickup of the same kind refills the timer instead of adding to it: with 3 of 10 seconds
// left it returns to 10. A type without a timer slot is only passed to the controller.
void ZombieLine::StartPowerup(PickupType type, LinePickup* pickup) {
  LinePowerup* p = powerups_.Of(type);
  if (p) p->timer = PowerupDuration(type);
  if (ZombieController* c = myController.get()) c->SetPowerup(pickup);
  if (!p) return;
  engine::SequenceHandle& routine = p->routine;
  // The old countdown must stop first; two running at once would each subtract the frame time and
  // halve the duration.
  StopSequence(routine);
  routine = StartSequence(UpdatePowerup(type));
  GrantPowerupToZombies(type);
}

void ZombieLine::GrantPowerupToZombies(PickupType type) {
  ZombieController* c = myController.get();
  Zombie* head = headZombie.get();
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    switch (type) {
      case PickupType::Magnet:
        // Only the head gets a magnet object, as coins are drawn to it alone; the followers get
        // just the material. Shields and boomboxes are requested once per zombie.
        z->GrantPowerup(type, z == head && c ? c->GetAvailableMagnet() : nullptr, magnetMaterial);
        break;
      case PickupType::Shield:
        z->GrantPowerup(type, c ? c->GetAvailableShield() : nullptr, shieldMaterial);
        break;
      case PickupType::Boombox:
        z->GrantPowerup(type, c ? c->GetAvailableBoombox() : nullptr, nullptr);
        break;
      default:
        break;
    }
  }
}

engine::Sequence ZombieLine::UpdatePowerup(PickupType type) {
  LinePowerup* p = powerups_.Of(type);
  while (p && p->timer > 0) {
    ZombieController* c = myController.get();
    Zombie* head = headZombie.get();
    // A line frozen in the player's death pulls no more coins and makes nobody dance.
    if (c && head && !bTempPause) {
      if (type == PickupType::Magnet)
        c->AttractNearbyCoins(head->gameObject(), GetMagnetRadius(), GetMagnetSpeed());
      if (type == PickupType::Boombox)
        c->DoBoombox(head->gameObject(), GetBoomboxRadius(), !AILine, head->DancingHumans());
    }
    // The countdown goes on even while bTempPause holds back the effects above. Clamping turns
    // 0.01 seconds left minus a 0.016 frame into exactly 0, so the controller is never shown a
    // negative time.
    p->timer = std::max(0.0f, p->timer - engine::Time::deltaTime());
    if (c) c->UpdatePowerupTimer(p->timer);
    co_await engine::NextFrame();
  }
  StopCurPowerup(type);
  if (ZombieController* c = myController.get()) {
    if (type == PickupType::Magnet) c->StopAttractingNearbyCoins();
    if (type == PickupType::Boombox) c->StopBoombox();
  }
}

void ZombieLine::EnableMagnet(LinePickup* pickup) {
  StartPowerup(PickupType::Magnet, pickup);
}

void ZombieLine::EnableShield(LinePickup* pickup) {
  StartPowerup(PickupType::Shield, pickup);
}

void ZombieLine::EnableBoombox(LinePickup* pickup) {
  StartPowerup(PickupType::Boombox, pickup);
}

void ZombieLine::ShowCoins(int amount, const engine::Vector3& at) {
  // The longest int, "-2147483648", takes 11 characters and the terminator, so 16 are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%d", amount);
  FXManager::SpawnFXWithText("CoinPickup", at, text);
  linePorts().hud->CoinPresentation(amount, at);
}

void ZombieLine::GrabCoin(LinePickup* pickup) {
  if (!pickup) return;
  linePorts().sounds->PlayClipAt(pickup->GrabSound, *pickup->gameObject());
  ZombieController* c = myController.get();
  // Without a controller no coin is granted, but the sound and a 0 are still presented.
  const int amount = c ? c->GrabCoin() : 0;
  if (curLimboTimer > 0) linePorts().stats->IncrementIntStat("STAT_COLLECT_COINS_WHILE_LIMBO", amount);
  ShowCoins(amount, pickup->transform().position());
}

void ZombieLine::SmashedSandCastle(LineSandCastle* castle) {
  if (AILine || !castle) return;
  ZombieController* c = myController.get();
  const int amount = c ? c->SmashedSandCastle(castle) : 0;
  // A castle that grants nothing shows no coins and plays no coin sound.
  if (amount <= 0) return;
  ShowCoins(amount, castle->transform().position());
  // The castle's coin hook runs once more, as it always has: one coin more than shown is granted.
  if (c) c->GrabCoin();
  linePorts().sounds->PlayClipAt(castle->coinGrabSound, *castle->gameObject());
}

void ZombieLine::StopPowerups() {
  ZombieController* c = myController.get();
  for (PickupType t : LinePowerups::kKinds)
    if (c) c->RemovePowerup(t);
  // The order matters: these checks need the timers as they were, so they precede ClearTimers,
  // while StopCurPowerup returns early on a running timer and so must follow it.
  if (c && PowerupTimer(PickupType::Magnet) > 0) c->StopAttractingNearbyCoins();
  if (c && PowerupTimer(PickupType::Boombox) > 0) c->StopBoombox();
  powerups_.ClearTimers();
  StopCurPowerup(PickupType::Boombox);
  StopCurPowerup(PickupType::Magnet);
  StopCurPowerup(PickupType::Shield);
}

// The head's collision check runs even if the shield still has time left. The timer is read after
// it, so a shield renewed during that check would be kept.
void ZombieLine::StopCurPowerup(PickupType type) {
  if (type == PickupType::Shield)
    if (Zombie* head = headZombie.get()) head->CheckPostShieldCollision();
  if (PowerupTimer(type) > 0) return;
  for (std::size_t i = 0; i < MyQueue.size(); ++i)
    if (Zombie* z = MyQueue[i].get()) z->StopPowerup(type);
  if (ZombieController* c = myController.get()) c->RemovePowerup(type);
}

float ZombieLine::GetMagnetRadius() const {
  return pickupVars && !pickupVars->MagnetTiers().empty()
             ? pickupVars->MagnetTier(powerups_.magnet.tier).Radius
             : 0.0f;
}
float ZombieLine::GetMagnetSpeed() const {
  return pickupVars && !pickupVars->MagnetTiers().empty()
             ? pickupVars->MagnetTier(powerups_.magnet.tier).FlySpeed
             : 0.0f;
}
float ZombieLine::GetBoomboxRadius() const {
  return pickupVars && !pickupVars->BoomboxTiers().empty()
             ? pickupVars->BoomboxTier(powerups_.boombox.tier).Radius
             : 0.0f;
}

bool ZombieLine::DoMagnet(engine::GameObject* attractor, float radius, float speed) {
  ZombieController* c = myController.get();
  // Without a speed of its own the attractor pulls at the line's magnet speed.
  return c && attractor ? c->AttractNearbyCoins(attractor, radius, speed > 0 ? speed : GetMagnetSpeed())
                        : false;
}

void ZombieLine::StopMagnet(engine::GameObject* source) {
  if (ZombieController* c = myController.get(); c && source) c->StopMagnet(source);
}

engine::GameObject* ZombieLine::GetAvailableMagnet() {
  ZombieController* c = myController.get();
  return c ? c->GetAvailableMagnet() : nullptr;
}

void ZombieLine::PlayBoombox(engine::GameObject* boomboxer, float radius, bool fill, HumanSet& dancing) {
  // Without a radius of its own the boomboxer reaches the line's boombox radius.
  if (ZombieController* c = myController.get(); c && boomboxer)
    c->DoBoombox(boomboxer, radius > 0 ? radius : GetBoomboxRadius(), fill, dancing);
}

void ZombieLine::StopBoombox(engine::GameObject* boomboxer) {
  if (ZombieController* c = myController.get(); c && boomboxer) c->StopBoombox(boomboxer);
}

float ZombieLine::Multiplier() const {
  return HasShield() && pickupVars ? pickupVars->ShieldScoreMultiplier() : 1.0f;
}

int ZombieLine::PointsPerTile() const {
  return AddPoints(surplusScore, curActiveScore);
}

int ZombieLine::CalculatePartyPointsPerTile() const {
  // With 3 surplus and 4 active points and a multiplier of 1.5, 10.5 becomes 10. The limit is 2 to
  // the power 31, which float holds exactly, unlike the largest int. The negated comparison also
  // catches not-a-number, which yields 0. Converting such values directly would be undefined
  // behaviour.
  const float scaled = Multiplier() * static_cast<float>(PointsPerTile());
  // Truncated toward zero; a product past the int range (or not a number) is held at the range's end.
  if (!(scaled < 2147483648.0f)) return scaled > 0 ? std::numeric_limits<int>::max() : 0;
  if (!(scaled >= -2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(scaled);
}

// Gives the two factors separately, before multiplying, so the points here do not include the
// shield's bonus.
void ZombieLine::CalculatePartyPointsPerTile(int& points, float& multiplier) const {
  points = PointsPerTile();
  multiplier = Multiplier();
}

// Losing a zombie costs the whole surplus as well as its own points: surplus 30, active 20 and a
// zombie worth 5 leave 0 and 15. Negative points count as 0, so a loss cannot raise the score, and
// a null zombie clears only the surplus.
void ZombieLine::RemoveZombieScore(Zombie* zombie) {
  surplusScore = 0;
  const int points = zombie ? std::max(0, zombie->PartyPoints()) : 0;
  curActiveScore = std::max(0, AddPoints(curActiveScore, -static_cast<long long>(points)));
}

// Moves the queued zombies' points from active to surplus. With 20 active and zombies worth 5 and
// 7, the surplus gains 12 and 8 stay active, so the total is unchanged. The floor at 0 is applied
// once, after the loop; when it takes effect, the total grows by the amount cut off.
void ZombieLine::FreezeBaseScore() {
  for (const auto& z : MyQueue) {
    if (!z) continue;
    surplusScore = AddPoints(surplusScore, z->PartyPoints());
    curActiveScore = AddPoints(curActiveScore, -static_cast<long long>(z->PartyPoints()));
  }
  curActiveScore = std::max(0, curActiveScore);
}

}  // namespace shamble
