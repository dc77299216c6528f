/*
 * Drives the settings menu as a player would and checks both directions: controls filled from the
 * stored settings, and settings written from the controls. The first fixture uses the menu of a
 * complete UI root, where Show fills the controls and Frame or step lets delayed work happen. The
 * second builds small groups and tabs by hand, to check how hidden controls affect navigation and
 * selection.
 */
#include "ui/settings/SettingsMenu.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "input/TouchControlsEditor.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/settings/SettingsGroup.h"
#include "ui/settings/SettingsItemsVisibilityController.h"
#include "ui/settings/SettingsMenuTabButton.h"

namespace {

class SettingsMenuTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    // Fetched after the base set-up, because the UI root that holds the menu does not exist before
    // it.
    menu = root->SettingsMenu.get();
  }
  SettingsMenu* menu = nullptr;
};

TEST_F(SettingsMenuTest, OpeningWritesNoSettingAndPlaysNothing) {
  // Stored values outside the sliders' ranges would be clamped and written
  // back by a handler that ran while the controls were filled.
  settings->SetControllerSensitivity(9.0f);
  settings->SetSoundVolume(0.25f);
  menu->Show();
  EXPECT_TRUE(menu->HasPopulatedSettings());
  // 9 lies outside the slider's range, so the slider cannot show it, yet the setting must keep it
  // until the player moves the control.
  EXPECT_FLOAT_EQ(settings->GetControllerSensitivity(), 9.0f);
  EXPECT_FLOAT_EQ(menu->SoundVolume->value(), 0.25f);
  EXPECT_EQ(menu->SoundTestsPlayed(), 0);
  ASSERT_NE(menu->GetCurrentlySelectedTabButton(), nullptr);
  EXPECT_EQ(menu->GetCurrentlySelectedTabButton(), menu->TabButtons.front().get());
}

TEST_F(SettingsMenuTest, AControlWritesItsSettingAtOnce) {
  menu->Show();
  // Flips whatever is stored instead of setting a fixed value, so the control really changes with
  // either default.
  menu->InvertControllerToggle->SetIsOn(!settings->GetInvertController());
  EXPECT_EQ(settings->GetInvertController(), menu->InvertControllerToggle->isOn());
  menu->WorkshopLevelPolicyDropdown->SetValue(2);
  EXPECT_EQ(settings->GetWorkshopInEndlessPolicy(), WorkshopinEndlessPolicy::NoWorkshop);
  menu->RegionDropdown->SetValue(3);  // "EUWest" in the table's order
  EXPECT_EQ(settings->GetPreferredRegion(), PreferredRegion::EUWest);
  menu->Hide();
  menu->Show();
  // Found by its text after the menu is filled again, which shows that the stored region leads
  // back to the same entry and not just to the same number.
  EXPECT_EQ(menu->RegionDropdown->options()[static_cast<std::size_t>(menu->RegionDropdown->value())].text, "EUWest");
  EXPECT_EQ(menu->WorkshopLevelPolicyDropdown->options()[0].text, "Both Workshop And Normal Levels");
}

TEST_F(SettingsMenuTest, DraggingTheVolumePlaysAtMostOneSamplePerWait) {
  menu->MinWaitBetweenSoundTests = 0.5f;
  menu->Show();
  // Two seconds of dragging, a change every frame.
  for (int i = 0; i < 120; ++i) {
    // Runs from 0.001 to 0.991 and starts over, so neighbouring frames differ, also at the jump
    // back. An unchanged value might not count as dragging.
    menu->SoundVolume->SetValue(static_cast<float>(i % 100) / 100.0f + 0.001f);
    step();
  }
  // With a wait of 0.5 seconds, two seconds have room for samples near 0, 0.5, 1.0 and 1.5, so
  // four is the most. Three is accepted because a wait can end a frame late.
  EXPECT_GE(menu->SoundTestsPlayed(), 3);
  EXPECT_LE(menu->SoundTestsPlayed(), 4);
}

TEST_F(SettingsMenuTest, TheKeptTabSurvivesClosingAndTheLanguageTabOpensDirectly) {
  menu->Show();
  menu->ShowContentsForLanguageTab();
  EXPECT_EQ(menu->GetCurrentlySelectedTabButton(), menu->LanguageTabButton.get());
  EXPECT_TRUE(menu->LanguageTabButton->ContentToShow->activeSelf());
  menu->Hide();
  menu->Show();
  EXPECT_EQ(menu->GetCurrentlySelectedTabButton(), menu->LanguageTabButton.get());
  for (const auto& tab : menu->TabButtons)
    if (tab.get() != menu->LanguageTabButton.get()) EXPECT_FALSE(tab->ContentToShow->activeSelf());
}

TEST_F(SettingsMenuTest, ClosingTheTouchEditorPutsBackTheStoredScaleWithoutSaving) {
  menu->Show();
  const float stored = settings->GetUIScale();
  menu->OnEditTouchControlsLayoutButtonClicked();
  Frame();
  EXPECT_FALSE(menu->RootContainer->activeSelf());
  // Moves the slider without running its handler, so the setting keeps the stored scale and there
  // is a difference to put back when the editor closes.
  menu->UIScaleSlider->SetValueWithoutNotify(stored * 0.5f);
  root->TouchControlsEditor->gameObject()->SetActive(false);
  Frame();
  Frame();
  EXPECT_TRUE(menu->RootContainer->activeSelf());
  EXPECT_FLOAT_EQ(menu->UIScaleSlider->value(), stored);
  EXPECT_TRUE(menu->HasPopulatedSettings());
}

// A small tab of three controls, the middle one nested under a row.
class SettingsTabsTest : public engine::testing::EngineFixture {
 protected:
  engine::Selectable* Control(const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name);
    if (parent != nullptr) object->transform()->SetParent(parent, false);
    return object->AddComponent<engine::Button>();
  }
};

TEST_F(SettingsTabsTest, TheHiddenMarkReachesNestedControlsAndNavigationSkipsThem) {
  engine::Selectable* top = Control("Top");
  engine::GameObject* rowObject = engine::GameObject::Create("Row");
  engine::Selectable* nested = Control("Nested", rowObject->transform());
  engine::Selectable* bottom = Control("Bottom");
  auto* group = engine::GameObject::Create("Group")->AddComponent<SettingsVerticalGroup>();
  group->GroupSelectables = {top, nested, bottom};
  // Must come before the links are set. Hiding the row also marks the control inside it by a
  // prefix on its name, so a group that lists the nested control can skip it although the row
  // itself is not in the list.
  SettingsItemsVisibilityController::HideItem(*rowObject);
  EXPECT_EQ(nested->gameObject()->name(), "[DISABLED]Nested");
  EXPECT_FALSE(rowObject->activeSelf());
  group->SetGroupNavigation();
  EXPECT_EQ(top->navigation().selectOnDown.get(), bottom);
  EXPECT_EQ(bottom->navigation().selectOnUp.get(), top);
  // The ends stay open: going up from the first control or down from the last does not wrap
  // around.
  EXPECT_EQ(top->navigation().selectOnUp.get(), nullptr);
  EXPECT_EQ(bottom->navigation().selectOnDown.get(), nullptr);
}

TEST_F(SettingsTabsTest, AFullyHiddenGroupYieldsNoFirstControlAndLeavesTheTabLinks) {
  engine::Selectable* only = Control("Only");
  auto* group = engine::GameObject::Create("Group")->AddComponent<SettingsVerticalGroup>();
  group->GroupSelectables = {only};
  SettingsItemsVisibilityController::HideItem(*only->gameObject());
  EXPECT_EQ(group->GetFirstSelectable(), nullptr);

  engine::GameObject* bar = engine::GameObject::Create("Bar");
  engine::GameObject* tabObject = engine::GameObject::Create("Tab");
  tabObject->transform()->SetParent(bar->transform(), false);
  auto* tabButton = tabObject->AddComponent<engine::Button>();
  engine::Selectable* earlier = Control("Earlier");
  // A copy, so the changed link takes effect only once it is handed back to the button.
  engine::Navigation navigation = tabButton->navigation();
  navigation.selectOnDown = earlier;
  tabButton->SetNavigation(navigation);
  auto* tab = tabObject->AddComponent<SettingsMenuTabButton>();
  tab->SettingsGroupTarget = group;
  auto* setter = bar->AddComponent<SettingsControllerTabNavigationSetter>();
  // Collects the tabs below the bar, so the tab has to be attached to it before this call.
  setter->InitializeSetter();
  ASSERT_EQ(setter->TabButtons.size(), 1u);
  tab->SetSelected(true);
  EXPECT_TRUE(tab->IsSelected());
  // The group has no control to offer, and the old link is kept rather than replaced by null,
  // which would leave the tab with no way down.
  EXPECT_EQ(tabButton->navigation().selectOnDown.get(), earlier);
}

TEST_F(SettingsTabsTest, AnInactiveTabButtonKeepsItsLook) {
  engine::GameObject* tabObject = engine::GameObject::Create("Tab");
  tabObject->AddComponent<engine::Button>();
  auto* tab = tabObject->AddComponent<SettingsMenuTabButton>();
  tabObject->SetActive(false);
  tab->SetSelected(true);
  EXPECT_FALSE(tab->IsSelected());
}

}  // namespace
