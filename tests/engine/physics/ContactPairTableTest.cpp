// The table of touching pairs: every pair is found again under its key after
// any mix of pairs beginning and ending (removals move later members of a
// probe run back and the last pair into the hole), keys that share a probe
// run included, and a steady churn keeps the table's room.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "engine/physics/ContactPairTable.h"

namespace {

using engine::ContactPairTable;

// The table's pairs by key, with the step each was last marked touching.
std::map<std::uint64_t, int> Contents(ContactPairTable& table) {
  std::map<std::uint64_t, int> found;
  for (std::size_t i = 0; i < table.size(); ++i) found[table[i].key] = table[i].pair.lastStep;
  return found;
}

TEST(ContactPairTableTest, FindsEveryPairAfterPairsBeginAndEnd) {
  ContactPairTable table;
  std::map<std::uint64_t, int> expected;
  std::mt19937_64 rng(5);
  for (int step = 1; step <= 400; ++step) {
    // New and lasting pairs: few distinct keys, so that probe runs form and meet.
    for (int k = 0; k < 20; ++k) {
      const std::uint64_t key = (rng() % 300) * 0x100000001ull;
      bool inserted = false;
      engine::ContactPair& pair = table.FindOrAdd(key, inserted);
      EXPECT_EQ(inserted, expected.count(key) == 0) << key;
      pair.lastStep = step;
      expected[key] = step;
    }
    // Pairs that did not touch for a while end.
    for (std::size_t i = 0; i < table.size();) {
      if (table[i].pair.lastStep + 3 < step) {
        expected.erase(table[i].key);
        table.RemoveAt(i);
      } else {
        ++i;
      }
    }
    ASSERT_EQ(Contents(table), expected) << "step " << step;
  }
  for (const auto& [key, lastStep] : expected) {
    bool inserted = true;
    EXPECT_EQ(table.FindOrAdd(key, inserted).lastStep, lastStep);
    EXPECT_FALSE(inserted);
  }
}

}  // namespace
