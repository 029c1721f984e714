// The human tuning record every body's human part reads (speeds, panic, tiring, eyesight) and the
// bat-wielding human's swing reach and cooldown. Authored in assets/humans.json.
#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace shamble {

class HumanDataObject {
 public:
  float initialSpeed = 2.0f;
  float speedDelta = 0.3f;
  float panicSpeedMultiplier = 2.0f;
  float panicMaxTime = 4.0f;
  float getTiredTime = 6.0f;
  float tiredCooldown = 3.0f;
  float panicEyesight = 5.0f;
  float meleeRange = 1.2f;
  float meleeCooldown = 3.0f;

  float InitialSpeed() const { return initialSpeed; }
  float SpeedDelta() const { return speedDelta; }
  float PanicSpeedMultiplier() const { return panicSpeedMultiplier; }
  float PanicMaxTime() const { return panicMaxTime; }
  float GetTiredTime() const { return getTiredTime; }
  float TiredCooldown() const { return tiredCooldown; }
  float PanicEyesight() const { return panicEyesight; }
  float MeleeRange() const { return meleeRange; }
  float MeleeCooldown() const { return meleeCooldown; }

  // Reads one record forgivingly: a wrong field keeps its default with an error naming `source`.
  static HumanDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The shipped civilians' record (humans.json "human"); defaults with an error when missing.
  static const HumanDataObject* Load();
  // The bat-wielding human's own record (humans.json "shaun"); only the melee pair is read.
  static const HumanDataObject* LoadShaun();
};

}  // namespace shamble
