#include "voxels/bodyparts/BodyPartConnection.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The joint's two aligned lists answer each voxel's partner both ways; a
// voxel named twice on one side answers with its later pair, an index that
// is no joint voxel with -1. A copy of the joint (a severed part's own copy)
// answers the same, and the look-ups read ahead of time answer as the ones
// built at the first query.
TEST(BodyPartConnectionTest, AJointVoxelsPartnerIsFoundBothWays) {
  struct Query {
    int index;
    int parentOfChild;
    int childOfParent;
  };
  BodyPartConnection joint;
  joint.PositionsInChild = {7, 3, 12, 3, 40};
  joint.PositionsInParent = {100, 55, 9, 61, 55};
  const Query queries[] = {
      {7, 100, -1}, {3, 61, -1}, {12, 9, -1}, {40, 55, -1}, {55, -1, 40},
      {100, -1, 7}, {9, -1, 12}, {61, -1, 3}, {0, -1, -1},  {-1, -1, -1},
  };
  BodyPartConnection prepared = joint;
  prepared.PrepareLookups();
  for (BodyPartConnection* connection : {&joint, &prepared}) {
    for (const Query& q : queries) {
      EXPECT_EQ(connection->ParentIndexOfChild(q.index), q.parentOfChild) << q.index;
      EXPECT_EQ(connection->ChildIndexOfParent(q.index), q.childOfParent) << q.index;
    }
    BodyPartConnection copied = *connection;
    EXPECT_EQ(copied.ParentIndexOfChild(3), 61);
    EXPECT_EQ(copied.ChildIndexOfParent(9), 12);
  }
}

TEST(BodyPartConnectionTest, ListsOfUnequalLengthPairOnlyTheirCommonPart) {
  BodyPartConnection joint;
  joint.PositionsInChild = {1, 2, 3};
  joint.PositionsInParent = {10, 20};
  EXPECT_EQ(joint.ParentIndexOfChild(2), 20);
  EXPECT_EQ(joint.ParentIndexOfChild(3), -1);
  EXPECT_EQ(joint.ChildIndexOfParent(10), 1);
}

}  // namespace
