// The inspector of one selected object and the panel of several: which rows
// a rebuild makes and in what order, what hides, heights, the method button,
// the dropdown and check-box rows, and the screen directions of the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/persistence/DataRepository.h"
#include "editor/inspector/CustomInspectorCheckBox.h"
#include "editor/inspector/CustomInspectorColorField.h"
#include "editor/inspector/CustomInspectorDescriptionBox.h"
#include "editor/inspector/CustomInspectorDropdownField.h"
#include "editor/inspector/CustomInspectorInputField.h"
#include "editor/inspector/CustomInspectorLevelSelectorField.h"
#include "editor/inspector/CustomInspectorStringToggleListDisplay.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/inspector/LevelEditorMethodButton.h"
#include "editor/inspector/LevelEditorMultiselectInspector.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/editor/inspector/InspectorFixture.h"

namespace {

// Puts the single-object inspector and the panel for several on the fixture's canvas. The tests
// select through the placement, let a frame pass and then read which of the two is active and what
// it holds.
class LevelEditorInspectorTest : public InspectorFixture {
 protected:
  // The base set-up has to come first because it creates the canvas both panels are parented to.
  // The frame at the end lets them settle before a test selects anything.
  void SetUp() override {
    InspectorFixture::SetUp();
    inspector = LevelEditorInspector::Create(canvas);
    multiselect = LevelEditorMultiselectInspector::Create(canvas);
    multiselect->Initialize();
    Frame();
  }
  // The rows under the container, by their kind's name, in order (destroyed ones left out).
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    // Inactive children are skipped, so leftovers of an earlier rebuild do not disturb the order.
    for (engine::Transform* row : inspector->GetRowContainer()->children())
      if (row->gameObject()->activeSelf()) out.push_back(row->gameObject()->name());
    return out;
  }
  // Finds the first active row carrying a T, in container order, or null when there is none, which
  // the tests also use to prove that a kind of row is absent. With several rows of one kind, only
  // the first can be reached this way.
  template <class T>
  T* Row() const {
    for (engine::Transform* row : inspector->GetRowContainer()->children())
      if (row->gameObject()->activeSelf())
        if (T* found = row->gameObject()->GetComponent<T>()) return found;
    return nullptr;
  }

  LevelEditorInspector* inspector = nullptr;
  LevelEditorMultiselectInspector* multiselect = nullptr;
};

// Covers the row list of a whole rebuild and then a second rebuild set off by the check box.
TEST_F(LevelEditorInspectorTest, OneSelectedObjectGetsARowPerShownValueInItsOrderAndItsButtons) {
  placement->Select(lamp);
  Frame();
  ASSERT_TRUE(inspector->gameObject()->activeSelf());
  EXPECT_FALSE(multiselect->gameObject()->activeSelf());
  // Mode's dropdown is not shown while the lamp is not wired: no row, counted hidden.
  const std::vector<std::string> expected{
      "CustomInspectorInputField",
      "CustomInspectorInputField",
      "CustomInspectorInputField",
      "CustomInspectorInputField",
      "CustomInspectorInputField",
      "CustomInspectorStringToggleListDisplay",
      "CustomInspectorCheckBox",
      "CustomInspectorInputField",
      "CustomInspectorColorField",
      "LevelEditorMethodButton",
      "CustomInspectorStringToggleListDisplay"};  // every placed object's level sections, last
  // In field order: Range, Glow, Bulbs, Title and Note as inputs, Colours as toggles, Wired as a
  // check box, LevelID as an input and Tint as a colour. Ten fields give nine rows because Mode is
  // left out; the Flash button and the section toggles follow.
  EXPECT_EQ(Rows(), expected);
  const int hidden = inspector->GetNumHiddenFields();
  // The exact number is left open; what counts is that it drops by one when Mode appears.
  EXPECT_GE(hidden, 1);
  EXPECT_EQ(Row<CustomInspectorLevelSelectorField>(), nullptr) << "LevelID is a text row in an arena level";
  EXPECT_TRUE(inspector->NameLabel->text().find("Lamp") != std::string::npos) << inspector->NameLabel->text();

  // The button calls the method registered next to the fields, so the lamp's own counter proves
  // the call arrived.
  Row<LevelEditorMethodButton>()->OnButtonClicked();
  EXPECT_EQ(component->Flashes, 1);
  EXPECT_EQ(Row<LevelEditorMethodButton>()->NameLabel->text(), "Flash");

  // Wiring changes which fields show: the check box reports it and the rebuild shows Mode's dropdown.
  Wait(0.15);
  // Read before the switch, to show that the extra dropdown row adds to the height.
  const float shorter = inspector->GetTotalFieldEditorHeight();
  // No frame passes between this and the checks below, so the value, the visibility event and the
  // rebuild all have to happen within the call.
  Row<CustomInspectorCheckBox>()->CheckBox->SetIsOn(true);
  EXPECT_TRUE(component->Wired);
  EXPECT_EQ(visibilityChanges, 1);
  EXPECT_EQ(inspector->GetNumHiddenFields(), hidden - 1);
  EXPECT_GT(inspector->GetTotalFieldEditorHeight(), shorter);
  // Looked up after the rebuild, since no such row existed before it.
  CustomInspectorDropdownField* mode = Row<CustomInspectorDropdownField>();
  ASSERT_NE(mode, nullptr);
  // The options are 10 at place 0 and 20 at place 1, and Mode starts at 20.
  EXPECT_EQ(mode->DropdownField->value(), 1) << "the option carrying 20";
  // The dropdown row is new, so its own set-up time has to pass before a change counts.
  Wait(0.15);
  mode->DropdownField->SetValue(0);
  EXPECT_EQ(component->Mode, 10) << "the option's value, not its place";
}

// Reads the rows from the end, so the number of field rows before them does not matter.
TEST_F(LevelEditorInspectorTest, TheSectionRowComesLastAmongValuesAfterTheButtonsAndBeforeTheDescription) {
  ObjectPlacedInLevel* sectioned = Place(inspectortests::kSectionedLamp, {3.0f, 0.0f, 0.0f});
  placement->Select(sectioned);
  Frame();
  const std::vector<std::string> rows = Rows();
  // Must stop the test here: with fewer than three rows the unsigned subtraction below would wrap
  // and index far out of the vector.
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[rows.size() - 3], "LevelEditorMethodButton");
  EXPECT_EQ(rows[rows.size() - 2], "CustomInspectorStringToggleListDisplay") << "the sections";
  EXPECT_EQ(rows.back(), "CustomInspectorDescriptionBox");
  EXPECT_EQ(Row<CustomInspectorDescriptionBox>()->DescriptionLabel->text(), "A lamp that lights its sections.");
}

// The total of the rows and the height of the panel are two values: the maximum limits the panel
// and leaves the total as it is.
TEST_F(LevelEditorInspectorTest, TheHeightFollowsTheRowsUpToTheMaximum) {
  // High enough that the limit does not take hold, so the panel gets exactly the height its rows
  // want.
  inspector->ExpandedPanelMaxHeight = 5000.0f;
  placement->Select(lamp);
  Frame();
  const float wanted = inspector->GetTotalFieldEditorHeight();
  EXPECT_GT(wanted, inspector->UnexpandedPanelHeight);
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(inspector->transform())->rect().height(), wanted);
  inspector->ExpandedPanelMaxHeight = 200.0f;
  // The maximum is a plain member, so the new limit is applied by calling the refresh by hand.
  inspector->refreshClampedHeightOfInspector();
  EXPECT_FLOAT_EQ(static_cast<engine::RectTransform*>(inspector->transform())->rect().height(), 200.0f);
  inspector->AdjustTotalHeight(10.0f);
  // The adjustment counts from the unclamped total, although the panel itself stands at 200.
  // Adding to the clamped height would give 210 and lose what the rows need.
  EXPECT_FLOAT_EQ(inspector->GetTotalFieldEditorHeight(), wanted + 10.0f);
}

// The two panels swap: exactly one of them is active for one selected object and for two.
TEST_F(LevelEditorInspectorTest, TwoSelectedObjectsShowTheirCountAndOneAgainTheInspector) {
  ObjectPlacedInLevel* other = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  placement->SelectMany({lamp, other});
  Frame();
  EXPECT_FALSE(inspector->gameObject()->activeSelf());
  ASSERT_TRUE(multiselect->gameObject()->activeSelf());
  EXPECT_EQ(multiselect->NameLabel->text(), "(2 items selected)");
  // Leaves the lamp as the one selected object, so the inspector has to come back without a new
  // Select.
  placement->Deselect(other);
  Frame();
  EXPECT_TRUE(inspector->gameObject()->activeSelf());
  EXPECT_FALSE(multiselect->gameObject()->activeSelf());
}

// The box has no editable fields of its own, yet the section row alone keeps the scroll area
// active. The restriction takes away just the position panel.
TEST_F(LevelEditorInspectorTest, ABoxShowsOnlyItsSectionsAndAMoveRestrictionHidesItsPositionPanel) {
  ObjectPlacedInLevel* locked = Place(editortests::kLockedBox, {3.0f, 0.0f, 0.0f});
  placement->Select(locked);
  Frame();
  EXPECT_EQ(Rows(), std::vector<std::string>{"CustomInspectorStringToggleListDisplay"});
  EXPECT_TRUE(inspector->CustomValuesScrollRect->gameObject()->activeSelf());
  EXPECT_FALSE(inspector->PositionPanel->gameObject()->activeSelf());
  EXPECT_TRUE(inspector->RotationPanel->gameObject()->activeSelf());
  EXPECT_TRUE(inspector->ScalePanel->gameObject()->activeSelf());
}

// With a child transform chosen, the inspector works on that part instead of the object and leaves
// out the position and scale panels.
TEST_F(LevelEditorInspectorTest, ABodyPartShowsOnlyItsRotationAtTheUnexpandedHeight) {
  engine::GameObject* arm = engine::GameObject::Create("Arm");
  // The part has to hang under the lamp before it is chosen, because the choice is made by name.
  arm->transform()->SetParent(lamp->transform(), false);
  lamp->SetChildTransformSelected("Arm");
  ASSERT_TRUE(lamp->HasChildTransformSelected());
  placement->Select(lamp);
  Frame();
  EXPECT_FALSE(inspector->PositionPanel->gameObject()->activeSelf());
  EXPECT_FALSE(inspector->ScalePanel->gameObject()->activeSelf());
  ASSERT_TRUE(inspector->RotationPanel->gameObject()->activeSelf());
  // The panel must turn the arm itself; watching the lamp's transform would rotate the whole
  // object.
  EXPECT_EQ(inspector->RotationPanel->GetMonitoredTransform(), arm->transform());
  // The lamp's field rows add nothing to the height here.
  EXPECT_FLOAT_EQ(inspector->GetTotalFieldEditorHeight(), inspector->UnexpandedPanelHeight);
  EXPECT_NE(inspector->NameLabel->text().find(" : Arm"), std::string::npos) << inspector->NameLabel->text();
}

TEST_F(LevelEditorInspectorTest, TurningOnACustomRotationOverrideShowsTheRotationPanelInTheNextFrame) {
  lamp->gameObject()->AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {LevelEditorToolType::Rotate};
  // The override starts switched off, so the restriction alone decides and the rotation panel is
  // hidden at first.
  auto* rotationOverride = lamp->gameObject()->AddComponent<LevelEditorToolRestrictionOverride>();
  placement->Select(lamp);
  Frame();
  EXPECT_FALSE(inspector->RotationPanel->gameObject()->activeSelf());
  EXPECT_TRUE(inspector->PositionPanel->gameObject()->activeSelf());
  // Setting a plain member raises no event and the selection stays the same, so the inspector has
  // to notice the change by itself during the next frame.
  rotationOverride->AllowCustomRotation = true;
  Frame();
  EXPECT_TRUE(inspector->RotationPanel->gameObject()->activeSelf());
}

// The pop-up belongs to the editor's shared UI rather than to the row, so a rebuild has to close
// it explicitly.
TEST_F(LevelEditorInspectorTest, AColourPickedInThePopUpIsStoredOpaqueAndTheNextRebuildClosesIt) {
  placement->Select(lamp);
  Frame();
  CustomInspectorColorField* tint = Row<CustomInspectorColorField>();
  ASSERT_NE(tint, nullptr);
  // The preview includes the alpha of 0.5 that the tint starts with.
  EXPECT_EQ(tint->ColorPreviewBox->color(), component->Tint);
  tint->OnColorClicked();
  ASSERT_TRUE(CustomInspectorColorField::ColorPickerPopupExists());
  auto* picker = ui->LevelEditorUI->ColorPickerPopup->GetComponentInChildren<engine::ColorPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->color(), component->Tint) << "the picker starts at the value";
  // Lets the set-up time pass, so that the slider change below counts as an edit.
  Wait(0.15);
  std::vector<engine::Slider*> sliders = ui->LevelEditorUI->ColorPickerPopup->GetComponentsInChildren<engine::Slider>();
  // Three sliders for red, green and blue; none for alpha.
  ASSERT_EQ(sliders.size(), 3u);
  sliders[0]->SetValue(0.9f);
  // Moving the first slider replaces red and keeps green 0.4 and blue 0.6. Alpha goes from 0.5 to
  // 1, since a picked colour is stored opaque.
  EXPECT_EQ(component->Tint, engine::Color(0.9f, 0.4f, 0.6f, 1.0f));
  EXPECT_GT(changes, 0);
  // A lamp has no custom-colour material: its rebuild closes the pop-up.
  events->Dispatch(GlobalEvents::LevelEditorFieldsValuesChanged);
  // Checked with no frame in between: the pop-up has to be closed by the time the event returns.
  EXPECT_FALSE(CustomInspectorColorField::ColorPickerPopupExists());
}

// A stored level is a name and an ID joined by the separator. Anything that does not split into
// exactly two parts, such as a bare name, three parts or an empty string, shows "-".
TEST_F(LevelEditorInspectorTest, ALevelSelectorShowsTheNameBeforeTheSeparatorWithoutItsBlanks) {
  EXPECT_EQ(CustomInspectorLevelSelectorField::LabelFor("My Level||SEP||id-1"), "MyLevel");
  EXPECT_EQ(CustomInspectorLevelSelectorField::LabelFor("MyLevel"), "-");
  EXPECT_EQ(CustomInspectorLevelSelectorField::LabelFor("a||SEP||b||SEP||c"), "-");
  EXPECT_EQ(CustomInspectorLevelSelectorField::LabelFor(""), "-");
}

// Saves one level of each kind and offers both to the row; a refused choice must leave value and
// label alone.
TEST_F(LevelEditorInspectorTest, OnlyAnAdventureLevelCanBeChosenAndAnotherShowsTheMessageForTwoSeconds) {
  engine::GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
  auto* levels = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
  levels->Initialize();
  // Its LevelType stays at the default, which is the kind the row refuses.
  LevelEditorLevelData arena;
  arena.GeneratedUniqueID = "id-arena";
  levels->SaveLevelData("Arena Fight", arena);
  LevelEditorLevelData adventure;
  adventure.LevelType = LevelType::Adventure;
  adventure.GeneratedUniqueID = "id-trip";
  levels->SaveLevelData("Folder/Long Trip", adventure);

  // Created directly, because the inspector shows LevelID as a text row in an arena level.
  CustomInspectorLevelSelectorField* row = CustomInspectorLevelSelectorField::Create(canvas);
  row->Initialize(Value("LevelID"));
  EXPECT_FALSE(row->UnsupportedErrorMessage->activeSelf());
  EXPECT_EQ(row->LevelIDLabel->text(), "-");
  row->OnLevelSelected(std::make_shared<LevelFileEntry>("Arena Fight", false));
  EXPECT_TRUE(row->UnsupportedErrorMessage->activeSelf());
  EXPECT_EQ(component->LevelID, "") << "the value stays";
  // 1.9 s is just short of the two seconds, and the further 0.2 s goes past them, so both sides of
  // the limit are checked.
  Wait(1.9);
  EXPECT_TRUE(row->UnsupportedErrorMessage->activeSelf());
  Wait(0.2);
  EXPECT_FALSE(row->UnsupportedErrorMessage->activeSelf());

  const int before = changes;
  row->OnLevelSelected(std::make_shared<LevelFileEntry>("Folder/Long Trip", false));
  // The stored value drops the folder and joins the name to the saved level's unique ID. The label
  // then drops the blank as well.
  EXPECT_EQ(component->LevelID, "Long Trip||SEP||id-trip");
  EXPECT_EQ(row->LevelIDLabel->text(), "LongTrip");
  EXPECT_GT(changes, before);
}

// The two calls turn the camera's view into world directions for the right and the bottom of the
// screen.
TEST_F(LevelEditorInspectorTest, ScreenDirectionsFollowTheCamera) {
  // Looking straight down (the fixture's camera): the screen's top is world +Z.
  EXPECT_EQ(LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraRight(*camera),
            engine::Vector3(1.0f, 0.0f, 0.0f));
  // Despite its name, the call returns the direction towards the bottom of the screen: with world
  // +Z at the top that is -Z.
  const engine::Vector3 down = LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraUp(*camera);
  EXPECT_NEAR(down.z, -1.0f, 1e-4f);
  EXPECT_NEAR(down.y, 0.0f, 1e-4f);
  // Looking level: the screen's bottom is world down.
  camera->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
  EXPECT_EQ(LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraUp(*camera),
            engine::Vector3(0.0f, -1.0f, 0.0f));
  const engine::Vector3 right = LevelEditorMultiselectInspector::getClampedWorldSpaceVectorForCameraRight(*camera);
  // A yaw of 90 degrees turns the camera's right from +X to -Z; the tolerance takes up the
  // rounding of the rotation.
  EXPECT_NEAR(right.z, -1.0f, 1e-4f);
}

}  // namespace
