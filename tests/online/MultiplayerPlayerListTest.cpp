// The player list: rows ordered by kills, then by name, among the players
// still in the match; players who left before the match began get no row;
// the first refresh of an opened list places the rows at once; a kill shows
// its line beside the victim's row while the list is open, and the list
// replaces the kill feed while it is.
#include "online/MultiplayerPlayerList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "tests/ui/root/UIRootFixture.h"

namespace {

// Each test fills the player registry through Player() and then opens the real list taken from the
// UI root. The fixture owns the records, while the list pointer is borrowed from the root.
class MultiplayerPlayerListTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::MultiplayerDuel);
    list = root->MultiplayerPlayerList.get();
    ASSERT_NE(list, nullptr);
  }
  void TearDown() override {
    // The registry was given addresses of records this fixture owns, so it is emptied before they
    // are destroyed along with the fixture.
    MultiplayerPlayerInfoManager::Clear();
    UIRootFixture::TearDown();
  }
  // Registers the record only after its fields are filled. The id is derived from the name, so
  // names must differ within a test. The returned reference survives later calls because the
  // vector holds pointers, not the records themselves.
  PlayerInfoState& Player(const std::string& name, int kills) {
    records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
    PlayerInfoState& record = *records.back();
    record.SetDisplayName(name);
    record.SetKills(kills);
    record.SetPlayFabID("id-" + name);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    return record;
  }
  // Reads names in the order of the label vector, not by position on screen.
  std::vector<std::string> Rows() const {
    std::vector<std::string> names;
    for (const auto& label : list->GetLabels()) names.push_back(label->PlayerNameLabel->text());
    return names;
  }
  MultiplayerPlayerList* list = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

// Bo and Ab tie at 2 kills and Bo is added first, so Ab coming before him shows that the name
// decides, not the order of joining. Gone's 9 kills would put him on top if he were not left out.
TEST_F(MultiplayerPlayerListTest, RowsGoByKillsThenByNameAndLeaversBeforeTheStartAreLeftOut) {
  Player("Bo", 2);
  Player("Al", 5);
  Player("Ab", 2);
  PlayerInfoState& early = Player("Gone", 9);
  early.SetIsDisconnected(true);
  early.SetDisconnectedBeforeMatchStarted(true);
  list->Show();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Al", "Ab", "Bo"}));
  EXPECT_EQ(list->GetNumAlivePlayers(), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(list->GetLabels()[static_cast<std::size_t>(i)]->rectTransform()->anchoredPosition(),
              list->GetTargetPosition(i))
        << "the first refresh places rows at once";
  EXPECT_EQ(list->GetLabels()[0]->KillsLabel->text(), "5");
}

TEST_F(MultiplayerPlayerListTest, AKillShowsBesideTheVictimsRowWhileTheListIsOpen) {
  PlayerInfoState& killer = Player("Al", 0);
  Player("Bo", 0);
  KillFeedUI* feed = root->KillFeedUI.get();
  // The feed is opened first, so that its being inactive below can only come from the list
  // opening.
  feed->Show();
  list->Show();
  EXPECT_FALSE(feed->gameObject()->activeSelf()) << "the list replaces the feed";

  killer.SetKills(1);
  MultiplayerKillEvent kill(MultiplayerKillEvent_Meta::Instance());
  kill.SetKillerName("Al");
  kill.SetVictimName("Bo");
  kill.SetVictimPlayFabID("id-Bo");
  events->Dispatch<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, &kill);
  MultiplayerPlayerInfoLabel* victim = list->getLabelWithPlayFabID("id-Bo");
  ASSERT_NE(victim, nullptr);
  // The feed still makes its item while its own object is inactive; the item just hangs under the
  // victim's row.
  ASSERT_EQ(feed->GetItems().size(), 1u);
  const KillFeedItem* line = feed->GetItems()[0].get();
  EXPECT_EQ(line->transform()->parent(), victim->transform());
  EXPECT_FALSE(line->VictimLabel->gameObject()->activeSelf()) << "the row names the victim";

  list->Hide();
  EXPECT_TRUE(feed->gameObject()->activeSelf()) << "closing the list shows the feed again";
}

TEST_F(MultiplayerPlayerListTest, TheHeaderNamesTheColumnsAndTheListGrowsWithItsRows) {
  EXPECT_FALSE(list->IsVisible()) << "the list waits for its key";
  Player("Al", 1);
  Player("Bo", 0);
  list->Show();
  ASSERT_NE(list->KillLabel.get(), nullptr);
  EXPECT_EQ(list->KillLabel->text(), "Kills");
  EXPECT_TRUE(list->KillLabel->gameObject()->activeInHierarchy());
  const auto* rect = dynamic_cast<const engine::RectTransform*>(list->transform());
  const float twoRows = rect->rect().height();
  // Height for n rows is PaddingBottom + n * Spacing - LabelAnchor.y, so going from two rows to
  // three adds exactly one Spacing.
  EXPECT_FLOAT_EQ(twoRows, list->PaddingBottom + 2.0f * list->Spacing - list->LabelAnchor.y);
  Player("Cy", 0);
  list->refreshLabels();
  EXPECT_FLOAT_EQ(rect->rect().height(), twoRows + list->Spacing) << "the panel behind the rows grows by one row";
  for (const auto& label : list->GetLabels())
    EXPECT_FALSE(label->SpectatingIndicator->activeSelf()) << "nobody is spectated";
}

TEST_F(MultiplayerPlayerListTest, CoopHidesTheKillsColumnAndItsHeader) {
  // Replaces the duel mode from SetUp, and must come before Show so that the list opens under
  // co-op rules.
  InGame(GameMode::EndlessCoop);
  Player("Al", 3);
  list->Show();
  EXPECT_FALSE(list->KillLabel->gameObject()->activeSelf());
  ASSERT_EQ(list->GetLabels().size(), 1u);
  EXPECT_FALSE(list->GetLabels()[0]->KillsLabel->gameObject()->activeSelf());
  // Checked through the whole hierarchy, to prove that the row itself is showing and only its
  // kills are hidden.
  EXPECT_TRUE(list->GetLabels()[0]->PlayerNameLabel->gameObject()->activeInHierarchy());
}

}  // namespace
