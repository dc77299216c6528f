/*
 * Checks the lookup between scene names and indexes in both directions, and the rules for adding
 * scenes. The list is shared by the whole process, so a scene added by one test stays for those
 * that follow.
 */
#include "net/schema/NetScenes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(NetScenesTest, TheTwoScenesAndTheirIndexes) {
  EXPECT_EQ(NetScenes_Internal::GetSceneIndex("SplashScreen"), 0);
  EXPECT_EQ(NetScenes_Internal::GetSceneIndex("Gameplay"), 1);
  EXPECT_EQ(NetScenes_Internal::GetSceneName(0), "SplashScreen");
  EXPECT_EQ(NetScenes_Internal::GetSceneName(1), NetScenes::Gameplay);
  EXPECT_EQ(NetScenes::AllScenes().front(), "SplashScreen");
}

TEST(NetScenesTest, IndexesCombinePrefixAndIdAndRejectDuplicates) {
  NetScenes::AddScene(1, 2, "PrefixedScene");
  // The prefix fills the bits above the low 16: 1 * 65536 + 2 = 65538.
  EXPECT_EQ(NetScenes_Internal::GetSceneIndex("PrefixedScene"), 65538);
  EXPECT_THROW(NetScenes::AddScene(0, 5, "Gameplay"), std::invalid_argument);
  // Index 1 already belongs to Gameplay, so a new name does not help.
  EXPECT_THROW(NetScenes::AddScene(0, 1, "Other"), std::invalid_argument);
  EXPECT_THROW(NetScenes_Internal::GetSceneIndex("Missing"), std::out_of_range);
  EXPECT_THROW(NetScenes_Internal::GetSceneName(7), std::out_of_range);
  EXPECT_EQ(NetScenes::AllScenes().back(), "PrefixedScene");
}

}  // namespace
