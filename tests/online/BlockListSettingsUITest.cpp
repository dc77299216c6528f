// The settings page of blocked players: pages of slots with their counts and
// page buttons, the copy of the list shown at each preparation, muting and
// unmuting through a slot's button and the dialog, the local player's own id
// without a button, and the login it waits for (its failure told and closing
// the page).
#include "online/BlockListSettingsUI.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GlobalEvents.h"
#include "online/BlockUserButton.h"
#include "online/MultiplayerLoginManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/MessageMenu.h"

namespace {

// Drives the page against the static login state and block list, set directly with no backend.
// Tests change the list first and then show the page, because the page works on the copy it takes
// when it is prepared. The page lives under the UI root; the fixture only borrows it.
class BlockListSettingsUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    page = root->BlockListSettingsUI.get();
    ASSERT_NE(page, nullptr);
    // Logged in by default, so Show fills the page at once; the test about waiting switches this
    // off itself.
    MultiplayerLoginManager::_isLoggedinToPlayfab = true;
    MultiplayerLoginManager::_playFabID = "LOCAL";
    MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.clear();
  }
  // All three are static: a leftover login or blocked player would change what the next test's
  // page shows.
  void TearDown() override {
    MultiplayerLoginManager::_isLoggedinToPlayfab = false;
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.clear();
    UIRootFixture::TearDown();
  }
  // Appends without clearing, and numbers from 0 on each call: Block(2) adds ID0 as "Player 0" and
  // ID1 as "Player 1". Call it before Show, or the page's copy misses the players.
  static void Block(int count) {
    for (int i = 0; i < count; ++i)
      MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.push_back(
          {"ID" + std::to_string(i), "Player " + std::to_string(i), 1});
  }
  // The page keeps its slots and switches off those it has no player for, so the number of slots
  // says nothing about how many are in use.
  int FilledSlots() const {
    int filled = 0;
    for (const auto& slot : page->Slots()) filled += slot->gameObject()->activeSelf() ? 1 : 0;
    return filled;
  }
  BlockListSettingsUI* page = nullptr;
};

// Seven players fill five slots and leave two for the second page. Its second slot shows index 5 +
// 1 = 6, which is "Player 6". Each page button is usable only while there is a page in its
// direction.
TEST_F(BlockListSettingsUITest, SevenBlockedPlayersTakeTwoPagesOfFiveSlots) {
  EXPECT_FALSE(Active(page)) << "the page waits for the settings' button";
  Block(7);
  page->Show();
  ASSERT_EQ(page->Slots().size(), 5u);
  EXPECT_EQ(page->pageCountText->text(), "1/2");
  EXPECT_EQ(FilledSlots(), 5);
  EXPECT_EQ(page->Slots()[0]->UserDisplayNameLabel->text(), "Player 0");
  EXPECT_TRUE(page->NextPageButton->interactable());
  EXPECT_FALSE(page->PreviousPageButton->interactable());
  page->NextPageButton->onClick.Invoke();
  EXPECT_EQ(page->pageCountText->text(), "2/2");
  EXPECT_EQ(FilledSlots(), 2);
  EXPECT_EQ(page->Slots()[1]->UserDisplayNameLabel->text(), "Player 6");
  EXPECT_FALSE(page->NextPageButton->interactable());
  EXPECT_TRUE(page->PreviousPageButton->interactable());
  page->Hide();
  page->Show();
  EXPECT_EQ(page->pageCountText->text(), "1/2") << "it opens on the first page";
}

// No players would make zero pages by division; the page still counts one, so the text never reads
// "1/0".
TEST_F(BlockListSettingsUITest, AnEmptyListReadsOneOfOneWithBothPageButtonsUnusable) {
  page->Show();
  EXPECT_EQ(page->pageCountText->text(), "1/1");
  EXPECT_EQ(FilledSlots(), 0);
  EXPECT_FALSE(page->NextPageButton->interactable());
  EXPECT_FALSE(page->PreviousPageButton->interactable());
}

// The real block list and the page's copy part ways here: confirming removes the player from the
// first, while the slot stays because the second is unchanged. That slot is what lets the player
// be muted again.
TEST_F(BlockListSettingsUITest, UnmutingKeepsThePlayerListedSoItCanBeUndone) {
  Block(2);
  page->Show();
  BlockUserButton* mute = page->Slots()[1]->BlockUserButton.get();
  ASSERT_EQ(mute->ActiveButton(), mute->BlockedFace()) << "a blocked player shows the blocked face";
  // The button has a blocked and an unblocked face, and only one is active. ActiveButton is asked
  // again before each press, as a confirmed change swaps them.
  mute->ActiveButton()->onClick.Invoke();
  ASSERT_TRUE(root->MessageMenu->IsShown());
  EXPECT_EQ(root->MessageMenu->_title->text(), "Unmute Player 1?");
  root->MessageMenu->OnPressedButton(MessageMenu::PressedButton::Enable);  // cancel
  EXPECT_EQ(MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.size(), 2u);

  mute->ActiveButton()->onClick.Invoke();
  root->MessageMenu->OnPressedButton(MessageMenu::PressedButton::Disable);  // confirm
  // A reference, not a copy, so the checks after muting again see the list as it is then.
  const auto& list = MultiplayerLoginManager::GetLocalPlayerBlockList().blockList;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].PlayfabId, "ID0");
  EXPECT_EQ(mute->ActiveButton(), mute->UnblockedFace());
  EXPECT_TRUE(page->Slots()[1]->gameObject()->activeSelf()) << "still listed";

  mute->ActiveButton()->onClick.Invoke();
  EXPECT_EQ(root->MessageMenu->_title->text(), "Mute Player 1?");
  root->MessageMenu->OnPressedButton(MessageMenu::PressedButton::Disable);
  // The player is added at the end, so ID1 is back at index 1 behind ID0.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].PlayfabId, "ID1");
  EXPECT_EQ(list[1].DisplayName, "Player 1") << "the name shown when blocked";
  EXPECT_EQ(mute->ActiveButton(), mute->BlockedFace());
}

// The id matches the local one from SetUp. Both the missing face and the hidden object are
// checked, so no empty button stays in the slot.
TEST_F(BlockListSettingsUITest, TheLocalPlayersOwnIdGetsNoButton) {
  MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.push_back({"LOCAL", "Me", 1});
  page->Show();
  const BlockUserButton* mute = page->Slots()[0]->BlockUserButton.get();
  EXPECT_EQ(mute->ActiveButton(), nullptr);
  EXPECT_FALSE(mute->gameObject()->activeSelf());
}

TEST_F(BlockListSettingsUITest, WithoutALoginThePageWaitsForItAndAFailureClosesIt) {
  MultiplayerLoginManager::_isLoggedinToPlayfab = false;
  Block(1);
  page->Show();
  EXPECT_TRUE(page->LoadingRotator->activeSelf());
  // One player is blocked, yet nothing is shown before the login is there.
  EXPECT_EQ(FilledSlots(), 0);
  // The flag is set before the event, so a listener that looks at it finds the login done.
  MultiplayerLoginManager::_isLoggedinToPlayfab = true;
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  EXPECT_FALSE(page->LoadingRotator->activeSelf());
  EXPECT_EQ(FilledSlots(), 1);

  // Second round: the page is shown anew without a login, and this time the wait ends in a
  // failure. The page closes once the message is answered.
  page->Hide();
  MultiplayerLoginManager::_isLoggedinToPlayfab = false;
  page->Show();
  events->Dispatch(GlobalEvents::PlayfabLoginFail);
  ASSERT_TRUE(root->MessageMenu->IsShown());
  EXPECT_EQ(root->MessageMenu->_title->text(), "Could not load your blocked players.");
  root->MessageMenu->OnPressedButton(MessageMenu::PressedButton::Ok);
  EXPECT_FALSE(Active(page));
  // A listener left behind on the closed page would bring the message up again.
  events->Dispatch(GlobalEvents::PlayfabLoginFail);
  EXPECT_FALSE(root->MessageMenu->IsShown()) << "the page stopped listening";
}

}  // namespace
