// Substring corrections: the cache of results stops growing at its cap while
// the answers stay right.
#include "core/util/SubstringReplacementsSet.h"

#include <gtest/gtest.h>

#include <string>

TEST(SubstringReplacementsSetTest, TheCacheStopsAtItsCapAndLaterInputsAreStillCorrected) {
  SubstringReplacementsSet set;
  set.Entries = {{"a", "b"}};
  for (std::size_t i = 0; i < SubstringReplacementsSet::MaxCachedInputs + 100; ++i)
    EXPECT_EQ(set.ReplaceFirstCached("a" + std::to_string(i)), "b" + std::to_string(i));
  EXPECT_EQ(set.CachedInputCount(), SubstringReplacementsSet::MaxCachedInputs);
  // A cached answer and an uncached one both come out right after the cap.
  EXPECT_EQ(set.ReplaceFirstCached("a0"), "b0");
  EXPECT_EQ(set.ReplaceFirstCached("a999"), "b999");
  EXPECT_EQ(set.CachedInputCount(), SubstringReplacementsSet::MaxCachedInputs);
}
