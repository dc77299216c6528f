// The touch layout editor as the in-game interface builds it: what a save
// stores (no record for the default arrangement, a full one after any drag),
// reset, the scale preview and its label.
#include "input/TouchControlsEditor.h"

#include <gtest/gtest.h>

#include "InputFixture.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "engine/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/TouchControlsUI.h"
#include "input/TouchControlsUIBuilder.h"
#include "input/touch/TouchControlsLayoutElement.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

class TouchControlsEditorTest : public InputFixture {
 protected:
  // The order matters: the screen size is set before the canvas is made, the touch controls are
  // initialized before the editor is built on them, and the forced update at the end gives every
  // element a valid rectangle.
  void SetUp() override {
    InputFixture::SetUp();
    engine::Device::SetScreenSize(1280, 720);
    canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    touch = TouchControlsUIBuilder::Build(canvas);
    touch->Initialize();
    editor = TouchControlsUIBuilder::BuildEditor(canvas, touch);
    engine::Canvas::ForceUpdateCanvases();
  }
  // A finger drags the element by the offset, in three steps.
  void drag(TouchControlsLayoutElement* element, Vector2 by) {
    // Brings the layout up to date first; otherwise the corners could still describe the place
    // before the last move.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    element->ElementTransform()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre of the element,
    // where the finger goes down.
    const Vector2 start((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    engine::PointerEventData e;
    e.position = start;
    element->OnBeginDrag(e);
    e.position = start + by * 0.5f;
    element->OnDrag(e);
    // The full offset is reached in a move before the drag ends, so the end event adds no movement
    // of its own.
    e.position = start + by;
    element->OnDrag(e);
    element->OnEndDrag(e);
  }
  Vector2 jumpPosition() const { return editor->_jumpButton->ElementTransform()->anchoredPosition(); }

  RectTransform* canvas = nullptr;
  TouchControlsUI* touch = nullptr;
  TouchControlsEditor* editor = nullptr;
};

TEST_F(TouchControlsEditorTest, SavingTheDefaultArrangementStoresNoRecordButTheChangedScale) {
  editor->Open();
  EXPECT_TRUE(editor->gameObject()->activeSelf());
  EXPECT_TRUE(editor->IsDefaultLayout());
  EXPECT_FALSE(editor->IsShowingShipTab());
  // The scale is a setting apart from the arrangement: changing it is saved, but does not make the
  // layout a custom one.
  editor->_uiScaleSlider->SetValue(0.75f);
  editor->saveAndClose();
  EXPECT_FALSE(editor->gameObject()->activeSelf());
  EXPECT_EQ(settings->GetTouchControlsLayout(), nullptr);
  EXPECT_FLOAT_EQ(settings->GetUIScale(), 0.75f);
}

TEST_F(TouchControlsEditorTest, AnyDragMakesTheSaveAFullRecordAndResetRemovesIt) {
  editor->Open();
  const Vector2 home = jumpPosition();
  drag(editor->_jumpButton.get(), {-60, 40});
  EXPECT_NEAR(jumpPosition().x, home.x - 60, 1e-3f);
  drag(editor->_jumpButton.get(), {60, -40});  // back to where it was
  // Being default is not worked out by comparing positions. Any drag ends it, even though the
  // button is back where it began.
  EXPECT_FALSE(editor->IsDefaultLayout());
  editor->saveAndClose();
  const TouchControlsLayoutData* stored = settings->GetTouchControlsLayout();
  ASSERT_NE(stored, nullptr) << "a drag back to the default place still counts";
  EXPECT_EQ(stored->Version, TouchControlsLayoutData::CurrentVersion);
  EXPECT_NEAR(stored->JumpButtonAnchoredPos.x, home.x, 1e-3f);
  // The laser button was not touched, yet its position is in the record, equal to the default one.
  // A stored layout is complete and needs no filling in from the defaults.
  EXPECT_EQ(stored->LasersButtonAnchoredPos, touch->GetDefaultLayout()->LasersButtonAnchoredPos)
      << "every position is written, the ship's too";

  editor->Open();
  EXPECT_FALSE(editor->IsDefaultLayout()) << "a stored record is no default";
  editor->ResetToDefaultLayout();
  EXPECT_TRUE(editor->IsDefaultLayout());
  // Saving after a reset removes the stored record instead of writing the default positions into
  // it, so the settings again hold no layout.
  editor->saveAndClose();
  EXPECT_EQ(settings->GetTouchControlsLayout(), nullptr);
}

TEST_F(TouchControlsEditorTest, TheScalePullsACustomArrangementIntoTheSafeAreaButLeavesTheDefaultAlone) {
  editor->Open();
  RectTransform* jetpack = editor->_jetpackButton->ElementTransform();
  // Out over the right edge by hand: no drag, so the arrangement is still the default.
  jetpack->SetAnchoredPosition({40, 380});
  editor->setPreviewUIScale(1.0f);
  EXPECT_EQ(jetpack->anchoredPosition(), Vector2(40, 380)) << "the default arrangement is not clamped";
  // Moving the jump button makes the whole arrangement custom, so the next scale change also
  // clamps the jetpack button, which was never dragged.
  drag(editor->_jumpButton.get(), {-10, 0});
  editor->setPreviewUIScale(1.0f);
  EXPECT_LT(jetpack->anchoredPosition().x, 0.0f) << "pulled back inside";
}

TEST_F(TouchControlsEditorTest, TheScaleLabelRoundsHalvesToEven) {
  editor->Open();
  // 1.125 is exact in binary, so 112.5 is a true tie and goes to the even 112, where rounding
  // halves up would give 113. The other two scales give whole percentages.
  for (const auto& [scale, text] : {std::pair{1.25f, "Touch UI Scale: 125%"}, std::pair{1.125f, "Touch UI Scale: 112%"},
                                    std::pair{0.5f, "Touch UI Scale: 50%"}}) {
    editor->setPreviewUIScale(scale);
    EXPECT_EQ(editor->_uiScaleLabel->text(), text) << scale;
    // The label shows the scale that was asked for, while the slider stops at its own upper end:
    // 1.25 reads as 125% with the slider at 1.
    EXPECT_FLOAT_EQ(editor->_uiScaleSlider->value(), scale > 1.0f ? 1.0f : scale) << "the slider's range ends at 1";
  }
}

TEST_F(TouchControlsEditorTest, TabsSwitchTheShownSetWithoutMovingAnything) {
  editor->Open();
  // A drag first, so there is a custom position that switching tabs could lose.
  drag(editor->_jumpButton.get(), {-30, 0});
  const Vector2 moved = jumpPosition();
  editor->ShowSpaceshipTab();
  EXPECT_TRUE(editor->IsShowingShipTab());
  // The button of the shown tab is switched off and the other stays usable, so the current tab
  // cannot be chosen again.
  EXPECT_FALSE(editor->_spaceshipTabButton->interactable());
  EXPECT_TRUE(editor->_robotTabButton->interactable());
  editor->ShowRobotTab();
  EXPECT_EQ(jumpPosition(), moved);
  // Going to the ship tab and back neither reloads nor resets the layout: the unsaved drag still
  // counts.
  EXPECT_FALSE(editor->IsDefaultLayout());
}

}  // namespace
