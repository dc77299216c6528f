// The publish dialog: the publish button only once every configuration is
// beaten, else the unbeaten ones offered for a playtest; the required
// markers; the last-bot-standing checklist; the workshop item's buttons and
// progress texts (our edition sends nothing).
#include "editor/dialogs/LevelPublishDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "tests/TestPaths.h"
#include "tests/editor/workspace/EditorFixture.h"
#include "ui/widgets/SmallWidgets.h"

namespace {

// Opens the publish dialog on a level loaded through the real data manager and checks what it
// offers as the level's configurations, texts, type and workshop ID change. The tests mostly edit
// the level in memory and then call Show, which brings the dialog's buttons, markers and checklist
// in line with it. A press on publish either marks what is missing or switches to the progress
// text, and that text serves as the sign that publishing began. The content path and the stored
// playtest are shared by the whole process and are reset after each test.
class LevelPublishDialogTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    // The content path is set before the managers are created and initialized, so it is in place
    // for whatever they load.
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    engine::Template sword("PublishSword", [](engine::GameObject&, const engine::TemplateValues&) {});
    sword.mutableValues().Set("CharacterType", static_cast<double>(EnemyType::Swordsman1));
    sword.mutableValues().Set("SpawnCost", 5.0);
    sword.mutableValues().Set("SpawnID", std::string("Sword1"));
    factory->Enemies.push_back({EnemyType::Swordsman1, sword});
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
    data = engine::GameObject::Create("Data")->AddComponent<LevelEditorDataManager>();
    data->Initialize();
    // A level has to be current before the dialog is used, since Level() dereferences it without a
    // check.
    data->LoadOrCreateAndLoadLevel("Publish");
    engine::GameObject::Create("Budget")->AddComponent<LevelEditorDifficultyManager>()->Initialize();
    engine::GameObject::Create("Version")->AddComponent<VersionNumberManager>()->SetVersionString("1.2.3");
    dialog = LevelPublishDialog::Create(engine::RectTransform::Create("Canvas"));
  }
  void TearDown() override {
    // The playtest request is static and would otherwise still be pending when the next test
    // starts.
    WorkshopLevelManager::ClearPlaytestData();
    EditorFixture::TearDown();
    engine::Paths::SetContentPath("");
  }
  LevelEditorLevelData& Level() { return *data->GetCurrentLevelData(); }
  // An object that does not exist counts as not shown, so a false result does not prove that the
  // object was made and then hidden.
  static bool Shows(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  bool Progressing() const { return dialog->PublishingToWorkshopDisplay->gameObject()->activeSelf(); }

  EnemyFactory* factory = nullptr;
  LevelEditorDataManager* data = nullptr;
  LevelPublishDialog* dialog = nullptr;
};

TEST_F(LevelPublishDialogTest, UnbeatenConfigurationsAreOfferedForAPlaytestInsteadOfPublishing) {
  // This removes the list itself, which is different from a list holding unbeaten configurations.
  Level().DifficultyConfigurations.reset();
  dialog->Show();
  EXPECT_TRUE(Shows(dialog->PublishButton)) << "no configurations count as all beaten";
  EXPECT_FALSE(Shows(dialog->BeatDifficultiesPanel));
  dialog->Hide();

  LevelEditorDifficultyData beaten(DifficultyTier::Bronze);
  beaten.SetBeaten();
  LevelEditorDifficultyData silver(DifficultyTier::Silver);
  silver.EnemiesInLevel = {EnemyCount{EnemyType::Swordsman1, 2, 0}};
  // One beaten and two unbeaten configurations. The beaten one drops out of the options, but the
  // others keep their numbers in the level: silver is 2 and costs 2 * 5 = 10, gold is 3 and has no
  // enemies, so 0.
  Level().DifficultyConfigurations =
      std::vector<LevelEditorDifficultyData>{beaten, silver, LevelEditorDifficultyData(DifficultyTier::Gold)};
  dialog->Show();
  EXPECT_FALSE(Shows(dialog->PublishButton));
  ASSERT_TRUE(Shows(dialog->BeatDifficultiesPanel));
  std::vector<std::string> options;
  for (const engine::Dropdown::OptionData& option : dialog->UnbeatenDifficultiesDropdown->options())
    options.push_back(option.text);
  EXPECT_EQ(options, (std::vector<std::string>{"2 - Silver (10)", "3 - Gold (0)"}));

  // Dropdown position 1 is gold, whose index in the level is 2. Using the position directly would
  // start silver instead, so the dialog must map it back.
  dialog->UnbeatenDifficultiesDropdown->SetValue(1);
  dialog->PlaytestLevelClicked();
  ASSERT_TRUE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());
  EXPECT_EQ(WorkshopLevelManager::GetPlaytestDifficultyIndex(), 2) << "the second option plays configuration 3";
}

TEST_F(LevelPublishDialogTest, MissingTextsShowTheirMarkersAndPublishNothing) {
  dialog->Show();
  EXPECT_FALSE(Shows(dialog->RequiredTitle)) << "filling the fields marks nothing";
  // The same empty fields that were left unmarked on opening are marked now, because publishing
  // was attempted.
  dialog->OnPublishToWorkshopPressed();
  EXPECT_TRUE(Shows(dialog->RequiredTitle));
  EXPECT_TRUE(Shows(dialog->RequiredDescription));
  EXPECT_TRUE(Shows(dialog->RequiredDialogue)) << "an arena level needs a dialogue tag";
  EXPECT_FALSE(Progressing());

  // Typing works in both directions at once: the marker follows the text and the title is written
  // into the level.
  dialog->TitleInput->SetText("Pit");
  EXPECT_FALSE(Shows(dialog->RequiredTitle));
  EXPECT_EQ(Level().Title.value_or(""), "Pit");
  dialog->TitleInput->SetText("");
  EXPECT_TRUE(Shows(dialog->RequiredTitle)) << "cleared after filling";
  dialog->TitleInput->SetText("Pit");
  dialog->DescriptionInput->SetText("Mind the gap");
  dialog->OnDialogueTagselected("Intro");
  EXPECT_EQ(dialog->DialogueLabel->text(), "Intro");
  // The level is read again by its path and not taken from memory, so this passes only if the
  // choice was written out.
  EXPECT_EQ(data->LoadLevelData(data->GetCurrentlyEditedLevelPath()).DialogueTag.value_or(""), "Intro")
      << "a chosen tag is saved";
  // The title, description and tag are now filled, so the same press that was refused before goes
  // through.
  dialog->OnPublishToWorkshopPressed();
  EXPECT_TRUE(Progressing());
  EXPECT_EQ(dialog->PublishingToWorkshopDisplay->text(), "Creating workshop item...");
  EXPECT_FALSE(Shows(dialog->PublishButton));
}

TEST_F(LevelPublishDialogTest, ALastBotStandingLevelNeedsFifteenSpawnTargetsAndNoDialogueTag) {
  data->SetLevelType(LevelType::LastBotStanding);
  // The title and description are given, so that the checklist is what stops publishing further
  // down.
  Level().Title = "Arena";
  Level().Description = "Last one standing";
  // Fourteen targets are one short of the publishing requirement, yet enough for a playtest
  // together with the waiting location, so the two checks have different limits.
  for (int i = 0; i < 14; ++i) engine::GameObject::Create("Target")->AddComponent<BattleRoyaleSpawnTarget>();
  engine::GameObject::Create("Waiting")->AddComponent<BattleRoyaleTransportBotLocation>();
  EXPECT_TRUE(LevelPublishDialog::HasEnoughLastBotStandingElementsToPlaytest());
  dialog->Show();
  EXPECT_FALSE(Shows(dialog->DialoguePanel));
  EXPECT_TRUE(Shows(dialog->LastBotStandingChecklistHolder));
  EXPECT_FALSE(dialog->SpawnTargetsToggle->isOn());
  EXPECT_TRUE(dialog->WaitingRoomToggle->isOn());
  EXPECT_TRUE(Shows(dialog->LastBotStandingChecklistErrorLabel));
  dialog->OnPublishToWorkshopPressed();
  EXPECT_FALSE(Progressing()) << "an incomplete checklist publishes nothing";
  EXPECT_FALSE(Shows(dialog->RequiredDialogue));
  // The dialog is closed and opened again around the change, so the checklist is read anew with
  // the fifteenth target present.
  dialog->Hide();

  engine::GameObject::Create("Target")->AddComponent<BattleRoyaleSpawnTarget>();
  dialog->Show();
  EXPECT_TRUE(dialog->SpawnTargetsToggle->isOn());
}

TEST_F(LevelPublishDialogTest, AWorkshopItemIsLinkedUpdatedAndRemovedWhileANewLevelHasNoRemoveButton) {
  dialog->Show();
  EXPECT_FALSE(Shows(dialog->RemoveButton));
  // The handler is called directly, since the button is hidden; without a workshop ID it must do
  // nothing.
  dialog->OnRemoveFromWorkshopPressed();
  EXPECT_FALSE(Progressing()) << "nothing to remove";
  dialog->Hide();

  // The stored ID is what makes the dialog treat the level as an existing item: it brings up the
  // remove and open buttons and turns publishing into an update.
  Level().WorkshopUploadID = 42;
  Level().Title = "Pit";
  Level().Description = "Mind the gap";
  Level().DialogueTag = "Intro";
  dialog->Show();
  EXPECT_TRUE(Shows(dialog->RemoveButton));
  EXPECT_TRUE(dialog->OpenInWorkshopButton->gameObject()->activeSelf());
  EXPECT_NE(dialog->OpenInWorkshopButton->URL.find("id=42"), std::string::npos);
  dialog->OnPublishToWorkshopPressed();
  // A level without an ID gets the "Creating" text at this point, so the wording shows which path
  // was taken.
  EXPECT_EQ(dialog->PublishingToWorkshopDisplay->text(), "Sending Steam item changes...");
  EXPECT_FALSE(Shows(dialog->RemoveButton));
  EXPECT_EQ(Level().ExportedByVersion.value_or(""), "1.2.3") << "an update is stamped with the game's version";
}

}  // namespace
