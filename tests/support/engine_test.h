// The plain test fixture for anything that makes objects, scenes or sequences or reads the clock: every
// test starts and ends on a freshly reset engine.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine::test_support {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
};

}  // namespace engine::test_support
