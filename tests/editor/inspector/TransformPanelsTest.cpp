// The transform panels and the value dragger: shown values, typed values,
// the scale panel's floor and drags in whole and hundredth steps.

#include <gtest/gtest.h>

#include <string>

#include "editor/inspector/InspectorValueDragger.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/InputField.h"
#include "tests/editor/inspector/InspectorFixture.h"

namespace {

// Builds single panels directly on the canvas, so these tests need no selection and no inspector.
class TransformPanelsTest : public InspectorFixture {
 protected:
  // Passing null as the part makes the panel watch the object's own transform. The texts are
  // filled in by SetObjectToMonitor itself, as the first test reads them without a frame in
  // between.
  InspectorVector3Panel* Panel(TransformValueType type, bool positiveOnly) {
    InspectorVector3Panel* panel = InspectorVector3Panel::Create(canvas, "Panel", "Panel", type, positiveOnly);
    panel->SetObjectToMonitor(lamp, nullptr);
    return panel;
  }
};

TEST_F(TransformPanelsTest, ShowingRoundsTheTextOnlyAndItsOwnEchoMovesNothing) {
  lamp->transform()->SetLocalPosition({1.23456f, -2.0f, 0.005f});
  InspectorVector3Panel* panel = Panel(TransformValueType::Position, false);
  EXPECT_EQ(panel->InputX->text(), "1.23");
  EXPECT_EQ(panel->InputY->text(), "-2");
  EXPECT_EQ(panel->InputZ->text(), "0") << "0.005 rounds to the even hundredth";
  // The shown 1.23 must not find its way back into the transform; merely looking at an object
  // would otherwise move it.
  EXPECT_FLOAT_EQ(lamp->transform()->localPosition().x, 1.23456f);
  EXPECT_EQ(changes, 0);

  // Within 0.2 s of showing, typing is ignored as well; afterwards it applies.
  Type(*panel->InputX, "4");
  EXPECT_FLOAT_EQ(lamp->transform()->localPosition().x, 1.23456f);
  Wait(0.25);
  Type(*panel->InputX, "4,5");
  EXPECT_FLOAT_EQ(lamp->transform()->localPosition().x, 4.5f);
  // Typing in X writes Y and Z from their shown texts too, so the 0.005 that showed as "0" now
  // really becomes 0.
  EXPECT_FLOAT_EQ(lamp->transform()->localPosition().z, 0.0f) << "all three inputs apply";
  EXPECT_GT(changes, 0);
}

// The floor of 0.01 holds in the transform at once, while the text catches up when editing ends.
// Rewriting it earlier would make it impossible to type "0.5", which begins with a 0.
TEST_F(TransformPanelsTest, TheScalePanelKeepsAHundredthShowingZeroWhileItIsTyped) {
  InspectorVector3Panel* panel = Panel(TransformValueType::Scale, true);
  Wait(0.25);
  Type(*panel->InputY, "0");
  EXPECT_FLOAT_EQ(lamp->transform()->localScale().y, 0.01f);
  EXPECT_EQ(panel->InputY->text(), "0") << "the input being edited keeps what was typed";
  // The input has to be inactive before the panel is told that editing ended, because an input
  // still being edited keeps its text.
  panel->InputY->DeactivateInputField();
  panel->OnXYZValueInputFieldEditEnded();
  EXPECT_EQ(panel->InputY->text(), "0.01");

  Type(*panel->InputX, "-3");
  // A negative scale goes to the floor as well; its sign is not dropped to give 3.
  EXPECT_FLOAT_EQ(lamp->transform()->localScale().x, 0.01f);
}

TEST_F(TransformPanelsTest, ARotationPanelShowsAndTurnsAChosenTransform) {
  engine::GameObject* part = engine::GameObject::Create("Arm");
  part->transform()->SetParent(lamp->transform(), false);
  InspectorVector3Panel* panel =
      InspectorVector3Panel::Create(canvas, "Rotation", "Rotation", TransformValueType::Rotation, false);
  // With a part given, shown and typed values belong to that part. The lamp stays at 0 degrees
  // while its arm turns to 30.
  panel->SetObjectToMonitor(lamp, part->transform());
  EXPECT_EQ(panel->GetMonitoredTransform(), part->transform());
  Wait(0.25);
  Type(*panel->InputY, "30");
  EXPECT_NEAR(part->transform()->localEulerAngles().y, 30.0f, 1e-3f);
  EXPECT_NEAR(lamp->transform()->localEulerAngles().y, 0.0f, 1e-3f);
}

// Movement is taken frame by frame and added to the number in the text, so a fraction too small to
// change the text is not carried over.
TEST_F(TransformPanelsTest, DraggingStepsWholeNumbersAndHundredthsAndLosesSlowMovement) {
  engine::InputField* input = UIFactory::MakeInputField("Count", canvas);
  input->SetContentType(engine::InputField::ContentType::IntegerNumber);
  input->SetText("not a number");
  auto* dragger = UIFactory::Make<InspectorValueDragger>(canvas, [&](InspectorValueDragger& d) {
    d.TargetInputField = input;
    d.ValueIncreasePerMouseDiff = 1.0f;
  });
  // Sets the pointer's position before the drag starts, so that movement is measured from 100,
  // 100.
  Push(engine::MouseMoveEvent(100.0f, 100.0f));
  Frame();
  dragger->OnPointerDown();
  EXPECT_TRUE(dragger->IsDragging());
  // 4 pixels right = 0.4 of a step: lost in each frame.
  Push(engine::MouseMoveEvent(104.0f, 100.0f));
  Frame();
  Push(engine::MouseMoveEvent(108.0f, 100.0f));
  Frame();
  EXPECT_EQ(input->text(), "0") << "a text that is no number starts from 0";
  // 30 pixels right and 10 down: two whole steps.
  Push(engine::MouseMoveEvent(138.0f, 90.0f));
  Frame();
  // Horizontal and vertical movement add up: 30 right and 10 down make 20 pixels, which at ten
  // pixels a step is 2.
  EXPECT_EQ(input->text(), "2");

  // Switching the type in the middle of the drag makes the next change count in hundredths,
  // starting from the shown 2.
  input->SetContentType(engine::InputField::ContentType::DecimalNumber);
  dragger->SetValueChangeMultiplier(0.05f);
  Push(engine::MouseMoveEvent(141.0f, 90.0f));  // 0.3 × 0.05 = 0.015 → 2.02 (half to even of 201.5)
  Frame();
  EXPECT_EQ(input->text(), "2.02");
  // The drag was started by a direct call, so the input has to see the button go down before it
  // can see it released.
  Push(engine::MouseButtonEvent(0, true));
  Frame();
  Push(engine::MouseButtonEvent(0, false));
  Frame();
  EXPECT_FALSE(dragger->IsDragging());
}

// The look is the label's colour and scale. Leaving during a drag must not reset it; the end of
// the drag does so instead.
TEST_F(TransformPanelsTest, TheDraggerLightsUpUnderThePointerAndKeepsTheLookWhileDragging) {
  engine::Text* label = UIFactory::Label("X", canvas, "X");
  label->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  auto* dragger = UIFactory::Make<InspectorValueDragger>(canvas, [&](InspectorValueDragger& d) { d.Label = label; });
  Frame();
  dragger->OnPointerEnter();
  EXPECT_EQ(label->color(), dragger->MouseOverColor);
  dragger->OnPointerDown();
  // The pointer leaves while the drag runs, which is the order that matters here.
  dragger->OnPointerExit();
  EXPECT_EQ(label->color(), dragger->MouseOverColor) << "a drag keeps the look";
  Push(engine::MouseButtonEvent(0, true));
  Frame();
  Push(engine::MouseButtonEvent(0, false));
  Frame();
  // With the drag over and the pointer gone, the label is back to the white it was given and to
  // its normal scale.
  EXPECT_EQ(label->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1.0f);
}

}  // namespace
