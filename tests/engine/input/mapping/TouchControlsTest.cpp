/*
 * Drives on-screen touch controls with hand-made pointer events and checks what the mapped player
 * reads back. A control writes to an element number, the JSON config ties that element to an
 * action id, and the player is queried by action id. The fixture rebuilds the input state and
 * mapping around each test, so nothing carries over between them.
 */
#include "engine/input/mapping/TouchControls.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::mapping;

namespace {

// Elements 0, 1 and 2 feed the axis actions 1, 2 and 4, and element 5 feeds button action 3. The
// tests rely on these numbers, so change both together.
constexpr const char* kConfig = R"({
  "actions": [{"id": 1, "name": "Move X", "type": "axis"}, {"id": 2, "name": "Move Y", "type": "axis"},
              {"id": 3, "name": "Jump"}, {"id": 4, "name": "Look X", "type": "axis"}],
  "maps": [{"controller": "custom", "elements": [
    {"action": 1, "element": 0, "axis": true}, {"action": 2, "element": 1, "axis": true},
    {"action": 3, "element": 5}, {"action": 4, "element": 2, "axis": true}]}]
})";

class TouchControlsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    Input::Reset();
    InputMapping::Initialize(kConfig);
    player = InputMapping::GetPlayer(0);
  }
  void TearDown() override {
    // The base fixture is torn down while the mapping still exists; the mapping and raw input go
    // afterwards.
    EngineFixture::TearDown();
    InputMapping::Shutdown();
    Input::Reset();
  }
  PointerEventData pointer(Vector2 at, int id = 1) {
    PointerEventData data;
    data.pointerId = id;
    data.position = at;
    return data;
  }
  // Time is raised before use, so the first frame is at 1/60 s and later ones strictly increase.
  void frame() { Input::BeginFrame(++_t / 60.0); }
  Player* player = nullptr;
  double _t = 0;
};

TEST_F(TouchControlsTest, AStickReadsTheFingersOffsetOverItsRangeClampedToTheCircle) {
  auto* stick = RectTransform::Create("Stick")->gameObject()->AddComponent<TouchJoystick>();
  stick->horizontalElement = 0;
  stick->verticalElement = 1;
  stick->SetRange(100);
  int downs = 0, ups = 0;
  stick->onTouchDown().AddListener([&] { ++downs; });
  stick->onTouchUp().AddListener([&] { ++ups; });
  PointerEventData d = pointer({500, 300});
  stick->OnPointerDown(d);
  d.position = {550, 300};
  stick->OnDrag(d);
  // The finger moved 50 over a range of 100, giving 0.5.
  EXPECT_FLOAT_EQ(player->GetAxisRaw(1), 0.5f);
  d.position = {500, 600};
  stick->OnDrag(d);
  // An offset of 300 is three times the range, so it clamps to 1.
  EXPECT_FLOAT_EQ(player->GetAxisRaw(2), 1.0f);
  EXPECT_FLOAT_EQ(player->GetAxisRaw(1), 0.0f);
  PointerEventData other = pointer({0, 0}, 2);
  stick->OnDrag(other);  // another finger does not steer it
  EXPECT_FLOAT_EQ(player->GetAxisRaw(2), 1.0f);
  stick->OnPointerUp(d);
  EXPECT_FLOAT_EQ(player->GetAxisRaw(2), 0.0f);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(TouchControlsTest, AButtonHiddenOrSwipedOffReleasesUnlessItStaysActive) {
  auto* button = RectTransform::Create("Jump")->gameObject()->AddComponent<TouchButton>();
  button->element = 5;
  PointerEventData d = pointer({0, 0});
  button->OnPointerDown(d);
  EXPECT_TRUE(player->GetButtonDown(3));
  button->OnPointerExit(d);
  EXPECT_FALSE(player->GetButton(3));
  button->stayActiveOnSwipeOut = true;
  button->OnPointerDown(d);
  button->OnPointerExit(d);
  EXPECT_TRUE(player->GetButton(3));
  // Hiding releases the button even with stayActiveOnSwipeOut set.
  button->SetVisible(false);
  EXPECT_FALSE(player->GetButton(3));
  button->OnPointerDown(d);
  EXPECT_FALSE(player->GetButton(3)) << "an invisible button takes no touches";
}

TEST_F(TouchControlsTest, APadsMotionLastsOneFrame) {
  auto* pad = RectTransform::Create("Look")->gameObject()->AddComponent<TouchPad>();
  pad->horizontalElement = 2;
  frame();
  PointerEventData d = pointer({100, 100});
  pad->OnPointerDown(d);
  d.position = {120, 100};
  pad->OnDrag(d);
  // A drag of 20 reads as 2.0, a tenth of the distance moved.
  EXPECT_FLOAT_EQ(player->GetAxisRaw(4), 2.0f);
  // The start stays at the press point and does not follow the drag.
  EXPECT_EQ(pad->touchStartPosition(), Vector2(100, 100));
  frame();
  EXPECT_FLOAT_EQ(player->GetAxisRaw(4), 0.0f) << "a finger held still turns nothing";
}

}  // namespace
