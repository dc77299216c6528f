// The title's challenge list: the entries of the form it was opened in, the
// menus of each form, what an entry shows of completion and reward, and what
// its play button starts or asks the matchmaker for.
#include "flow/ChallengeSelectionUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "flow/ChallengeDisplay.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/flow/FlowFixture.h"
#include "tests/flow/progression/ChallengeRows.h"

namespace {

using challengetest::Row;

// Drives the real screen against a small made-up set of challenges: A and C shown and B hidden for
// single player, XCoop and YCoop for co-op. Tests open the screen with Show, whose first flag
// picks co-op and whose second makes it private, then look at the live entries or press their
// buttons.
class ChallengeSelectionUITest : public flowtest::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Table("ChallengeLevels", "A-1\t\tPillars\tSwordsman1\t1\t\tLevelEditor\t\t0\n");
    BuildScene();
    challenges = ChallengeManager::Instance();
    // Replaces whatever lists the manager held, so the expected entries don't depend on the
    // shipped data.
    challenges->Challenges = {Row("A"), Row("B", [](ChallengeDefinition& c) { c.IsHidden = true; }), Row("C")};
    challenges->CoopChallenges = {Row("XCoop"), Row("YCoop")};
    screen = ChallengeSelectionUI::Create(engine::RectTransform::Create("Canvas"));
    eventSystem = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  }
  void TearDown() override {
    // The request is static and would outlive this test, so it is cleared here for the next one.
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    MultiplayerMatchmakingManager::CancelQuickJoinMatch();
    FlowFixture::TearDown();
  }

  // The ids of the live entries, in list order.
  std::vector<std::string> Entries() const {
    // Looks at active children only, since entries from an earlier Show may stay under the holder
    // until the next step.
    std::vector<std::string> ids;
    for (engine::Transform* child : screen->DisplayHolder->children())
      if (child->gameObject()->activeSelf())
        if (const ChallengeDisplay* display = child->GetComponent<ChallengeDisplay>())
          ids.push_back(display->GetChallengeID());
    return ids;
  }
  ChallengeDisplay* Entry(std::size_t index) const {
    std::vector<ChallengeDisplay*> live;
    for (engine::Transform* child : screen->DisplayHolder->children())
      if (child->gameObject()->activeSelf()) live.push_back(child->GetComponent<ChallengeDisplay>());
    // The index counts live entries, not challenges: with B hidden, 0 is A and 1 is C. Past the
    // end it gives null, so callers that use the result directly must stay within the list.
    return index < live.size() ? live[index] : nullptr;
  }
  void Complete(const std::string& id) {
    // MarkChallengeComplete takes no id and works on the current challenge, so one is set just for
    // the call and cleared again, leaving no challenge running when the screen is tested.
    challenges->SetCurrentChallenge(Row(id));
    challenges->MarkChallengeComplete();
    challenges->SetCurrentChallenge(std::nullopt);
  }
  // Which of the three menus show: single player, public co-op, private co-op.
  std::vector<bool> Menus() const {
    // Compared as a whole, so a check on one menu also shows that the other two are hidden.
    return {screen->SingleplayerMenu->activeSelf(), screen->PublicCoopMenu->activeSelf(),
            screen->PrivateCoopMenu->activeSelf()};
  }

  ChallengeManager* challenges = nullptr;
  ChallengeSelectionUI* screen = nullptr;
  engine::EventSystem* eventSystem = nullptr;
};

TEST_F(ChallengeSelectionUITest, EachFormListsItsShownChallengesUnderItsOwnMenu) {
  screen->Show(false, false);
  EXPECT_TRUE(screen->gameObject()->activeSelf());
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "C"}));  // the hidden one left out
  EXPECT_EQ(Menus(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(screen->ChallengesTab->interactable());
  // Show must also select the first play button, which is why SetUp makes an EventSystem.
  EXPECT_EQ(eventSystem->currentSelectedGameObject(), Entry(0)->PlayButton->gameObject());

  // Opening again builds the list anew, without the old entries.
  screen->Show(false, false);
  // Gives the old entries a frame to go away; childCount, unlike Entries(), counts inactive
  // children as well.
  step();
  EXPECT_EQ(screen->DisplayHolder->childCount(), 2);

  screen->Show(true, false);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"XCoop", "YCoop"}));
  EXPECT_EQ(Menus(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(screen->JoinUndefeatedChallengeMenu->activeSelf());
  // With both co-op challenges won there is nothing undefeated left to join, so the next Show must
  // hide that menu.
  Complete("XCoop");
  Complete("YCoop");
  screen->Show(true, false);
  EXPECT_FALSE(screen->JoinUndefeatedChallengeMenu->activeSelf());

  screen->Show(true, true);
  EXPECT_EQ(Menus(), (std::vector<bool>{false, false, true}));
  screen->OnExitButtonClicked();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
}

TEST_F(ChallengeSelectionUITest, AnEntryShowsItsCompletionOrTheRewardAFirstWinGives) {
  engine::GameObject* upgradeObject = engine::GameObject::Create("Upgrade");
  auto* upgrade = upgradeObject->AddComponent<UpgradeDescription>();
  upgrade->UpgradeName = "Spear";
  // Ties the upgrade to C, which is the second live entry because B is hidden.
  upgrade->RequiredChallengeID = "C";
  engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>()->UpgradeDescriptions = {upgrade};
  // Row makes a definition of its own here, so the entry can only be recognised as completed by
  // its id.
  Complete("A");
  screen->Show(false, false);

  ChallengeDisplay* completed = Entry(0);
  EXPECT_TRUE(completed->CompletedLabel->activeSelf());
  EXPECT_FALSE(completed->RewardPanel->activeSelf());
  // The completed look: the entry takes its first colour variant.
  ASSERT_FALSE(completed->CompleteColorSwappers.empty());
  const UIColorSwapper& swapper = *completed->CompleteColorSwappers.front();
  EXPECT_EQ(swapper.ImageToColor->color(), swapper.ColorVariants.front());

  ChallengeDisplay* unlocks = Entry(1);
  EXPECT_FALSE(unlocks->CompletedLabel->activeSelf());
  EXPECT_TRUE(unlocks->RewardPanel->activeSelf());
  EXPECT_EQ(unlocks->RewardLabel->text(), "Spear");

  // With no upgrade to unlock, a single-player challenge offers a trophy.
  upgrade->RequiredChallengeID = "nothing";
  // C is still not completed and no upgrade names it any more, so its entry has to fall back to
  // the trophy text and colour. Show is called again to fill the entries from the changed data.
  challenges->Challenges = {Row("C")};
  screen->Show(false, false);
  EXPECT_EQ(Entry(0)->RewardLabel->text(), "A nice trophy!");
  EXPECT_EQ(Entry(0)->RewardLabel->color(), Entry(0)->TrophyRewardTextColor);
}

TEST_F(ChallengeSelectionUITest, PlayStartsTheChallengeAloneOrAsksTheMatchmakerForTheCoopForm) {
  screen->Show(true, true);
  // The second entry is YCoop. The request must name that challenge alone, and as a private game
  // it must create an invite.
  Entry(1)->OnPlayButtonClicked();
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::CoopChallengeInviteCreate);
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToInclude,
            (std::vector<std::string>{"YCoop"}));
  // Each request is cancelled before the next one. The expected ids differ from one to the next,
  // so a leftover request would fail the following check.
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();

  screen->Show(true, false);
  Entry(0)->OnPlayButtonClicked();
  // The same button in the public form asks for a random co-op game instead of an invite.
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::RandomCoopChallenge);
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToInclude,
            (std::vector<std::string>{"XCoop"}));
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
  // Not tied to an entry: it asks for every co-op challenge not yet won, and since this test
  // completes none, both ids are expected.
  screen->OnJoinUndefeatedCoopGameClicked();
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->ChallengeIDsToInclude,
            (std::vector<std::string>{"XCoop", "YCoop"}));
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();

  // Alone, the challenge itself starts, keeping a saved run.
  screen->Show(false, false);
  Entry(0)->OnPlayButtonClicked();
  EXPECT_EQ(challenges->GetCurrentChallengeIDOrEmpty(), "A");
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::Challenge);
}

// Every single-player challenge we ship shows its own picture in the list.
TEST_F(ChallengeSelectionUITest, TheShippedChallengesShowTheirPictures) {
  // Swaps the rows from SetUp for the shipped challenges.
  challenges->Initialize();
  // Without a minimum, an empty list would let the loop below pass without checking anything.
  ASSERT_GE(challenges->Challenges.size(), 4u);
  screen->Show(false, false);
  for (std::size_t i = 0; i < challenges->Challenges.size(); ++i) {
    // The loop counts all challenges while Entry counts only the shown ones, so this expects none
    // of the shipped ones to be hidden. A hidden one would leave the last index without an entry
    // and fail the next check.
    ChallengeDisplay* entry = Entry(i);
    ASSERT_NE(entry, nullptr);
    SCOPED_TRACE(entry->GetChallengeID());
    // Stops here on a missing picture, because the next line reads through the sprite.
    ASSERT_NE(entry->Image->sprite(), nullptr);
    EXPECT_EQ(entry->Image->sprite()->texture()->width(), 128);
  }
}

}  // namespace
