#include "engine/physics/query_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

using Key = std::tuple<int, int, int>;  // cell x, cell z, item

// What each cell holds: the grid walked cell by cell.
std::map<Key, float> Contents(const QueryGrid& grid, int lo, int hi) {
  std::map<Key, float> out;
  for (int cx = lo; cx <= hi; ++cx)
    for (int cz = lo; cz <= hi; ++cz)
      grid.ForEachIn(cx, cz, [&](const QueryGrid::Entry& e) {
        EXPECT_EQ(out.count({cx, cz, e.item}), 0u) << "an item twice in a cell";
        out[{cx, cz, e.item}] = e.x0;
      });
  return out;
}

Aabb At(float x) {
  return {{x, 0, x}, {x + 1, 1, x + 1}};
}

// Links, unlinks, refreshes and renumbering in any order, past several doublings of the buckets
// and with the storage laid out again in between (negative cells too): every cell holds exactly
// what a plain map says.
TEST(QueryGridCellsTest, CellsHoldWhatWasLinkedThroughGrowthAndCompaction) {
  QueryGrid grid;
  std::map<Key, float> want;
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> cell(-40, 40), item(0, 300), op(0, 9);
  for (int round = 0; round < 20000; ++round) {
    const int cx = cell(rng), cz = cell(rng), id = item(rng);
    const Key key{cx, cz, id};
    const float x = static_cast<float>(round);
    switch (op(rng)) {
      case 0:
      case 1:
      case 2:
      case 3:
        if (!want.count(key)) {
          grid.Link(cx, cz, id, At(x));
          want[key] = x;
        }
        break;
      case 4:
      case 5:
        grid.Unlink(cx, cz, id);
        want.erase(key);
        break;
      case 6:
        grid.Refresh(cx, cz, cx, cz, id, At(x));
        if (want.count(key)) want[key] = x;
        break;
      case 7:  // a free number takes over every entry of an item in a cell
        if (want.count(key) && !want.count({cx, cz, 1000 + id})) {
          grid.Renumber(cx, cz, cx, cz, id, 1000 + id);
          want[{cx, cz, 1000 + id}] = want[key];
          want.erase(key);
        }
        break;
      case 8:
        if (round % 97 == 0) grid.Compact();
        break;
      default:
        break;
    }
    if (round % 2500 == 0) {
      ASSERT_EQ(Contents(grid, -41, 41), want) << "round " << round;
    }
  }
  EXPECT_GT(want.size(), 3000u);  // grown well past the first bucket count
  EXPECT_EQ(Contents(grid, -41, 41), want);
  grid.Compact();
  EXPECT_EQ(Contents(grid, -41, 41), want);
}

// Cells far apart or at the clamped ends of the range stay apart.
TEST(QueryGridCellsTest, DistantAndExtremeCellsStayApart) {
  QueryGrid grid;
  const int far = 1000000;
  const std::vector<std::pair<int, int>> cells = {{0, 0},     {4, 0},    {0, 4},    {-1, -1},
                                                  {far, far}, {-far, 0}, {0, -far}, {far, -far}};
  for (std::size_t i = 0; i < cells.size(); ++i)
    grid.Link(cells[i].first, cells[i].second, static_cast<int>(i), At(static_cast<float>(i)));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    std::vector<int> items;
    grid.ForEachIn(cells[i].first, cells[i].second,
                   [&](const QueryGrid::Entry& e) { items.push_back(e.item); });
    EXPECT_EQ(items, std::vector<int>{static_cast<int>(i)}) << cells[i].first << "," << cells[i].second;
  }
  EXPECT_EQ(QueryGrid::CellOf(1e30), far);
  EXPECT_EQ(QueryGrid::CellOf(-1e30), -far);
  EXPECT_EQ(QueryGrid::CellOf(-0.5), -1);
  EXPECT_EQ(QueryGrid::CellOf(3.9), 1);
}

}  // namespace
