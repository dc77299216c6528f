#include "platform/AchievementProgressUI.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "platform/GameplayAchievementManager.h"
#include "tests/platform/AchievementsKit.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/widgets/UIColorSwapper.h"

namespace {

class AchievementScreenTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
    achievementskit::Fill(*achievements, 40, 0);
    screen = root->AchievementProgressUI.get();
    ASSERT_NE(screen, nullptr);
  }
  void MarkNew(int position) {  // counted from 1
    achievements->GetNewAchievementIDs().push_back("A" + std::to_string(position - 1));
  }
  GameplayAchievementManager* achievements = nullptr;
  AchievementProgressUI* screen = nullptr;
};

TEST_F(AchievementScreenTest, TheFirstPageShownIsTheFirstNewAchievementsUpToPageThree) {
  struct Case {
    int newAt;  // 0: none
    int page;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{9, 1}, Case{17, 2}, Case{25, 3}, Case{40, 3}}) {
    achievements->GetNewAchievementIDs().clear();
    if (c.newAt > 0) MarkNew(c.newAt);
    screen->Show();
    EXPECT_EQ(screen->PageShown(), c.page) << "new at " << c.newAt;
    screen->Hide();
  }
  EXPECT_TRUE(achievements->IsAchievementNew("A39")) << "beyond page 3: not shown, still new";
}

TEST_F(AchievementScreenTest, APageWithTwoNewAchievementsPresentsBothOnce) {
  MarkNew(2);
  MarkNew(5);
  screen->Show();
  EXPECT_EQ(screen->Entries().size(), 8u);
  EXPECT_TRUE(screen->NewAchievementBG->gameObject()->activeSelf());
  EXPECT_EQ(screen->NewAchievementBG->childCount(), 2);
  EXPECT_FALSE(achievements->HasNewAchievements());
  screen->SetPageIndex(0);
  EXPECT_FALSE(screen->NewAchievementBG->gameObject()->activeSelf()) << "a second visit presents none";
  EXPECT_FALSE(screen->TabButtons[5]->gameObject()->activeSelf()) << "40 achievements fill 5 pages";
  EXPECT_TRUE(screen->TabButtons[4]->gameObject()->activeSelf());
  EXPECT_FALSE(screen->TabButtons[0]->interactable()) << "the page shown";
}

TEST_F(AchievementScreenTest, AHiddenIncompleteAchievementShowsQuestionMarksAndItsProgress) {
  auto& hidden = *achievements->Achievements[0];
  hidden.IsHidden = true;
  hidden.TargetProgress = 10;
  achievements->SetAchievementProgress(hidden, 3, true);
  achievements->GetNewAchievementIDs().clear();
  screen->Show();
  AchievementUIEntry* entry = screen->Entries().front();
  EXPECT_EQ(entry->DescriptionLabel->text(), "???");
  EXPECT_TRUE(entry->ProgressLabel->gameObject()->activeSelf());
  EXPECT_EQ(entry->ProgressLabel->text(), "3/10");
  EXPECT_FALSE(entry->RewardRoot->activeSelf());
}

TEST_F(AchievementScreenTest,
       AnIncompleteAchievementIsDrawnGreyWithItsEntryInColourZeroAndACompleteOneInItsOwnColours) {
  achievementskit::Fill(*achievements, 2, 1);
  screen->Show();
  const std::vector<AchievementUIEntry*> entries = screen->Entries();
  ASSERT_EQ(entries.size(), 2u);
  AchievementUIEntry* complete = entries[0];
  AchievementUIEntry* incomplete = entries[1];

  ASSERT_NE(incomplete->GrayScaleSpriteMaterial, nullptr);
  EXPECT_EQ(incomplete->GrayScaleSpriteMaterial->shader(), engine::Shader::Find("UI/Grayscale"));
  EXPECT_EQ(incomplete->AchievementImage->material(), incomplete->GrayScaleSpriteMaterial);
  EXPECT_EQ(complete->AchievementImage->material(), nullptr) << "the image's normal material";

  ASSERT_FALSE(incomplete->ColorSwappers.empty());
  for (std::size_t i = 0; i < incomplete->ColorSwappers.size(); ++i) {
    SCOPED_TRACE(i);
    const UIColorSwapper& dimmed = *incomplete->ColorSwappers[i];
    const UIColorSwapper& kept = *complete->ColorSwappers[i];
    const engine::Color shown = dimmed.ImageToColor ? dimmed.ImageToColor->color() : dimmed.TextToColor->color();
    const engine::Color own = kept.ImageToColor ? kept.ImageToColor->color() : kept.TextToColor->color();
    EXPECT_EQ(shown, dimmed.ColorVariants[0]);
    EXPECT_NE(own, kept.ColorVariants[0]);
  }
}

TEST_F(AchievementScreenTest, TheShareIsLabelledRoundedDown) {
  achievementskit::Fill(*achievements, 1000, 999);
  screen->Show();
  EXPECT_EQ(screen->ProgressPercentageLabel->text(), "99%");
}

}  // namespace
