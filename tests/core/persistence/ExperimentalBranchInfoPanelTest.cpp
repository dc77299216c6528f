#include "core/persistence/ExperimentalBranchInfoPanel.h"

#include <gtest/gtest.h>

#include "core/persistence/ExperimentalBranchConnectionOverride.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/FeatureFlagManager.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "platform/GameplayAchievementManager.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/flow/progression/ChallengeRows.h"
#include "tests/platform/AchievementsKit.h"

namespace {

class ExperimentalBranchPanelTest : public PersistenceFixture {
 protected:
  void TearDown() override {
    engine::Device::Reset();
    PersistenceFixture::TearDown();
  }
};

TEST_F(ExperimentalBranchPanelTest, ResolutionButtonsWorkFromTheLandscapeNativeSize) {
  engine::Device::SetScreenSize(1080, 2400);
  engine::LogCapture log(true);
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<ExperimentalBranchInfoPanel>();
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Missing ForceTouchInputToggle"));
  EXPECT_EQ(ExperimentalBranchInfoPanel::OriginalResolution.Width, 2400);
  EXPECT_EQ(ExperimentalBranchInfoPanel::OriginalResolution.Height, 1080);
  struct Case {
    void (ExperimentalBranchInfoPanel::*button)();
    int width, height;
  };
  const Case cases[] = {{&ExperimentalBranchInfoPanel::OnHalfResolutionClicked, 1200, 540},
                        {&ExperimentalBranchInfoPanel::OnQuarterResolutionClicked, 600, 270},
                        {&ExperimentalBranchInfoPanel::OnNativeResolutionClicked, 2400, 1080}};
  for (const Case& c : cases) {
    (panel->*c.button)();
    EXPECT_EQ(engine::Device::screenWidth(), c.width);
    EXPECT_EQ(engine::Device::screenHeight(), c.height);
  }
}

TEST_F(ExperimentalBranchPanelTest, DevMatchmakerButtonFlipsTheOverride) {
  auto* flags = engine::GameObject::Create("Flags")->AddComponent<FeatureFlagManager>();
  engine::GameObject* label = engine::GameObject::Create("Label");
  auto* text = label->AddComponent<engine::Text>();
  engine::GameObject* object = engine::GameObject::Create("Panel");
  object->SetActive(false);
  auto* panel = object->AddComponent<ExperimentalBranchInfoPanel>();
  panel->SelectedControlLabel = text;
  object->SetActive(true);
  engine::LogCapture log(true);
  panel->OnUseDevMatchmakerClicked();
  EXPECT_TRUE(flags->IsFeatureEnabled(FeatureFlag::UseDevMatchmaker()));
  EXPECT_EQ(text->text(), "Use Dev Matchmaker: True");
  panel->OnUseDevMatchmakerClicked();
  EXPECT_FALSE(flags->IsFeatureEnabled(FeatureFlag::UseDevMatchmaker()));
  EXPECT_EQ(text->text(), "Use Dev Matchmaker: False");
}

TEST_F(ExperimentalBranchPanelTest, ConnectionOverrideStoresTheIdInUpperCase) {
  auto* manager = engine::GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>();
  auto* field = engine::GameObject::Create("Field")->AddComponent<engine::InputField>();
  auto* dropdown = engine::GameObject::Create("Types")->AddComponent<engine::Dropdown>();
  engine::GameObject* object = engine::GameObject::Create("Override");
  object->SetActive(false);
  auto* panel = object->AddComponent<ExperimentalBranchConnectionOverride>();
  panel->IdField = field;
  panel->GameRequestTypeDropdown = dropdown;
  object->SetActive(true);
  EXPECT_EQ(dropdown->value(), 6);
  EXPECT_EQ(dropdown->options().size(), 13u);
  field->SetTextWithoutNotify("ab12cd");
  engine::LogCapture log(true);
  panel->OnSetClicked();
  EXPECT_EQ(manager->Debug_OverrideConnectID, "AB12CD");
  EXPECT_EQ(field->text(), "AB12CD");
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Local server is not enabled for this build!"));
}

TEST_F(ExperimentalBranchPanelTest, CompletionShortcuts) {
  auto* achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
  achievementskit::Fill(*achievements, 3, 1);
  auto* metagame = engine::GameObject::Create("Metagame")->AddComponent<MetagameProgressManager>();
  auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  challenges->Challenges = {challengetest::Row("A")};
  engine::LogCapture log(true);
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<ExperimentalBranchInfoPanel>();
  panel->OnCompleteNextAchievementClicked();
  EXPECT_EQ(achievementskit::Completed(*achievements), (std::vector<bool>{true, true, false}));
  panel->OnCompleteAllAchievementsClicked();
  EXPECT_EQ(achievementskit::Completed(*achievements), (std::vector<bool>{true, true, true}));
  panel->OnCompleteStoryModeClicked();
  EXPECT_EQ(metagame->GetProgress(), MetagameProgress::P10_ConqueredBattlecruiser);
  panel->OnCompleteAllChallengesClicked();
  EXPECT_TRUE(challenges->HasCompletedChallenge("A"));
}

}  // namespace
