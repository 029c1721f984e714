/*
 * Checks the rules of SaveRegistry, which keeps each type of value in a map of its own, so a key
 * names a value only together with its type. The ForceSet calls register a key and store its
 * value; the plain Set calls only update a key already registered, so registration has to come
 * first. Getters take a default that they return for an unregistered key. Lists are kept as shared
 * pointers, so caller and registry see the same elements.
 */
#include "foundation/save/save_registry.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace shamble {
namespace {

TEST(SaveRegistry, UnregisteredKeysGiveTheDefaultAndDropUpdates) {
  SaveRegistry r;
  EXPECT_EQ(r.GetIntSaveData("Nobody", 7), 7);
  r.SetSaveData("Nobody", 3);
  EXPECT_EQ(r.GetIntSaveData("Nobody", 7), 7);
  r.SetFloatSaveData("F", 1);
  r.SetLongSaveData("L", 1);
  r.SetBoolSaveData("B", true);
  r.SetStringSaveData("S", "x");
  r.SetListSaveData("I", std::make_shared<std::vector<std::int32_t>>());
  r.SetListFieldSaveData("I", 0, 1);
  EXPECT_TRUE(r.floatValues.empty() && r.longValues.empty() && r.boolValues.empty() &&
              r.stringValues.empty() && r.listIntValues.empty());
  EXPECT_EQ(r.GetStringSaveData("S", "d"), "d");
  EXPECT_EQ(r.GetListSaveData("I", nullptr), nullptr);
}

TEST(SaveRegistry, IncrementReturnsTheSumAlwaysButStoresOnlyRegisteredKeys) {
  SaveRegistry r;
  r.ForceSetSaveData("Coins", 0);
  EXPECT_EQ(r.IncrementIntSaveData("Coins", 5), 5);
  EXPECT_EQ(r.GetIntSaveData("Coins", 0), 5);
  // An unregistered key counts as 0, so the sum is 0 + 5. The returned number alone does not tell
  // whether anything was stored.
  EXPECT_EQ(r.IncrementIntSaveData("Unknown", 5), 5);
  EXPECT_FALSE(r.intValues.Contains("Unknown"));
  EXPECT_FLOAT_EQ(r.IncrementFloatSaveData("UnknownF", 1.5f), 1.5f);
  r.ForceSetSaveData("Big", INT32_MAX);
  EXPECT_EQ(r.IncrementIntSaveData("Big", 1), INT32_MIN);  // wraps like a 32-bit counter
}

TEST(SaveRegistry, SameTextInTwoMapsNamesTwoValuesAndIsLogged) {
  SaveRegistry r;
  r.ForceSetSaveData("Shared", 4);
  // Capturing starts after the int registration, so the error found below comes from the float
  // one. The argument type picks the map: 4 goes to the ints, 2.5f to the floats, and neither
  // overwrites the other.
  engine::LogCapture log;
  r.ForceSetSaveData("Shared", 2.5f);
  EXPECT_EQ(r.GetIntSaveData("Shared", 0), 4);
  EXPECT_EQ(r.GetFloatSaveData("Shared", 0), 2.5f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"Shared\""));
  log.Clear();
  r.ForceSetSaveData("Shared", 3.5f);  // updating an existing key is not a second registration
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(SaveRegistry, ReRegisteringOnlyChangesTheValueAndKeepsTheOrder) {
  SaveRegistry r;
  r.ForceSetSaveData("A", 1);
  r.ForceSetSaveData("B", 2);
  // Only the value of A changes; its place ahead of B stays. The save text lists the keys of a
  // type in this order, so a moved key would change the file's bytes.
  r.ForceSetSaveData("A", 3);
  std::vector<std::string> keys;
  for (const auto& [k, v] : r.intValues) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(r.GetIntSaveData("A", 0), 3);
}

TEST(SaveRegistry, ListsAreHeldByReference) {
  SaveRegistry r;
  auto mine = std::make_shared<std::vector<std::string>>();
  r.ForceSetListSaveData("EnabledOverrides", mine);
  mine->push_back("Alien");
  EXPECT_EQ(*r.GetStringListSaveData("EnabledOverrides", nullptr), (std::vector<std::string>{"Alien"}));
  EXPECT_EQ(r.GetStringListSaveData("EnabledOverrides", nullptr), mine);
}

TEST(SaveRegistry, ElementReadsAndWrites) {
  SaveRegistry r;
  r.ForceSetListSaveData("L", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 2}));
  r.ForceSetListSaveData("T", std::make_shared<std::vector<std::int64_t>>());
  r.ForceSetListSaveData("S", std::make_shared<std::vector<std::string>>());
  EXPECT_EQ(r.GetListFieldSaveData("L", 1, -1), 2);
  // Index 2 is the length of {1, 2}: a read there gives the default, while the write below at the
  // same index appends.
  EXPECT_EQ(r.GetListFieldSaveData("L", 2, -1), -1);
  EXPECT_EQ(r.GetListFieldSaveData("L", -1, -1), -1);
  EXPECT_EQ(r.GetListFieldSaveData("Missing", 0, -1), -1);

  r.SetListFieldSaveData("L", 0, 9);  // replace
  r.SetListFieldSaveData("L", 2, 3);  // index == length: append
  engine::LogCapture log;
  r.SetListFieldSaveData("L", 4, 5);   // beyond: refused
  r.SetListFieldSaveData("L", -1, 5);  // negative: refused too
  EXPECT_EQ(*r.GetListSaveData("L", nullptr), (std::vector<std::int32_t>{9, 2, 3}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

  r.SetListFieldSaveData("T", 0, std::int64_t{5000000000});
  EXPECT_EQ(r.GetLongListFieldSaveData("T", 0, 0), 5000000000);
  r.SetListFieldSaveData("S", 0, "x");
  EXPECT_EQ(r.GetStringListFieldSaveData("S", 0, ""), "x");
  EXPECT_EQ(r.GetStringListFieldSaveData("S", 1, "d"), "d");
}

}  // namespace
}  // namespace shamble
