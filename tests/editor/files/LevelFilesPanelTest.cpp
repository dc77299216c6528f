// The files panel and the pick dialog: rows sorted and nested like the tree,
// folders that fold and remember it, heights, renames in place, drops onto
// folders, the dragged label and the name check of typed characters.

#include "editor/files/LevelEditorLevelFilesUI.h"

#include <gtest/gtest.h>

#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/files/DraggedItemDisplay.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/files/LevelFilesFolderDisplay.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "editor/files/LevelFolderDropTarget.h"
#include "editor/workspace/LevelEditorDraggingManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvents.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "tests/editor/files/FilesFixture.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Adds the selection, the drag manager and the challenges to the file setup and builds the panel
// over them. Tests change the files, call Populate and look the rows up afresh, because a rebuild
// replaces them and older row pointers no longer belong to the list.
class LevelFilesPanelTest : public FilesFixture {
 protected:
  void SetUp() override {
    FilesFixture::SetUp();
    // These managers are in place before the panel is created, as its rows work with them.
    selection = engine::GameObject::Create("Selection")->AddComponent<LevelEditorSelectionManager>();
    selection->Initialize();
    engine::GameObject::Create("Dragging")->AddComponent<LevelEditorDraggingManager>();
    challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeEditorDataManager>();
    challenges->Initialize();
    panel = LevelEditorLevelFilesUI::Create(engine::RectTransform::Create("Editor"));
  }

  // The rows directly in a container: "name" for levels, "name/" for folders.
  static std::vector<std::string> RowsIn(engine::RectTransform* container) {
    std::vector<std::string> out;
    // Looks at direct children only, so a row nested in the wrong container shows up as a
    // difference.
    for (engine::Transform* child : container->children()) {
      if (!child->gameObject()->activeSelf()) continue;  // a row of the last rebuild, on its way out
      if (auto* folder = child->gameObject()->GetComponent<LevelFilesFolderDisplay>())
        out.push_back(folder->GetFolderPath() + "/");
      else if (auto* level = child->gameObject()->GetComponent<LevelFilesLevelDisplay>())
        out.push_back(level->GetItem()->PathUnderLevelsFolder);
    }
    return out;
  }
  // Searches inactive objects as well, because rows in a folded folder must be found. The row's
  // own active flag then leaves out rows of an earlier rebuild. Null means that there is no such
  // row.
  LevelFilesFolderDisplay* FolderRow(const std::string& path) const {
    for (auto* row : panel->gameObject()->GetComponentsInChildren<LevelFilesFolderDisplay>(true))
      if (row->gameObject()->activeSelf() && row->GetFolderPath() == path) return row;
    return nullptr;
  }
  LevelFilesLevelDisplay* LevelRow(const std::string& path) const {
    for (auto* row : panel->gameObject()->GetComponentsInChildren<LevelFilesLevelDisplay>(true))
      if (row->gameObject()->activeSelf() && row->GetItem()->PathUnderLevelsFolder == path) return row;
    return nullptr;
  }

  LevelEditorSelectionManager* selection = nullptr;
  ChallengeEditorDataManager* challenges = nullptr;
  LevelEditorLevelFilesUI* panel = nullptr;
};

TEST_F(LevelFilesPanelTest, RowsSortIgnoringCaseAndNestIntoTheirFoldersOnly) {
  Level("A");
  Level("C");
  Folder("b");
  Level("b");  // a level beside the folder of the same name
  Level("b/y");
  Level("b/X");
  Folder("b/c");
  panel->Populate();
  // By bytes "C" would come before "b"; ignoring case puts it last. The level "b" stands before
  // the folder of the same name.
  EXPECT_EQ(RowsIn(panel->ItemContainer.get()), (std::vector<std::string>{"A", "b", "b/", "C"}));
  LevelFilesFolderDisplay* b = FolderRow("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(RowsIn(b->LayoutContainer.get()), (std::vector<std::string>{"b/c/", "b/X", "b/y"}));
  EXPECT_FALSE(b->IsOpen());
  EXPECT_TRUE(LevelRow("b/y")->IsInFolder("b"));
  // Only the direct folder counts; the top does not claim what lies deeper.
  EXPECT_FALSE(LevelRow("b/y")->IsInFolder(""));
  EXPECT_TRUE(LevelRow("A")->IsInFolder(""));
}

TEST_F(LevelFilesPanelTest, AnOpenFolderCountsEveryShownRowOnceAndFoldersReopenAsStored) {
  Level("F/l");
  Level("F/G/H/m");
  panel->Populate();
  LevelFilesFolderDisplay* f = FolderRow("F");
  // Kept as a value, because the row it comes from is replaced by the rebuild below.
  const float item = f->ItemHeight;
  // The inner folders are opened while the outer ones are still folded, so the heights must come
  // out right whatever the order of opening.
  FolderRow("F/G/H")->ToggleOpen();
  FolderRow("F/G")->ToggleOpen();
  f->ToggleOpen();
  // Five rows with F itself: F, G, H, m and l. Folding G hides H and m, which leaves three,
  // although H remains open inside it.
  EXPECT_EQ(f->GetLayoutContainerHeight(), 5 * item);
  FolderRow("F/G")->ToggleOpen();
  EXPECT_EQ(f->GetLayoutContainerHeight(), 3 * item);
  // The states are stored: a rebuild (and the editor's next start) opens F and H again.
  panel->Populate();
  EXPECT_TRUE(FolderRow("F")->IsOpen());
  EXPECT_FALSE(FolderRow("F/G")->IsOpen());
  // H keeps its own state even while its parent is folded.
  EXPECT_TRUE(FolderRow("F/G/H")->IsOpen());
  EXPECT_EQ(FolderRow("F")->GetLayoutContainerHeight(), 3 * item);
  // The pick dialog starts with them open, folds without storing and never selects.
  LevelEditorLevelSelectionUI* dialog = LevelEditorLevelSelectionUI::Create(engine::RectTransform::Create("Pick"));
  std::vector<std::string> picked;
  dialog->Show(LevelEditorLevelSelectionUI::Callback::Bind(
      dialog, [&picked](LevelFileEntryPtr entry) { picked.push_back(entry->PathUnderLevelsFolder); }));
  LevelFilesFolderDisplay* pickF = nullptr;
  // The dialog builds rows of its own, so FolderRow, which searches the panel, would not find
  // them.
  for (auto* row : dialog->gameObject()->GetComponentsInChildren<LevelFilesFolderDisplay>(true))
    if (row->GetFolderPath() == "F") pickF = row;
  ASSERT_NE(pickF, nullptr);
  EXPECT_TRUE(pickF->IsOpen());
  engine::PointerEventData click;
  // A click is a press and a release on the same row; in the dialog it folds the folder.
  pickF->OnPointerDown(click);
  pickF->OnPointerUp(click);
  EXPECT_FALSE(pickF->IsOpen());
  EXPECT_TRUE(selection->GetSelectedFileItems().empty());
  // The row in the dialog is folded now, but the stored state still says open.
  EXPECT_TRUE(levelData->IsFolderPathToggledOpen("F"));
  dialog->Hide();
  EXPECT_TRUE(picked.empty()) << "closing before a pick calls nothing";
}

TEST_F(LevelFilesPanelTest, ARenameInPlaceRenamesTheFileAndItsChallengesOrShowsTheOldName) {
  Level("F/X");
  Level("F/Y");
  // The test keeps a pointer to the challenge it adds, and so sees the path change in place.
  auto challenge = std::make_shared<LevelEditorChallengeData>();
  challenge->LevelsAndDifficulties.emplace_back("F/X");
  challenges->AddChallenge(challenge);
  panel->Populate();
  LevelFilesLevelDisplay* x = LevelRow("F/X");
  // UpdateText is what a finished edit calls. "F/Y" exists, so the rename is refused and the field
  // goes back to the old name.
  x->UpdateText("Y");  // taken in its folder
  EXPECT_EQ(x->ItemNameInput->text(), "X");
  EXPECT_TRUE(Exists(File("F/X")));
  EXPECT_EQ(challenge->LevelsAndDifficulties[0].LevelPath, "F/X");
  x->UpdateText("Z");
  EXPECT_EQ(x->ItemNameInput->text(), "Z");
  EXPECT_TRUE(Exists(File("F/Z")));
  EXPECT_FALSE(Exists(File("F/X")));
  EXPECT_EQ(challenge->LevelsAndDifficulties[0].LevelPath, "F/Z");
  // Following a renamed level does not raise the challenge's version.
  EXPECT_EQ(challenge->SavedVersionNumber, 0);
  // A folder's name loses its trailing blanks.
  panel->Populate();
  // The path rule refuses names that end in a blank, so the blanks have to be cut before the name
  // is checked.
  FolderRow("F")->UpdateText("Renamed  ");
  EXPECT_TRUE(Exists(File("Renamed/Z")));
}

TEST_F(LevelFilesPanelTest, DroppingOnAFolderOrTheTopMovesTheSelectionAndTheLabelNamesIt) {
  Level("a");
  Level("b");
  Folder("F");
  panel->Populate();
  LevelFolderDropTarget* target = FolderRow("F")->DropTarget.get();
  // Remembered before the first hover, to show later that the drop restores it.
  const engine::Color normal = target->OnDraggingOverImageToChange->color();
  // With nothing selected there is nothing to drop, so the hover must not register a target.
  target->OnPointerEnter();
  EXPECT_EQ(LevelEditorDraggingManager::Instance()->GetCurrentFolderDropTarget(), nullptr) << "nothing selected";
  step();  // the panel listens from its first frame
  selection->SetFileItemPointerDown(LevelRow("a")->GetItem());
  EXPECT_EQ(DraggedItemDisplay::TitleForSelection(), "a");
  EXPECT_EQ(LevelRow("a")->ItemBackground->color(), LevelRow("a")->SelectedBGColor);
  EXPECT_NE(LevelRow("b")->ItemBackground->color(), LevelRow("b")->SelectedBGColor);
  target->OnPointerEnter();
  EXPECT_EQ(LevelEditorDraggingManager::Instance()->GetCurrentFolderDropTarget(), target);
  EXPECT_EQ(target->OnDraggingOverImageToChange->color(), target->OnDraggingOverColor);
  // The drop acts on the current selection, not on an argument, and takes the highlight away.
  target->OnDrop();
  EXPECT_EQ(target->OnDraggingOverImageToChange->color(), normal);
  EXPECT_TRUE(Exists(File("F/a")));
  // Back to the top through the panel's own target.
  panel->Populate();
  // The level has a new path and a new row after the move, so it must be selected again.
  selection->SetFileItemPointerDown(LevelRow("F/a")->GetItem());
  // The panel's own target is expected first, before those of the folder rows; the ASSERT below
  // stops the test if that order changes.
  auto* top = panel->gameObject()->GetComponentsInChildren<LevelFolderDropTarget>(true)[0];
  ASSERT_TRUE(top->IsTopLevelDirectoryDropTarget);
  top->OnDrop();
  EXPECT_TRUE(Exists(File("a")));
  panel->Populate();
  selection->SetFileItemPointerDown(LevelRow("a")->GetItem());
  selection->SetFileItemPointerDown(LevelRow("b")->GetItem());
  EXPECT_EQ(DraggedItemDisplay::TitleForSelection(), "b");  // a press without the multi-select key selects one
}

TEST_F(LevelFilesPanelTest, TypedNamesLoseTheCharactersNoFileNameMayHold) {
  // A result of 0 tells the input field to drop the character. Tab, line feed and delete are in
  // the list because control characters are refused too.
  for (const char c : std::string("/\\:<>\"|?*\t\n\x7f"))
    EXPECT_EQ(LevelEditorLevelFilesUI::FileCharValidation(c), 0) << int(c);
  for (const char c : std::string("aZ09 ._-'()")) EXPECT_EQ(LevelEditorLevelFilesUI::FileCharValidation(c), c);
  Level("x");
  panel->Populate();
  engine::InputField* input = LevelRow("x")->ItemNameInput.get();
  // Clears the field without notifying, so that no rename is attempted with an empty name.
  input->SetTextWithoutNotify("");
  input->ActivateInputField();
  // The slash, the colon and the star are dropped, which leaves "..abc" and the accented letter;
  // its two UTF-8 bytes must stay together. The dots pass here, since a name of dots alone is
  // refused later by the path rule.
  input->ProcessText("../a:b*c\xc3\xa9");
  EXPECT_EQ(input->text(), "..abc\xc3\xa9");
}

TEST_F(LevelFilesPanelTest, TheDeleteQuestionNamesTheEntriesAndWarnsOnlyForTheOpenLevelItself) {
  // This also makes "F/open" the open level, on which the warning depends.
  levelData->LoadOrCreateLevelDataFor("F/open");
  const auto question = [](std::vector<LevelFileEntryPtr> entries) {
    return DeleteConfirmationDialog::QuestionForFiles(entries);
  };
  EXPECT_EQ(question({EntryOf("F/other", false)}), "Do you want to delete the level other?");
  EXPECT_EQ(question({EntryOf("F", true)}), "Do you want to delete the folder F?")
      << "the folder holding it: no warning";
  EXPECT_EQ(question({EntryOf("F/open", false)}),
            "Do you want to delete the level open?\nThis would delete the currently open level!");
  // For several entries the count replaces the names, and one open level among them is enough for
  // the warning.
  EXPECT_EQ(question({EntryOf("a", false), EntryOf("F/open", false)}),
            "Do you want to delete the 2 selected levels?\nThis would delete the currently open level!");
}

// Drives the panel by scripted keys and mouse events, with the dialog that the delete key opens.
class LevelFilesKeysTest : public LevelFilesPanelTest {
 protected:
  void SetUp() override {
    LevelFilesPanelTest::SetUp();
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    ui->LevelEditorUI = engine::GameObject::Create("LevelEditorUI")->AddComponent<LevelEditorUI>();
    engine::GameObject* dialog = engine::GameObject::Create("DeleteConfirmationDialog");
    // Inactive before the component is added, so that the dialog starts out closed.
    dialog->SetActive(false);
    ui->LevelEditorUI->DeleteConfirmationDialog = dialog->AddComponent<DeleteConfirmationDialog>();
  }
  void TearDown() override {
    // The engine goes first, while input still works. The backend is then detached because it is a
    // member of this fixture and would be left dangling; the reset clears held keys for the next
    // test.
    LevelFilesPanelTest::TearDown();
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  // All keys go down in one frame and up in the next, so a modifier and its letter are seen
  // together and no key stays held.
  void Chord(const std::vector<engine::KeyCode>& keys) {
    for (engine::KeyCode key : keys) script.PushNext(engine::KeyEvent(key, true));
    Frame();
    for (engine::KeyCode key : keys) script.PushNext(engine::KeyEvent(key, false));
    Frame();
  }
  void Frame() {
    // Input takes in the queued events before the components step, so they see them in the same
    // frame. The time must keep rising, hence the running sum.
    engine::Input::BeginFrame(_time += 1.0 / 60.0);
    step(1);
  }

  engine::ScriptedInputBackend script;
  double _time = 0.0;
};

TEST_F(LevelFilesKeysTest, DeleteAsksFirstAndControlDDuplicatesTheSelection) {
  Level("a");
  Level("b");
  panel->Populate();
  // The panel starts listening in its first frame; without it the keys would go unheard and the
  // next check would pass for nothing.
  Frame();
  Chord({engine::KeyCode::Delete});
  DeleteConfirmationDialog* dialog = DeleteConfirmationDialog::Current();
  EXPECT_FALSE(dialog->IsOpen()) << "nothing selected";
  selection->SetFileItemPointerDown(LevelRow("a")->GetItem());
  Chord({engine::KeyCode::Backspace});
  ASSERT_TRUE(dialog->IsOpen());
  EXPECT_EQ(dialog->Question(), "Do you want to delete the level a?");
  // The open question alone deletes nothing; the file goes with the answer.
  EXPECT_TRUE(Exists(File("a")));
  const int changes = treeChanges;
  dialog->OnYesDeleteClicked();
  EXPECT_FALSE(Exists(File("a")));
  EXPECT_GT(treeChanges, changes);
  // The tree event asks for a rebuild, which has been done once the next frame has run.
  Frame();
  EXPECT_EQ(LevelRow("a"), nullptr) << "the panel was rebuilt";
  selection->SetFileItemPointerDown(LevelRow("b")->GetItem());
  Chord({engine::KeyCode::LeftControl, engine::KeyCode::D});
  EXPECT_TRUE(Exists(File("b_2")));
}

TEST_F(LevelFilesKeysTest, AFileDragDropsOnTheLastTargetItPassedWhenTheButtonIsReleased) {
  // The drag test runs in the level editor's game mode, unlike the tests above, which set none.
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
  Level("a");
  Folder("F");
  panel->Populate();
  // Sets the pointer's starting point before the press, so that the later move has a known length
  // of 40.
  script.PushNext(engine::MouseMoveEvent(100.0f, 100.0f));
  Frame();
  script.PushNext(engine::MouseButtonEvent(0, true));
  // Stands in for the press reaching the row; the scripted button event alone selects nothing.
  selection->SetFileItemPointerDown(LevelRow("a")->GetItem());
  Frame();
  // A press becomes a drag once the pointer has moved, which the ASSERT below confirms.
  script.PushNext(engine::MouseMoveEvent(140.0f, 100.0f));
  Frame();
  LevelEditorDraggingManager* dragging = LevelEditorDraggingManager::Instance();
  ASSERT_TRUE(dragging->IsDraggingFile());
  LevelFolderDropTarget* target = FolderRow("F")->DropTarget.get();
  target->OnPointerEnter();  // the pointer passed over the folder
  // The release comes with the pointer where it was. The drop goes to the target entered last, and
  // the drag and the target are both cleared afterwards.
  script.PushNext(engine::MouseButtonEvent(0, false));
  Frame();
  EXPECT_FALSE(dragging->IsDragging());
  EXPECT_EQ(dragging->GetCurrentFolderDropTarget(), nullptr);
  EXPECT_TRUE(Exists(File("F/a")));
  EXPECT_FALSE(Exists(File("a")));
}

}  // namespace
