/*
 * Fills an achievement manager with plain numbered achievements, opens the progress screen of the
 * UI root and reads back what it draws: the page chosen, the presentation copies, the looks of an
 * entry and the total bar. The manager's achievements and its list of new ids are the shared
 * state, so a test changes them first and calls Show afterwards. Showing a page uses up the new
 * marks on it, and a later visit presents nothing unless marks are set again.
 */
#include "platform/AchievementProgressUI.h"

#include <gtest/gtest.h>

#include "core/util/SynchTransformPosition.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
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
    // Ids start at A0, so position 9 becomes A8, the first entry of the second page.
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
  // With eight entries to a page, position 9 is index 8 and 8 / 8 gives page 1; position 25 gives
  // 24 / 8 = 3. Position 40 would give 39 / 8 = 4, but the opening page is held at 3.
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
  ASSERT_EQ(screen->NewAchievementBG->childCount(), 2);
  // Each presentation copy stands over its own entry of the page.
  const std::vector<AchievementUIEntry*> page = screen->Entries();
  // The marks were set on positions 2 and 5, so copy 0 belongs to entry 1 and copy 1 to entry 4,
  // in that order.
  for (int i = 0; i < 2; ++i) {
    auto* copy = screen->NewAchievementBG->GetChild(i)->GetComponent<AchievementUIEntry>();
    ASSERT_NE(copy, nullptr);
    const auto* follow = copy->gameObject()->GetComponent<SynchTransformPosition>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->TransformToFollow.get(), page[i == 0 ? 1 : 4]->transform());
    EXPECT_EQ(copy->GetAchievement(), page[i == 0 ? 1 : 4]->GetAchievement());
  }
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
  // Progress 3 of 10 keeps it incomplete, which the question marks depend on; the new list is then
  // emptied so that Show has nothing to present.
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
  // One of the two is complete and it comes first, so entries[0] and entries[1] are one of each
  // kind; a list shorter than a page gives two entries, not eight.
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
  // One index serves both entries, which relies on them having the same swappers in the same
  // order. A swapper colours an image or, when ImageToColor is null, a text.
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

TEST_F(AchievementScreenTest, TheBarFillsTheShareAndTheLabelRoundsItDown) {
  struct Case {
    int count, complete;
    float fill;
    const char* label;
  };
  // The last case tells rounding down from rounding to nearest: 999 of 1000 is 99.9 percent, which
  // must read 99% while one is still missing. The bar keeps the exact 0.999.
  for (const Case c : {Case{40, 0, 0.0f, "0%"}, Case{4, 1, 0.25f, "25%"}, Case{1000, 999, 0.999f, "99%"}}) {
    achievementskit::Fill(*achievements, c.count, c.complete);
    screen->Show();
    const engine::Image& fill = *screen->ProgressBarFillImage;
    EXPECT_EQ(fill.type(), engine::Image::Type::Filled) << "a plain image would draw the whole bar";
    EXPECT_NEAR(fill.fillAmount(), c.fill, 1e-6f);
    EXPECT_EQ(screen->ProgressPercentageLabel->text(), c.label);
    screen->Hide();
  }
}

}  // namespace
