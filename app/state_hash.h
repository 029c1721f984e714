// A fingerprint of the world as it stands: every physics body's transform and every zombie line's
// queue, so that two runs from the same seed and input can be compared bit for bit.
#pragma once
#include <cstdint>

namespace shamble {

// FNV-1a over the bits of each live collider's object position and rotation (in creation order) and
// of each line's queue (its length, then each zombie's kind, position and trail place).
std::uint64_t WorldStateHash();

}  // namespace shamble
