// The radial upgrade menu: where its icons go, how each icon draws its
// upgrade's state, taps and clicks, the tooltip, the random-selection form,
// the exit button's rules and the HUD reminder of unspent points.
#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/combat/upgrades/MenuFixture.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

using engine::Vector2;

// Adds two helpers to the shared menu fixture: a check of where an icon sits, and the challenge
// that puts the menu into its random form.
class UpgradeUITest : public upgradestest::MenuFixture {
 protected:
  // Compares with a tolerance of 0.01, since expected positions come from sines and cosines in
  // float. On a null icon ASSERT_NE leaves only this helper: the failure is recorded and the
  // calling test goes on to its next line.
  void ExpectAt(const UpgradeUIIcon* icon, const Vector2& expected) const {
    ASSERT_NE(icon, nullptr);
    const Vector2 at = Position(icon);
    EXPECT_NEAR(at.x, expected.x, 0.01f);
    EXPECT_NEAR(at.y, expected.y, 0.01f);
  }
  // Makes the current challenge one whose only gameplay modifier is UpgradesAreRandom. Call it
  // before Show(), as the random test does.
  void MakeRandomChallenge() {
    challenges->SetCurrentChallenge(challengetest::Row(
        "random", [](ChallengeDefinition& c) { c.GameplayModifiers = {GameplayModifierType::UpgradesAreRandom}; }));
  }
};

// Sword and kick roots with two consumables: the consumables share one
// branch, so the roots are a third of a turn apart.
constexpr const char* kTreeWithTwoConsumables = R"({"Upgrades": [
  {"UpgradeType": "SwordUnlock", "SortOrder": 5},
  {"UpgradeType": "KickUnlock", "SortOrder": 5},
  {"UpgradeType": "BlockSwords", "Requirement": "SwordUnlock"},
  {"UpgradeType": "BowUnlock", "Requirement": "KickUnlock", "Requirement2": "BlockSwords"},
  {"UpgradeType": "GoodForm", "Requirement": "KickUnlock", "IsRepeatable": true, "MaxRepetitions": 3},
  {"Class": "CloneUpgrade", "UpgradeType": "Clone", "IsRepeatable": true, "IsConsumable": true},
  {"UpgradeType": "EnergyCapacity", "IsRepeatable": true, "IsConsumable": true}]})";

// Three spokes (sword, kick, the consumables' branch) are 360 / 3 = 120 degrees apart and centred
// on 90, which gives -30, 90 and 210. Each child is placed relative to its parent's position and
// angle, not to the menu's centre.
TEST_F(UpgradeUITest, RootsSpreadEvenlyTheConsumablesShareABranchAndChildrenFanAroundTheirParent) {
  LoadCatalogue(kTreeWithTwoConsumables);
  menu->Show();
  ASSERT_EQ(menu->GetIcons().size(), 7u);
  const Vector2 origin(0.0f, 0.0f);
  ExpectAt(Icon(UpgradeType::SwordUnlock), At(origin, 90.0f - 120.0f, 100.0f));
  const Vector2 kick = At(origin, 90.0f, 100.0f);
  ExpectAt(Icon(UpgradeType::KickUnlock), kick);
  // Kick's two children sit half a step either side of its angle.
  ExpectAt(Icon(UpgradeType::BowUnlock), At(kick, 75.0f, 50.0f));
  // Two children with a 30 degree step: 90 - 15 = 75 for the bow and 90 + 15 = 105 for this one,
  // in catalogue order.
  ExpectAt(Icon(UpgradeType::GoodForm), At(kick, 105.0f, 50.0f));
  // An only child keeps its parent's angle, so it continues the sword's spoke at -30 degrees, 50
  // further out.
  ExpectAt(Icon(UpgradeType::BlockSwords), At(Position(Icon(UpgradeType::SwordUnlock)), -30.0f, 50.0f));
  // The consumables' branch ends without an icon; its two children fan around it.
  const Vector2 branch = At(origin, 210.0f, 80.0f);
  // Two consumables use a 20 degree step around the branch's 210: 200 and 220, each 50 from the
  // branch's end, which itself lies 80 from the centre.
  ExpectAt(Icon(UpgradeType::Clone), At(branch, 200.0f, 50.0f));
  ExpectAt(Icon(UpgradeType::EnergyCapacity), At(branch, 220.0f, 50.0f));
  // The bow also needs the block: a second line joins them.
  EXPECT_EQ(Icon(UpgradeType::BowUnlock)->GetLines().size(), 2u);
  // A root has a single line, so the bow's second one comes from its second requirement and not
  // from being drawn twice.
  EXPECT_EQ(Icon(UpgradeType::KickUnlock)->GetLines().size(), 1u);
}

TEST_F(UpgradeUITest, ThreeConsumablesUseTheirOwnRadiusAndStepAndNoConsumableRootsSpreadOverNPlusOne) {
  LoadCatalogue(R"({"Upgrades": [
    {"UpgradeType": "SwordUnlock"},
    {"Class": "CloneUpgrade", "UpgradeType": "Clone", "IsRepeatable": true, "IsConsumable": true},
    {"UpgradeType": "EnergyCapacity", "IsRepeatable": true, "IsConsumable": true},
    {"UpgradeType": "EnergyRecharge", "IsRepeatable": true, "IsConsumable": true}]})");
  menu->Show();
  // Two spokes (the sword and the branch), half a turn apart around 90 degrees.
  ExpectAt(Icon(UpgradeType::SwordUnlock), At(Vector2(0.0f, 0.0f), 0.0f, 100.0f));
  const Vector2 branch = At(Vector2(0.0f, 0.0f), 180.0f, 80.0f);
  // Three consumables are packed closer than two: a 10 degree step instead of 20 gives 170, 180
  // and 190, and the radius drops from 50 to 40.
  ExpectAt(Icon(UpgradeType::Clone), At(branch, 170.0f, 40.0f));
  ExpectAt(Icon(UpgradeType::EnergyCapacity), At(branch, 180.0f, 40.0f));
  ExpectAt(Icon(UpgradeType::EnergyRecharge), At(branch, 190.0f, 40.0f));

  // A second catalogue is loaded while the menu is still open, so the next Show() has to lay out
  // new icons in place of the old ones.
  LoadCatalogue(R"({"Upgrades": [{"UpgradeType": "SwordUnlock"}, {"UpgradeType": "KickUnlock"},
    {"UpgradeType": "Hammer"}]})");
  menu->Show();
  // Without consumables the three roots still divide the circle by 3 + 1: the step is 360 / 4 =
  // 90, centred on 90, so they land at 0, 90 and 180 and the slot at 270 stays empty.
  for (const auto& [type, degrees] :
       {std::pair{UpgradeType::SwordUnlock, 0.0f}, std::pair{UpgradeType::KickUnlock, 90.0f},
        std::pair{UpgradeType::Hammer, 180.0f}})
    ExpectAt(Icon(type), At(Vector2(0.0f, 0.0f), degrees, 100.0f));
}

TEST_F(UpgradeUITest, AnIconDrawsPriceRepeatCountAndOwnedBuyableOrNotBuyable) {
  // Raising the price to 2 is what brings up the cost badge on this icon; GoodForm keeps its
  // catalogue price and shows none.
  Get(UpgradeType::KickUnlock)->SkillPointCostDefault = 2;
  SetPoints(2);
  Own(UpgradeType::KickUnlock);
  Own(UpgradeType::GoodForm, 2);
  menu->Show();
  UpgradeUIIcon* kick = Icon(UpgradeType::KickUnlock);
  EXPECT_TRUE(Shown(kick->AdditionalCostBGImage->gameObject()));
  EXPECT_EQ(TextOf(kick->AdditionalCostLabel.get()), "2");
  // The colour states met in this test are 0 for buyable, 1 for fully owned and 2 for not buyable.
  EXPECT_EQ(kick->GetColorState(), 1);  // owned
  EXPECT_FALSE(Shown(kick->SelectableFrame->gameObject()));
  UpgradeUIIcon* good = Icon(UpgradeType::GoodForm);
  EXPECT_FALSE(Shown(good->AdditionalCostBGImage->gameObject()));
  EXPECT_EQ(TextOf(good->LimitedAmountText.get()), "2/3");
  EXPECT_EQ(good->GetColorState(), 0);  // owned twice of three: still buyable
  EXPECT_TRUE(Shown(good->SelectableFrame->gameObject()));
  EXPECT_EQ(Icon(UpgradeType::Hammer), nullptr);  // not in this catalogue
  EXPECT_FALSE(Shown(Icon(UpgradeType::SwordUnlock)->LimitedAmountText->gameObject()));

  // The purchase goes through the upgrade manager and not through the icon, with no new Show().
  // The open menu must therefore redraw by itself: the count goes from 2/3 to 3/3 and the state
  // from 0 to 1.
  ASSERT_TRUE(upgrades->TryUpgradeAbility(Get(UpgradeType::GoodForm), false));
  EXPECT_EQ(TextOf(good->LimitedAmountText.get()), "3/3");
  EXPECT_EQ(good->GetColorState(), 1);
  EXPECT_EQ(Icon(UpgradeType::BowUnlock)->GetColorState(), 2);  // its block is not owned
  EXPECT_TRUE(Shown(Icon(UpgradeType::BowUnlock)->DisabledOverlay.get()));
}

TEST_F(UpgradeUITest, OnATouchScreenTheFirstTapExplainsAndTheSecondBuys) {
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  // Two points cover both purchases made below, the kick by touch and GoodForm by pointer.
  SetPoints(2);
  menu->Show();
  UpgradeUIIcon* kick = Icon(UpgradeType::KickUnlock);
  // The first tap only focuses the icon and opens its tooltip. The second tap on the focused icon
  // buys and clears the focus.
  kick->OnButtonClicked();
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 0);
  EXPECT_EQ(menu->FocusedUpgradeIcon.get(), kick);
  EXPECT_TRUE(Shown(menu->UpgradeTooltip->gameObject()));
  kick->OnButtonClicked();
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 1);
  EXPECT_EQ(menu->FocusedUpgradeIcon.get(), nullptr);

  // With a pointer the first click buys.
  input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
  // The input mode changed without another Show(), so the icon has to read it at the time of the
  // click.
  Icon(UpgradeType::GoodForm)->OnButtonClicked();
  EXPECT_EQ(Level(UpgradeType::GoodForm), 1);
}

TEST_F(UpgradeUITest, AnUpgradeLockedByAChallengeSaysWhichAndShowsTheLock) {
  // The requirement is only an ID; the challenge with that ID is added to the list as well, so
  // that the tooltip has something to name.
  Get(UpgradeType::KickUnlock)->RequiredChallengeID = "kickchallenge";
  challenges->Challenges.push_back(challengetest::Row("kickchallenge"));
  menu->Show();
  UpgradeUIIcon* kick = Icon(UpgradeType::KickUnlock);
  EXPECT_TRUE(Shown(kick->LockedOverlay.get()));
  kick->ShowTooltip();
  UpgradeUITooltip* tooltip = menu->UpgradeTooltip.get();
  ASSERT_TRUE(Shown(tooltip->LockedByChallengePanel.get()));
  EXPECT_NE(TextOf(tooltip->LockedByChallengeLabel.get()).find("kickchallenge"), std::string::npos);
  // The label must end with the challenge's name: " kickchallenge" has 14 characters, so its last
  // occurrence has to start 14 before the end.
  EXPECT_EQ(TextOf(tooltip->LockedByChallengeLabel.get()).rfind(" kickchallenge"),
            TextOf(tooltip->LockedByChallengeLabel.get()).size() - std::string(" kickchallenge").size());
  EXPECT_FALSE(Shown(tooltip->UpgradeInstruction.get()));  // cannot be bought

  // Leaving the icon hides the tooltip only after its delay.
  kick->HideTooltip();
  EXPECT_TRUE(Shown(tooltip->gameObject()));
  // Frames are whole steps, so the extra 0.05 seconds carries the clock past the delay and not
  // just up to it.
  stepSeconds(static_cast<double>(tooltip->DelayBeforeHide) + 0.05);
  EXPECT_FALSE(Shown(tooltip->gameObject()));
}

TEST_F(UpgradeUITest, TheRandomFormBuysOnePerPointAndStopsAfterAClone) {
  MakeRandomChallenge();
  // Short waits keep the whole selection inside the 3 seconds stepped below: even if each of three
  // rounds took all the waits, that is 3 * (0.1 + 3 * 0.02 + 0.1) = 0.78 seconds.
  menu->WaitBeforeRandomSelection = 0.1f;
  menu->WaitBetweenRandomDisplays = 0.02f;
  menu->WaitAfterRandomDisplays = 0.1f;
  menu->NumRandomUpgradesToConsider = 3;
  struct Case {
    float cloneChance;
    int pointsLeft;
  };
  // Both cases start with three points. At chance 0 three ordinary upgrades are bought and 0
  // points remain; at chance 1 the first pick is the clone, which ends the selection with 2 left.
  for (const Case c : {Case{0.0f, 0}, Case{1.0f, 2}}) {
    SCOPED_TRACE(c.cloneChance);
    // The cases share one fixture, so points, upgrades, the buttons' disabled flag and the clone
    // count are put back before each of them.
    upgrades->ResetPlayerUpgrades(3);
    upgrades->SetUpgradeButtonsDisabled(false);
    data->SetNumClones(0);
    menu->ChanceToRandomlySelectClone = c.cloneChance;
    Get(UpgradeType::Clone)->IsUpgradeVisible = c.cloneChance > 0.0f;  // else a random pick could be the clone
    menu->Show();
    ASSERT_TRUE(menu->IsInRandomSelectionMode());
    EXPECT_FALSE(menu->IsExitButtonShown());
    // A click of his own is refused while the menu chooses.
    EXPECT_FALSE(Icon(UpgradeType::KickUnlock)->TryToUpgrade(false));
    // The exit click is ignored while the menu chooses; later the menu closes by itself, even with
    // points left over.
    menu->OnExitButtonClicked();
    EXPECT_TRUE(menu->IsVisible());
    stepSeconds(3.0);
    EXPECT_EQ(Points(), c.pointsLeft);
    EXPECT_FALSE(menu->IsVisible());
  }
}

TEST_F(UpgradeUITest, TheExitButtonIsHiddenInLastBotStandingAndCancelThenDoesNothing) {
  Enter(GameMode::BattleRoyale);
  menu->Show();
  EXPECT_FALSE(menu->IsExitButtonShown());
  // This is the cancel path: it closes the menu only while the exit button is shown, so in this
  // mode it must leave the menu open.
  menu->HideIfExitButtonActive();
  EXPECT_TRUE(menu->IsVisible());
  Enter(GameMode::Endless);
  menu->Show();
  EXPECT_TRUE(menu->IsExitButtonShown());
  int closed = 0;
  // The listener is added just before the closing, so the count shows that one hide sends the
  // event exactly once.
  events->AddEventListener(GlobalEvents::UpgradeUIClosed, [&closed]() { ++closed; });
  menu->HideIfExitButtonActive();
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(closed, 1);
}

TEST_F(UpgradeUITest, APurchaseBurstIsDrawnBehindTheIconsAndGoesWhenTheMenuCloses) {
  SetPoints(2);
  menu->Show();
  Icon(UpgradeType::KickUnlock)->OnButtonClicked();
  engine::Transform* center = menu->CenterContainer.get();
  int bursts = 0;
  for (int i = 0; i < center->childCount(); ++i)
    if (center->GetChild(i)->gameObject()->name() == "UpgradeVFX") {
      ++bursts;
      // Siblings are drawn in index order, so a lower index than the icon container's means the
      // burst lies behind the icons.
      EXPECT_LT(i, menu->IconContainer->GetSiblingIndex());
    }
  EXPECT_EQ(bursts, 1);
  menu->Hide();
  // One frame passes before the children are scanned, so that a removal carried out at the end of
  // a frame has happened.
  step();
  for (int i = 0; i < center->childCount(); ++i) EXPECT_NE(center->GetChild(i)->gameObject()->name(), "UpgradeVFX");
}

TEST_F(UpgradeUITest, TheHudLabelCountsUnspentPointsUntilTheLiftStartsUp) {
  auto* hud = UpgradeAvailableText::Create(root->GetComponent<engine::RectTransform>());
  step();
  EXPECT_FALSE(Shown(hud->Label->gameObject()));
  SetPoints(2);
  EXPECT_TRUE(Shown(hud->Label->gameObject()));
  EXPECT_EQ(TextOf(hud->Label.get()), "Upgrades: 2");
  // Both points are still unspent here, so it is the event and not the count that hides the label.
  // Once the round has started, the lift's arrival must not bring it back.
  events->Dispatch(GlobalEvents::ArenaLiftStartedUp);
  EXPECT_FALSE(Shown(hud->Label->gameObject()));
  flow->SetHasRoundStarted(true);
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  EXPECT_FALSE(Shown(hud->Label->gameObject()));
}

}  // namespace

namespace {

// The box settles in Positive or Zero when the points were set before the menu opened, and plays
// Change when they move while it is open.
TEST_F(UpgradeUITest, TheSkillPointBoxShowsWhetherPointsAreLeftAndPopsOnAChange) {
  LoadCatalogue(upgradestest::kSmallCatalogue);
  ASSERT_NE(menu->AvailableBoxAnimator.get(), nullptr);
  // Without a controller the animator has no states to compare, so this is checked before any
  // state is read.
  ASSERT_NE(menu->AvailableBoxAnimator->runtimeAnimatorController(), nullptr);
  const auto state = [this] { return menu->AvailableBoxAnimator->GetCurrentAnimatorStateInfo(0); };
  struct Case {
    int points;
    const char* state;
  };
  for (const Case& c : {Case{2, "Positive"}, Case{0, "Zero"}}) {
    SetPoints(c.points);
    menu->Show();
    step();
    EXPECT_TRUE(state().IsName(c.state)) << c.points << " points";
    // Closing the menu between the cases means that the next SetPoints() happens while it is
    // hidden and is not shown as a change.
    menu->Hide();
    step();
  }
  SetPoints(1);
  menu->Show();
  step();
  // Going from 1 to 0 with the menu open must enter Change first and not jump straight to Zero,
  // while the label already reads the new count.
  SetPoints(0);
  step();
  EXPECT_TRUE(state().IsName("Change"));
  EXPECT_EQ(TextOf(menu->AvailableUpgradesLabel.get()), "0");
}

}  // namespace
