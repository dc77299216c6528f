/*
 * Tests the random pickers and the dictionary merge. The random tests seed the engine's shared
 * generator first and then check shares, ranges or contents, not exact draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/util/DictionaryUtils.h"
#include "core/util/MinMaxRange.h"
#include "core/util/ShuffleUtils.h"
#include "core/util/WeightedRandomPicker.h"
#include "engine/math/Random.h"

namespace {

// The smallest Weighted type: its weight is fixed at construction, so each test entry can have its
// own.
struct Award : Weighted {
  explicit Award(int w) : weight(w) {}
  int GetWeight() const override { return weight; }
  int weight;
};

}  // namespace

TEST(WeightedRandomPicker, PicksByWeightAndNeverAZeroWeight) {
  // A fixed seed repeats the same draws on each run, so the tolerances below cannot fail by
  // chance.
  engine::Random::InitState(1234);
  Award a(1), b(0), c(3);
  const std::vector<Award*> list{&a, &b, &c};
  int counts[3] = {};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) {
    Award* picked = WeightedRandomPicker::PickFromList(list);
    ASSERT_NE(picked, nullptr);
    counts[picked == &a ? 0 : picked == &b ? 1 : 2]++;
  }
  EXPECT_EQ(counts[1], 0);
  // The weights add up to 1 + 0 + 3 = 4, so a is due a quarter of the draws and c three quarters.
  // The tolerance of 0.02 is 400 draws out of 20000.
  EXPECT_NEAR(counts[0] / double(draws), 0.25, 0.02);
  EXPECT_NEAR(counts[2] / double(draws), 0.75, 0.02);
  EXPECT_EQ(WeightedRandomPicker::PickFromList(std::vector<Award*>{}), nullptr);
}

TEST(ShuffleUtils, ShuffleKeepsElementsAndPickStaysInRange) {
  engine::Random::InitState(99);
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  ShuffleUtils::ShuffleList(items);
  // Sorting a copy shows that nothing was lost or doubled, whatever order the shuffle chose.
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  int array[3] = {4, 5, 6};
  for (int i = 0; i < 100; ++i) {
    const int v = ShuffleUtils::PickRandom(array);
    EXPECT_TRUE(v >= 4 && v <= 6);
  }
  const MinMaxRange range{2.0f, 3.0f};
  for (int i = 0; i < 100; ++i) {
    const float v = range.GetRandomValue();
    EXPECT_TRUE(v >= 2.0f && v <= 3.0f);
  }
}

TEST(DictionaryUtils, MergeOverwritesAndIgnoresSelfAndMissing) {
  std::map<std::string, int> target{{"a", 1}, {"b", 2}};
  const std::map<std::string, int> extra{{"b", 20}, {"c", 30}};
  DictionaryUtils::Merge(target, &extra);
  EXPECT_EQ(target, (std::map<std::string, int>{{"a", 1}, {"b", 20}, {"c", 30}}));
  DictionaryUtils::Merge(target, static_cast<const std::map<std::string, int>*>(nullptr));
  // Merging a map into itself must leave it intact, so the size stays at three.
  DictionaryUtils::Merge(target, &target);
  EXPECT_EQ(target.size(), 3u);
}
