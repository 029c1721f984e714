/*
 * Turns the beach record into a tree of game objects, checking its sizes before the first object
 * is created. Control runs from Build through BuildArea to BuildSection, which cuts a drawing of
 * characters into obstacles, spawn points and limbos with the help of a legend that is kept
 * between sections of the same record. A number or design past its bound empties the whole beach,
 * while a bad single entry is reported and skipped and its neighbours are still built. Either way
 * the caller gets a manager and the walls. The spawner must already exist when Build runs, or its
 * ray masks are not set.
 */
#include "field/map/beach_builder.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/presentation/particles.h"
#include "field/effects/particle_burst.h"
#include "field/map/obstacles_manager.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = BeachBuilder::Json;
constexpr const char* kWhere = "beach.json";
// No area needs more places or sections than the grid has cells; a larger number is a typo that
// would build without end.
constexpr int kMostPerArea = MapManager::CellCount;
// The randomizable rectangle cannot hold more section cells than cover the grid.
constexpr int kSectionCells = static_cast<int>(MapTile::kSectionSize);
// Adding the cell size minus one rounds the division up, so a partly covered last column still
// counts. For illustration, a width of 20 with cells of 8 gives (20 + 7) / 8 = 3, not 2.
constexpr int kMostColumns = (MapManager::MapWidth + kSectionCells - 1) / kSectionCells;
constexpr int kMostRows = (MapManager::MapHeight + kSectionCells - 1) / kSectionCells;

// One legend character's meaning. The kind decides which other field counts: name for Obstacle,
// flags for Spawn, limbo for Limbo; the rest keep their defaults and are not read.
struct LegendEntry {
  enum Kind { Obstacle, Spawn, Limbo } kind = Obstacle;
  std::string name;  // obstacle name
  int flags = 0;     // spawn flags
  Limbo::LimboType limbo = Limbo::LimboType::VolleyballNet;
};

using Legend = std::map<char, LegendEntry>;

// A missing legend gives an empty map, not a failure. BuildSection then still makes its section
// but reports each drawn character as unnamed.
Legend ReadLegend(const Json& record) {
  Legend legend;
  const Json* l = record.contains("legend") ? &record["legend"] : nullptr;
  if (!l || !l->is_object()) {
    engine::Log::Error(std::string(kWhere) + ": \"legend\" is missing; sections hold nothing");
    return legend;
  }
  for (auto it = l->begin(); it != l->end(); ++it) {
    const std::string& key = it.key();
    // The size is counted in bytes, because a drawing is later read one char per cell; a letter
    // that takes two bytes in UTF-8 is therefore rejected. Keys that begin with '_' are passed
    // over without a message, and '.' stays reserved for an empty cell.
    if (key.size() != 1 || key[0] == '.' || key[0] == '_') {
      if (key.empty() || key[0] != '_')
        engine::Log::Error(std::string(kWhere) + ": legend key \"" + key +
                           "\" must be one character other than '.'");
      continue;
    }
    RecordReader r(std::string(kWhere) + ": legend \"" + key + "\"", it.value());
    LegendEntry e;
    std::string obstacle, limbo;
    std::vector<std::string> spawn;
    // The order of these tests settles an entry that names several things: obstacle wins over
    // spawn, and spawn over limbo.
    if (r.Read("obstacle", obstacle)) {
      e.kind = LegendEntry::Obstacle;
      e.name = obstacle;
    } else if (const Json* s = r.Array("spawn")) {
      e.kind = LegendEntry::Spawn;
      for (const Json& f : *s) {
        // Flags are combined with OR, so one spawn point can have several types and a repeated
        // name changes nothing. An unknown name is reported and the remaining names still count.
        auto t = f.is_string() ? SpawnPoint::ParseType(f.get<std::string>()) : std::nullopt;
        if (t)
          e.flags |= *t;
        else
          r.Fail("spawn", f.dump() + " is not a spawn point type");
      }
    } else if (r.Read("limbo", limbo)) {
      e.kind = LegendEntry::Limbo;
      auto t = Limbo::ParseLimboType(limbo);
      if (!t) {
        r.Fail("limbo", "\"" + limbo + "\" is not a limbo type");
        // The entry is dropped whole, so BuildSection treats its character as one the legend does
        // not name and leaves those cells empty.
        continue;
      }
      e.limbo = *t;
    } else {
      r.Fail("obstacle", "the entry names no obstacle, spawn or limbo");
      continue;
    }
    legend[key[0]] = e;
  }
  return legend;
}

// Keeps the legend of the last record asked for, recognised by the record's address and not by its
// content. All sections of one beach thus share one parse, and legend errors are logged once
// instead of once per section. The returned reference holds that record's legend until another
// record is passed in.
const Legend& CachedLegend(const Json& record) {
  static const Json* cachedFor = nullptr;
  static Legend legend;
  if (cachedFor != &record) {
    legend = ReadLegend(record);
    cachedFor = &record;
  }
  return legend;
}

// A coordinate a float holds and the grid's cell arithmetic can take.
bool IsCoordinate(const Json& v) {
  // The type test has to come first, since get<double>() throws on a string or an array. Up to a
  // million a float still resolves steps of 1/16, so positions within a cell survive the
  // conversion.
  return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= 1.0e6;
}

// The bounds of the sizes and numbers the beach record may hold, checked before anything is built: a
// design no larger than the grid, places and steps within the grid's reach, a block no larger than
// the randomizable rectangle. (Counts of places and sections are capped where they are read.)
constexpr double kReach = 2.0 * MapManager::MapWidth;  // a place or a step: within two grids' widths

// One field past its bound: the field's path in the record and what is wrong with it.
struct PastBound {
  std::string field, problem;
};

// A number present in `obj` under `key` that lies outside [min, max] (or is not finite).
std::optional<PastBound> NumberPast(const Json& obj, const std::string& path, const char* key, double min,
                                    double max) {
  // An absent field or one that is not a number is not past a bound; it is left to the code that
  // reads the field later.
  if (!obj.is_object() || !obj.contains(key) || !obj[key].is_number()) return std::nullopt;
  const double v = obj[key].get<double>();
  if (std::isfinite(v) && v >= min && v <= max) return std::nullopt;
  std::string shown = obj[key].dump(-1, ' ', false, Json::error_handler_t::replace);
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  auto bound = [](double b) {
    // std::to_string writes six decimals, so -1 arrives as "-1.000000". Stripping zeros leaves
    // "-1." and the next step removes the point. The point also stops the stripping, which is why
    // 100 does not shrink to 1.
    std::string t = std::to_string(b);
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
  };
  return PastBound{path + key, shown + " is past its bound " + bound(min) + ".." + bound(max)};
}

// The cells of a design as written (rows x length of the longest row), or nullopt past the grid.
std::optional<PastBound> DesignPast(const std::string& name, const Json& rows) {
  // A design that is not an array passes here and is refused by BuildSection, where it yields no
  // rows. That costs one section, whereas a bound reported from here during Build costs the whole
  // beach.
  if (!rows.is_array()) return std::nullopt;
  if (rows.size() > static_cast<std::size_t>(MapManager::MapHeight))
    return PastBound{"designs." + name, std::to_string(rows.size()) + " rows, more than the grid's " +
                                            std::to_string(MapManager::MapHeight)};
  // Row lengths are bytes, matching the one char per cell that BuildSection reads.
  for (const Json& row : rows)
    if (row.is_string() &&
        row.get_ref<const std::string&>().size() > static_cast<std::size_t>(MapManager::MapWidth))
      return PastBound{"designs." + name,
                       "a row of " + std::to_string(row.get_ref<const std::string&>().size()) +
                           " cells, more than the grid's " + std::to_string(MapManager::MapWidth)};
  return std::nullopt;
}

// Only the grid's origin and steps are checked. Its columns and rows are capped in ReadPlaces, and
// the single points under "places" are tested one by one in ReadPoint.
std::optional<PastBound> AreaPast(const Json& area, const std::string& path) {
  if (!area.is_object() || !area.contains("placeGrid") || !area["placeGrid"].is_object()) return std::nullopt;
  const std::string at = path + ".placeGrid.";
  for (const char* key : {"x0", "z0", "dx", "dz"})
    if (auto past = NumberPast(area["placeGrid"], at, key, -kReach, kReach)) return past;
  return std::nullopt;
}

// The first field of the record past its bound, if any.
std::optional<PastBound> RecordPast(const Json& record) {
  // Each lookup is preceded by contains() because the record is const, and indexing a const json
  // object with a missing key is undefined behaviour. The type tests matter too: a field of the
  // wrong type is passed over here without an exception. The search ends at the first field past
  // its bound, so one message names one field.
  if (record.contains("designs") && record["designs"].is_object())
    for (auto it = record["designs"].begin(); it != record["designs"].end(); ++it)
      if (auto past = DesignPast(it.key(), it.value())) return past;
  if (record.contains("randomizable") && record["randomizable"].is_object()) {
    const Json& r = record["randomizable"];
    const std::pair<const char*, std::pair<double, double>> bounds[] = {{"topLeftX", {-kReach, kReach}},
                                                                        {"topLeftZ", {-kReach, kReach}},
                                                                        {"bannedColumn", {-1, kMostColumns}}};
    for (const auto& [key, range] : bounds)
      if (auto past = NumberPast(r, "randomizable.", key, range.first, range.second)) return past;
  }
  if (record.contains("tiles") && record["tiles"].is_object()) {
    const Json& t = record["tiles"];
    if (t.contains("blockTiles") && t["blockTiles"].is_array())
      for (std::size_t k = 0; k < t["blockTiles"].size(); ++k) {
        const std::string at = "tiles.blockTiles[" + std::to_string(k) + "].";
        const Json& b = t["blockTiles"][k];
        if (auto past = NumberPast(b, at, "width", 0, kMostColumns)) return past;
        if (auto past = NumberPast(b, at, "height", 0, kMostRows)) return past;
      }
  }
  if (record.contains("areas") && record["areas"].is_object()) {
    const Json& areas = record["areas"];
    for (const char* one : {"tutorial", "single"})
      if (areas.contains(one))
        if (auto past = AreaPast(areas[one], std::string("areas.") + one)) return past;
    for (const char* many : {"normal", "blocks"})
      if (areas.contains(many) && areas[many].is_array())
        for (std::size_t k = 0; k < areas[many].size(); ++k)
          if (auto past =
                  AreaPast(areas[many][k], std::string("areas.") + many + "[" + std::to_string(k) + "]"))
            return past;
  }
  return std::nullopt;
}

// Takes [x, z] and puts it at height 0.5. On failure it returns a zero vector, which is also a
// valid place, so callers must look at ok and not at the result.
engine::Vector3 ReadPoint(const Json& v, bool& ok) {
  ok = v.is_array() && v.size() == 2 && IsCoordinate(v[0]) && IsCoordinate(v[1]);
  if (!ok) return {};
  return {v[0].get<float>(), 0.5f, v[1].get<float>()};
}

// The places of an area: "placeGrid" {x0, z0, dx, dz, columns, rows} (row by row), then "places"
// [[x, z], ...].
std::vector<engine::Vector3> ReadPlaces(RecordReader& r) {
  std::vector<engine::Vector3> places;
  if (const Json* grid = r.Object("placeGrid")) {
    RecordReader g(r.where() + " placeGrid", *grid);
    // By default the steps are one 8-cell section to the right and one towards -z, the direction
    // in which the rows of a drawing run. With 2 columns, 2 rows and the origin at 0, the places
    // are (0, 0), (8, 0), (0, -8) and (8, -8) in x and z.
    float x0 = 0, z0 = 0, dx = 8, dz = -8;
    int columns = 0, rows = 0;
    g.Read("x0", x0);
    g.Read("z0", z0);
    g.Read("dx", dx);
    g.Read("dz", dz);
    g.ReadCount("columns", columns, kMostPerArea);
    g.ReadCount("rows", rows, kMostPerArea);
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < columns; ++col)
        places.push_back({x0 + dx * static_cast<float>(col), 0.5f, z0 + dz * static_cast<float>(row)});
  }
  if (const Json* list = r.Array("places"))
    for (const Json& p : *list) {
      if (places.size() >= static_cast<std::size_t>(kMostPerArea)) break;
      bool ok = false;
      engine::Vector3 v = ReadPoint(p, ok);
      if (ok)
        places.push_back(v);
      else
        r.Fail("places", p.dump() + " is not [x, z] (numbers within a million)");
    }
  // Columns and rows are each capped, but their product is not: 100 by 100 would already be 10,000
  // places. The list above stops at the cap by itself, so this cut concerns the grid.
  if (places.size() > static_cast<std::size_t>(kMostPerArea)) {
    r.Fail("places", "more than " + std::to_string(kMostPerArea) + " places; the rest are left out");
    places.resize(static_cast<std::size_t>(kMostPerArea));
  }
  return places;
}

// The design names of an area's sections: "name" or {"design": name, "count": n}.
std::vector<std::string> ReadSectionNames(RecordReader& r) {
  std::vector<std::string> names;
  const Json* list = r.Array("sections");
  if (!list) return names;
  for (const Json& s : *list) {
    if (s.is_string()) {
      names.push_back(s.get<std::string>());
    } else if (s.is_object() && s.contains("design") && s["design"].is_string()) {
      RecordReader entry(r.where() + " sections \"" + s["design"].get<std::string>() + "\"", s);
      int count = 1;
      entry.ReadCount("count", count, kMostPerArea);
      // A repeated name is wanted here: BuildArea builds a separate section object for each
      // occurrence, so "count" gives that many copies of a design. A count of 0 adds none.
      for (int i = 0; i < count; ++i) names.push_back(s["design"].get<std::string>());
    } else {
      r.Fail("sections", s.dump() + " is neither a design name nor {\"design\", \"count\"}");
    }
    // Tested after each entry and not after the loop, so a long list is no longer read once the
    // cap is passed.
    if (names.size() > static_cast<std::size_t>(kMostPerArea)) {
      r.Fail("sections", "more than " + std::to_string(kMostPerArea) + " sections; the rest are left out");
      names.resize(static_cast<std::size_t>(kMostPerArea));
      break;
    }
  }
  return names;
}

// Builds one area object with its sections under a "Sections" child and one marker object per
// place. It returns an area even when the record names no sections or places. Designs that
// BuildSection refuses are left out, so tileSections can be shorter than the list in the record.
// The caller's defaultRandomize holds unless the area has its own "randomize".
TileArea* BuildArea(const Json& record, const Json& areaRecord, const std::string& name,
                    engine::GameObject* parent, bool defaultRandomize) {
  RecordReader r(std::string(kWhere) + ": area " + name, areaRecord);
  auto* obj = engine::GameObject::Create(name, parent);
  auto* area = obj->AddComponent<TileArea>();
  bool randomize = defaultRandomize;
  r.Read("randomize", randomize);
  area->RandomizeSections(randomize);
  auto* sections = engine::GameObject::Create("Sections", obj);
  area->sectionsContainer = sections;
  for (const std::string& design : ReadSectionNames(r))
    if (MapTile* t = BeachBuilder::BuildSection(record, design, sections)) area->tileSections.emplace_back(t);
  int i = 0;
  for (const engine::Vector3& p : ReadPlaces(r)) {
    auto* marker = engine::GameObject::Create("Place " + std::to_string(i++), obj);
    // The marker takes a world position, so the record's coordinates hold wherever the parent
    // objects stand.
    marker->transform().setPosition(p);
    area->tilePositions.emplace_back(marker);
  }
  return area;
}

// The burst of particles a limbo obstacle throws up when a line's head dances under it.
void AddLimboBurst(engine::GameObject& limbo) {
  constexpr int kParticles = 12;
  auto* obj = engine::GameObject::Create("LimboBurst", &limbo);
  obj->transform().setLocalPosition({0.0f, 0.5f, 0.0f});
  auto* ps = obj->AddComponent<engine::ParticleSystem>();
  ps->loop = false;
  ps->playOnAwake = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.6f;
  ps->burstCount = kParticles;
  ps->startSpeed = 3.0f;
  ps->spreadAngle = 40.0f;
  ps->gravityModifier = 1.0f;
  // Room for its burst now, so no dance in play allocates.
  ps->maxParticles = kParticles;
  ps->KeepRoom();
  limbo.AddComponent<particleBurst>()->_particleSystem = ps;
}

// Sets one bit per named layer: layers 3 and 8 give 8 + 256 = 264. Repeated names are harmless,
// unknown ones are reported and skipped, and a missing field gives 0.
int ReadMask(RecordReader& r, const char* field) {
  int mask = 0;
  if (const Json* names = r.Array(field))
    for (const Json& n : *names) {
      int layer = n.is_string() ? engine::LayerMask::NameToLayer(n.get<std::string>()) : -1;
      if (layer >= 0)
        mask |= 1 << layer;
      else
        r.Fail(field, n.dump() + " is not a layer name");
    }
  return mask;
}

}  // namespace

MapTile* BeachBuilder::BuildSection(const Json& record, const std::string& design,
                                    engine::GameObject* parent) {
  const Json* designs =
      record.contains("designs") && record["designs"].is_object() ? &record["designs"] : nullptr;
  if (!designs || !designs->contains(design)) {
    engine::Log::Error(std::string(kWhere) + ": no section design \"" + design + "\"");
    return nullptr;
  }
  const Json& rowsJson = (*designs)[design];
  std::vector<std::string> rows;
  if (rowsJson.is_array())
    for (const Json& row : rowsJson)
      if (row.is_string()) rows.push_back(row.get<std::string>());
  // Build has already run this check through RecordPast, but BuildSection is public and can be
  // handed a record that did not pass through Build.
  if (auto past = DesignPast(design, rowsJson)) {
    engine::Log::Error(std::string(kWhere) + ": field \"" + past->field + "\": " + past->problem);
    return nullptr;
  }
  const std::size_t width = rows.empty() ? 0 : rows.front().size();
  // The test for width > 0 is needed because 0 % 8 is 0, so rows of empty strings would otherwise
  // pass. All refusals come before the object is created, so a bad design leaves nothing behind
  // under the parent.
  bool square = !rows.empty() && width % 8 == 0 && rows.size() % 8 == 0 && width > 0;
  for (const std::string& row : rows) square = square && row.size() == width;
  if (!square) {
    engine::Log::Error(std::string(kWhere) + ": section design \"" + design +
                       "\" must be rows of characters, a multiple of 8 on each side, all of one length");
    return nullptr;
  }

  const Legend& legend = CachedLegend(record);
  auto* obj = engine::GameObject::Create(design, parent);
  // Switched off before any component or child is added, so nothing in the section is active in
  // the hierarchy while it is half built.
  obj->SetActive(false);
  auto* tile = obj->AddComponent<MapTile>();
  const int H = static_cast<int>(rows.size()), W = static_cast<int>(width);
  // Marks the cells an object already covers. The scan goes row by row from the top left, so the
  // first unmarked cell of a shape is the top-left corner of its rectangle, and the marks keep its
  // other cells from starting objects of their own.
  std::vector<std::vector<bool>> used(static_cast<std::size_t>(H),
                                      std::vector<bool>(static_cast<std::size_t>(W)));
  // Cell (i, j) of the drawing: column i along +x from the left edge, row j along -z from the top edge;
  // the section's origin is the centre of its top-left 8 x 8 cells.
  auto local = [](float i, float j, float y) { return engine::Vector3{i - 3.5f, y, 3.5f - j}; };
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      const char c = rows[j][i];
      if (c == '.' || used[j][i]) continue;
      auto it = legend.find(c);
      if (it == legend.end()) {
        engine::Log::Error(std::string(kWhere) + ": section design \"" + design + "\" uses '" +
                           std::string(1, c) + "', which the legend does not name");
        used[j][i] = true;
        continue;
      }
      const LegendEntry& e = it->second;
      // Obstacles and limbos take the largest rectangle of their character from here.
      int w = 1, h = 1;
      // The width is settled first, then rows are added while they match over that whole width.
      // Rows "XX", "X.", "X." therefore give a 2 x 1 piece and below it a 1 x 2 piece. Spawn
      // letters are not merged: each one becomes its own spawn point.
      if (e.kind != LegendEntry::Spawn) {
        while (i + w < W && rows[j][i + w] == c && !used[j][i + w]) ++w;
        auto rowMatches = [&](int jj) {
          for (int ii = i; ii < i + w; ++ii)
            if (rows[jj][ii] != c || used[jj][ii]) return false;
          return true;
        };
        while (j + h < H && rowMatches(j + h)) ++h;
      }
      for (int jj = j; jj < j + h; ++jj)
        for (int ii = i; ii < i + w; ++ii) used[jj][ii] = true;
      // The middle of the covered cells, in drawing coordinates. A piece 3 wide from column 2
      // covers columns 2 to 4 and gets 2 + 2 * 0.5 = 3, which local() turns into x = -0.5. For a
      // single cell it is the cell itself.
      const float ci = static_cast<float>(i) + static_cast<float>(w - 1) * 0.5f;
      const float cj = static_cast<float>(j) + static_cast<float>(h - 1) * 0.5f;
      if (e.kind == LegendEntry::Obstacle) {
        auto* o = engine::GameObject::Create(e.name, obj);
        o->transform().setLocalPosition(local(ci, cj, 0.0f));
        o->setTag("DeathZone");
        auto* obstacle = o->AddComponent<Obstacle>();
        // Width and Height repeat the collider's extent in whole cells, so both must change
        // together.
        obstacle->Width = w;
        obstacle->Height = h;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {static_cast<float>(w), 1.0f, static_cast<float>(h)};
      } else if (e.kind == LegendEntry::Spawn) {
        auto* s = engine::GameObject::Create("SpawnPoint", obj);
        s->transform().setLocalPosition(local(ci, cj, -0.5f));
        s->AddComponent<SpawnPoint>()->m_Flags = e.flags;
      } else {
        auto* l = engine::GameObject::Create("Limbo", obj);
        l->transform().setLocalPosition(local(ci, cj, 0.0f));
        l->setTag("Limbo");
        l->AddComponent<Limbo>()->limboType = e.limbo;
        auto* box = l->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {static_cast<float>(w), 1.0f, static_cast<float>(h)};
        AddLimboBurst(*l);
      }
    }
  // Keep this after the loop: only now do all objects of the drawing exist under the tile.
  tile->InitializeObs();
  return tile;
}

void BeachBuilder::BuildWalls(engine::GameObject* root) {
  // One cell past each edge of the grid, tall enough for every body, on the obstacles' layer so that
  // the look-ahead casts of enemy lines and the player's arrows see them too.
  const float w = static_cast<float>(MapManager::MapWidth);
  const float h = static_cast<float>(MapManager::MapHeight);
  struct Side {
    const char* name;
    engine::Vector3 centre, size;
  };
  // Cells are centred on whole numbers, so the grid spans -0.5 to h - 0.5 and its middle is (h -
  // 1) / 2. The left wall at x = -1 is 1 thick and ends at -0.5, flush with the first column. The
  // two extra units of length carry each wall over the corners, so no diagonal gap remains.
  const Side sides[] = {
      {"Wall Left", {-1.0f, 0.5f, (h - 1.0f) * 0.5f}, {1.0f, 2.0f, h + 2.0f}},
      {"Wall Right", {w, 0.5f, (h - 1.0f) * 0.5f}, {1.0f, 2.0f, h + 2.0f}},
      {"Wall Bottom", {(w - 1.0f) * 0.5f, 0.5f, -1.0f}, {w + 2.0f, 2.0f, 1.0f}},
      {"Wall Top", {(w - 1.0f) * 0.5f, 0.5f, h}, {w + 2.0f, 2.0f, 1.0f}},
  };
  auto* holder = engine::GameObject::Create("Walls", root);
  const int layer = engine::LayerMask::NameToLayer("DeathZone");
  for (const Side& side : sides) {
    auto* wall = engine::GameObject::Create(side.name, holder);
    wall->transform().setPosition(side.centre);
    wall->setTag("Wall");
    // Tag and layer differ on purpose of use: the tag sets walls apart from obstacles, which are
    // tagged "DeathZone". If the layer name is unknown, the walls keep the layer they were created
    // with.
    if (layer >= 0) wall->setLayer(layer);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = side.size;
  }
}

ObstaclesManager* BeachBuilder::Build(engine::GameObject* root) {
  // A null result needs no test here, as the other overload accepts it and builds an empty beach.
  return Build(root, engine::Resources::Json("beach"));
}

ObstaclesManager* BeachBuilder::Build(engine::GameObject* root, const Json* record) {
  // Stands in for a missing or refused record. With no fields in it the blocks below find nothing
  // to read, yet the manager and the walls are still made, which is how the result is never
  // nullptr. It is static because record may point to it until the end of the function.
  static const Json empty = Json::object();
  if (!record || !record->is_object()) {
    engine::Log::Error(std::string(kWhere) + ": the beach record is missing; the beach stays empty");
    record = &empty;
  }
  // Has to run before the first Create, so that a refused file leaves no half-built beach.
  if (auto past = RecordPast(*record)) {
    engine::Log::Error(std::string(kWhere) + ": field \"" + past->field + "\": " + past->problem +
                       "; the file is refused and the beach stays empty");
    record = &empty;
  }
  RecordReader r(kWhere, *record);
  auto* obj = engine::GameObject::Create("ObstaclesManager", root);
  auto* manager = obj->AddComponent<ObstaclesManager>();

  if (const Json* rect = r.Object("randomizable")) {
    RecordReader g(std::string(kWhere) + ": randomizable", *rect);
    float x = 0, z = 0;
    g.Read("topLeftX", x);
    g.Read("topLeftZ", z);
    g.ReadCount("width", manager->randomizableWidth, kMostColumns);
    g.ReadCount("height", manager->randomizableHeight, kMostRows);
    // Read without a cap, like the width and height of the block tiles below, because RecordPast
    // has already refused values outside their range.
    g.Read("bannedColumn", manager->bannedColumn);
    auto* topLeft = engine::GameObject::Create("TopLeftRandomizableSection", obj);
    topLeft->transform().setPosition({x, 0.5f, z});
    manager->topLeftRandomizableSection = topLeft;
  }
  if (const Json* tiles = r.Object("tiles")) {
    RecordReader t(std::string(kWhere) + ": tiles", *tiles);
    t.Read("maxAmountBlockTilesInMap", manager->tileData.maxAmountBlockTilesInMap);
    if (const Json* blocks = t.Array("blockTiles"))
      for (std::size_t k = 0; k < blocks->size(); ++k) {
        RecordReader b(std::string(kWhere) + ": blockTiles[" + std::to_string(k) + "]", (*blocks)[k]);
        TilesDataObject::BlockTile block;
        b.Read("name", block.name);
        b.Read("width", block.width);
        b.Read("height", block.height);
        // A layout never places more blocks than the grid has cells: a larger count is a typo.
        b.ReadCount("maxAmountInMap", block.maxAmountInMap, MapManager::CellCount + 1);
        // Added even when fields are missing, so a block's index here stays its index in the
        // record.
        manager->tileData.blockTiles.push_back(block);
      }
  }
  if (const Json* score = r.Object("scoreInfo")) {
    RecordReader s(std::string(kWhere) + ": scoreInfo", *score);
    s.Read("randomizeAfterThis", manager->scoreInfo.randomizeAfterThis);
    s.Read("MinAmountEasyMatches", manager->scoreInfo.MinAmountEasyMatches);
    s.Read("MaxAmountEasyMatches", manager->scoreInfo.MaxAmountEasyMatches);
    s.Read("EasyModeHighScoreThreshold", manager->scoreInfo.EasyModeHighScoreThreshold);
  }
  if (const Json* areas = r.Object("areas")) {
    RecordReader a(std::string(kWhere) + ": areas", *areas);
    // The tutorial is the one area that is not randomized by default; its record can still ask for
    // it.
    if (const Json* tut = a.Object("tutorial"))
      manager->tutorialTileArea = BuildArea(*record, *tut, "TutorialArea", obj, false);
    if (const Json* normal = a.Array("normal"))
      for (std::size_t k = 0; k < normal->size(); ++k)
        manager->normalTileAreas.emplace_back(
            BuildArea(*record, (*normal)[k], "NormalArea " + std::to_string(k), obj, true));
    if (const Json* blocks = a.Array("blocks"))
      for (std::size_t k = 0; k < blocks->size(); ++k)
        manager->blockTileAreas.emplace_back(
            BuildArea(*record, (*blocks)[k], "BlockArea " + std::to_string(k), obj, true));
    if (const Json* single = a.Object("single"))
      manager->singleTileArea = BuildArea(*record, *single, "SingleArea", obj, true);
  }
  engine::GameObject::Create("Decor", obj)->SetActive(false);
  // Only the counts are compared. A shortfall is logged and the build goes on.
  if (manager->blockTileAreas.size() < manager->tileData.blockTiles.size())
    engine::Log::Error(std::string(kWhere) + ": every block kind needs an area in areas.blocks");

  if (const Json* entrances = r.Array("enemyEntrances")) {
    auto* holder = engine::GameObject::Create("EnemyEntrances", root);
    for (std::size_t k = 0; k < entrances->size(); ++k) {
      const Json& e = (*entrances)[k];
      // Both flags start as false and stay so when a key is absent, so the one test below covers
      // missing points as well as malformed ones.
      bool okS = false, okE = false;
      engine::Vector3 s =
          e.is_object() && e.contains("spawn") ? ReadPoint(e["spawn"], okS) : engine::Vector3{};
      engine::Vector3 en =
          e.is_object() && e.contains("entry") ? ReadPoint(e["entry"], okE) : engine::Vector3{};
      if (!okS || !okE) {
        r.Fail("enemyEntrances", "entry " + std::to_string(k) + " needs \"spawn\" and \"entry\" as [x, z]");
        continue;
      }
      // The name carries the index from the record, so a skipped entry leaves a gap in the
      // numbering and the others can still be traced back.
      auto* point = engine::GameObject::Create("EnemyZombieSpawnPoint " + std::to_string(k), holder);
      auto* comp = point->AddComponent<EnemyZombieSpawnPoint>();
      auto* sp = engine::GameObject::Create("SpawnPoint", point);
      // ReadPoint gives a height of 0.5; entrance points are put at 0 instead, so only x and z are
      // taken over.
      sp->transform().setPosition({s.x, 0.0f, s.z});
      auto* ep = engine::GameObject::Create("EntryPoint", point);
      ep->transform().setPosition({en.x, 0.0f, en.z});
      comp->spawnPoint = sp;
      comp->entryPoint = ep;
    }
  }
  BuildWalls(root);
  if (const Json* spawner = r.Object("spawner")) {
    RecordReader s(std::string(kWhere) + ": spawner", *spawner);
    if (SpawnerManager* m = SpawnerManager::Instance()) {
      // The mask is replaced and not merged: if the spawner record lacks this field, ReadMask
      // gives 0 and that is what gets stored.
      m->raycastLayers = ReadMask(s, "raycastLayers");
      m->raycastLayersHuman = ReadMask(s, "raycastLayersHuman");
    }
  }
  return manager;
}

}  // namespace shamble
