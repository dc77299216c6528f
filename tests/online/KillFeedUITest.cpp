// The kill feed: lines stack upward in the order of the kills, a line that
// goes leaves its place empty until all have gone, a kicked victim's weapon
// reads "kick >> " and the blow's source, and hiding the feed clears it.
#include "online/KillFeedUI.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "tests/ui/root/UIRootFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

// Works on the feed that belongs to the UI root and feeds it kills through the global events, so
// no network session is needed.
class KillFeedUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    feed = root->KillFeedUI.get();
    ASSERT_NE(feed, nullptr);
    // Fixes the spacing, so the n-th line is expected at 30 * n whatever the prefab says.
    feed->SpacingY = 30.0f;
    // A hidden feed does not listen, so without this the kills would go unheard.
    feed->Show();
  }
  // A kill as the server announces it.
  void Kill(const char* killer, const char* victim, DamageSourceType source, bool kicked = false) {
    // The event lives on the stack and is dispatched by pointer, so it is valid only for the
    // length of this call.
    MultiplayerKillEvent kill(MultiplayerKillEvent_Meta::Instance());
    kill.SetKillerName(killer);
    kill.SetVictimName(victim);
    kill.SetDamageType(static_cast<int>(source));
    kill.SetWasKicked(kicked);
    events->Dispatch<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, &kill);
  }
  // The heights of the lines showing now, in the pool's order.
  std::vector<float> Places() const {
    std::vector<float> places;
    // Lines that have gone stay in the pool as inactive objects, so only the active ones count as
    // showing.
    for (const auto& item : feed->GetItems())
      if (item && item->gameObject()->activeSelf())
        places.push_back(dynamic_cast<engine::RectTransform*>(item->transform())->anchoredPosition().y);
    return places;
  }
  KillFeedUI* feed = nullptr;
};

TEST_F(KillFeedUITest, LinesStackUpAndStartAtTheBottomOnceAllHaveGone) {
  Kill("Pat", "Vic", DamageSourceType::Sword);
  // Makes the first line one second older than the other two, so it can go while they stay.
  stepSeconds(1.0);
  Kill("Pat", "Ann", DamageSourceType::Arrow);
  Kill("Ann", "Bob", DamageSourceType::Hammer);
  EXPECT_EQ(Places(), (std::vector<float>{0.0f, 30.0f, 60.0f}));
  const KillFeedItem* first = feed->GetItems()[0].get();
  EXPECT_EQ(first->KillerLabel->text(), "Pat");
  EXPECT_EQ(first->WeaponLabel->text(), "Sword");
  EXPECT_EQ(first->VictimLabel->text(), "Vic");

  // With T as the time a line stays, the first is now T + 0.5 old and gone, while the others are T
  // - 0.5 old and still showing. The 1.5 s after that take them to T + 1, past their end.
  stepSeconds(static_cast<double>(first->TimeToStayOnScreen) - 0.5);
  EXPECT_EQ(Places(), (std::vector<float>{30.0f, 60.0f})) << "the others keep their places";
  stepSeconds(1.5);
  EXPECT_TRUE(Places().empty());
  // The feed is empty, so the new line starts at height 0 again and not at 90.
  Kill("Bob", "Pat", DamageSourceType::Sword, true);
  EXPECT_EQ(Places(), (std::vector<float>{0.0f}));
  EXPECT_EQ(feed->GetItems()[0]->WeaponLabel->text(), "kick >> Sword");
  // Three lines at once was the peak, so the fourth kill took one from the pool and did not add to
  // it.
  EXPECT_EQ(feed->GetItems().size(), 3u) << "lines are reused";
}

TEST_F(KillFeedUITest, HidingTheFeedClearsItAndStopsItListening) {
  Kill("Pat", "Vic", DamageSourceType::Sword);
  feed->Hide();
  EXPECT_EQ(feed->GetNumActiveItems(), 0);
  // Sent while the feed is hidden. It must not be counted now, nor turn up once the feed is shown
  // again.
  Kill("Pat", "Ann", DamageSourceType::Sword);
  EXPECT_EQ(feed->GetNumActiveItems(), 0);
  feed->Show();
  EXPECT_EQ(feed->GetNumActiveItems(), 0) << "an empty feed shows";
  // Shows that the feed listens again after it was hidden and shown.
  Kill("Ann", "Pat", DamageSourceType::Sword);
  EXPECT_EQ(feed->GetNumActiveItems(), 1);
}

// The drawn extent of a right-aligned label in canvas units: [left, right].
std::pair<float, float> TextSpan(const engine::Text& label) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(label.transform());
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // The preferred width is in the label's own units and the corners are in world units. A label
  // 200 wide drawn 100 wide gives a scale of 0.5, so a text 60 wide reaches 30 to the left of the
  // right edge.
  const float scale = (corners[2].x - corners[0].x) / rect->rect().width();
  return {corners[2].x - label.preferredWidth() * scale, corners[2].x};
}

TEST_F(KillFeedUITest, ALineReadsKillerWeaponVictimFromTheScreensRightEdge) {
  Kill("Patricia", "Victor", DamageSourceType::Hammer, true);
  stepSeconds(0.1);  // the names come back from the filter
  ASSERT_EQ(feed->GetNumActiveItems(), 1);
  const KillFeedItem& line = *feed->GetItems()[0];
  const auto killer = TextSpan(*line.KillerLabel);
  const auto weapon = TextSpan(*line.WeaponLabel);
  const auto victim = TextSpan(*line.VictimLabel);
  // Without a width of its own, an empty label could pass the order checks below.
  EXPECT_LT(killer.first, killer.second) << "the names take room";
  EXPECT_LE(killer.second, weapon.first) << "the killer stands left of the weapon";
  EXPECT_LE(weapon.second, victim.first) << "the weapon stands left of the victim";
  engine::Vector3 screen[4];
  dynamic_cast<const engine::RectTransform*>(root->transform())->GetWorldCorners(screen);
  EXPECT_LE(victim.second, screen[2].x);
  // The line may end up to 80 units short of the screen's right edge, but not beyond it.
  EXPECT_GT(victim.second, screen[2].x - 80.0f) << "the feed keeps to the right edge";
  EXPECT_GE(killer.first, screen[0].x);
}

}  // namespace
