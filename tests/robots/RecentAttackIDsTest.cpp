#include "robots/RecentAttackIDs.h"

#include <gtest/gtest.h>

namespace {

// A busy moment: more strikes than the list has room for, each within 0.2 s
// of the last, so the list never starts over. The oldest record gives way;
// every other id still answers, and an id recorded again answers from then.
TEST(RecentAttackIDsTest, AFullListForgetsItsOldestRecordOnly) {
  RecentAttackIDs ids;
  const int count = static_cast<int>(RecentAttackIDs::kCapacity);
  for (int i = 0; i < count; ++i) ids.Record(100 + i, 0.001f * static_cast<float>(i));
  ids.Record(100, 0.05f);  // the first again: now the newest
  ids.Record(999, 0.06f);  // one more than the room: 101, the oldest now, gives way
  EXPECT_EQ(ids.size(), RecentAttackIDs::kCapacity);
  EXPECT_TRUE(ids.IsRecent(100, 0.1f));
  EXPECT_FALSE(ids.IsRecent(101, 0.1f));
  for (int i = 2; i < count; ++i) EXPECT_TRUE(ids.IsRecent(100 + i, 0.1f)) << i;
  EXPECT_TRUE(ids.IsRecent(999, 0.1f));
  EXPECT_FALSE(ids.IsRecent(102, 0.25f)) << "0.2 s after its record an id no longer answers";
  EXPECT_TRUE(ids.IsRecent(999, 0.25f));
}

}  // namespace
