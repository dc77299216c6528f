// The challenge window: what it lists and selects per kind, the level list's
// edits and versions, the level rows, the modifier dialog, the workshop
// buttons and the playtest.

#include "editor/challenges/ChallengeConfigUI.h"

#include <gtest/gtest.h>

#include "editor/challenges/ChallengeListItemDisplay.h"
#include "editor/challenges/LevelEditorChallengeLevelDisplay.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/files/LevelFilesLevelDisplay.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "platform/SteamManager.h"
#include "tests/editor/challenges/ChallengesFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Builds a small object tree for each test: a root, the editor below it, and the challenge window
// and level selector below the editor. Tests press the window's own handlers and widgets, then
// compare the widgets, the edited challenge object and the stored collection. Anything the window
// leaves to the frame needs a step() before it is checked.
class ChallengeConfigUITest : public ChallengesFixture {
 protected:
  void SetUp() override {
    ChallengesFixture::SetUp();
    engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
    root = rootRect->gameObject()->AddComponent<GameUIRoot>();
    engine::RectTransform* editorRect = engine::RectTransform::Create("LevelEditorUI", rootRect);
    editor = editorRect->gameObject()->AddComponent<LevelEditorUI>();
    root->LevelEditorUI = editor;
    window = ChallengeConfigUI::Create(editorRect);
    // The editor's links are filled by hand. The add button opens the selector through
    // LevelSelectorUI and a row's dialogue button opens the one in LevelTagSelector, so both must
    // be set before a test presses those buttons.
    editor->ChallengeConfigUI = window;
    editor->LevelSelectorUI = LevelEditorLevelSelectionUI::Create(editorRect);
    editor->LevelTagSelector = engine::GameObject::Create("Tags")->AddComponent<LevelTagSelector>();
    // The store object exists but is not initialized. The workshop test counts on this starting
    // state to see both publishing widgets hidden, until it calls SetInitialized itself.
    steam = engine::GameObject::Create("Steam")->AddComponent<SteamManager>();
    step();
  }
  void TearDown() override {
    // The pending playtest path is static and outlives the fixture. Left set, it would make
    // HasAfterSceneLoadPlaytest true at the start of a later test.
    WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath("", "");
    ChallengesFixture::TearDown();
  }

  // Opens the window and lets it start (it listens from its first frame).
  void Open() {
    window->Show();
    step();
  }
  // Uses the state in the hierarchy, so an active object below a hidden parent counts as hidden. A
  // null object also counts as hidden, which means a false result alone does not prove that the
  // object exists.
  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
  // Dereferences without a check, so a challenge must be selected first. It asks the window on
  // each call and therefore follows a change of selection, and writes through it go straight into
  // the edited challenge without passing the window's handlers.
  LevelEditorChallengeData& Current() const { return *window->GetCurrentlyEditedChallenge(); }
  // The list's rows now (the old ones go at the end of the frame).
  std::vector<ChallengeListItemDisplay*> ListRows() const {
    std::vector<ChallengeListItemDisplay*> rows;
    for (engine::Transform* child : window->ChallengeListContainer->children())
      if (child->gameObject()->activeSelf())
        rows.push_back(child->gameObject()->GetComponent<ChallengeListItemDisplay>());
    return rows;
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> out;
    for (const LevelAndDifficulty& level : Current().LevelsAndDifficulties) out.push_back(level.LevelPath);
    return out;
  }
  // Has no bounds check, so tests assert the number of displays before using it. The display is
  // looked up anew on each call, which matters after an edit that may have rebuilt the rows.
  LevelEditorChallengeLevelDisplay& Row(int i) const { return *window->GetLevelDisplays()[i]; }
  // Each added level raises the version by one, so the challenge does not start at 0: with levels
  // a and b it is already at version 2.
  void NewChallengeWithLevels(const std::vector<std::string>& levels) {
    window->CreateAndEditNewChallenge();
    for (const std::string& level : levels) window->AddLevelFileEntry(LevelFileEntry(level, false));
  }

  GameUIRoot* root = nullptr;
  LevelEditorUI* editor = nullptr;
  ChallengeConfigUI* window = nullptr;
  SteamManager* steam = nullptr;
};

TEST_F(ChallengeConfigUITest, AnEmptyKindShowsTheHintAndANewChallengeIsSelectedSavedAndListedWithoutAName) {
  Open();
  EXPECT_TRUE(Shown(window->NoChallengesHintArea.get()));
  EXPECT_FALSE(Shown(window->ChallengeEditorWindow.get()));
  EXPECT_EQ(window->GetCurrentlyEditedChallenge(), nullptr);
  EXPECT_EQ(window->ModeSelectDropdown->options().size(), 2u);
  EXPECT_EQ(window->ModeSelectDropdown->options()[1].text, "Adventure challenges");

  window->CreateAndEditNewChallenge();
  step();
  ASSERT_NE(window->GetCurrentlyEditedChallenge(), nullptr);
  EXPECT_FALSE(Current().IsAdventure);
  // A GUID in its hyphenated text form has 32 hex digits and 4 hyphens, which makes 36 characters.
  EXPECT_EQ(Current().UniqueChallengeID.size(), 36u);
  EXPECT_EQ(Current().SavedVersionNumber, 0);
  EXPECT_FALSE(Current().IsBeaten());
  EXPECT_TRUE(Shown(window->ChallengeEditorWindow.get()));
  EXPECT_FALSE(Shown(window->PlaytestChallengeButton.get())) << "no level yet";
  const auto rows = ListRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Name->text(), "<no name>");
  EXPECT_TRUE(Shown(rows[0]->HighlightImage->gameObject()));
  // Read back from storage rather than from the window. No save has been called yet, so this shows
  // that creating a challenge stores both it and its id as the last edited one.
  const auto stored = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  ASSERT_TRUE(stored && stored->Challenges.size() == 1);
  EXPECT_EQ(stored->LastEditedArenaChallenge, Current().UniqueChallengeID);
  // A title typed in reaches the challenge and its row when saved.
  window->EditChallengeTitle->SetTextWithoutNotify("Gauntlet");
  window->SaveChallengeData();
  step();
  EXPECT_EQ(ListRows()[0]->Name->text(), "Gauntlet");
  EXPECT_EQ(Current().SavedVersionNumber, 0) << "a title does not change how it plays";
}

// Each kind remembers its own last challenge, and the window also remembers which kind was open.
// The test makes two arena challenges and one adventure challenge, so a mix-up between the kinds
// would select the wrong object.
TEST_F(ChallengeConfigUITest, ReopeningReturnsToTheLastKindAndChallengeOrTheLastOneWhenItWasDeleted) {
  Open();
  window->CreateAndEditNewChallenge();
  const LevelEditorChallengeDataPtr first = window->GetCurrentlyEditedChallenge();
  window->CreateAndEditNewChallenge();
  const LevelEditorChallengeDataPtr second = window->GetCurrentlyEditedChallenge();
  // SetValue notifies the dropdown's listeners, so the window changes kind as it would for a
  // player's choice. No adventure challenge exists yet, hence the hint.
  window->ModeSelectDropdown->SetValue(1);
  EXPECT_TRUE(window->IsAdventureMode());
  EXPECT_TRUE(Shown(window->NoChallengesHintArea.get()));
  window->CreateAndEditNewChallenge();
  const LevelEditorChallengeDataPtr adventure = window->GetCurrentlyEditedChallenge();
  EXPECT_TRUE(adventure->IsAdventure);
  window->Hide();
  Open();
  EXPECT_EQ(window->ModeSelectDropdown->value(), 1);
  EXPECT_EQ(window->GetCurrentlyEditedChallenge(), adventure);
  window->ModeSelectDropdown->SetValue(0);
  EXPECT_EQ(window->GetCurrentlyEditedChallenge(), second) << "the last one shown of that kind";
  // Rows follow the order of creation, so row 0 is the first challenge although the second is the
  // one selected.
  ListRows()[0]->OnClick();
  EXPECT_EQ(window->GetCurrentlyEditedChallenge(), first);
  step();
  EXPECT_TRUE(Shown(ListRows()[0]->HighlightImage->gameObject()));
  EXPECT_FALSE(Shown(ListRows()[1]->HighlightImage->gameObject()));
  // Once the first is deleted, the remembered id matches nothing and the selection falls back to
  // the last arena challenge in the list. The count of 1 leaves out the adventure challenge, which
  // is untouched.
  window->OnDeleteChallengePressed();
  EXPECT_EQ(window->GetCurrentlyEditedChallenge(), second);
  EXPECT_EQ(challenges->GetArenaChallenges().size(), 1u);
}

// The version serves as a running count of real changes: 2 after the two adds, still 2 after the
// tag, the refused swaps and the repeated difficulty, 4 after two swaps, 5 after a new difficulty
// and 6 after the delete.
TEST_F(ChallengeConfigUITest, LevelListEditsRaiseTheVersionOnlyWhenTheyChangeHowItPlays) {
  // The list gives the enemies in each configuration, so level a offers two difficulties and b
  // only one. The later switch to index 1 needs the second one of a.
  EnemyLevel("a", {1, 2});
  EnemyLevel("b", {1});
  Open();
  NewChallengeWithLevels({"a", "b"});
  EXPECT_EQ(Current().SavedVersionNumber, 2);
  EXPECT_TRUE(Shown(window->PlaytestChallengeButton.get()));
  Current().SetBeaten();
  // A dialogue tag leaves a beaten challenge beaten.
  window->SetItemDialogueTagOverride(0, "robots");
  EXPECT_TRUE(Current().IsBeaten());
  EXPECT_EQ(Current().LevelsAndDifficulties[0].DialogueTagOverride, "robots");
  // Swaps past either end change nothing.
  window->MoveItemAtIndexUp(0);
  window->MoveItemAtIndexDown(1);
  // With two entries, index 7 lies outside the list altogether, unlike the two calls before it,
  // which name a real entry with no neighbour on that side.
  window->MoveItemAtIndexUp(7);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Current().IsBeaten());
  // The stored difficulty again: no change.
  window->SetItemDifficulty(0, 0);
  EXPECT_TRUE(Current().IsBeaten());
  // Down then up: the same order, two versions later.
  window->MoveItemAtIndexDown(0);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"b", "a"}));
  window->MoveItemAtIndexUp(1);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"a", "b"}));
  // Each swap counts on its own, even though the pair restores the order. Returning to the old
  // order brings back neither the old version nor the beaten state.
  EXPECT_EQ(Current().SavedVersionNumber, 4);
  EXPECT_FALSE(Current().IsBeaten());
  // Through the rows: the first has no up button, the last no down button.
  ASSERT_EQ(window->GetLevelDisplays().size(), 2u);
  EXPECT_FALSE(Shown(Row(0).MoveUpButton->gameObject()));
  EXPECT_TRUE(Shown(Row(0).MoveDownButton->gameObject()));
  EXPECT_FALSE(Shown(Row(1).MoveDownButton->gameObject()));
  Row(0).DifficultiesDropdown->SetValue(1);
  EXPECT_EQ(Current().LevelsAndDifficulties[0].DifficultyIndex, 1);
  EXPECT_EQ(Current().SavedVersionNumber, 5);
  Row(0).DeleteButton->onClick.Invoke();
  EXPECT_EQ(Paths(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Current().SavedVersionNumber, 6);
  // SaveChallengeData was never called here, so a stored version of 6 shows that the edits save
  // themselves, the last delete included.
  const auto stored = ChallengeEditorDataManager::TryLoadChallengeEditorData();
  ASSERT_TRUE(stored && stored->Challenges.size() == 1);
  EXPECT_EQ(stored->Challenges[0]->SavedVersionNumber, 6);
}

TEST_F(ChallengeConfigUITest, LevelRowsShowTheLevelItsConfigurationAndTagOrThatItIsGone) {
  EnemyLevel("F/a", {1, 2}, false, "ownTag");
  Open();
  // The same level is listed twice on purpose. Tag and difficulty belong to the entry and not to
  // the level, so setting them at index 1 must leave row 0 as it was.
  NewChallengeWithLevels({"F/a", "F/a", "gone"});
  window->SetItemDialogueTagOverride(1, "robots");
  window->SetItemDifficulty(1, 1);
  // Written directly into the entry, so the rows know nothing of it until RefreshLevelsList is
  // called. Level F/a has two configurations, which makes 0 and 1 the only valid indices.
  Current().LevelsAndDifficulties[0].DifficultyIndex = 5;  // configurations deleted since
  window->RefreshLevelsList();
  ASSERT_EQ(window->GetLevelDisplays().size(), 3u);
  EXPECT_EQ(Row(0).LevelName->text(), "a");
  EXPECT_EQ(Row(0).DialogueTagLabel->text(), "ownTag");
  EXPECT_EQ(Row(0).DifficultiesDropdown->options().size(), 2u);
  EXPECT_EQ(Row(0).DifficultiesDropdown->captionText()->text(), "") << "an index past the list shows none";
  EXPECT_EQ(Row(0).EnemiesListLabel->text(), "");
  // An entry's override takes precedence over the level's own tag. Row 0 has no override at this
  // point and so falls back to ownTag.
  EXPECT_EQ(Row(1).DialogueTagLabel->text(), "robots");
  EXPECT_EQ(Row(1).DifficultiesDropdown->captionText()->text(), Row(1).DifficultiesDropdown->options()[1].text);
  EXPECT_NE(Row(1).EnemiesListLabel->text(), "");
  EXPECT_TRUE(Shown(Row(2).LevelNotFoundBox.get()));
  EXPECT_FALSE(Shown(Row(2).LevelInfoBox.get()));
  EXPECT_EQ(Row(2).LevelNotFoundMessage->text(),
            "Could not find level " + LevelEditorFilesManager::FullPathForLevel("gone"));
  // The dialogue button asks the tag selector; its answer is the row's override.
  Row(0).OnDialogueButtonClicked();
  ASSERT_TRUE(editor->LevelTagSelector->IsOpen());
  editor->LevelTagSelector->OnlevelTagSelected("crowd");
  EXPECT_FALSE(editor->LevelTagSelector->IsOpen());
  EXPECT_EQ(Row(0).GetSelectedTag(), "crowd");
  EXPECT_EQ(Current().LevelsAndDifficulties[0].DialogueTagOverride, "crowd");
  // The gone level's buttons still work.
  Row(2).DeleteButton->onClick.Invoke();
  EXPECT_EQ(Current().LevelsAndDifficulties.size(), 2u);
}

TEST_F(ChallengeConfigUITest, TheModifierDialogStartsAtFiveTransfersAndAVersionOnlyForAChange) {
  Open();
  window->CreateAndEditNewChallenge();
  // Marked beaten beforehand so that a lost flag reveals a change. The dialog's own setup must not
  // cost the player that state.
  Current().SetBeaten();
  window->ShowGameModifierDisplay();
  EXPECT_TRUE(Shown(window->GameModifierSelectionScreen.get()));
  // Opening the dialog leaves a present but empty modifier list and 5 transfers while the version
  // stays 0, so filling in these defaults does not count as a change.
  ASSERT_TRUE(Current().GameplayModifiers.has_value());
  EXPECT_TRUE(Current().GameplayModifiers->empty());
  EXPECT_EQ(Current().NumMindTransfers, 5);
  EXPECT_EQ(window->GameModifierMindTransferLabel->text(), "5");
  EXPECT_FALSE(Shown(window->MindTransferSliderRoot.get()));
  EXPECT_EQ(Current().SavedVersionNumber, 0);
  // Nothing changed: still beaten.
  window->OnGameModifierUIElementsUpdated();
  EXPECT_TRUE(Current().IsBeaten());
  window->GameModifierArmorToggle->SetIsOn(true);
  EXPECT_FALSE(Current().IsBeaten());
  EXPECT_EQ(Current().SavedVersionNumber, 1);
  window->GameModifierMindTransferToggle->SetIsOn(true);
  window->GameModifierRandomUpgradeToggle->SetIsOn(true);
  // The comparison depends on order. The toggles were set as armor, transfer, random, yet the list
  // holds armor, random, transfer, so it follows a fixed order and not the order of the clicks.
  EXPECT_EQ(*Current().GameplayModifiers,
            (std::vector<GameplayModifierType>{GameplayModifierType::EnemiesHaveArmor,
                                               GameplayModifierType::UpgradesAreRandom,
                                               GameplayModifierType::TransferConsciousnessToKiller}));
  EXPECT_TRUE(Shown(window->MindTransferSliderRoot.get()));
  window->GameModifierMindTransferSlider->SetValue(8.0f);
  EXPECT_EQ(Current().NumMindTransfers, 8);
  EXPECT_EQ(window->GameModifierMindTransferLabel->text(), "8");
  // Three toggles and one slider move, each counted once, give version 4.
  EXPECT_EQ(Current().SavedVersionNumber, 4);
  // Reopened: the toggles as stored, and no new version for filling them.
  window->OnCloseGameModifierDialogClicked();
  // Filling the widgets from the stored values could itself look like an edit. The version must
  // still be 4 after this and after the explicit update below.
  window->ShowGameModifierDisplay();
  EXPECT_TRUE(window->GameModifierRandomUpgradeToggle->isOn());
  EXPECT_FALSE(window->GameModifierGreatswordToggle->isOn());
  EXPECT_EQ(window->GameModifierMindTransferSlider->value(), 8.0f);
  window->OnGameModifierUIElementsUpdated();
  EXPECT_EQ(Current().SavedVersionNumber, 4);
}

TEST_F(ChallengeConfigUITest, WorkshopButtonsFollowTheStoreTheBeatenStateAndTheItem) {
  WebLinkSettings links;
  links.WorkshopBaseAddress = "https://community.example";
  links.WorkshopSourceTag = "vornak";
  // The override is static, so the test puts default settings back in its last line. Otherwise
  // these made-up link parts would reach later tests.
  WebLinkSettings::Override(links);
  Open();
  window->CreateAndEditNewChallenge();
  // The first value is the notice that the challenge must be beaten, the second the publish
  // button. Both are read from the widgets at each call, so one lambda serves every state below.
  const auto shown = [this] {
    return std::pair(Shown(window->MustBeatChallengeUI.get()), Shown(window->PublishToWorkshopButton->gameObject()));
  };
  EXPECT_EQ(shown(), std::pair(false, false)) << "no store: neither";
  steam->SetInitialized(true);
  window->RefreshButtonsBasedOnChallengeBeaten();
  EXPECT_EQ(shown(), std::pair(true, false)) << "an unbeaten arena challenge must be beaten first";
  Current().SetBeaten();
  // A nonzero upload id marks the challenge as already published: the button then reads as an
  // update, and the remove button and link appear. The beaten flag and the id are set behind the
  // window's back, so it is populated again to show them.
  Current().WorkshopUploadID = 42;
  window->PopulateWithChallenge(window->GetCurrentlyEditedChallenge());
  EXPECT_EQ(shown(), std::pair(false, true));
  EXPECT_EQ(UIFactory::FindLabel(window->PublishToWorkshopButton->gameObject())->text(), "Update Workshop Item");
  EXPECT_TRUE(Shown(window->RemoveWorkshopButton.get()));
  EXPECT_EQ(window->OpenInWorkshopButton->URL,
            "https://community.example/sharedfiles/filedetails/?source=vornak&id=42");
  window->ModeSelectDropdown->SetValue(1);
  window->CreateAndEditNewChallenge();
  EXPECT_EQ(shown(), std::pair(false, true)) << "adventure challenges publish unbeaten";
  EXPECT_EQ(UIFactory::FindLabel(window->PublishToWorkshopButton->gameObject())->text(), "Publish to Workshop");
  EXPECT_FALSE(Shown(window->OpenInWorkshopButton->gameObject()));
  // Publishing a new item validates first.
  window->OnPublishToWorkshopPressed();
  EXPECT_TRUE(Shown(window->ChallengeExportErrorArea.get()));
  EXPECT_EQ(window->ChallengeExportErrorText->text(), "Your challenge needs a title!");
  WebLinkSettings::Override(WebLinkSettings{});
}

TEST_F(ChallengeConfigUITest, APlaytestValidatesExportsAndLeavesThePathForTheReload) {
  EnemyLevel("a", {1});
  Open();
  NewChallengeWithLevels({"a"});
  // The challenge has a level but no title, so validation stops it, and no path may be left for
  // the reload.
  window->PlaytestCurrentChallenge();
  EXPECT_TRUE(Shown(window->ChallengeExportErrorArea.get()));
  EXPECT_FALSE(WorkshopChallengeManager::HasAfterSceneLoadPlaytest());
  window->EditChallengeTitle->SetTextWithoutNotify("T");
  window->EditChallengeDescription->SetTextWithoutNotify("D");
  window->SaveChallengeData();
  window->PlaytestCurrentChallenge();
  EXPECT_FALSE(Shown(window->ChallengeExportErrorArea.get()));
  // The returned folder path already ends with a slash, so file names are appended directly. Level
  // files are numbered from 0 in list order.
  const std::string folder = WorkshopChallengeManager::GetAfterSceneLoadPlaytestPath();
  EXPECT_TRUE(engine::Files::Exists(folder + "level0.json"));
  EXPECT_TRUE(engine::Files::Exists(folder + "ExportedChallengeData.json"));
}

TEST_F(ChallengeConfigUITest, TheAddButtonPicksALevelFromTheDialogWhichClosesAMomentLater) {
  EnemyLevel("F/a", {1});
  EnemyLevel("b", {1});
  Open();
  window->CreateAndEditNewChallenge();
  window->OnAddLevelButtonPressed();
  LevelEditorLevelSelectionUI& dialog = *editor->LevelSelectorUI;
  ASSERT_TRUE(dialog.IsOpen());
  LevelFilesLevelDisplay* picked = nullptr;
  // The argument true includes inactive objects. The row for F/a sits in a closed folder and would
  // not be found without it.
  for (LevelFilesLevelDisplay* row :
       dialog.ItemContainer->gameObject()->GetComponentsInChildren<LevelFilesLevelDisplay>(true))
    if (row->GetItem()->PathUnderLevelsFolder == "F/a") picked = row;
  ASSERT_NE(picked, nullptr) << "the level inside the closed folder is listed too";
  engine::PointerEventData press;
  picked->OnPointerDown(press);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"F/a"}));
  EXPECT_EQ(Current().SavedVersionNumber, 1);
  EXPECT_TRUE(dialog.IsOpen());
  // The level is added as soon as the pointer goes down, while the dialog stays open for a short
  // delay. Stepping 0.2 seconds is enough to pass it.
  stepSeconds(0.2);
  EXPECT_FALSE(dialog.IsOpen());
}

}  // namespace
