// The emote wheel: icons laid out around the ring from the rotation offset,
// selection by angle with its tie rule and wrap-around, the square clamp of
// the cursor's selection point, rebuilding for another language, and what
// letting go of the key plays.
#include "modes/EmoteSelectionWheelUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUI.h"
#include "net/schema/commands/FPMoveCommandInput.h"

namespace {

// Drives the emote wheel directly, with eight emotes named A to H on a bare canvas and hand-made
// cursor commands instead of a player's input. Holding the key opens the wheel, adds the cursor
// movement to a selection point, and the angle of that point picks the nearest icon; letting go or
// hiding closes it. The tests follow that path from layout and angle lookup to clamping,
// rebuilding and the empty wheel. The last one goes through the selector that owns a wheel of its
// own.
constexpr float kPi = std::numbers::pi_v<float>;

class EmoteSelectionWheelUITest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    // Position 0 is kept as a blank entry, so A is at position 1 and H at position 8.
    emotes->Emotes.resize(1);
    for (const char* id : {"A", "B", "C", "D", "E", "F", "G", "H"}) emotes->Emotes.push_back(EmoteDefinition{id});
    emotes->MaxNumActiveEmotes = 8;
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    wheel = EmoteSelectionWheelUI::Create("Wheel", canvas);
    wheel->Initialize(nullptr, emotes, nullptr);
  }
  // Gives "none" both when nothing is selected and when the selected icon carries no emote, so a
  // failed expectation prints a readable value instead of dereferencing null.
  std::string selectedID() const {
    const EmoteSelectionUIItem* item = wheel->SelectedItem();
    return item != nullptr && item->GetEmoteDefinition() != nullptr ? item->GetEmoteDefinition()->EmoteID : "none";
  }
  // Takes degrees for readable cases and hands over radians without wrapping them, so angles such
  // as -90 or 450 reach the wheel as they are.
  std::string nearest(float degrees) const {
    const EmoteSelectionUIItem* item = wheel->GetEmoteClosestToRotationRad(degrees * kPi / 180.0f);
    return item != nullptr ? item->GetEmoteDefinition()->EmoteID : "none";
  }

  EmoteManager* emotes = nullptr;
  engine::RectTransform* canvas = nullptr;
  EmoteSelectionWheelUI* wheel = nullptr;
  // Keeps its movement between calls, so a test that holds the key again repeats the last movement
  // unless it sets new values.
  FPMoveCommandInput command{FPMoveCommandInput_Meta::Instance()};
};

TEST_F(EmoteSelectionWheelUITest, EightIconsStartStraightUpAndFollowEvery45Degrees) {
  wheel->Show();
  ASSERT_EQ(wheel->Icons().size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    const EmoteSelectionUIItem* icon = wheel->Icons()[i].get();
    // Angles grow anticlockwise and are not wrapped: B is at 135 degrees, up and to the left, and
    // the last icon, H, is at 405, which is the same direction as 45.
    EXPECT_NEAR(icon->GetLayoutAngle(), 90.0f + 45.0f * static_cast<float>(i), 1e-3f) << i;
    const engine::Vector2 at = icon->GetComponent<engine::RectTransform>()->anchoredPosition();
    const float theta = icon->GetLayoutAngle() * kPi / 180.0f;
    EXPECT_NEAR(at.x, std::cos(theta) * wheel->IconRadius, 1e-2f) << i;
    EXPECT_NEAR(at.y, std::sin(theta) * wheel->IconRadius, 1e-2f) << i;
  }
  // Holding the key without moving picks the icon at 360 degrees, the seventh.
  wheel->OnLocalEmoteKeyHeld(command);
  // An unmoved point has the angle 0, which matches G's 360 only because the comparison wraps
  // around the circle.
  EXPECT_EQ(selectedID(), "G");
  EXPECT_TRUE(wheel->SelectedItem()->IsSelected());
  // Its sector's highlight, the seventh of our eight, lights behind it.
  ASSERT_EQ(wheel->SelectedHighlightSprites.size(), 8u);
  EXPECT_TRUE(wheel->SelectedBG->gameObject()->activeSelf());
  EXPECT_EQ(wheel->SelectedBG->sprite(), wheel->SelectedHighlightSprites[6]);
}

TEST_F(EmoteSelectionWheelUITest, TheNearestIconWinsAndATieGoesToTheEarlierOne) {
  wheel->Show();
  struct Case {
    float degrees;
    const char* expected;
  };
  // 112.5 lies midway between A at 90 and B at 135, and 67.5 midway between A and H at 45; A comes
  // first in the list and wins both. Half a degree further, at 113 or 67, the neighbour is 22
  // degrees away against A's 23. The angles -90 and 450 wrap to 270 and 90, giving E and A.
  for (const Case& c : {Case{90.0f, "A"}, Case{112.5f, "A"}, Case{113.0f, "B"}, Case{-90.0f, "E"}, Case{450.0f, "A"},
                        Case{67.5f, "A"}, Case{67.0f, "H"}, Case{0.0f, "G"}})
    EXPECT_EQ(nearest(c.degrees), c.expected) << c.degrees;
}

TEST_F(EmoteSelectionWheelUITest, TheSelectionPointStaysInsideTheSquareAndComesBackAtOnce) {
  wheel->SelectionMovementPerCursorMovement = 0.5f;
  // Five units at 0.5 each would be 2.5, which is clamped to 1.
  command.SetHorizontalCursorMovement(5.0f);
  wheel->OnLocalEmoteKeyHeld(command);
  EXPECT_FLOAT_EQ(wheel->InputPosition().x, 1.0f);
  command.SetHorizontalCursorMovement(-1.0f);
  command.SetVerticalCursorMovement(4.0f);
  wheel->OnLocalEmoteKeyHeld(command);
  // The clamped value is what is stored: 1 - 0.5 gives 0.5. Had the raw 2.5 been kept, the point
  // would still be stuck at the edge.
  EXPECT_FLOAT_EQ(wheel->InputPosition().x, 0.5f) << "moving back reduces it again at once";
  EXPECT_FLOAT_EQ(wheel->InputPosition().y, 1.0f);
  EXPECT_EQ(selectedID(), "H") << "atan2(1, 0.5) is 63 degrees, nearest the icon at 45";
  // Reopening starts the point from the centre.
  wheel->Hide();
  // With the old movement left in the command, this call would shift the point to -0.5 and hide
  // whether reopening had reset it.
  command.SetHorizontalCursorMovement(0.0f);
  command.SetVerticalCursorMovement(0.0f);
  wheel->OnLocalEmoteKeyHeld(command);
  EXPECT_FLOAT_EQ(wheel->InputPosition().x, 0.0f);
}

TEST_F(EmoteSelectionWheelUITest, IconsAreRebuiltOnlyWhenTheWheelChanges) {
  wheel->Show();
  const EmoteSelectionUIItem* first = wheel->Icons().front().get();
  wheel->Hide();
  wheel->Show();
  EXPECT_EQ(wheel->Icons().front().get(), first) << "the same emotes keep their icons";
  // A lower limit changes the set of emotes shown, which forces new icons on the next opening.
  // Three icons stand 120 degrees apart, so the second is at 90 + 120 = 210.
  emotes->MaxNumActiveEmotes = 3;
  wheel->Hide();
  wheel->Show();
  ASSERT_EQ(wheel->Icons().size(), 3u);
  EXPECT_NEAR(wheel->Icons()[1]->GetLayoutAngle(), 210.0f, 1e-3f);
}

// A limit of zero leaves no icon to choose, yet the wheel must still open, and releasing the key
// must cope with a null selection.
TEST_F(EmoteSelectionWheelUITest, AnEmptyWheelSelectsNothingAndLettingGoCloses) {
  emotes->MaxNumActiveEmotes = 0;
  wheel->OnLocalEmoteKeyHeld(command);
  EXPECT_TRUE(wheel->IsActive());
  EXPECT_EQ(wheel->SelectedItem(), nullptr);
  EXPECT_FALSE(wheel->SelectedBG->gameObject()->activeSelf()) << "no highlight without an icon";
  wheel->OnLocalEmoteKeyUp(true);
  EXPECT_FALSE(wheel->IsActive());
  EXPECT_FALSE(wheel->gameObject()->activeSelf());
}

TEST_F(EmoteSelectionWheelUITest, TheSelectorForwardsTheKeyAndAnInputModeChangeClosesIt) {
  EmoteSelectionUI* selection = EmoteSelectionUI::Create(canvas);
  step();
  // The cast turns the wheel's pointer into the interface pointer that the selector returns, so
  // both sides compare as the same type.
  ASSERT_EQ(selection->CurrentSelector(), static_cast<IEmoteSelectionUI*>(selection->Wheel.get()));
  EXPECT_FALSE(selection->IsActive()) << "the wheel starts hidden";
  selection->OnLocalEmoteKeyHeld(command);
  EXPECT_TRUE(selection->IsActive());
  // Closing on this event must leave the wheel as the current selector, so that the next key press
  // still has somewhere to go.
  GlobalEventManager::Instance()->Dispatch(GlobalEvents::InterfaceInputModeChanged);
  EXPECT_FALSE(selection->IsActive());
  EXPECT_EQ(selection->CurrentSelector(), static_cast<IEmoteSelectionUI*>(selection->Wheel.get()));
}

}  // namespace
