// The editor's section panel: one row per section, filled without counting
// as a user's toggle; the rows' selection buttons follow the selection and
// add or take out the selected objects; show-all and add.
#include "editor/workspace/SectionConfigPanel.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

// Each test gets a section manager and a panel on a bare canvas. Sections are created directly in
// the level root, and rows are looked up by the section they stand for.
class SectionConfigPanelTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    LevelObjectTemplates::RegisterAll();
    sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
    panel = SectionConfigPanel::Create(engine::RectTransform::Create("Canvas"));
    Frame();
  }
  // The guid given here holds until a frame runs, as the section then takes an id of its own. A
  // test that calls Frame must read SectionGuid afterwards.
  LevelSection* Section(const std::string& guid) {
    engine::GameObject* object = engine::GameObject::Create("Section " + guid, placement->GetLevelRoot());
    auto* section = object->AddComponent<LevelSection>();
    section->SectionGuid = guid;
    section->SectionName = "Name " + guid;
    return section;
  }
  // Matches by object, not by name or guid. Empty references are skipped, and null means that the
  // section has no row.
  SectionListItem* RowOf(const LevelSection* section) const {
    for (const engine::Ref<SectionListItem>& row : panel->Rows())
      if (row && row->Section() == section) return row.get();
    return nullptr;
  }
  // True when every button exists and is active. A row without buttons counts as not shown, so an
  // empty list cannot pass for a visible one.
  static bool ButtonsShown(const SectionListItem* row) {
    for (const engine::Ref<engine::GameObject>& button : row->MultiSelectButtons)
      if (!button || !button->activeSelf()) return false;
    return !row->MultiSelectButtons.empty();
  }

  LevelSectionManager* sections = nullptr;
  SectionConfigPanel* panel = nullptr;
};

TEST_F(SectionConfigPanelTest, RowsShowEachSectionAndTheirTogglesSwitchIt) {
  LevelSection* a = Section("A");
  LevelSection* b = Section("B");
  // A is switched on before the panel has rows, so the two toggles must come up different: A on, B
  // off. No frame runs in this test, which keeps the ids A and B valid.
  sections->SetShowing(std::string("A"), true);

  panel->gameObject()->SetActive(false);
  panel->Refresh();
  EXPECT_TRUE(panel->Rows().empty()) << "a closed panel builds no rows";
  // Opening builds the rows by itself, with no further Refresh.
  panel->ToggleOpen();
  ASSERT_EQ(panel->Rows().size(), 2u);
  SectionListItem* rowA = RowOf(a);
  SectionListItem* rowB = RowOf(b);
  ASSERT_NE(rowA, nullptr);
  ASSERT_NE(rowB, nullptr);
  EXPECT_EQ(rowA->SectionName->text(), "Name A");
  EXPECT_TRUE(rowA->ShowSectionToggle->isOn());
  EXPECT_FALSE(rowB->ShowSectionToggle->isOn());
  EXPECT_TRUE(sections->IsShown("A")) << "filling the rows switches nothing";
  EXPECT_FALSE(sections->IsShown("B"));

  // Now the toggles are moved as a user would, and here the change does have to reach the section
  // manager.
  rowB->ShowSectionToggle->SetIsOn(true);
  EXPECT_TRUE(sections->IsShown("B"));
  rowA->ShowSectionToggle->SetIsOn(false);
  EXPECT_FALSE(sections->IsShown("A"));

  panel->OnShowAllToggled(true);
  EXPECT_TRUE(sections->AllSectionsShowing());
  ASSERT_EQ(panel->Rows().size(), 2u);
  // The rows are fetched from the panel again, so the check does not depend on show-all keeping
  // the earlier row objects.
  for (const auto& row : panel->Rows()) EXPECT_TRUE(row->ShowSectionToggle->isOn());
}

TEST_F(SectionConfigPanelTest, TheSelectionButtonsFollowTheSelectionAndAssignItsObjects) {
  LevelSection* a = Section("A");
  Frame();  // in the editor a section takes an id of its own
  const std::string guid = a->SectionGuid;
  ObjectPlacedInLevel* box = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* other = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  ASSERT_NE(box, nullptr);
  ASSERT_NE(other, nullptr);
  Frame();
  panel->Refresh();
  SectionListItem* row = RowOf(a);
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(ButtonsShown(row)) << "nothing selected";

  // The same row is used from here on without a Refresh: its buttons have to follow the selection
  // on their own.
  placement->SelectMany({box, other});
  EXPECT_TRUE(ButtonsShown(row));
  row->OnAssignClicked();
  EXPECT_EQ(box->GetComponent<SectionMember>()->Sections, guid);
  EXPECT_EQ(other->GetComponent<SectionMember>()->Sections, guid);
  placement->Deselect(other);
  EXPECT_TRUE(ButtonsShown(row)) << "one object that is no section";
  // Just box is still selected, so other has to keep its membership when the row takes the
  // selection out.
  row->OnUnassignClicked();
  EXPECT_EQ(box->GetComponent<SectionMember>()->Sections, "");
  EXPECT_EQ(other->GetComponent<SectionMember>()->Sections, guid);
  placement->DeselectEverything();
  EXPECT_FALSE(ButtonsShown(row));
}

TEST_F(SectionConfigPanelTest, AddMakesASectionAndARowForIt) {
  Section("A");
  panel->Refresh();
  ASSERT_EQ(panel->Rows().size(), 1u);
  // The count goes from one to two, the second row standing for the section that the button made.
  panel->OnAddClicked();
  Frame();
  panel->Refresh();
  EXPECT_EQ(panel->Rows().size(), 2u);
}

}  // namespace
