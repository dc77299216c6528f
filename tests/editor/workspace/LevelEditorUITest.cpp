// The editor's screen: the save button's picture follows the change and save
// events, which dialogs count as open, the question before leaving a changed
// level, the warning before changing a level that beaten playtests depend on,
// the difficulty and animation panels closing each other, the dialogue tag box, the speech
// sequence picker, the publish button by level type, the arena button, and the share
// of the screen the side bar and the toolbar take from the camera.
#include "editor/workspace/LevelEditorUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "arena/lift/ArenaCustomizationManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/animation/PlaySpeechSequence.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/dialogs/DialogueToolbarBox.h"
#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/LevelPublishDialog.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "editor/dialogs/SaveBeforeActionDialog.h"
#include "editor/dialogs/SpeechSequenceSelectorUI.h"
#include "editor/files/LevelEditorDialogueManager.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/inspector/InspectorVector3Panel.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "editor/workspace/LevelEditorCameraController.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorTypeDropDown.h"
#include "editor/workspace/SectionConfigPanel.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ArenaObjects.h"
#include "tests/TestPaths.h"
#include "tests/editor/workspace/EditorFixture.h"

namespace {

// Runs the real screen over a real repository and level store, with the level "first" open and the
// screen shown before each test body starts.
class LevelEditorUITest : public EditorFixture {
 protected:
  void SetUp() override {
    // Comes first because the rest of the set-up and the tests use what the base fixture provides,
    // such as ui, events and placement.
    EditorFixture::SetUp();
    // A process-wide setting, which is why TearDown sets it again after the base fixture is gone.
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    LevelObjectTemplates::RegisterAll();
    repository = engine::GameObject::Create("Repository")->AddComponent<DataRepository>();
    repository->Initialize();
    data = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    data->Initialize();
    engine::GameObject::Create("Files")->AddComponent<LevelEditorFilesManager>();
    engine::GameObject::Create("Challenges")->AddComponent<ChallengeEditorDataManager>();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    // The size that the camera test's shares are worked out from.
    canvas->SetSizeDelta({1280.0f, 720.0f});
    // The base fixture's own screen has to go at once, before the new one is built; line by line
    // below, the manager's reference is then pointed at the replacement.
    engine::DestroyImmediate(ui->LevelEditorUI->gameObject());
    screen = LevelEditorUI::Create(canvas);
    auto* rect = static_cast<engine::RectTransform*>(screen->transform());
    // These three dialogs are made here and handed to the screen. The others the tests use, such
    // as the publish dialog and the challenge window, are already on it after Create.
    screen->DeleteConfirmationDialog = DeleteConfirmationDialog::Create(rect);
    screen->SaveBeforeActionDialog = SaveBeforeActionDialog::Create(rect);
    screen->ChangeLevelLosePlaytestDialog = ChangeLevelLosePlaytestDialog::Create(rect);
    ui->LevelEditorUI = screen;
    // The level is opened before the screen is shown, so the screen has a current level to display
    // from its first frame.
    data->LoadOrCreateAndLoadLevel("first");
    screen->Show();
    Frame();
  }
  void TearDown() override {
    EditorFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  // A raw pointer, so the tests compare which picture is set and not what it looks like.
  const engine::Sprite* SaveSprite() const { return screen->SaveButton->sprite().get(); }

  DataRepository* repository = nullptr;
  LevelEditorDataManager* data = nullptr;
  LevelEditorUI* screen = nullptr;
};

TEST_F(LevelEditorUITest, TheSaveButtonShowsTheLastChangeOrSaveEvent) {
  ASSERT_NE(screen->SaveStatusSavedSprite, nullptr) << "the pictures ship";
  ASSERT_NE(screen->SaveStatusChangedSprite, nullptr);
  EXPECT_EQ(SaveSprite(), screen->SaveStatusSavedSprite.get());
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  EXPECT_EQ(SaveSprite(), screen->SaveStatusChangedSprite.get());
  // Goes through the button's handler and a real save, while the last step of the test sends the
  // saved event by itself; both have to bring the same picture.
  screen->OnSaveButtonClicked();
  EXPECT_EQ(SaveSprite(), screen->SaveStatusSavedSprite.get());
  // The events decide, not the data: a change that leaves the file as it is still shows.
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  EXPECT_EQ(SaveSprite(), screen->SaveStatusChangedSprite.get());
  // Done while the changed picture is up, since a reset to the saved one would go unnoticed
  // otherwise.
  screen->Hide();
  screen->Show();
  EXPECT_EQ(SaveSprite(), screen->SaveStatusChangedSprite.get())
      << "showing again neither listens twice nor resets the picture";
  events->Dispatch(GlobalEvents::LevelEditorLevelSaved);
  EXPECT_EQ(SaveSprite(), screen->SaveStatusSavedSprite.get());
}

TEST_F(LevelEditorUITest, TheFirstChangeOfAnOpenedLevelWithBeatenPlaytestsWarnsOnce) {
  ChangeLevelLosePlaytestDialog* warning = screen->ChangeLevelLosePlaytestDialog.get();
  // This is already the first change since SetUp opened the level. It uses up the one question,
  // which is why the next change stays silent even with a beaten difficulty.
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  EXPECT_FALSE(warning->IsOpen()) << "nothing beaten depends on the level";
  LevelEditorDifficultyData& bronze = data->GetCurrentLevelData()->DifficultyConfigurations->front();
  // Equal version numbers mean that the difficulty was beaten in the version now saved.
  bronze.BeatenVersionNumber = bronze.SavedVersionNumber;
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  EXPECT_FALSE(warning->IsOpen()) << "only the first change of an opened level asks";

  // An ordinary save could raise the saved version past the beaten one, and then no playtest would
  // depend on the level any more. This one keeps the two equal.
  data->SaveCurrentLevelWithoutBumpingVersion();
  // Opening the level again allows the question once more, now with the beaten version read from
  // the store.
  data->LoadOrCreateAndLoadLevel("first");
  Frame();
  ASSERT_TRUE(data->AnyPlaytestsDependentOnThisLevel());
  EXPECT_FALSE(warning->IsOpen()) << "opening the level changes nothing";
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  ASSERT_TRUE(warning->IsOpen());
  EXPECT_TRUE(LevelEditorUI::IsAnyDialogueOpen());
  // Undoing reads the level again: its next first change asks again.
  warning->OnUndoChangesClicked();
  EXPECT_FALSE(warning->IsOpen());
  EXPECT_FALSE(data->CurrentLevelNeedsSaving());
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  ASSERT_TRUE(warning->IsOpen());
  // Keeping the change saves it; the level stays open and asks no more.
  warning->OnYesMakeChangesClicked();
  EXPECT_FALSE(warning->IsOpen());
  EXPECT_FALSE(data->CurrentLevelNeedsSaving());
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  EXPECT_FALSE(warning->IsOpen());
}

TEST_F(LevelEditorUITest, TheDifficultyAndAnimationPanelsCloseEachOther) {
  DifficultyConfigurationPanel* difficulties = screen->DifficultyConfigurationPanel.get();
  LevelEditorAnimationPanel* animations = screen->AnimationPanel.get();
  ASSERT_NE(difficulties, nullptr);
  EXPECT_FALSE(difficulties->IsOpen()) << "it starts in";
  // Found by its path and clicked, so this step also proves that the button is wired to the panel.
  // The later steps call the handlers directly.
  screen->transform()
      ->Find("DifficultyConfigurationPanel/ExpandButton")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  EXPECT_TRUE(difficulties->IsOpen());
  // The two directions are checked one after the other: animation closes difficulty here, and
  // difficulty closes animation below.
  animations->OnToggleButtonClicked();
  EXPECT_TRUE(animations->IsShowing());
  EXPECT_FALSE(difficulties->IsOpen());
  difficulties->OnExpandClicked();
  EXPECT_TRUE(difficulties->IsOpen());
  EXPECT_FALSE(animations->IsShowing());
}

TEST_F(LevelEditorUITest, TheSpeechObjectAsksTheScreensSequencePicker) {
  // The speech object is not given the picker or placed under the screen, so it has to reach the
  // screen's picker by itself.
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<PlaySpeechSequence>();
  SpeechSequenceSelectorUI* picker = screen->SpeechSequenceSelector.get();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(picker->gameObject()->activeSelf());
  speech->TryAddSequence();
  ASSERT_TRUE(picker->gameObject()->activeSelf());
  picker->transform()->Find("Window/CancelButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(picker->gameObject()->activeSelf());
}

// The tag buttons of the screen's one selector, in the order shown.
std::vector<LevelTagButton*> TagButtons(const LevelTagSelector& selector) {
  // Goes two levels down, from the categories to the tags in each. Children without the expected
  // component are skipped, so headings or spacers among them do no harm.
  std::vector<LevelTagButton*> out;
  for (engine::Transform* child : selector.CategoryContainer->children())
    if (const auto* list = child->GetComponent<LevelTagCategoryList>())
      for (engine::Transform* button : list->TagContainer->children())
        if (auto* tag = button->GetComponent<LevelTagButton>()) out.push_back(tag);
  return out;
}

// The clickable part is a child named "Button". The assertion inside ends this helper and not the
// calling test, which runs on with the failure recorded.
void Press(const LevelTagButton& tag) {
  engine::Transform* button = tag.transform()->Find("Button");
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::Button>()->onClick.Invoke();
}

TEST_F(LevelEditorUITest, ATagPressedInTheSharedSelectorAnswersOnlyTheScreenThatOpenedIt) {
  // Supplies the tags; it is created by the test because the fixture has none.
  auto* dialogue = engine::GameObject::Create("Dialogue")->AddComponent<LevelEditorDialogueManager>();
  dialogue->Initialize();
  LevelTagSelector* selector = screen->LevelTagSelector.get();
  LevelPublishDialog* publish = screen->LevelPublishDialog.get();
  DialogueToolbarBox* box = screen->DialogueToolbarBox.get();
  ASSERT_NE(selector, nullptr);
  ASSERT_NE(publish, nullptr);
  ASSERT_NE(box, nullptr);

  publish->Show();
  publish->transform()
      ->Find("Window/DialoguePanel/DialogueSelectButton")
      ->GetComponent<engine::Button>()
      ->onClick.Invoke();
  ASSERT_TRUE(selector->IsOpen());
  std::vector<LevelTagButton*> tags = TagButtons(*selector);
  // Two tags are the least with which the two answers can differ; with a single one, first and
  // last would be the same text and the test would prove nothing.
  ASSERT_GE(tags.size(), 2u);
  // Kept as text copies, because the buttons are read anew after the selector opens a second time.
  const std::string first = tags.front()->Tag();
  const std::string last = tags.back()->Tag();
  EXPECT_EQ(tags.front()->TagLabel->text(), first);
  Press(*tags.front());
  EXPECT_FALSE(selector->IsOpen());
  EXPECT_EQ(publish->DialogueLabel->text(), first);
  // Read back from the store, so the tag has been saved and not just shown.
  EXPECT_EQ(data->LoadLevelData("first").DialogueTag.value_or(""), first);

  box->transform()->Find("DialogueButton")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(selector->IsOpen());
  // Collected again so that the test does not rely on button pointers from the first opening.
  tags = TagButtons(*selector);
  ASSERT_FALSE(tags.empty());
  Press(*tags.back());
  // Had the publish dialog's answer stayed registered, its label would now show the last tag too.
  // The stored level holds one tag, and the later pick wins.
  EXPECT_EQ(box->DialogueTagLabel->text(), last);
  EXPECT_EQ(publish->DialogueLabel->text(), first) << "the publish dialog asked before and got its answer then";
  EXPECT_EQ(data->LoadLevelData("first").DialogueTag.value_or(""), last);
}

TEST_F(LevelEditorUITest, TheDialogueBoxShowsPicksAndDrawsTheTagSavingItWithoutANewVersion) {
  auto* dialogue = engine::GameObject::Create("Dialogue")->AddComponent<LevelEditorDialogueManager>();
  dialogue->Initialize();
  ASSERT_FALSE(dialogue->GetLevelDialogueTagCollections().empty());
  DialogueToolbarBox* box = screen->DialogueToolbarBox.get();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->DialogueTagLabel->text(), "---") << "no tag yet";
  // Copied before any pick, to compare with the stored level afterwards.
  const int version = data->GetCurrentLevelData()->DifficultyConfigurations->front().SavedVersionNumber;

  box->transform()->Find("DialogueButton")->GetComponent<engine::Button>()->onClick.Invoke();
  ASSERT_TRUE(screen->LevelTagSelector->gameObject()->activeSelf());
  // Hands the selector a text that is on none of its buttons and contains markup characters. The
  // label has to carry it unchanged.
  screen->LevelTagSelector->OnlevelTagSelected("<b>Rain</b>");
  EXPECT_EQ(box->DialogueTagLabel->text(), "<b>Rain</b>");
  // A separate copy from the store; the open level's own data would show the tag even if nothing
  // had been written.
  LevelEditorLevelData stored = data->LoadLevelData("first");
  EXPECT_EQ(stored.DialogueTag.value_or(""), "<b>Rain</b>") << "saved at once";
  EXPECT_EQ(stored.DifficultyConfigurations->front().SavedVersionNumber, version);

  // The draw is random, so the test can check no more than that the tag belongs to one of the
  // collections and that label, open level and store agree on it.
  box->OnRandomizeButtonClicked();
  const std::string drawn = data->GetCurrentLevelData()->DialogueTag.value_or("");
  bool known = false;
  for (const LevelDialogueTagCollection& collection : dialogue->GetLevelDialogueTagCollections())
    known = known || std::find(collection.Tags.begin(), collection.Tags.end(), drawn) != collection.Tags.end();
  EXPECT_TRUE(known) << drawn;
  EXPECT_EQ(box->DialogueTagLabel->text(), drawn);
  EXPECT_EQ(data->LoadLevelData("first").DialogueTag.value_or(""), drawn);

  // The new level has no tag, so the box must drop the one drawn for the first level. No frame
  // runs in between: opening the level is enough to update the label.
  data->LoadOrCreateAndLoadLevel("second");
  EXPECT_EQ(box->DialogueTagLabel->text(), "---") << "an opened level shows its own tag";
}

TEST_F(LevelEditorUITest, WhichDialogsCountAsOpen) {
  // The two flags belong to two different questions: anyDialogue is the expected answer of the
  // static IsAnyDialogueOpen, keysWait that of the screen's AreAnyDialogsOpen.
  struct Case {
    const char* name;
    engine::Behaviour* dialog;
    bool anyDialogue;
    bool keysWait;
  };
  // The second question is the narrower one. The delete confirmation and the save question count
  // for both, the next three for the first alone, and the level pick for neither.
  const std::vector<Case> cases = {
      {"delete confirmation", screen->DeleteConfirmationDialog.get(), true, true},
      {"save question", screen->SaveBeforeActionDialog.get(), true, true},
      {"challenge window", screen->ChallengeConfigUI.get(), true, false},
      {"change-level warning", screen->ChangeLevelLosePlaytestDialog.get(), true, false},
      {"publish dialog", screen->LevelPublishDialog.get(), true, false},
      {"level pick", screen->LevelSelectorUI.get(), false, false},
  };
  EXPECT_FALSE(LevelEditorUI::IsAnyDialogueOpen());
  EXPECT_FALSE(screen->AreAnyDialogsOpen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.dialog, nullptr);
    // Switches the object on without the dialog's own Show, so both answers rest on what is active
    // and not on how it was opened.
    c.dialog->gameObject()->SetActive(true);
    EXPECT_EQ(LevelEditorUI::IsAnyDialogueOpen(), c.anyDialogue);
    EXPECT_EQ(screen->AreAnyDialogsOpen(), c.keysWait);
    // Without this the row would leak into the next: a delete confirmation left on would make the
    // challenge window appear to hold back the keys.
    c.dialog->gameObject()->SetActive(false);
  }
  // The dialog's own object is switched on after hiding, so the answer has to take the screen's
  // state into account as well.
  screen->Hide();
  screen->DeleteConfirmationDialog->gameObject()->SetActive(true);
  EXPECT_FALSE(LevelEditorUI::IsAnyDialogueOpen()) << "nothing is open on a hidden screen";
}

TEST_F(LevelEditorUITest, LeavingAChangedLevelAsksFirstAndSaveFirstSavesBeforeLeaving) {
  int left = 0;
  const engine::Delegate<void()> leave([&left] { ++left; });
  // Nothing has changed since the level was opened, so the delegate runs inside this call.
  screen->ConfirmSavedBeforeLeavingLevel(leave);
  EXPECT_EQ(left, 1) << "an unchanged level is left at once";
  EXPECT_FALSE(screen->SaveBeforeActionDialog->IsOpen());

  // Placing an object really changes the level's data, which the question depends on; sending the
  // changed event alone would not do.
  placement->CreateObjectFromTemplatePath(LevelObjectTemplates::ArenaSettings);
  Frame();
  ASSERT_TRUE(data->CurrentLevelNeedsSaving());
  // The number added tells the order of events. Leaving after the save adds 1 and gives 2; leaving
  // while the level is still unsaved adds 100 and gives 101.
  screen->ConfirmSavedBeforeLeavingLevel(
      engine::Delegate<void()>([&] { left += data->CurrentLevelNeedsSaving() ? 100 : 1; }));
  ASSERT_TRUE(screen->SaveBeforeActionDialog->IsOpen());
  // Still 1: the second delegate is held back while the question is open.
  EXPECT_EQ(left, 1);
  screen->SaveBeforeActionDialog->OnSaveFirstClicked();
  EXPECT_EQ(left, 2) << "saved, then left";
  EXPECT_FALSE(screen->SaveBeforeActionDialog->IsOpen());
}

TEST_F(LevelEditorUITest, PublishingAnAdventureLevelOpensTheChallengeWindowAndNeverThePublishDialog) {
  data->SetLevelType(LevelType::Adventure);
  // With an adventure level the publish button leads to the challenge window, and the level is
  // written on the way.
  screen->OnPublishLevelClicked();
  EXPECT_TRUE(screen->ChallengeConfigUI->IsOpen());
  EXPECT_FALSE(screen->LevelPublishDialog->IsOpen());
  EXPECT_FALSE(data->CurrentLevelNeedsSaving()) << "the level is saved first";
  screen->Show();
  EXPECT_FALSE(screen->ChallengeConfigUI->IsOpen()) << "showing the screen closes the challenge window";

  // The remaining two types take the other branch, so both are checked against both windows.
  for (const LevelType type : {LevelType::ArenaLevel, LevelType::LastBotStanding}) {
    data->SetLevelType(type);
    screen->OnPublishLevelClicked();
    EXPECT_TRUE(screen->LevelPublishDialog->IsOpen()) << static_cast<int>(type);
    EXPECT_FALSE(screen->ChallengeConfigUI->IsOpen());
    // Closes the dialog before the next type, whose check would otherwise pass on the window left
    // open by this one.
    screen->LevelPublishDialog->OnExitClicked();
  }
}

TEST_F(LevelEditorUITest, TheArenaButtonSelectsTheOneArenaSettingsMakingItOnlyWhenThereIsNone) {
  engine::GameObject::Create("Arena")->AddComponent<ArenaCustomizationManager>();
  // An ordinary object to select first, so that the arena button has a selection to replace.
  ObjectPlacedInLevel* box = Place(editortests::kBox, {0.0f, 0.0f, 0.0f});
  placement->Select(box);
  // A tool other than the expected one, so that finding DragFreely afterwards shows that the
  // button switched it.
  tools->SetActiveTool(LevelEditorToolType::Rotate);
  screen->OnArenaSettingsButtonClicked();
  const std::vector<ObjectPlacedInLevel*> first = Selection();
  // Stops the test before the first element is read from an empty selection, and also shows that
  // the box is no longer selected.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(first[0]->GetComponent<LevelEditorArenaSettings>(), nullptr);
  EXPECT_EQ(LevelEditorToolManager::ActiveToolType(), LevelEditorToolType::DragFreely);
  // Counted after the first press, so it includes the settings object just made; a second press
  // must add none.
  const std::size_t objects = placement->GetAllObjectsInLevel().size();

  // Moves the selection away again. Without this the old selection would still be there and the
  // second press could do nothing unnoticed.
  placement->Select(box);
  screen->OnArenaSettingsButtonClicked();
  EXPECT_EQ(Selection(), first) << "the same one again";
  EXPECT_EQ(placement->GetAllObjectsInLevel().size(), objects);
}

TEST_F(LevelEditorUITest, TheSectionButtonOpensAndClosesTheSectionPanelAndTheToggleHidesSpecialObjects) {
  ASSERT_FALSE(screen->SectionConfigPanel->gameObject()->activeSelf());
  // One method serves for both directions, so it is called twice from a known closed state.
  screen->ToggleSectionsPanel();
  EXPECT_TRUE(screen->SectionConfigPanel->gameObject()->activeSelf());
  screen->ToggleSectionsPanel();
  EXPECT_FALSE(screen->SectionConfigPanel->gameObject()->activeSelf());

  // Set through the toggle and read from the placement manager, which proves the connection
  // between the two in both directions.
  screen->HideSpecialItemsToggle->SetIsOn(true);
  EXPECT_TRUE(placement->IsHidingSpecialObjects());
  screen->HideSpecialItemsToggle->SetIsOn(false);
  EXPECT_FALSE(placement->IsHidingSpecialObjects());
}

TEST_F(LevelEditorUITest, TheCameraSeesWhatTheSideBarAndTheToolbarLeaveAndRefitsWhenTheScreenChangesSize) {
  // Both sizes come from the layout itself, so the test goes on working when the bar or the
  // toolbar is restyled; they just must not be zero.
  const float side = screen->GetSidebarScreenWidth();
  const float bar = screen->TopToolbar->rect().height();
  ASSERT_GT(side, 0.0f);
  ASSERT_GT(bar, 0.0f);
  EXPECT_FLOAT_EQ(screen->GetUIWidth(), 1280.0f);
  // With a side bar 320 wide, for example, the share would be 320 / 1280 = 0.25.
  EXPECT_FLOAT_EQ(screen->GetProportionOfWidthTakenUpBySidebar(), side / 1280.0f);
  EXPECT_FLOAT_EQ(screen->GetProportionOfHeightTakenUpByTopPanel(), bar / 720.0f);

  // The camera is made after the screen is up, so it has to pick up the sizes that already apply.
  auto* cameras = engine::GameObject::Create("Cameras")->AddComponent<LevelEditorCameraManager>();
  cameras->CreateCamera();
  Frame();
  const engine::Camera* view = cameras->GetCameraController()->Camera.get();
  ASSERT_NE(view, nullptr);
  // The side bar takes its share from the left and the toolbar from the top: x starts after the
  // bar, y stays 0, and width and height lose one share each. A share of 0.25 gives x 0.25 and
  // width 0.75.
  EXPECT_FLOAT_EQ(view->rect().x(), side / 1280.0f);
  EXPECT_FLOAT_EQ(view->rect().y(), 0.0f);
  EXPECT_FLOAT_EQ(view->rect().width(), 1.0f - side / 1280.0f);
  EXPECT_FLOAT_EQ(view->rect().height(), 1.0f - bar / 720.0f);

  // Counting starts after the first fit, so the frames before it do not matter.
  int refits = 0;
  events->AddEventListener(GlobalEvents::ScreenDimensionsChanged,
                           GlobalEventManager::Callback([&refits] { ++refits; }));
  Frame();
  EXPECT_EQ(refits, 0) << "an unchanged size tells nothing";
  // Only the canvas gets wider. The side bar keeps its width, so its share falls: 320 units would
  // go from 0.25 of 1280 to 0.2 of 1600.
  static_cast<engine::RectTransform*>(screen->transform()->parent())->SetSizeDelta({1600.0f, 720.0f});
  Frame();
  // One event for one change of size, not one for each frame after it.
  EXPECT_EQ(refits, 1);
  EXPECT_FLOAT_EQ(view->rect().x(), side / 1600.0f);
}

TEST_F(LevelEditorUITest, TheLevelTypeHidesTheArenaForEveryTypeButArenaLevelAndFollowsTheOpenedLevel) {
  engine::Dropdown* type = screen->LevelTypeDropDown->ModeDropdown.get();
  ASSERT_EQ(type->options().size(), 3u);
  struct Case {
    int option;
    LevelType type;
    bool arenaHidden;
  };
  // The arena level comes last because it is the type the level starts with: choosing it first
  // would change nothing. At the end it also shows that the arena comes back.
  for (const Case& c : {Case{1, LevelType::LastBotStanding, true}, Case{2, LevelType::Adventure, true},
                        Case{0, LevelType::ArenaLevel, false}}) {
    SCOPED_TRACE(c.option);
    type->SetValue(c.option);
    EXPECT_EQ(data->GetLevelType(), c.type);
    EXPECT_EQ(data->IsCurrentLevelHidingTheArena(), c.arenaHidden);
  }
  // A type other than the default, saved, so that the value found after coming back can have come
  // from the stored level alone.
  type->SetValue(2);
  screen->OnSaveButtonClicked();
  data->LoadOrCreateAndLoadLevel("second");
  Frame();
  // The dropdown follows the opened level here; nobody sets it after the choice of 2.
  EXPECT_EQ(type->value(), 0) << "a new level is an arena level";
  data->LoadOrCreateAndLoadLevel("first");
  Frame();
  EXPECT_EQ(type->value(), 2);
}

// The toolbar's level type and the inspector's titles read: each text stands out from the box under it (white
// texts on the default white boxes showed empty white fields).
TEST_F(LevelEditorUITest, TheLevelTypeAndTheInspectorsTitlesStandOutFromTheirBoxes) {
  // The three weights add up to 1, so white gives 1 and black gives 0.
  const auto brightness = [](const engine::Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  const engine::Dropdown* type = screen->LevelTypeDropDown->ModeDropdown.get();
  ASSERT_NE(type->captionText(), nullptr);
  EXPECT_EQ(type->captionText()->text(), "Arena level");
  const engine::Image* inspector = screen->InspectorTransform->gameObject()->GetComponent<engine::Image>();
  // The title has no box of its own in this comparison; it is measured against the inspector's
  // background.
  const engine::Transform* position = screen->InspectorTransform->PositionPanel->transform()->Find("Title");
  ASSERT_NE(position, nullptr);
  struct Case {
    const char* what;
    const engine::Text* text;
    const engine::Image* box;
  };
  for (const Case& c :
       {Case{"level type", type->captionText(), type->gameObject()->GetComponent<engine::Image>()},
        Case{"inspector's Position", position->gameObject()->GetComponent<engine::Text>(), inspector}}) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.text, nullptr);
    ASSERT_NE(c.box, nullptr);
    // The absolute difference accepts light on dark as well as dark on light. White text on a box
    // of brightness 0.2 differs by 0.8 and passes; white on white differs by 0 and fails.
    EXPECT_GT(std::fabs(brightness(c.text->color()) - brightness(c.box->color())), 0.5f);
  }
}

TEST_F(LevelEditorUITest, PlayingALastBotStandingLevelWithoutASpawnTargetOrWaitingRoomOpensThePublishDialog) {
  // The test places no objects, so the level has neither a spawn target nor a waiting room.
  data->SetLevelType(LevelType::LastBotStanding);
  screen->OnPlayButtonClicked();
  EXPECT_TRUE(screen->LevelPublishDialog->IsOpen());
  EXPECT_FALSE(WorkshopLevelManager::HasAfterSceneLoadPlaytest()) << "no playtest is prepared";
}

TEST_F(LevelEditorUITest, SaveClosesTheAnimationPanelBeforeWritingTheLevel) {
  screen->AnimationPanel->OnToggleButtonClicked();
  ASSERT_TRUE(screen->AnimationPanel->IsShowing());
  // Starts as true, so the test also fails if the saved event never arrives.
  bool panelShowedAtSave = true;
  // The panel's state is taken while the event is being sent. Looking after the click could not
  // tell a panel closed before the save from one closed after it.
  events->AddEventListener(GlobalEvents::LevelEditorLevelSaved, GlobalEventManager::Callback([&] {
                             panelShowedAtSave = screen->AnimationPanel->IsShowing();
                           }));
  screen->OnSaveButtonClicked();
  EXPECT_FALSE(panelShowedAtSave);
  EXPECT_FALSE(screen->AnimationPanel->IsShowing());
}

}  // namespace
