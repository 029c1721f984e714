// Path searches on the real beach layouts (tutorial, easy and block maps from assets/beach.json) with
// the game's budgets, against a plain A* written the straightforward way on the same grids and
// queries: nodes made on the heap, open and closed lists scanned for every neighbour, the open list
// sorted after every expansion. Reports microseconds per search (p50, p99) for both, their ratio, and
// heap allocations per search after warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "bench/bench_main.h"
#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/random.h"
#include "field/map/beach_builder.h"
#include "field/map/obstacles_manager.h"
#include "field/pathing/astar_agent.h"
#include "foundation/field/map_manager.h"
#include "foundation/util/math_helpers.h"

using namespace shamble;

namespace {

// The straightforward search: the same rules, with the costs of plain lists.
struct RefNode {
  // Value is the number of steps from the start. FinalValue, the sort key, adds the heuristic to
  // the value of the previous node, not to the node's own. From start (2,2) to goal (5,2), the
  // neighbour (3,2) has heuristic 2, Value 1 and FinalValue 0 + 2 = 2.
  float Value = 0, FinalValue = 0, HeuristicValue = 0;
  bool bVisited = false;
  // Null until the node is first reached. The start keeps it null, which ends the walk back along
  // the path.
  RefNode* Prev = nullptr;
  int X = 0, Y = 0;
};

// Returns the cells from the one after the start up to the goal, or up to the front open node once
// the budget is spent. The result is empty when start and goal are the same or when the open list
// runs out.
std::vector<AStarNode> ReferenceSearch(int sx, int sy, int gx, int gy, int maxChecks) {
  constexpr int W = MapManager::MapWidth, H = MapManager::MapHeight;
  // Owns each node until the function returns. Growth of this vector moves the pointers, not the
  // nodes, so the raw pointers in open, closed and Prev stay valid.
  std::vector<std::unique_ptr<RefNode>> owned;
  std::vector<RefNode*> open, closed;
  auto make = [&](int x, int y) {
    owned.push_back(std::make_unique<RefNode>());
    RefNode* n = owned.back().get();
    n->X = x;
    n->Y = y;
    // Steps go in four directions at cost 1, so the sum of the x and y distances never
    // overestimates the way left.
    n->HeuristicValue = static_cast<float>(std::abs(x - gx) + std::abs(y - gy));
    return n;
  };
  open.push_back(make(sx, sy));
  RefNode* end = nullptr;
  bool spent = false;
  for (int i = 1;; ++i) {
    if (open.empty()) return {};
    RefNode* cur = open.front();
    cur->bVisited = true;
    // A spent budget ends the search at the current front node, the one with the lowest key, which
    // gives a partial path towards the goal.
    if (spent || (cur->X == gx && cur->Y == gy)) {
      end = cur;
      break;
    }
    const int nx[4] = {cur->X - 1, cur->X + 1, cur->X, cur->X},
              ny[4] = {cur->Y, cur->Y, cur->Y - 1, cur->Y + 1};
    // Keeps x within 0 to W - 1 and y within 0 to H - 2: the last row is never entered, even where
    // its tiles are free.
    const bool ok[4] = {cur->X > 0, cur->X<W - 1, cur->Y> 0, cur->Y < H - 2};
    for (int k = 0; k < 4; ++k) {
      if (!ok[k]) continue;
      RefNode* node = nullptr;
      for (RefNode* o : open)
        if (o->X == nx[k] && o->Y == ny[k]) node = o;
      if (!node) {
        bool isClosed = false;
        for (RefNode* c : closed)
          if (c->X == nx[k] && c->Y == ny[k]) isClosed = true;
        // A closed cell is never opened again, and a blocked one is tested afresh each time a
        // neighbour looks at it, as no node is kept for it.
        if (isClosed || !MapManager::IsTileValid(nx[k], ny[k], false, false)) continue;
        node = make(nx[k], ny[k]);
      }
      if (node->Prev) {
        // Both keys hold the same heuristic, so this compares the previous nodes' values. A node
        // reached from value 4 is relinked when cur has value 2: its Value drops from 5 to 3. On a
        // tie the older link stays.
        if (node->FinalValue > cur->Value + node->HeuristicValue) {
          node->FinalValue = cur->Value + node->HeuristicValue;
          node->Value = cur->Value + 1;
          node->Prev = cur;
        }
      } else {
        node->Prev = cur;
        node->Value = cur->Value + 1;
        node->FinalValue = cur->Value + node->HeuristicValue;
      }
      if (std::find(open.begin(), open.end(), node) == open.end()) open.push_back(node);
    }
    closed.push_back(cur);
    // The front is still cur, because new nodes were added at the back and nothing has been sorted
    // since it was read.
    open.erase(open.begin());
    if (!open.empty())
      std::sort(open.begin(), open.end(),
                [](RefNode* a, RefNode* b) { return a->FinalValue < b->FinalValue; });
    // Tested after the expansion, so the budget is passed by one: with maxChecks 2, nodes 1, 2 and
    // 3 are expanded and the fourth pass ends the search.
    if (i > maxChecks) spent = true;
  }
  std::vector<AStarNode> path;
  // Walks from the end to the start and inserts each cell at the front, which turns the path the
  // right way round; the start cell itself is left out.
  for (RefNode* n = end; n; n = n->Prev)
    if (!(n->X == sx && n->Y == sy)) {
      AStarNode a;
      a.X = n->X;
      a.Y = n->Y;
      path.insert(path.begin(), a);
    }
  return path;
}

struct Query {
  int sx, sy, gx, gy, budget;
};

// A laid-out beach and walkers' queries on it: from free cells to spawn points and other free
// cells, as humans ask when they wander and flee.
struct Layout {
  std::vector<Query> queries;
  std::vector<std::uint8_t> grid;  // the laid-out grid, restored before each measurement
};

// Lays out three modes with four seeds each and draws 400 queries on each, 4800 in all. It resets
// the engine repeatedly, so objects created before the call don't survive it.
std::vector<Layout> MakeLayouts() {
  engine::Log::SetMinimumPrintLevel(engine::LogLevel::Error);
  std::vector<Layout> layouts;
  const ObstaclesManager::LayoutMode modes[] = {ObstaclesManager::LayoutMode::Tutorial,
                                                ObstaclesManager::LayoutMode::Easy,
                                                ObstaclesManager::LayoutMode::Block};
  // The fixed seed gives the same queries on every run; the generator is shared by the layouts, so
  // they don't all repeat one sequence.
  std::mt19937 rng(2026);
  for (auto mode : modes)
    for (int seed = 1; seed <= 4; ++seed) {
      engine::Engine::Reset();
      // Both generators are seeded after the reset and before the build, so a seed brings back the
      // same layout.
      engine::Random::InitState(seed);
      MathHelpers::Seed(static_cast<std::uint32_t>(seed));
      auto* root = engine::GameObject::Create("Field");
      ObstaclesManager* m = BeachBuilder::Build(root);
      m->forcedLayout = mode;
      m->SetUpMap();
      Layout l;
      std::vector<std::pair<int, int>> free;
      for (int x = 0; x < MapManager::MapWidth; ++x)
        for (int y = 0; y < MapManager::MapHeight; ++y) {
          // Stored with y running fastest, the order in which Restore reads it back.
          l.grid.push_back(static_cast<std::uint8_t>(MapManager::GetTile(x, y)));
          // The last row is left out because the reference search can't enter it, so a goal there
          // could not be reached.
          if (MapManager::GetTile(x, y) == TileTypes::Empty && y < MapManager::MapHeight - 1)
            free.push_back({x, y});
        }
      std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
      std::uniform_int_distribution<int> budget(AStarAgent::kDefaultChecks, AStarAgent::kMostChecks);
      for (int q = 0; q < 400; ++q) {
        auto s = free[pick(rng)], g = free[pick(rng)];
        l.queries.push_back({s.first, s.second, g.first, g.second, budget(rng)});
      }
      layouts.push_back(std::move(l));
    }
  engine::Engine::Reset();
  return layouts;
}

// Writes back only the non-zero tiles, and so relies on Restart leaving all others at zero. The
// index advances on skipped cells too, which keeps it in step with x and y.
void Restore(const Layout& l) {
  MapManager::Restart();
  std::size_t i = 0;
  for (int x = 0; x < MapManager::MapWidth; ++x)
    for (int y = 0; y < MapManager::MapHeight; ++y, ++i)
      if (l.grid[i]) MapManager::ChangeTile(static_cast<TileTypes>(l.grid[i]), x, y);
}

// Takes a copy because it sorts. The index is rounded down: for 100 values and q 0.99 it is 0.99 *
// 99 = 98.01, so element 98.
double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void BM_AStarOnBeachLayouts(benchmark::State& state) {
  // Built once, even if the benchmark is entered again, and before the walker is created, since
  // building resets the engine.
  static const std::vector<Layout> layouts = MakeLayouts();
  engine::Engine::Reset();
  auto* body = engine::GameObject::Create("Walker");
  auto* agent = body->AddComponent<AStarAgent>();
  using Clock = std::chrono::steady_clock;
  std::vector<double> ours, ref;
  // Three iterations of 4800 searches make 14400 samples, well below this room, so the vectors
  // don't grow during the run.
  ours.reserve(1 << 20);
  ref.reserve(1 << 20);
  long long allocations = 0, searches = 0, mismatches = 0;
  // Grid x and y become world x and z. The old path is cleared first, so that each search starts
  // anew and its result can't be mistaken for the previous one.
  auto run = [&](const Query& q) {
    body->transform().setPosition({static_cast<float>(q.sx), 0, static_cast<float>(q.sy)});
    agent->goalX = q.gx;
    agent->goalY = q.gy;
    agent->MaxChecks = q.budget;
    agent->ClearPath();
    agent->GeneratePath();
  };
  for (const Layout& l : layouts) {  // warm-up: storage reaches its working size
    Restore(l);
    for (const Query& q : l.queries) run(q);
  }
  for (auto _ : state) {
    for (const Layout& l : layouts) {
      Restore(l);
      for (const Query& q : l.queries) {
        // The counter is read outside the clock readings and before the reference search, whose
        // many allocations must not be charged to the agent.
        long long before = gHeapAllocations.load(std::memory_order_relaxed);
        auto t0 = Clock::now();
        run(q);
        auto t1 = Clock::now();
        allocations += gHeapAllocations.load(std::memory_order_relaxed) - before;
        std::vector<AStarNode> reference;
        auto t2 = Clock::now();
        reference = ReferenceSearch(q.sx, q.sy, q.gx, q.gy, q.budget);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(reference.data());
        // An empty path counts as arriving only if start and goal are the same cell; otherwise the
        // last cell must be the goal.
        auto reaches = [&](const std::vector<AStarNode>& p) {
          return p.empty() ? q.sx == q.gx && q.sy == q.gy : p.back().X == q.gx && p.back().Y == q.gy;
        };
        if (reaches(reference) && reaches(agent->Path) && reference.size() != agent->Path.size())
          ++mismatches;
        ours.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        ref.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        ++searches;
      }
    }
  }
  const double p50 = Percentile(ours, 0.5), p99 = Percentile(ours, 0.99);
  const double rp50 = Percentile(ref, 0.5), rp99 = Percentile(ref, 0.99);
  state.counters["p50_us"] = p50;
  state.counters["p99_us"] = p99;
  state.counters["ref_p50_us"] = rp50;
  state.counters["ref_p99_us"] = rp99;
  // Reference time over the agent's: 20 us against 4 us gives 5, so values above 1 mean the agent
  // is faster.
  state.counters["ratio_p50"] = p50 > 0 ? rp50 / p50 : 0;
  state.counters["ratio_p99"] = p99 > 0 ? rp99 / p99 : 0;
  state.counters["allocs_per_search"] = searches ? static_cast<double>(allocations) / searches : 0;
  // Searches where both reached the goal by routes of different lengths (0 expected). Within the
  // budget, whether the goal is reached and where a partial path ends depend on the order among
  // equal keys, which is free.
  state.counters["complete_differs"] = searches ? static_cast<double>(mismatches) / searches : 0;
  state.counters["searches"] = static_cast<double>(searches);
  engine::Engine::Reset();
}
BENCHMARK(BM_AStarOnBeachLayouts)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

SHAMBLE_BENCHMARK_MAIN()
