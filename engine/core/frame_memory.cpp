#include "engine/core/frame_memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define SHAMBLE_FRAME_MEMORY_IS_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHAMBLE_FRAME_MEMORY_IS_HEAP 1
#endif
#endif

namespace engine {

std::pmr::memory_resource* FrameMemory() {
#if defined(SHAMBLE_FRAME_MEMORY_IS_HEAP)
  return std::pmr::new_delete_resource();
#else
  // Large enough that every coroutine frame the game writes is pooled.
  static auto* pool = new std::pmr::unsynchronized_pool_resource(
      std::pmr::pool_options{.max_blocks_per_chunk = 64, .largest_required_pool_block = 16 * 1024});
  return pool;
#endif
}

}  // namespace engine
