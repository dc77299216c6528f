/*
 * Checks that the store keeps its key-value pairs in the controller config held by the settings,
 * and that saved key bindings survive a round trip. The first test uses the store directly and
 * swaps the config beneath it; the second goes through the input manager's own store, saving
 * changed maps and loading them over the defaults.
 */
#include "input/UserDataStoreJSON.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "core/persistence/records/SettingsData.h"
#include "input/PlayerInputController.h"

namespace {

class UserDataStoreJSONTest : public InputFixture {};

TEST_F(UserDataStoreJSONTest, PairsLandInTheLiveSettingsConfigAndACommitSavesIt) {
  UserDataStoreJSON store;
  store.SetString("a", "1");
  EXPECT_TRUE(store.HasKey("a"));
  EXPECT_EQ(store.GetString("a"), "1");
  EXPECT_FALSE(store.HasKey("b"));
  store.CommitSave();
  const std::shared_ptr<ControllerConfig> saved = settings->GetSharedControllerConfig();
  EXPECT_TRUE(saved && saved->InputMapKeyValuePrefs.contains("a") && saved->InputMapKeyValuePrefs.at("a") == "1");
  // The settings take a new config (a reload): the store follows it and keeps nothing stale.
  auto reloaded = std::make_shared<ControllerConfig>();
  reloaded->InputMapKeyValuePrefs["b"] = "2";
  // The store has to look up the current config on each use; one remembered from before the swap
  // would still answer for "a".
  settings->SetControllerConfig(reloaded);
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetString("b"), "2");
  store.SetString("c", "3");
  store.CommitSave();
  // The commit must write into the config the settings already hold, not replace it. The size of 2
  // covers "b" and "c", so nothing from the old config leaked in.
  EXPECT_EQ(settings->GetControllerConfig(), reloaded.get());
  EXPECT_EQ(reloaded->InputMapKeyValuePrefs.size(), 2u);
}

TEST_F(UserDataStoreJSONTest, SavedBindingsLoadBackThroughTheInputManager) {
  for (auto& map : player->maps())
    if (map.controllerType == engine::mapping::ControllerType::Keyboard)
      for (auto& e : map.elementMaps)
        if (e.actionId == PlayerInputController::InputMapCustomActions::ActionID_KB_Jump) e.enabled = false;
  input->InputMapDataStore()->Save();
  // Restoring the defaults undoes the disabling made above, so the missing element after the load
  // can come only from the saved data.
  player->LoadDefaultMaps(engine::mapping::ControllerType::Keyboard);
  EXPECT_NE(player->FirstElementMap(engine::mapping::ControllerType::Keyboard, 4), nullptr);
  input->LoadControllerSettings();
  EXPECT_EQ(player->FirstElementMap(engine::mapping::ControllerType::Keyboard, 4), nullptr);
}

}  // namespace
