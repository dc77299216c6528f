/*
 * Guards the table of event names against duplicates, unnoticed changes in its size and altered
 * strings.
 */
#include "core/GlobalEvents.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

TEST(GlobalEvents, EveryNameIsDistinct) {
  const std::set<std::string_view> names(GlobalEvents::All.begin(), GlobalEvents::All.end());
  EXPECT_EQ(names.size(), GlobalEvents::All.size());
  // Adding or removing a name needs this number changed too.
  EXPECT_EQ(GlobalEvents::All.size(), 260u);
}

TEST(GlobalEvents, EditorFileEventsKeepTheirStoredStrings) {
  // The constants say Level while their strings say File, so neither can be derived from the
  // other.
  EXPECT_STREQ(GlobalEvents::LevelEditorLevelOpened, "LevelEditorFileOpened");
  EXPECT_STREQ(GlobalEvents::LevelEditorLevelChanged, "LevelEditorFileChanged");
  EXPECT_STREQ(GlobalEvents::LevelEditorLevelSaved, "LevelEditorFileSaved");
  EXPECT_STREQ(GlobalEvents::GameInitializtionCompleted, "GameInitializtionCompleted");
}
