/*
 * Turns three JSON documents into mission templates, character records and collections, and holds
 * the one set in use. Get builds that set from the assets when there is none, Install puts another
 * in its place, and both go through FromJson. The order there matters: character records look up
 * templates by name, collections look up character records by name, and Check needs the
 * collections' cost percentages, so it runs last. Faults are logged and the rest still loads, and
 * a character whose upgrade cannot work stays in the set with upgradeRefused on.
 */
#include "progression/characters/progression_records.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/roster/characters_data_object.h"
#include "progression/missions/mission_kinds.h"

namespace shamble {

namespace {

using Json = ProgressionRecords::Json;

// Returns the owning pointer itself, so that callers can fill or replace it. The static flag makes
// the reset handler register once, however often this is called. After a reset or an Install,
// references from Get and raw pointers from Lifetime or Collections point to destroyed objects and
// must be fetched again.
std::unique_ptr<ProgressionRecords>& Current() {
  static std::unique_ptr<ProgressionRecords> records;
  static const bool hooked = [] {
    engine::Engine::resetting().Add([] { Current().reset(); });
    return true;
  }();
  (void)hooked;
  return records;
}

// Field readers: a wrong type keeps the default, with an error naming the record and the field.
class Reader {
 public:
  // Keeps a reference to the JSON object, so a Reader must not outlive it; the record name serves
  // only the error lines.
  Reader(const Json& j, std::string record) : j_(j), record_(std::move(record)) {}
  // A missing key gives nullptr, which the readers take silently as "keep the default". A key
  // holding JSON null is still a value, so it is reported as a wrong type.
  const Json* Field(const char* key) const {
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  void Fault(const char* key, const char* what) const {
    engine::Log::Error("[ProgressionRecords] " + record_ + "." + key + ": " + what);
  }
  void Int(const char* key, int& out, bool nonNegative = false) const {
    if (const Json* v = Field(key)) {
      if (!v->is_number_integer()) return Fault(key, "not a whole number");
      long long n = v->get<long long>();
      // The range is checked on the wide value, before the cast to int could cut it. The lower
      // bound leaves out -2147483648, so the accepted range is the same on both sides of zero.
      if (n < -2147483647LL || n > 2147483647LL) return Fault(key, "out of range");
      if (nonNegative && n < 0) return Fault(key, "negative values are refused");
      out = static_cast<int>(n);
    }
  }
  void Float(const char* key, float& out) const {
    if (const Json* v = Field(key)) {
      // Whole numbers pass too: 5 is read as 5.0.
      if (!v->is_number()) return Fault(key, "not a number");
      out = v->get<float>();
    }
  }
  void Bool(const char* key, bool& out) const {
    if (const Json* v = Field(key)) {
      if (!v->is_boolean()) return Fault(key, "not true or false");
      out = v->get<bool>();
    }
  }
  void String(const char* key, std::string& out) const {
    if (const Json* v = Field(key)) {
      if (!v->is_string()) return Fault(key, "not a text");
      out = v->get<std::string>();
    }
  }
  template <class E>
  void Enum(const char* key, E& out, std::optional<E> (*parse)(std::string_view)) const {
    std::string s;
    // Leaves before parsing when the key is missing, as the untouched text would otherwise be
    // reported as an unknown value.
    if (!Field(key)) return;
    String(key, s);
    if (auto e = parse(s))
      out = *e;
    else
      Fault(key, "unknown value");
  }
  // Bad entries are reported and left out while the good ones are kept, so the result can be
  // shorter than the authored list.
  template <class E>
  void EnumList(const char* key, std::vector<E>& out, std::optional<E> (*parse)(std::string_view)) const {
    const Json* v = Field(key);
    if (!v) return;
    if (!v->is_array()) return Fault(key, "not a list");
    for (const Json& e : *v) {
      if (!e.is_string()) {
        Fault(key, "an entry is not a text");
        continue;
      }
      if (auto p = parse(e.get<std::string>()))
        out.push_back(*p);
      else
        Fault(key, "unknown entry");
    }
  }
  void IntList(const char* key, std::vector<int>& out, bool& negative) const {
    const Json* v = Field(key);
    if (!v) return;
    if (!v->is_array()) return Fault(key, "not a list");
    // Values are gathered aside and moved out only when all are good. Dropping a single entry
    // would shift the ones after it, so one bad entry refuses the list: 10, -5, 30 leaves the
    // field as it was, not 10, 30. For a new collection that means empty, and Check then refuses
    // the upgrade of members with conditions on that level.
    std::vector<int> values;
    for (const Json& e : *v) {
      if (!e.is_number_integer() || e.get<long long>() > 2147483647LL || e.get<long long>() < -2147483647LL)
        return Fault(key, "an entry is not a whole number; the list is refused");
      values.push_back(static_cast<int>(e.get<long long>()));
      if (values.back() < 0) {
        negative = true;
        return Fault(key, "negative percentages are refused; the list is refused");
      }
    }
    out = std::move(values);
  }

 private:
  const Json& j_;
  std::string record_;
};

// A text field, or `fallback` when it is missing or not a text.
std::string TextOf(const Json& j, const char* key, const std::string& fallback = "") {
  // Reports nothing itself, and accepts a value that is not an object, which the entries of a
  // condition list may be.
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The position in the table is the enum value, so the names must stay in the order of the enum,
// and the loop bound must follow the table's length. ParseTarget and ParseLimbo work the same way.
std::optional<CharacterMission_Type> ParseType(std::string_view s) {
  static const char* names[] = {"NO_RESTRICTION", "SINGLE_RUN", "SINGLE_WAVE", "TIME_LIMIT", "LIMITED_RUNS"};
  for (int i = 0; i < 5; ++i)
    if (s == names[i]) return static_cast<CharacterMission_Type>(i);
  return std::nullopt;
}

std::optional<CharacterMission_Target> ParseTarget(std::string_view s) {
  static const char* names[] = {"NONE", "ALL", "SPECIFIC", "ABILITY", "COLLECTION"};
  for (int i = 0; i < 5; ++i)
    if (s == names[i]) return static_cast<CharacterMission_Target>(i);
  return std::nullopt;
}

std::optional<LimboType> ParseLimbo(std::string_view s) {
  static const char* names[] = {"VolleyballNet", "LifeguardChair", "LimboBar", "Bullet"};
  for (int i = 0; i < 4; ++i)
    if (s == names[i]) return static_cast<LimboType>(i);
  return std::nullopt;
}

std::optional<PickupType> ParsePickup(std::string_view s) {
  static const char* names[] = {"None", "Coin", "Magnet", "Shield", "Boombox"};
  // PickupType starts at -1, hence the shift by one: "None" at position 0 becomes -1, "Coin" 0 and
  // "Boombox" 3.
  for (int i = 0; i < 5; ++i)
    if (s == names[i]) return static_cast<PickupType>(i - 1);
  return std::nullopt;
}

// Each branch reads the fields of its own kind through the concrete type, then hands the object to
// m for the fields all kinds share. A wrong field keeps its default and the mission is still
// returned; only a missing or unknown kind gives nullptr.
std::shared_ptr<CharacterMissionDataObject> ReadMission(const Json& j) {
  std::string name = TextOf(j, "name");
  std::string kind = TextOf(j, "kind");
  Reader r(j, name.empty() ? "a mission" : name);
  std::shared_ptr<CountingMissionDataObject> m;
  if (kind == "Generic") {
    auto g = std::make_shared<GenericMissionDataObject>();
    r.Enum("floatStat", g->floatStat, &ParseFloatStat);
    r.Float("targetValueF", g->targetValueF);
    m = g;
  } else if (kind == "Infect") {
    auto k = std::make_shared<InfectMissionDataObject>();
    r.Enum("targetCharacterType", k->targetCharacterType, &ParseTarget);
    r.String("typeKeyword", k->typeKeyword);
    r.EnumList("targetCharacters", k->targetCharacters, &ParseCharacter);
    m = k;
  } else if (kind == "Limbo") {
    auto k = std::make_shared<LimboObstacleMissionDataObject>();
    r.Enum("targetLimboType", k->targetLimboType, &ParseTarget);
    r.EnumList("targetLimboObstacles", k->targetLimboObstacles, &ParseLimbo);
    m = k;
  } else if (kind == "Pickup") {
    auto k = std::make_shared<PickupMissionDataObject>();
    r.Enum("targetPickupsType", k->targetPickupsType, &ParseTarget);
    r.EnumList("targetPickups", k->targetPickups, &ParsePickup);
    m = k;
  } else if (kind == "SurviveWave") {
    auto k = std::make_shared<SurviveWaveMissionDataObject>();
    r.Bool("infectHumans", k->infectHumans);
    m = k;
  } else {
    r.Fault("kind", "not one of Generic, Infect, Limbo, Pickup, SurviveWave; the mission is skipped");
    return nullptr;
  }
  m->name = name;
  r.String("titleID", m->titleID);
  r.Enum("missionType", m->missionType, &ParseType);
  r.Enum("intStat", m->intStat, &ParseIntStat);
  r.Int("targetValue", m->targetValue);
  return m;
}

}  // namespace

ProgressionRecords& ProgressionRecords::Get() {
  auto& current = Current();
  if (!current) {
    auto doc = [](const char* name) {
      const Json* j = engine::Resources::Json(name);
      if (!j) engine::Log::Error(std::string("[ProgressionRecords] ") + name + ".json could not be read");
      // A document that could not be read becomes an empty object, so FromJson still returns a
      // set, with that part empty. Since the set then exists, later calls do not try the assets
      // again until a reset.
      return j ? *j : Json::object();
    };
    current = FromJson(doc("character_missions"), doc("character_lifetimes"), doc("collections"));
  }
  return *current;
}

ProgressionRecords& ProgressionRecords::Install(const Json& missions, const Json& lifetimes,
                                                const Json& collections) {
  // The new set is complete before the assignment destroys the old one.
  Current() = FromJson(missions, lifetimes, collections);
  return *Current();
}

// Conditions naming the same mission share one template object, so a change made through this
// pointer reaches all of them.
std::shared_ptr<CharacterMissionDataObject> ProgressionRecords::Template(const std::string& name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second;
}

// The record stays owned by this set; the pointer is good only as long as the set is.
CharacterLifetimeFlowDataObject* ProgressionRecords::Lifetime(const std::string& name) const {
  auto it = lifetimes_.find(name);
  return it == lifetimes_.end() ? nullptr : it->second.get();
}

std::unique_ptr<ProgressionRecords> ProgressionRecords::FromJson(const Json& missions, const Json& lifetimes,
                                                                 const Json& collections) {
  auto out = std::make_unique<ProgressionRecords>();
  // contains comes before the lookup because operator[] on a const JSON object requires the key to
  // exist.
  if (missions.is_object() && missions.contains("missions") && missions["missions"].is_array())
    for (const Json& j : missions["missions"]) {
      if (!j.is_object()) continue;
      if (auto m = ReadMission(j)) {
        if (out->templates_.count(m->name))
          engine::Log::Error("[ProgressionRecords] mission " + m->name +
                             " is authored twice; the first is kept");
        else
          out->templates_[m->name] = m;
      }
    }

  CharactersDataObject* roster = CharactersDataObject::Load();
  if (lifetimes.is_object() && lifetimes.contains("records") && lifetimes["records"].is_array())
    for (const Json& j : lifetimes["records"]) {
      if (!j.is_object()) continue;
      auto rec = std::make_unique<CharacterLifetimeFlowDataObject>();
      rec->name = TextOf(j, "name");
      Reader r(j, rec->name.empty() ? "a character record" : rec->name);
      if (auto c = ParseCharacter(TextOf(j, "character"))) {
        rec->_id = *c;
      } else {
        // Collections that name this record will not find it and get an empty entry in its place.
        r.Fault("character", "missing or not a character; the record is skipped");
        continue;
      }
      rec->characterDataObject = roster;
      bool refused = false;
      // Int refuses a negative amount and leaves the field at 0, so the value is looked at again
      // here to tell that case apart. With coinCost_lvl2 at -50 the field stays 0 and refused goes
      // on; without the flag the level would count as costing 0.
      auto cost = [&](const char* key, int& field) {
        int before = field;
        r.Int(key, field, true);
        if (const Json* v = r.Field(key); v && v->is_number_integer() && v->get<long long>() < 0)
          refused = true;
        (void)before;
      };
      cost("cost", rec->cost);
      // Read without the negative check, because a count of 0 or less is a valid one that is
      // already complete.
      r.Int("countForUnlock", rec->countForUnlock);
      cost("coinCost_lvl2", rec->coinCost_lvl2);
      cost("coinCost_lvl3", rec->coinCost_lvl3);
      cost("coinCost_lvl4", rec->coinCost_lvl4);
      if (refused) rec->upgradeRefused = true;
      const char* keys[3] = {"upgradeConditions_Level2", "upgradeConditions_Level3",
                             "upgradeConditions_Level4"};
      std::vector<MissionData>* lists[3] = {&rec->upgradeConditions_Level2, &rec->upgradeConditions_Level3,
                                            &rec->upgradeConditions_Level4};
      // Index 0 is the way from level 1 to level 2. A missing list is no fault and leaves that
      // level without conditions.
      for (int l = 0; l < 3; ++l) {
        const Json* v = r.Field(keys[l]);
        if (!v) continue;
        if (!v->is_array()) {
          r.Fault(keys[l], "not a list");
          rec->upgradeRefused = true;
          continue;
        }
        for (const Json& c : *v) {
          MissionData d;
          std::string mission = TextOf(c, "mission");
          d.mission = out->Template(mission);
          // The entry is still added with a null mission, so the conditions after it keep their
          // positions; the refusal flag keeps the upgrade from running on it.
          if (!d.mission) {
            r.Fault(keys[l], ("names no authored mission \"" + mission + "\"").c_str());
            rec->upgradeRefused = true;
          }
          if (c.is_object()) {
            Reader cr(c, rec->name + "." + keys[l]);
            cr.Enum("type", d.type, &ParseType);
            cr.Float("targetValue", d.targetValue);
          }
          lists[l]->push_back(std::move(d));
        }
      }
      // The first record of a name stays and the second is destroyed with rec. In the other branch
      // std::move is only a cast, so the name is still there to serve as the key before ownership
      // passes to the map.
      if (out->lifetimes_.count(rec->name))
        engine::Log::Error("[ProgressionRecords] character record " + rec->name + " is authored twice");
      else
        out->lifetimes_[rec->name] = std::move(rec);
    }

  // Created even when the document is not an object, because Check uses collections_ without
  // testing it.
  out->collections_ = std::make_unique<CollectionListDataObject>();
  if (collections.is_object()) {
    out->collections_->name = TextOf(collections, "name", "CollectionListDataObject");
    if (collections.contains("List") && collections["List"].is_array())
      for (const Json& j : collections["List"]) {
        if (!j.is_object()) continue;
        auto c = std::make_unique<CollectionDataObject>();
        c->name = TextOf(j, "name");
        Reader r(j, c->name.empty() ? "a collection" : c->name);
        r.String("nameID", c->nameID);
        r.Int("unlockPartyPointIncrement", c->unlockPartyPointIncrement);
        r.Int("upgradePartyPointMultiplier", c->upgradePartyPointMultiplier);
        bool negative = false;
        r.IntList("costPercentLevel2", c->costPercentLevel2, negative);
        r.IntList("costPercentLevel3", c->costPercentLevel3, negative);
        r.IntList("costPercentLevel4", c->costPercentLevel4, negative);
        r.String("towelMaterial", c->towelMaterial);
        r.Bool("starterPackCollection", c->starterPackCollection);
        // Members are plain pointers into lifetimes_, which owns the records. An unknown name adds
        // a null entry, so the other members keep their place on the page.
        if (const Json* members = r.Field("charactersInCollection"); members && members->is_array())
          for (const Json& m : *members) {
            CharacterLifetimeFlowDataObject* member =
                m.is_string() ? out->Lifetime(m.get<std::string>()) : nullptr;
            if (!member)
              r.Fault("charactersInCollection", "names no character record; the entry stays empty");
            c->charactersInCollection.push_back(member);
          }
        out->collections_->List.push_back(std::move(c));
      }
  }

  // Has to wait until the member lists are full: the first lookup by character builds each
  // collection's map for good, and a record whose collection is not there yet would be refused for
  // having no percentages.
  for (auto& [name, rec] : out->lifetimes_) out->Check(*rec);
  return out;
}

void ProgressionRecords::Check(CharacterLifetimeFlowDataObject& record) {
  std::string why;
  CollectionDataObject* collection = collections_->GetCollectionDataObject(record._id);
  // The first problem found fills why, which also ends this loop when the inner one breaks, so a
  // record gets at most one error line from here.
  for (int level = 1; level <= 3 && why.empty(); ++level) {
    const std::vector<MissionData>& list = *record.Conditions(level);
    // The limits are 2, 3 and 3, matching save slots 2-3, 4-6 and 7-9. A third condition towards
    // level 2 would fall on slot 4, the first one of the next level.
    if (static_cast<int>(list.size()) > CharacterLifetimeFlowDataObject::kMaxConditions[level - 1]) {
      why = "more conditions towards level " + std::to_string(level + 1) + " than save slots";
      break;
    }
    const std::vector<int>* percents = collection ? collection->CostPercents(level) : nullptr;
    // Extra percentages are allowed, missing ones are not: two conditions with the single
    // percentage 25 are refused. A character in no collection passes only if it has no conditions
    // at all.
    if (!list.empty() && (!percents || percents->size() < list.size())) {
      why = "a condition towards level " + std::to_string(level + 1) + " has no cost percentage";
      break;
    }
    for (const MissionData& d : list) {
      // The cast gives null for a missing mission and for the other kinds, which have no statistic
      // to check here. A condition with the template's own restriction is passed over as well.
      auto* generic = dynamic_cast<GenericMissionDataObject*>(d.mission.get());
      if (!generic || generic->missionType == d.type) continue;
      const char* suffix =
          d.type == CharacterMission_Type::SINGLE_RUN    ? CharacterMissionDataObject::PER_GAME_RUN_SUFFIX
          : d.type == CharacterMission_Type::SINGLE_WAVE ? CharacterMissionDataObject::PER_WAVE_SUFFIX
                                                         : nullptr;
      if (!suffix) continue;
      // The restricted statistic is found by name: the plain name plus the suffix must itself be a
      // known statistic. The float statistic is looked at only when no int statistic is set, and a
      // mission with neither passes.
      bool known = generic->intStat != IntStats::STAT_NONE
                       ? ParseIntStat(std::string(IntStatName(generic->intStat)) + suffix).has_value()
                   : generic->floatStat != FloatStats::STAT_NONE
                       ? ParseFloatStat(std::string(FloatStatName(generic->floatStat)) + suffix).has_value()
                       : true;
      if (!known) {
        why = "mission " + generic->name + " has no statistic for its restriction";
        break;
      }
    }
  }
  // Only ever switches the refusal on, so one set while the record was being read stays even when
  // nothing is found here.
  if (!why.empty()) {
    record.upgradeRefused = true;
    engine::Log::Error("[ProgressionRecords] " + record.name + ": " + why + "; its upgrade does nothing");
  }
}

}  // namespace shamble
