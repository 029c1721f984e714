// A fingerprint of the world as it stands: every physics body's transform and every zombie line's
// queue, so that two runs from the same seed and input can be compared bit for bit.
#pragma once
#include <cstdint>

namespace shamble {

// FNV-1a over the bits of each live collider's object position and rotation (in creation order) and
// of each line's queue (its length, then each zombie's kind, position and trail place).
std::uint64_t WorldStateHash();

// FNV-1a over the meta-game: every save key with its kind and value, in key order, then the services'
// own files (the data folder's reminders, shares, analytics and game services, the store's account and the ad
// network's files, in name order). Two runs from the same folder, seed, input and time server agree.
std::uint64_t MetaStateHash();

}  // namespace shamble
