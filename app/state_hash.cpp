/*
 * Reduces the running game to two 64-bit numbers that can be compared between runs. WorldStateHash
 * walks the live components; MetaStateHash walks the save and the services' files. Both feed an
 * Fnv whose result depends on the order of what is added, so save entries and file names are
 * sorted first, and queues and strings add their length before their contents.
 */
#include "app/state_hash.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/billing_plugin.h"
#include "engine/services/paths.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

// A running hash: each Add folds more bytes into h, so adding the same values in another order
// gives another result.
struct Fnv {
  std::uint64_t h = 1469598103934665603ull;
  // Takes the eight bytes lowest first by shifting, not by reading memory, so the result does not
  // depend on the machine's byte order.
  void Add(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h ^= (v >> (8 * i)) & 0xFFu;
      h *= 1099511628211ull;
    }
  }
  // Hashes the exact bits, not the numeric value: 0.0 and -0.0 compare equal but hash differently,
  // and no rounding hides a small drift.
  void Add(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    Add(static_cast<std::uint64_t>(u));
  }
  void Add(const engine::Vector3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  // The length goes first so that neighbours cannot run together: "ab" then "c" is fed differently
  // from "a" then "bc".
  void Add(const std::string& s) {
    Add(static_cast<std::uint64_t>(s.size()));
    for (unsigned char c : s) {
      h ^= c;
      h *= 1099511628211ull;
    }
  }
};

std::string Text(std::int32_t v) {
  return std::to_string(v);
}
std::string Text(std::int64_t v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "true" : "false";
}
// The bit pattern as a decimal number, so 1.0 becomes "1065353216"; a rounded text could make two
// different floats look alike.
std::string Text(float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return std::to_string(u);
}
std::string Text(const std::string& v) {
  return v;
}
// A list of 1 and 2 becomes "[1,2,]". A null list and an empty one both become "[]".
template <class L>
std::string Text(const std::shared_ptr<std::vector<L>>& list) {
  std::string out = "[";
  if (list)
    for (const L& v : *list) out += Text(v) + ",";
  return out + "]";
}

// (key, kind, value) of every entry of one of the save's maps.
template <class V>
void Collect(const SaveMap<V>& map, const char* kind,
             std::vector<std::tuple<std::string, std::string, std::string>>& out) {
  for (const auto& [key, value] : map) out.emplace_back(key, kind, Text(value));
}

// Each regular file right in `folder` whose name passes `wanted`, in name order: its name and bytes.
template <class Wanted>
void AddFiles(Fnv& f, const std::string& folder, Wanted wanted) {
  // With ec these checks report failure as a value, not an exception; an empty name or a missing
  // folder adds nothing to the hash.
  std::error_code ec;
  if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && wanted(entry.path().filename().string()))
      files.push_back(entry.path());
  // Directory iteration has no guaranteed order, so without this sort the same files could hash
  // differently.
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::ifstream in(path, std::ios::binary);
    f.Add(path.filename().string());
    // A file that cannot be opened reads as empty, so its name still counts.
    f.Add(std::string(std::istreambuf_iterator<char>(in), {}));
  }
}

}  // namespace

std::uint64_t WorldStateHash() {
  Fnv f;
  engine::detail::ForEachLiveComponent([&f](engine::Component* c) {
    if (!c->isPresent() || !c->gameObject()->activeInHierarchy()) return;
    if (dynamic_cast<engine::Collider*>(c)) {
      const engine::Transform& t = c->transform();
      f.Add(t.position());
      const engine::Quaternion q = t.rotation();
      f.Add(q.x);
      f.Add(q.y);
      f.Add(q.z);
      f.Add(q.w);
    } else if (auto* line = dynamic_cast<ZombieLine*>(c)) {
      f.Add(static_cast<std::uint64_t>(line->GetQueueSize()));
      for (int i = 0; i < line->GetQueueSize(); ++i) {
        const Zombie* z = line->GetZombieAt(i);
        if (!z) {
          // An empty slot still adds a marker, so the hash also records where in the queue the gap
          // is.
          f.Add(static_cast<std::uint64_t>(~0ull));
          continue;
        }
        const Humanoid* body = z->GetHumanoid();
        // A zombie without a body counts as kind -1, and its position and trail place still
        // follow.
        f.Add(static_cast<std::uint64_t>(body ? static_cast<int>(body->MyType) : -1));
        f.Add(z->transform().position());
        f.Add(static_cast<std::uint64_t>(z->IndexInPosList()));
      }
    }
  });
  return f.h;
}

std::uint64_t MetaStateHash() {
  Fnv f;
  // Before the save manager is initialised the save adds nothing and only the files count.
  if (SaveManager::Initialized()) {
    const SaveManager& save = *SaveManager::Instance();
    std::vector<std::tuple<std::string, std::string, std::string>> entries;
    Collect(save.intValues, "int", entries);
    Collect(save.floatValues, "float", entries);
    Collect(save.longValues, "long", entries);
    Collect(save.boolValues, "bool", entries);
    Collect(save.stringValues, "text", entries);
    Collect(save.listIntValues, "ints", entries);
    Collect(save.listLongValues, "longs", entries);
    Collect(save.listStringValues, "texts", entries);
    // Sorting by key, then kind, then value removes any dependence on the order of the maps and of
    // the entries inside them.
    std::sort(entries.begin(), entries.end());
    for (const auto& [key, kind, value] : entries) {
      f.Add(key);
      f.Add(kind);
      f.Add(value);
    }
  }
  // The services' state, not the game's own files (the save is above; preferences, the lock and
  // pictures are not the meta-game).
  AddFiles(f, engine::Paths::DataDir(), [](const std::string& name) {
    return name == "notifications.json" || name == "shares.jsonl" || name == "analytics.jsonl" ||
           name == "game_services.json";
  });
  AddFiles(f, engine::BillingPlugin::StoreDir(), [](const std::string&) { return true; });
  AddFiles(f, engine::AdMediationSdk::NetworkDir(), [](const std::string&) { return true; });
  return f.h;
}

}  // namespace shamble
