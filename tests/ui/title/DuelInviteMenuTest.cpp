#include "ui/title/DuelInviteMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/ChallengeSelectionUI.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"

namespace {

// Keeps every lookup so that a test answers it when it likes.
class HeldMatchmaker : public CustomMatchmakerClientAPI::Backend {
 public:
  struct Lookup {
    CustomMatchmakeRequest request;
    CustomMatchmakerClientAPI::ResultCallback onResultFound;
    CustomMatchmakerClientAPI::ErrorCallback onMatchmakeError;
  };
  // Lookups stay in the list after being answered, so a second one in the same test is found at
  // index 1 unless the list was cleared.
  std::vector<Lookup> Lookups;
  void FindMatch(const CustomMatchmakeRequest& request, const CustomMatchmakerClientAPI::ResultCallback& onResultFound,
                 const CustomMatchmakerClientAPI::ErrorCallback& onMatchmakeError) override {
    // Stores the request and both callbacks by value, since the references need not outlive this
    // call while a test may answer much later.
    Lookups.push_back({request, onResultFound, onMatchmakeError});
  }
};

class DuelInviteMenuTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    title = root->TitleScreenUI.get();
    title->Show();
    matchmaker = std::make_shared<HeldMatchmaker>();
    CustomMatchmakerClientAPI::SetBackend(matchmaker);
    // Without this flag a code is not sent, so the lookup tests depend on it.
    MultiplayerLoginManager::_isLoggedinToPlayfab = true;
    // Starts empty so that has_value() in a test reports a request made by that test.
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
  }
  void TearDown() override {
    // These values outlive the fixture object and would leak into the next test if left set.
    CustomMatchmakerClientAPI::SetBackend(nullptr);
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    MultiplayerMatchmakingManager::_connectionState = MultiplayerMatchmakingManager::ConnectionState::None;
    UIRootFixture::TearDown();
  }
  // Walks the player's path: open the menu, go to the code page, type, press Go. It returns with
  // the lookup still unanswered, so the caller has to answer it through matchmaker->Lookups.
  void EnterCode(DuelInviteMenu* menu, const std::string& code) {
    menu->Show();
    menu->OnJoin1v1Clicked();
    menu->DuelInviteCodeField->SetText(code);
    menu->OnGoInvite1v1Clicked();
  }
  std::string GoText(const DuelInviteMenu* menu) const { return menu->GoButtonText->text(); }

  TitleScreenUI* title = nullptr;
  std::shared_ptr<HeldMatchmaker> matchmaker;
};

TEST_F(DuelInviteMenuTest, ACodeIsUpperCasedTrimmedAndSentAsTheMenusKindOfJoin) {
  // The four menus share one class and differ in the join type they send, so the same input is run
  // through each of them.
  const std::pair<DuelInviteMenu*, GameRequestType> menus[] = {
      {title->DuelInviteMenu.get(), GameRequestType::DuelInviteCodeJoin},
      {title->BattleRoyaleMenu.get(), GameRequestType::BattleRoyaleInviteCodeJoin},
      {title->EndlessCoopInviteMenu.get(), GameRequestType::CoopInviteCodeJoin},
      {title->CoopChallengesInviteMenu.get(), GameRequestType::CoopChallengeInviteJoin}};
  for (const auto& [menu, type] : menus) {
    matchmaker->Lookups.clear();
    // Spaces on both sides and lower case letters test both steps at once: "  ab3x " has to arrive
    // as "AB3X".
    EnterCode(menu, "  ab3x ");
    ASSERT_EQ(matchmaker->Lookups.size(), 1u);
    EXPECT_EQ(matchmaker->Lookups[0].request.Request.InviteCodeToJoin, "AB3X");
    EXPECT_EQ(matchmaker->Lookups[0].request.Request.GameType, type);
    EXPECT_EQ(GoText(menu), "Checking...");
    menu->Hide();
  }
}

TEST_F(DuelInviteMenuTest, NothingIsSentWithoutACodeOrALogin) {
  DuelInviteMenu* menu = title->DuelInviteMenu.get();
  // The two conditions are tested apart: first an empty code while logged in, then a good code
  // while logged out.
  EnterCode(menu, "");
  MultiplayerLoginManager::_isLoggedinToPlayfab = false;
  EnterCode(menu, "AB3X");
  EXPECT_TRUE(matchmaker->Lookups.empty());
  EXPECT_EQ(GoText(menu), "Go!");
}

TEST_F(DuelInviteMenuTest, AnAnswerAfterACancelConnectsNothingAndSaysFound) {
  DuelInviteMenu* menu = title->DuelInviteMenu.get();
  EnterCode(menu, "AB3X");
  menu->OnCancelInvite1v1Clicked();
  EXPECT_TRUE(menu->JoinOrInviteMenu->activeSelf());
  // Answers the lookup after the cancel. The button text still changes, but no game request may be
  // made, or the player would be pulled into a match he had left.
  matchmaker->Lookups[0].onResultFound(CustomMatchmakeResult{"ticket", "session", "eu"});
  EXPECT_FALSE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(GoText(menu), "Found!");

  // A fresh attempt after the cancel must work again; its lookup is the second in the list, and
  // its code ends up in the request.
  EnterCode(menu, "CD56");
  matchmaker->Lookups[1].onResultFound(CustomMatchmakeResult{"ticket", "session", "eu"});
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->InviteCodeToJoin, "CD56");
}

TEST_F(DuelInviteMenuTest, LookupErrorsShowOnTheGoButtonForThreeSeconds) {
  DuelInviteMenu* menu = title->DuelInviteMenu.get();
  // Pairs each error with its button text; the third is a localized string, so it is compared with
  // the string table and not with a literal.
  const std::pair<CustomMatchmakerErrorType, std::string> cases[] = {
      {CustomMatchmakerErrorType::InviteCodeNotFound, "Not found!"},
      {CustomMatchmakerErrorType::InviteMatchFull, "Full!"},
      {CustomMatchmakerErrorType::NoSuitableRegion, LocalizedStrings::MATCH_ERROR()}};
  for (const auto& [type, text] : cases) {
    matchmaker->Lookups.clear();
    EnterCode(menu, "AB3X");
    matchmaker->Lookups[0].onMatchmakeError(CustomMatchmakerError{type});
    EXPECT_EQ(GoText(menu), text);
    // Checks at 2.9 and 3.1 seconds bracket the three seconds that the error stays before "Go!"
    // returns.
    stepSeconds(2.9);
    EXPECT_EQ(GoText(menu), text);
    stepSeconds(0.2);
    EXPECT_EQ(GoText(menu), "Go!");
  }
  // An error of a lookup the player left is not shown.
  EnterCode(menu, "AB3X");
  menu->OnExitButtonClicked();
  // The list still holds the answered lookup of the last loop round, so back() picks the one the
  // player has just left.
  matchmaker->Lookups.back().onMatchmakeError(CustomMatchmakerError{CustomMatchmakerErrorType::InviteCodeNotFound});
  EXPECT_EQ(GoText(menu), "Checking...");
}

TEST_F(DuelInviteMenuTest, TheCoopChallengesMenuOpensTheChallengeListInsteadOfAsking) {
  DuelInviteMenu* menu = title->CoopChallengesInviteMenu.get();
  menu->Show();
  // A co-op challenge has to be chosen first, so playing at random opens the list for co-op and
  // makes no game request yet.
  menu->OnPlayRandom1v1Clicked();
  EXPECT_FALSE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_TRUE(title->ChallengeSeclectionUI->gameObject()->activeSelf());
  EXPECT_TRUE(title->ChallengeSeclectionUI->OpenedForCoop());
  EXPECT_FALSE(menu->gameObject()->activeSelf());

  // For contrast, creating a battle royale invite needs no choice and makes its request right
  // away.
  DuelInviteMenu* battle = title->BattleRoyaleMenu.get();
  battle->Show();
  battle->OnCreateInvite1v1Clicked();
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType,
            GameRequestType::BattleRoyaleInviteCodeCreate);
}

TEST_F(DuelInviteMenuTest, CancelOnTheCodePageGoesBackAndEscapeLeavesTheMenu) {
  DuelInviteMenu* menu = title->DuelInviteMenu.get();
  menu->Show();
  menu->OnJoin1v1Clicked();
  // With true the code page steps back to the join-or-invite page and the menu stays open.
  menu->HandleEscPauseOrCancel(true);
  EXPECT_TRUE(menu->gameObject()->activeSelf());
  EXPECT_TRUE(menu->JoinOrInviteMenu->activeSelf());
  EXPECT_FALSE(menu->JoinCodeMenu->activeSelf());
  menu->OnJoin1v1Clicked();
  // With false the same page closes the whole menu and the multiplayer mode cards come back.
  menu->HandleEscPauseOrCancel(false);
  EXPECT_FALSE(menu->gameObject()->activeSelf());
  EXPECT_TRUE(title->MultiplayerModeSelectScreen->MainScreenBox->gameObject()->activeSelf());
}

}  // namespace
