// A fixed scene walked by a fixed script gives the same line, bit for bit: a hash of every zombie's
// position and trail place, and of the queue, compared with a constant changed only on purpose.
#include <cstdint>
#include <cstring>

#include "tests/line/line_test_support.h"

namespace shamble::line_test {
namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
  return (h ^ v) * 1099511628211ull;
}
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

using LineDeterminism = LineTest;

TEST_F(LineDeterminism, AScriptedWalkHashesToItsConstant) {
  StartPlayerLine({12, 0, 30});
  const MoveDir script[] = {MoveDir::Down,  MoveDir::Right, MoveDir::Up,
                            MoveDir::Right, MoveDir::Down,  MoveDir::Left};
  for (int leg = 0; leg < 6; ++leg) {
    player->nextDir = script[leg];
    Steps(37);
    Bite(1, static_cast<Characters>(leg));
  }
  player->tap = true;
  Steps(23);
  std::uint64_t h = 1469598103934665603ull;
  h = Mix(h, static_cast<std::uint64_t>(line->GetQueueSize()));
  for (int i = 0; i < line->GetQueueSize(); ++i) {
    Zombie* z = line->GetZombieAt(i);
    const engine::Vector3 p = z->transform().position();
    h = Mix(Mix(Mix(h, Bits(p.x)), Bits(p.z)), static_cast<std::uint64_t>(z->IndexInPosList()));
    h = Mix(h, static_cast<std::uint64_t>(z->GetHumanoid()->MyType));
  }
  EXPECT_EQ(line->GetQueueSize(), 7);
  EXPECT_EQ(h, 13152333843966071281ull) << "hash " << h;
}

}  // namespace
}  // namespace shamble::line_test
