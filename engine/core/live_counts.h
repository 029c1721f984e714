// What the engine holds alive now, for leak checks: objects in the loaded scenes (survivors included,
// children counted), live components and unfinished sequences.
#pragma once
#include <cstddef>

namespace engine::detail {

struct LiveCounts {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t sequences = 0;
};
LiveCounts CountLive();

}  // namespace engine::detail
