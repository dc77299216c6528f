#include <gtest/gtest.h>

#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "robots/Character.h"
#include "streaming/TwitchBetPoolDisplay.h"
#include "streaming/TwitchBetWinUI.h"
#include "streaming/betting/GameOverBetPoolDisplay.h"
#include "streaming/betting/KillerBetPoolDisplay.h"
#include "streaming/betting/TwitchBetPoolDisplayGroup.h"
#include "streaming/betting/TwitchBettingManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/UIFactory.h"

// The two pool panels in their group under a canvas, fed by a betting manager's books.
class TwitchBetDisplaysTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    betting = engine::GameObject::Create("Betting")->AddComponent<TwitchBettingManager>();
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    column = UIFactory::Stretched("Column", canvas);
    killer = TwitchBetPoolDisplay::Create<KillerBetPoolDisplay>("Killer", "KILLER", column);
    tiers = TwitchBetPoolDisplay::Create<GameOverBetPoolDisplay>("Tiers", "TIERS", column);
    UIFactory::ApplyLayout(*column, "bet_pools");
    group = UIFactory::Make<TwitchBetPoolDisplayGroup>(column, [&](TwitchBetPoolDisplayGroup& g) {
      g.SpacingBetweenGroups = 10.0f;
      g.Children = {killer, tiers};
    });
    step(1);
  }

  static bool Playing(TwitchBetAlternativeDisplay* row, const char* state) {
    const auto* animator = row->GetComponent<engine::Animator>();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
  static float Y(TwitchSlidingSidePanel* panel) {
    return static_cast<engine::RectTransform*>(panel->transform())->anchoredPosition().y;
  }

  GlobalEventManager* events = nullptr;
  TwitchBettingManager* betting = nullptr;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* column = nullptr;
  TwitchBetPoolDisplay* killer = nullptr;
  TwitchBetPoolDisplay* tiers = nullptr;
  TwitchBetPoolDisplayGroup* group = nullptr;
};

TEST_F(TwitchBetDisplaysTest, RowsAppearMoveAndClear) {
  killer->Show();
  tiers->Show();
  EXPECT_FALSE(killer->BetLabel->activeSelf());
  EXPECT_EQ(killer->GetHeightOfChildren(), 0.0f);

  betting->IncreaseBetOnCharacterID("ann", "swordsman", 20);
  ASSERT_EQ(killer->RowCount(), 1);
  TwitchBetAlternativeDisplay* swordsman = killer->Row("swordsman");
  EXPECT_TRUE(killer->BetLabel->activeSelf());
  EXPECT_EQ(swordsman->transform()->localScale().x, 4.0f);  // pops in from 4
  EXPECT_EQ(swordsman->BetAmountLabel->text(), "20");
  EXPECT_EQ(tiers->RowCount(), 0);  // the other book's panel is untouched

  // The panel below moved down by the killer panel's rows.
  const float spacing = std::fabs(killer->betDisplaySpacing.y);
  step(60);
  EXPECT_NEAR(Y(tiers), Y(killer) - (10.0f + spacing), 0.5f);

  // A rising total plays "CoinsAdded"; a new row's first amount does not.
  step(30);
  betting->IncreaseBetOnCharacterID("bob", "archer", 30);
  TwitchBetAlternativeDisplay* archer = killer->Row("archer");
  EXPECT_FALSE(Playing(archer, "CoinsAdded"));
  betting->IncreaseBetOnCharacterID("bob", "swordsman", 25);
  EXPECT_TRUE(Playing(swordsman, "CoinsAdded"));
  EXPECT_EQ(swordsman->BetAmountLabel->text(), "45");

  // Overtaken: the swordsman (45) is first again and the archer (30) slides to the second place.
  step(60);
  const engine::Vector2 top = killer->topBetDisplayAnchor->anchoredPosition();
  const auto at = [](TwitchBetAlternativeDisplay* row) {
    return static_cast<engine::RectTransform*>(row->transform())->anchoredPosition();
  };
  EXPECT_NEAR(at(swordsman).y, top.y, 0.5f);
  EXPECT_NEAR(at(archer).y, top.y + killer->betDisplaySpacing.y, 0.5f);

  // A payout clears the panel.
  Character* robot = engine::GameObject::Create("Killer")->AddComponent<Character>();
  robot->SpawnID = "archer";
  betting->SettleKillerBetAndGetUIWaitTime(robot);
  EXPECT_EQ(killer->RowCount(), 0);
  EXPECT_FALSE(killer->BetLabel->activeSelf());
}

TEST_F(TwitchBetDisplaysTest, WideTotalsShiftThePanelAndTheBadgeNeedsRows) {
  tiers->Show();
  tiers->DigitsBeforeScootingToLeft = 3;
  tiers->XOffsetPerExtraDigit = 7.0f;
  events->Dispatch<float>(GlobalEvents::TwitchGameOverBetPoolInerestAdded, 1.25f);
  EXPECT_FALSE(tiers->BetPoolIncreaseLabel->gameObject()->activeSelf());
  betting->IncreaseBetOnGameOverTier("ann", DifficultyTier::Gold, 12000);
  EXPECT_EQ(tiers->GetXOffset(), 14.0f);
  events->Dispatch<float>(GlobalEvents::TwitchGameOverBetPoolInerestAdded, 1.25f);
  EXPECT_TRUE(tiers->BetPoolIncreaseLabel->gameObject()->activeSelf());
  EXPECT_EQ(tiers->BetPoolPercentageLabel->text(), "+25%");
  events->Dispatch<float>(GlobalEvents::TwitchGameOverBetPoolInerestAdded, 1.005f);
  EXPECT_EQ(tiers->BetPoolPercentageLabel->text(), "+0%");  // 0.5 rounds to the even 0
  step(static_cast<int>(tiers->BetPoolInterestDisplayTime * 60.0f) + 10);
  EXPECT_FALSE(tiers->BetPoolIncreaseLabel->gameObject()->activeSelf());
}

TEST_F(TwitchBetDisplaysTest, WinDisplayShowsAtMostItsNamesSizedByPayout) {
  TwitchBetWinUI* win = TwitchBetWinUI::Create("Win", "WON", canvas);
  win->WaitTimeBeforeDistributingPrizePool = 0.5f;
  win->WaitTimeAfterDistributingPrizePool = 0.5f;
  win->MaxTimeToShowBetWins = 1.0f;
  win->MaxWaitTimeBetweenWinDisplays = 0.5f;
  win->MaxBetWinsToShow = 5;
  win->MaxScale = 2.0f;
  // The wait is reckoned for the names shown: five names at 0.2 s each.
  EXPECT_FLOAT_EQ(win->GetTotalTimeEstimate(5), 1.2f);
  EXPECT_FLOAT_EQ(win->GetTotalTimeEstimate(1), 1.5f);
  // A payout to eight winners waits as long as the display takes for the five names it shows.
  auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
  ui->TwitchKillerBetWinUI = win;
  for (int i = 0; i < 8; ++i) betting->IncreaseBetOnCharacterID("viewer" + std::to_string(i), "other", 10);
  EXPECT_FLOAT_EQ(betting->SettleKillerBetAndGetUIWaitTime(nullptr), 1.2f);
  TwitchBetWinUI::WinAmounts winners;
  for (int i = 0; i < 8; ++i) winners.emplace_back("viewer" + std::to_string(i), i == 0 ? 100 : 10);
  win->Show(winners, "swordsman", 170);
  EXPECT_TRUE(win->gameObject()->activeSelf());
  EXPECT_EQ(win->WinningBetIDLabel->text(), "swordsman");
  EXPECT_EQ(win->PrizePoolNumberLabel->text(), "170");
  step(40);  // past the first wait: the first name is up
  ASSERT_EQ(win->UsernameContainer->childCount(), 1);
  auto* first = win->UsernameContainer->GetChild(0)->gameObject()->GetComponent<TwitchBetWinUsername>();
  EXPECT_EQ(first->UsernameText->text(), "viewer0");
  step(60);
  EXPECT_EQ(win->NamesShown(), 5);
  // A tenth of the largest payout is shown at the smallest size.
  // Looked at once its one-second tween has ended, before the names go with
  // the display (half a second after the last one).
  auto* small = win->UsernameContainer->GetChild(1)->gameObject()->GetComponent<TwitchBetWinUsername>();
  step(10);
  ASSERT_EQ(win->UsernameContainer->childCount(), 5);
  EXPECT_NEAR(small->transform()->localScale().x, 0.25f * 2.0f, 0.01f);
  step(140);
  EXPECT_FALSE(win->gameObject()->activeSelf());
}
