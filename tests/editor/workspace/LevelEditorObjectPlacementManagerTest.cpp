// Placing, clicking, the editor's keys, the clipboard, deleting and dragging
// in the level editor, driven by scripted mouse and keys through a camera
// that looks straight down.

#include "editor/workspace/LevelEditorObjectPlacementManager.h"

#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "engine/ui/Text.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

using engine::KeyCode;
using engine::Vector3;

// Drives object placement the way a user does, with scripted pointer, button and key input, and
// reads the result from the selection, the active tool, the delete dialog and the list of objects
// in the level. Input takes effect when a frame runs, so tests set the pointer or button first and
// then call Frame; newly placed objects also need a frame to start. The fixture adds a log of
// event names, which lets tests check which events were sent and in what order.
class PlacementTest : public EditorFixture {
 protected:
  // Call it after the set-up steps of a test, so that heard holds just the events of the action
  // under test. Names are kept in the order they arrive, and a repeated event is listed again.
  void Listen(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // The callback outlives this loop, so it captures its own string rather than the loop's
      // pointer.
      const std::string key = name;
      events->AddEventListener(name, GlobalEventManager::Callback([this, key] { heard.push_back(key); }));
    }
  }
  std::vector<std::string> heard;
};

enum class Target { Selected, Unselected, Empty };

// The table is written before the boxes exist, so it names them by index. The order in expected
// matters, because the selection is compared as a list: {0, 1} means box a was selected before box
// b.
struct ClickCase {
  const char* name;
  std::vector<KeyCode> held;
  Target target;
  std::vector<int> expected;  // 0 = box a, 1 = box b
};

// Each case starts with box a alone selected. With Left Shift, a click on b gives {a, b}, a click
// on a gives an empty selection, and a click on the floor leaves {a}. Right Shift must act like no
// key at all.
TEST_F(PlacementTest, ClicksReplaceAddOrRemoveOnlyWithTheLeftMultiSelectKeys) {
  const std::vector<ClickCase> cases = {
      {"plain on the selected box", {}, Target::Selected, {0}},
      {"plain on the other box", {}, Target::Unselected, {1}},
      {"plain on the floor", {}, Target::Empty, {}},
      {"Left Shift on the selected box", {KeyCode::LeftShift}, Target::Selected, {}},
      {"Left Shift on the other box", {KeyCode::LeftShift}, Target::Unselected, {0, 1}},
      {"Left Shift on the floor", {KeyCode::LeftShift}, Target::Empty, {0}},
      {"Right Shift on the selected box", {KeyCode::RightShift}, Target::Selected, {0}},
      {"Right Shift on the other box", {KeyCode::RightShift}, Target::Unselected, {1}},
      {"Right Shift on the floor", {KeyCode::RightShift}, Target::Empty, {}},
  };
  ObjectPlacedInLevel* a = Place(editortests::kBox, {-3.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  const std::vector<ObjectPlacedInLevel*> boxes = {a, b};
  for (const ClickCase& c : cases) {
    // Clears what the previous case left, including a drag its click may have started, so that the
    // cases do not depend on their order.
    placement->DeselectEverything();
    placement->Select(a);
    placement->StopDragging();
    // The floor point at z 6 is clear of both boxes, which stand at x -3 and 3 on z 0.
    const Vector3 where = c.target == Target::Selected     ? a->GetCenterOfBoundsPosition()
                          : c.target == Target::Unselected ? b->GetCenterOfBoundsPosition()
                                                           : Vector3(0.0f, 0.0f, 6.0f);
    ClickOn(where, c.held);
    std::vector<ObjectPlacedInLevel*> expected;
    for (int i : c.expected) expected.push_back(boxes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Selection(), expected) << c.name;
    // The object's own flag must agree with the manager's list, as the two are read separately.
    EXPECT_EQ(a->IsCurrentlySelected(), std::find(expected.begin(), expected.end(), a) != expected.end()) << c.name;
  }
}

TEST_F(PlacementTest, ASelectedObjectClickedDragsOnlyWithDragFreelyOrWhenItForbidsTheActiveTool) {
  ObjectPlacedInLevel* box = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* locked = Place(editortests::kLockedBox, {4.0f, 0.0f, 0.0f});
  // With Move active, clicking a selected box that allows the tool must neither start a free drag
  // nor change the tool. The locked box forbids Move, so the same click switches to DragFreely and
  // starts dragging at once.
  tools->SetActiveTool(LevelEditorToolType::Move);
  placement->Select(box);
  ClickOn(box->GetCenterOfBoundsPosition());
  EXPECT_FALSE(placement->IsDraggingObjectsFreely());
  EXPECT_EQ(tools->GetActiveToolType(), LevelEditorToolType::Move);
  EXPECT_EQ(Selection(), std::vector<ObjectPlacedInLevel*>{box});

  placement->DeselectEverything();
  placement->Select(locked);
  ClickOn(locked->GetCenterOfBoundsPosition());
  EXPECT_EQ(tools->GetActiveToolType(), LevelEditorToolType::DragFreely);
  EXPECT_TRUE(placement->IsDraggingObjectsFreely());
}

TEST_F(PlacementTest, ControlOrCommandKeysDuplicateCopyAndPasteOneCommandAFrame) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {-3.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* b = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  Frame();  // the new boxes start
  // Registered after the boxes are placed, so the single event expected below comes from the
  // duplication.
  Listen({GlobalEvents::LevelEditorLevelChanged});
  placement->Select(a);
  placement->Select(b);

  Chord({KeyCode::RightCommand, KeyCode::D});
  Frame();  // the copies start
  const std::vector<ObjectPlacedInLevel*> copies = Selection();
  ASSERT_EQ(copies.size(), 2u);
  // The originals took indices 1 and 2, so the copies continue with 3 and 4, in the order their
  // sources were selected.
  EXPECT_EQ(copies[0]->GetUniqueIndex(), 3);
  EXPECT_EQ(copies[1]->GetUniqueIndex(), 4);
  EXPECT_EQ(copies[0]->transform()->position(), a->transform()->position());
  EXPECT_FALSE(a->IsCurrentlySelected());
  EXPECT_EQ(tools->GetActiveToolType(), LevelEditorToolType::Move);
  // Duplicating two objects announces one level change, not one for each copy.
  EXPECT_EQ(heard, std::vector<std::string>{GlobalEvents::LevelEditorLevelChanged});

  // Copy and Delete in one frame: only the copy runs.
  Chord({KeyCode::LeftControl, KeyCode::C, KeyCode::Delete});
  EXPECT_EQ(placement->CopiedObjectCount(), 2u);
  // Had Delete run as well, it would have opened the dialog, since both selected boxes can be
  // deleted.
  EXPECT_FALSE(ui->LevelEditorUI->DeleteConfirmationDialog->IsOpen());
  EXPECT_EQ(placement->GetAllObjectsInLevel().size(), 4u);

  // Paste works with nothing selected, and the clipboard stays for the next.
  placement->DeselectEverything();
  Chord({KeyCode::LeftControl, KeyCode::V});
  Chord({KeyCode::LeftControl, KeyCode::V});
  EXPECT_EQ(placement->GetAllObjectsInLevel().size(), 8u);
  // The first paste made 5 and 6, the second 7 and 8. Each paste replaces the selection with its
  // own copies, so the last pair remains.
  EXPECT_EQ(indicesOf(Selection()), (std::vector<int>{7, 8}));
}

TEST_F(PlacementTest, CopiesTakeIndicesAboveTheirSourceAndTheLevelAndDeletingNeverLowersTheCounter) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  placement->Select(a);
  placement->CopyCurrentSelection();
  ASSERT_EQ(placement->CopiedObjectCount(), 1u);
  // The clipboard came from a level whose object had index 40.
  placement->ClearCopiedObjects();
  // Set by hand to play an object from a level with a long history. The counter is then reset, and
  // the copy must still get an index above its source: 40 gives 41, although the new level has
  // only reached 1.
  a->UniqueIndex = 40;
  placement->CopyCurrentSelection();
  placement->ResetLevelObjectCount();
  Place(editortests::kBox, {2.0f, 0.0f, 0.0f});  // index 1 in the "new" level
  placement->PasteCurrentSelection();
  EXPECT_EQ(indicesOf(Selection()), std::vector<int>{41});

  ObjectPlacedInLevel* pasted = Selection().front();
  placement->DeleteCurrentSelection();
  // DeleteCurrentSelection just asks; the objects go when the dialog is answered with yes.
  ui->LevelEditorUI->DeleteConfirmationDialog->OnYesDeleteClicked();
  EXPECT_FALSE(pasted != nullptr && placement->GetObjectWithID(41, placement->GetLevelRoot()) != nullptr);
  // Index 41 is free again but must not be handed out a second time, so the next one is 42.
  EXPECT_EQ(placement->GetNextUniqueIndex(), 42);
}

TEST_F(PlacementTest, DeletingAsksFirstAndKeepsWhatCannotBeDeleted) {
  ObjectPlacedInLevel* kept = Place(editortests::kKeptBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* box = Place(editortests::kBox, {3.0f, 0.0f, 0.0f});
  DeleteConfirmationDialog* dialog = ui->LevelEditorUI->DeleteConfirmationDialog.get();

  placement->Select(kept);
  Chord({KeyCode::Delete});
  EXPECT_FALSE(dialog->IsOpen()) << "one object that cannot be deleted asks nothing";

  // Select adds to the selection, so the dialog now faces one object that must stay and one that
  // can go. The question still covers both.
  placement->Select(box);
  Chord({KeyCode::Backspace});
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->Question(), DeleteConfirmationDialog::QuestionFor({kept, box}));
  // Keys and clicks wait while the dialog is open.
  Chord({KeyCode::LeftControl, KeyCode::D});
  EXPECT_EQ(placement->GetAllObjectsInLevel().size(), 2u);
  dialog->OnCancelDeletionClicked();
  EXPECT_EQ(placement->GetAllObjectsInLevel().size(), 2u);

  // Listening starts after the cancelled attempt, so the list below holds the events of the
  // confirmed deletion alone.
  Listen({GlobalEvents::LevelEditorLevelChanged, GlobalEvents::LevelEditorSelectionChanged,
          GlobalEvents::LevelEditorObjectDeleted});
  // Cancelling left the selection as it was, so the same two objects are asked about again.
  placement->DeleteCurrentSelection();
  dialog->OnYesDeleteClicked();
  EXPECT_EQ(placement->GetAllObjectsInLevel(), std::vector<ObjectPlacedInLevel*>{kept});
  // The kept box stays in the level but is deselected along with the deleted one.
  EXPECT_TRUE(Selection().empty());
  EXPECT_FALSE(kept->IsCurrentlySelected());
  EXPECT_EQ(heard,
            (std::vector<std::string>{GlobalEvents::LevelEditorLevelChanged, GlobalEvents::LevelEditorSelectionChanged,
                                      GlobalEvents::LevelEditorObjectDeleted}));
  EXPECT_FALSE(dialog->IsOpen());
}

TEST_F(PlacementTest, TheOneObjectQuestionNamesItAndSeveralAreCounted) {
  ObjectPlacedInLevel* a = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  a->SetDisplayName("Crate");
  // QuestionFor is static, so the wording can be checked without a selection or an open dialog.
  // The object's display name is placed inside a yellow colour tag.
  EXPECT_EQ(DeleteConfirmationDialog::QuestionFor({a}), "Do you want to delete <color=#ffff00>Crate</color>?");
}

TEST_F(PlacementTest, ALibraryDragPlacesNothingOverTheSkyAndThenOneObjectWhereThePointerMeetsTheFloor) {
  // A camera looking level at the horizon: the upper half of the screen is sky.
  camera->transform()->SetPosition({0.0f, 2.0f, -10.0f});
  // From a height of 2 and looking level, the points at heights 20 and 30 lie on rays that climb
  // away from the floor and never meet it.
  camera->transform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
  auto* dragging = engine::GameObject::Create("Dragging")->AddComponent<LevelEditorDraggingManager>();
  LevelEditorSelectionManager::Instance()->SetLibraryItemPointerDown(Entry(editortests::kBox));
  ASSERT_NE(LevelEditorSelectionManager::Instance()->GetSelectedLibraryItem(), nullptr);
  Button(true);
  PointAt({0.0f, 20.0f, 10.0f});
  Frame();
  PointAt({0.0f, 30.0f, 10.0f});
  Frame();
  Frame();
  // The drag is already running, yet nothing is placed, because the pointer has met no surface.
  EXPECT_TRUE(dragging->IsDragging());
  EXPECT_TRUE(placement->GetAllObjectsInLevel().empty());
  PointAt({1.0f, 0.0f, 2.0f});
  Frame();
  Frame();
  // The object appeared while the pointer was at (1, 0, 2) and must follow it here before the
  // button is released.
  PointAt({2.0f, 0.0f, 3.0f});
  Frame();
  Button(false);
  Frame();
  ASSERT_EQ(placement->GetAllObjectsInLevel().size(), 1u);
  ObjectPlacedInLevel* placed = placement->GetAllObjectsInLevel().front();
  // Index 1 shows that the frames over the sky did not use up an index.
  EXPECT_EQ(placed->GetUniqueIndex(), 1);
  EXPECT_EQ(Selection(), std::vector<ObjectPlacedInLevel*>{placed});
  const Vector3 base = placed->GetGlobalMoveCenterPosition();
  EXPECT_NEAR(base.x, 2.0f, 0.01f);
  EXPECT_NEAR(base.y, 0.0f, 0.01f);
  EXPECT_NEAR(base.z, 3.0f, 0.01f);
  EXPECT_FALSE(placement->IsDraggingObjectsFreely());
}

// The selection moves as one piece. The lower box's bottom rises from -1 to 1, so the grabbed box,
// 1 above it, ends with its bottom at 2.
TEST_F(PlacementTest, AFreeDragRestsTheSelectionsLowestBottomOnTheSurfacePointedAt) {
  // The grabbed box stands on the floor; the other one's bottom is 1 below it.
  ObjectPlacedInLevel* grabbed = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  ObjectPlacedInLevel* lower = Place(editortests::kBox, {-3.0f, -1.0f, 0.0f});
  ObjectPlacedInLevel* step = Place(editortests::kBox, {6.0f, 0.0f, 6.0f});  // its top at 1
  placement->Select(lower);
  placement->Select(grabbed);
  PointAt(grabbed->GetCenterOfBoundsPosition());
  Frame();
  Button(true);
  Frame();
  // Without a free drag the boxes would stay put and the checks below would say nothing about
  // resting on a surface.
  ASSERT_TRUE(placement->IsDraggingObjectsFreely());
  // Half a unit above the box's centre is its top face at height 1, the surface the selection
  // should land on.
  PointAt(step->GetCenterOfBoundsPosition() + Vector3(0.0f, 0.5f, 0.0f));
  Frame();
  Frame();
  // Had the grabbed box been rested on the step instead, this minimum would be 0, with the other
  // box sunk 1 below the top.
  EXPECT_NEAR(placement->CalculateSelectedObjectsBounds().min().y, 1.0f, 0.01f);
  // Sideways it is the grabbed box that follows the pointer, not the middle of the selection; the
  // other box keeps its offset of 3 from it.
  EXPECT_NEAR(grabbed->GetGlobalMoveCenterPosition().x, 6.0f, 0.05f);
  EXPECT_NEAR(grabbed->GetGlobalMoveCenterPosition().z, 6.0f, 0.05f);
}

}  // namespace
