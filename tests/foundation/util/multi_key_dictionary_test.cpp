/*
 * Checks that a lookup by key pair leaves the two-level dictionary as it was while indexing by the
 * outer key adds an empty inner dictionary, and that a list record reads its JSON array in order
 * and comes out empty when the field is absent.
 */
#include "foundation/util/multi_key_dictionary.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/util/list_data_object.h"

using namespace shamble;

namespace {

TEST(MultiKeyDictionaryTest, IndexerCreatesAnEmptyInnerDictionaryAndContainsKeyCreatesNothing) {
  MultiKeyDictionary<std::string, int, float> d;
  EXPECT_FALSE(d.ContainsKey("a", 1));
  EXPECT_EQ(d.Count(), 0u);  // the test made nothing
  auto& inner = d["a"];
  EXPECT_TRUE(inner.empty());
  EXPECT_EQ(d.Count(), 1u);
  EXPECT_FALSE(d.ContainsKey("a", 1));
  d["a"][1] = 2.5f;
  EXPECT_TRUE(d.ContainsKey("a", 1));
  EXPECT_EQ(d["a"][1], 2.5f);
}

TEST(ListDataObjectTest, ReadsItsListFromJson) {
  auto rec = nlohmann::ordered_json::parse(R"({"List": [3, 1, 2]})").get<ListDataObject<int>>();
  EXPECT_EQ(rec.List, (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(nlohmann::ordered_json::parse("{}").get<ListDataObject<int>>().List.empty());
}

}  // namespace
