/*
 * Turns the score JSON into a record that is either wholly read or wholly zero. Load fetches the
 * shared record by name, and from_json lets the JSON library build one through FromJson.
 */
#include "progression/score/score_data_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/util/record_reader.h"

namespace shamble {

ScoreDataObject ScoreDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  ScoreDataObject d;
  {
    RecordReader r(std::string(source) + ".json", j);
    r.WarnUnknownFieldsAtEnd();
    if (!r.isObject()) {
      engine::Log::Error(std::string(source) +
                         ": the score record is not an object; its points and coins are 0");
      return ScoreDataObject{};
    }
    r.Read("randomizeAfterThis", d.layout.randomizeAfterThis);
    r.Read("minAmountEasyMatches", d.layout.MinAmountEasyMatches);
    r.Read("maxAmountEasyMatches", d.layout.MaxAmountEasyMatches);
    r.Read("easyModeHighScoreThreshold", d.layout.EasyModeHighScoreThreshold);
    r.Read("smashSandcastle", d.smashSandcastle);
    r.Read("eatHuman", d.eatHuman);
    r.Read("pickPowerup", d.pickPowerup);
    r.Read("limboPoints", d.limboPoints);
    r.Read("sandcastleCoinChance", d.sandcastleCoinChance);
    r.Read("sandcastleCoinWorth", d.sandcastleCoinWorth);
    // The reads fill d one by one, so a bad field can leave the others set. Returning a new object
    // drops them: a good eatHuman beside a bad limboPoints still ends as 0.
    if (r.errors() > 0) {
      engine::Log::Error(std::string(source) + ": the score record is malformed; its points and coins are 0");
      return ScoreDataObject{};
    }
  }
  d.valid = true;
  return d;
}

const ScoreDataObject* ScoreDataObject::Load() {
  static const char* kName = "score";
  if (auto* rec = engine::Resources::Load<ScoreDataObject>(kName)) return rec;
  engine::Log::Error("score: the score record could not be read; its points and coins are 0");
  // This record keeps valid false, which makes ProgressionFieldPort::ScoreInfo answer null.
  return engine::Resources::Put<ScoreDataObject>(kName, ScoreDataObject{});
}

void from_json(const nlohmann::ordered_json& j, ScoreDataObject& d) {
  // The converter is given no file name, so the log lines use this fixed one.
  d = ScoreDataObject::FromJson(j, "score");
}

}  // namespace shamble
