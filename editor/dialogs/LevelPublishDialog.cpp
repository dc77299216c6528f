/*
 * Builds and runs the dialog where the edited level gets its title, description and dialogue tag
 * and is sent to the workshop. Create makes the widgets and wires their events; Show saves the
 * level, then fills the widgets from it. Edits go straight into the data manager's current level,
 * which the handlers fetch afresh through currentLevel instead of keeping a pointer. What is
 * visible follows from that data: an unbeaten difficulty swaps the publish button for a playtest
 * list, and a nonzero WorkshopUploadID turns publishing into updating. A playtest exports the
 * level and leaves for the main menu.
 */
#include "editor/dialogs/LevelPublishDialog.h"

#include <exception>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/VersionNumberManager.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// An empty reference is skipped, so callers can switch a part without testing for it first.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool isLastBotStanding(const LevelEditorLevelData& level) { return level.LevelType == LevelType::LastBotStanding; }

// Counts components in the scene, not entries in the level's data, so the level's objects have to
// be in the scene for the answer to mean anything.
template <class T>
std::size_t countInScene() {
  return engine::FindObjectsOfType<T>().size();
}

// Without a key the label starts empty, for texts that are set later, such as the upload progress.
engine::Text* label(const char* name, engine::RectTransform* parent, const char* key = nullptr) {
  return UIFactory::Label(name, parent, key != nullptr ? LocalizationManager::GetTranslatedString(key) : "");
}

engine::GameObject* marker(const char* name, engine::RectTransform* parent) {
  return label(name, parent, "Required")->gameObject();
}

// The toggle is only a tick mark: the user can't switch it, and refreshChecklist sets it from the
// scene. Its caption is a separate label beside it in the holder, named for example
// "SpawnTargetsToggleLabel".
engine::Toggle* checklistItem(const char* name, const char* key, engine::RectTransform* holder) {
  engine::Toggle* toggle = UIFactory::MakeToggle(name, holder);
  toggle->SetInteractable(false);
  label((std::string(name) + "Label").c_str(), holder, key);
  return toggle;
}

}  // namespace

LevelPublishDialog* LevelPublishDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("LevelPublishDialog", parent);
  engine::RectTransform* window = UIFactory::Panel("Window", root)->rectTransform();
  label("TitleLabel", window, "Publish to Workshop");
  label("LevelTitleCaption", window, "Title");
  engine::InputField* title = UIFactory::MakeInputField("TitleInput", window);
  engine::GameObject* requiredTitle = marker("RequiredTitle", window);
  label("DescriptionCaption", window, "Description");
  engine::InputField* description = UIFactory::MakeInputField("DescriptionInput", window);
  engine::GameObject* requiredDescription = marker("RequiredDescription", window);

  engine::RectTransform* dialogue = UIFactory::Rect("DialoguePanel", window);
  label("DialogueCaption", dialogue, "Dialogue tag");
  engine::Text* dialogueLabel = label("DialogueLabel", dialogue);
  // The label shows a tag taken from the level, so markup characters in it should appear as
  // written.
  dialogueLabel->SetSupportRichText(false);
  engine::Button* selectDialogue =
      UIFactory::MakeButton("DialogueSelectButton", dialogue, LocalizationManager::GetTranslatedString("Select"));
  engine::GameObject* requiredDialogue = marker("RequiredDialogue", dialogue);

  engine::RectTransform* checklist = UIFactory::Rect("LastBotStandingChecklistHolder", window);
  engine::Toggle* spawnTargets = checklistItem("SpawnTargetsToggle", "15 spawn targets", checklist);
  engine::Toggle* waitingRoom = checklistItem("WaitingRoomToggle", "A waiting room", checklist);
  engine::Toggle* upgradeDrops = checklistItem("UpgradeDropsToggle", "Upgrade drops", checklist);
  engine::Toggle* finalArea = checklistItem("FinalAreaToggle", "A final area", checklist);
  engine::GameObject* checklistError =
      label("LastBotStandingChecklistErrorLabel", checklist, "The level needs every item of the list to be published.")
          ->gameObject();

  engine::Button* publish =
      UIFactory::MakeButton("PublishButton", window, LocalizationManager::GetTranslatedString("Publish to Workshop"));
  engine::Button* remove =
      UIFactory::MakeButton("RemoveButton", window, LocalizationManager::GetTranslatedString("Remove from Workshop"));
  engine::Button* open = UIFactory::MakeButton("OpenInWorkshopButton", window,
                                               LocalizationManager::GetTranslatedString("Open in Workshop"));
  WebLinkButton* link = open->gameObject()->AddComponent<WebLinkButton>();
  engine::RectTransform* beat = UIFactory::Rect("BeatDifficultiesPanel", window);
  label("BeatDifficultiesLabel", beat, "Beat every difficulty in a playtest to publish the level.");
  engine::Dropdown* unbeaten = UIFactory::MakeDropdown("UnbeatenDifficultiesDropdown", beat);
  engine::Button* playtest =
      UIFactory::MakeButton("PlaytestButton", beat, LocalizationManager::GetTranslatedString("Playtest"));
  engine::Text* progress = label("PublishingToWorkshopDisplay", window);
  engine::Text* response = label("UploadResponseLabel", window);
  engine::RectTransform* agreement = UIFactory::Panel("SteamSubscriberErrorDialog", window)->rectTransform();
  label("AgreementLabel", agreement, "Accept the workshop's legal agreement to publish.");
  engine::Button* agreementOk = UIFactory::MakeButton("AgreementOkButton", agreement, "OK");
  engine::Button* exit = UIFactory::MakeButton("ExitButton", window, LocalizationManager::GetTranslatedString("Exit"));
  // Runs once the whole tree stands; a widget created after this call would not be there when the
  // layout is applied.
  UIFactory::ApplyLayout(*root, "level_publish_dialog");

  auto* dialog = UIFactory::Make<LevelPublishDialog>(root, [&](LevelPublishDialog& d) {
    d.TitleInput = title;
    d.DescriptionInput = description;
    d.PublishButton = publish->gameObject();
    d.RemoveButton = remove->gameObject();
    d.DialoguePanel = dialogue->gameObject();
    d.DialogueLabel = dialogueLabel;
    d.PublishingToWorkshopDisplay = progress;
    d.UploadResponseLabel = response;
    d.BeatDifficultiesPanel = beat->gameObject();
    d.UnbeatenDifficultiesDropdown = unbeaten;
    d.OpenInWorkshopButton = link;
    d.RequiredTitle = requiredTitle;
    d.RequiredDescription = requiredDescription;
    d.RequiredDialogue = requiredDialogue;
    d.SteamSubscriberErrorDialog = agreement->gameObject();
    d.LastBotStandingChecklistHolder = checklist->gameObject();
    d.LastBotStandingChecklistErrorLabel = checklistError;
    d.SpawnTargetsToggle = spawnTargets;
    d.WaitingRoomToggle = waitingRoom;
    d.UpgradeDropsToggle = upgradeDrops;
    d.FinalAreaToggle = finalArea;
  });
  // The new text is dropped because the handlers read it back from their input fields. The
  // listeners are added after Make since they need the finished dialog, with those fields
  // assigned.
  title->onValueChanged.AddListener(
      engine::Delegate<void(std::string)>::Bind(dialog, [dialog](std::string) { dialog->OnTitleInputChanged(); }));
  description->onValueChanged.AddListener(engine::Delegate<void(std::string)>::Bind(
      dialog, [dialog](std::string) { dialog->OnDescriptionInputChanged(); }));
  selectDialogue->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::OnDialogueSelectButtonClicked));
  publish->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::OnPublishToWorkshopPressed));
  remove->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::OnRemoveFromWorkshopPressed));
  // This click goes to the link component and not to the dialog; refreshWorkshopButtons keeps the
  // link's URL in step with the level.
  open->onClick.AddListener(Click::Bind(link, &WebLinkButton::OnButtonClicked));
  playtest->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::PlaytestLevelClicked));
  agreementOk->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::HideWorkshopAgreementDialog));
  exit->onClick.AddListener(Click::Bind(dialog, &LevelPublishDialog::OnExitClicked));
  return dialog;
}

// Gives the manager's own level, so writing through the pointer changes the level being edited. It
// can be null, which callers have to check.
LevelEditorLevelData* LevelPublishDialog::currentLevel() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  return data != nullptr ? data->GetCurrentLevelData() : nullptr;
}

// Asks for less than the publishing checklist: one spawn target and one transport bot location are
// enough here, while refreshChecklist wants MaxPlayers targets and two further kinds of object.
// With no level, or one of another type, nothing is required and the answer is true.
bool LevelPublishDialog::HasEnoughLastBotStandingElementsToPlaytest() {
  const LevelEditorLevelData* level = currentLevel();
  if (level == nullptr || !isLastBotStanding(*level)) return true;
  return countInScene<BattleRoyaleSpawnTarget>() > 0 && countInScene<BattleRoyaleTransportBotLocation>() > 0;
}

// A single unbeaten configuration makes this false, so two beaten out of three is not enough. A
// missing or empty list counts as beaten, as does a last bot standing level, whose configurations
// are not looked at.
bool LevelPublishDialog::AllRequiredDifficultyConfigurationsBeat() {
  const LevelEditorLevelData* level = currentLevel();
  if (level == nullptr || isLastBotStanding(*level) || !level->DifficultyConfigurations) return true;
  for (const LevelEditorDifficultyData& configuration : *level->DifficultyConfigurations)
    if (!configuration.IsBeaten()) return false;
  return true;
}

bool LevelPublishDialog::HasCreatedWorkshopItem() const {
  const LevelEditorLevelData* level = currentLevel();
  return level != nullptr && level->WorkshopUploadID != 0;
}

void LevelPublishDialog::Show() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveCurrentLevelWithoutBumpingVersion();
  gameObject()->SetActive(true);
  PopulateFields();
  // Show can run many times but the listener is added once, and Hide leaves it in place. The flag
  // is set only after a manager was found, so a later Show tries again if there was none.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(
          GlobalEvents::WorkshopUploadFailForSubscriberAgreement,
          GlobalEventManager::Callback::Bind(this, &LevelPublishDialog::onUploadFailedFromSubscriberAgreement));
      _hasAddedEventListeners = true;
    }
  }
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void LevelPublishDialog::Hide() {
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

bool LevelPublishDialog::IsOpen() const { return gameObject()->activeSelf(); }

void LevelPublishDialog::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  _hasAddedEventListeners = false;
  // The binding must name the same event, object and method as the one added in Show, or the
  // listener would not be matched.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::WorkshopUploadFailForSubscriberAgreement,
        GlobalEventManager::Callback::Bind(this, &LevelPublishDialog::onUploadFailedFromSubscriberAgreement));
}

void LevelPublishDialog::PopulateFields() {
  const LevelEditorLevelData* level = currentLevel();
  if (level == nullptr) return;
  // While this is set, the input handlers still store their text but leave the required markers
  // alone, so filling the fields does not flag an empty title as if the user had cleared it.
  _initializingValues = true;
  if (TitleInput) TitleInput->SetText(level->Title.value_or(""));
  if (DescriptionInput) DescriptionInput->SetText(level->Description.value_or(""));
  const std::string tag = level->DialogueTag.value_or("");
  // An empty tag is shown as dashes; the level's own value is left as it is.
  if (DialogueLabel) DialogueLabel->SetText(tag.empty() ? "---" : tag);
  setActive(DialoguePanel, !isLastBotStanding(*level));
  refreshWorkshopButtons();
  refreshPublishOrBeatPanel();
  setActive(SteamSubscriberErrorDialog, false);
  if (PublishingToWorkshopDisplay) PublishingToWorkshopDisplay->gameObject()->SetActive(false);
  // The markers start hidden even for empty fields. They appear once the user empties a field,
  // picks an empty tag or presses publish with something missing.
  setActive(RequiredTitle, false);
  setActive(RequiredDescription, false);
  setActive(RequiredDialogue, false);
  if (UploadResponseLabel) UploadResponseLabel->SetText("");
  refreshChecklist();
  _initializingValues = false;
}

void LevelPublishDialog::refreshWorkshopButtons() {
  const LevelEditorLevelData* level = currentLevel();
  // An id of 0 stands for a level without a workshop item, and having no level is treated the same
  // way.
  const std::uint64_t id = level != nullptr ? level->WorkshopUploadID : 0;
  if (PublishButton) {
    if (engine::Text* text = UIFactory::FindLabel(PublishButton.get()))
      text->SetText(LocalizationManager::GetTranslatedString(id != 0 ? "Update Workshop Item" : "Publish to Workshop"));
  }
  if (OpenInWorkshopButton) {
    // With id 0 the URL keeps its former value, which does no harm because the next line hides the
    // button.
    if (id != 0) OpenInWorkshopButton->URL = ChallengeConfigUI::WorkshopItemURL(id);
    OpenInWorkshopButton->gameObject()->SetActive(id != 0);
  }
  setActive(RemoveButton, id != 0);
}

// Exactly one of the two is shown: the publish button or the panel with the difficulties still to
// beat. The dropdown is rebuilt only when its panel is shown.
void LevelPublishDialog::refreshPublishOrBeatPanel() {
  const bool allBeaten = AllRequiredDifficultyConfigurationsBeat();
  setActive(PublishButton, allBeaten);
  setActive(BeatDifficultiesPanel, !allBeaten);
  if (!allBeaten) refreshUnbeatenDropdown();
}

void LevelPublishDialog::refreshUnbeatenDropdown() {
  // Cleared before the early returns, so PlaytestLevelClicked can't find an entry left over from
  // an earlier list.
  _unbeatenDropdownIndexToDifficultyIndex.clear();
  engine::Dropdown* dropdown = UnbeatenDifficultiesDropdown.get();
  if (dropdown == nullptr) return;
  dropdown->ClearOptions();
  const LevelEditorLevelData* level = currentLevel();
  if (level == nullptr || !level->DifficultyConfigurations) return;
  std::vector<std::string> options;
  const std::vector<LevelEditorDifficultyData>& configurations = *level->DifficultyConfigurations;
  for (std::size_t i = 0; i < configurations.size(); ++i) {
    if (configurations[i].IsBeaten()) continue;
    // The size before push_back is the row this option is about to get. With configuration 0
    // beaten and 1 and 2 unbeaten, the map becomes 0 to 1 and 1 to 2, while the options are
    // numbered 2 and 3 because OptionText counts from 1.
    _unbeatenDropdownIndexToDifficultyIndex[static_cast<int>(options.size())] = static_cast<int>(i);
    options.push_back(DifficultyConfigurationPanel::OptionText(static_cast<int>(i), configurations[i]));
  }
  dropdown->AddOptions(options);
  dropdown->SetValueWithoutNotify(0);
}

void LevelPublishDialog::refreshChecklist() {
  const LevelEditorLevelData* level = currentLevel();
  const bool lastBotStanding = level != nullptr && isLastBotStanding(*level);
  setActive(LastBotStandingChecklistHolder, lastBotStanding);
  // Has to be off for levels of other types, because OnPublishToWorkshopPressed reads this label's
  // active state as the result of the checklist.
  setActive(LastBotStandingChecklistErrorLabel, false);
  if (!lastBotStanding) return;
  // The full number of players is needed: MaxPlayers targets pass, one fewer fails. The other
  // three items need just one object each.
  const bool spawnTargets =
      countInScene<BattleRoyaleSpawnTarget>() >= static_cast<std::size_t>(BattleRoyaleManager::MaxPlayers);
  const bool waitingRoom = countInScene<BattleRoyaleTransportBotLocation>() > 0;
  const bool upgradeDrops = countInScene<UpgradeDropRobotStationSpawner>() > 0;
  const bool finalArea = countInScene<BattleRoyaleFinalZoneSpawner>() > 0;
  const auto show = [](const engine::Ref<engine::Toggle>& toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
  };
  show(SpawnTargetsToggle, spawnTargets);
  show(WaitingRoomToggle, waitingRoom);
  show(UpgradeDropsToggle, upgradeDrops);
  show(FinalAreaToggle, finalArea);
  setActive(LastBotStandingChecklistErrorLabel, !(spawnTargets && waitingRoom && upgradeDrops && finalArea));
}

// Changes the level in memory only; it reaches the disk with the next save, made by choosing a
// tag, publishing or opening the dialog again. The text is stored even while the fields are being
// filled, and only the marker is held back.
void LevelPublishDialog::OnTitleInputChanged() {
  LevelEditorLevelData* level = currentLevel();
  if (level == nullptr || !TitleInput) return;
  level->Title = TitleInput->text();
  if (!_initializingValues) setActive(RequiredTitle, TitleInput->text().empty());
}

void LevelPublishDialog::OnDescriptionInputChanged() {
  LevelEditorLevelData* level = currentLevel();
  if (level == nullptr || !DescriptionInput) return;
  level->Description = DescriptionInput->text();
  if (!_initializingValues) setActive(RequiredDescription, DescriptionInput->text().empty());
}

// Nothing changes in the level until the selector calls back with a tag. Without a current
// selector the click does nothing.
void LevelPublishDialog::OnDialogueSelectButtonClicked() {
  if (LevelTagSelector* selector = LevelTagSelector::Current())
    selector->Show(LevelTagSelector::Callback::Bind(this, [this](std::string tag) { OnDialogueTagselected(tag); }));
}

// Unlike the title and description, a chosen tag is saved at once. An empty one is stored too,
// shown as dashes, and brings up the required marker.
void LevelPublishDialog::OnDialogueTagselected(const std::string& tag) {
  LevelEditorLevelData* level = currentLevel();
  if (level == nullptr) return;
  if (DialogueLabel) DialogueLabel->SetText(tag.empty() ? "---" : tag);
  level->DialogueTag = tag;
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveCurrentLevelWithoutBumpingVersion();
  if (!_initializingValues) setActive(RequiredDialogue, tag.empty());
}

void LevelPublishDialog::OnPublishToWorkshopPressed() {
  LevelEditorLevelData* level = currentLevel();
  if (level == nullptr) return;
  const bool noTitle = level->Title.value_or("").empty();
  const bool noDescription = level->Description.value_or("").empty();
  // Only arena levels must have a dialogue tag; for other types an empty one does not stop
  // publishing.
  const bool noDialogue = level->LevelType == LevelType::ArenaLevel && level->DialogueTag.value_or("").empty();
  // All three markers are set before the check below returns, so the user sees everything that is
  // missing at once, and markers from an earlier try go away.
  setActive(RequiredTitle, noTitle);
  setActive(RequiredDescription, noDescription);
  setActive(RequiredDialogue, noDialogue);
  // The checklist is not counted again here: the label holds the result from the last
  // refreshChecklist, which runs when the dialog is filled.
  const bool checklistFails = LastBotStandingChecklistErrorLabel && LastBotStandingChecklistErrorLabel->activeSelf();
  if (noTitle || noDescription || noDialogue || checklistFails) return;
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr) return;
  data->SaveCurrentLevelWithoutBumpingVersion();
  if (level->WorkshopUploadID != 0) {
    // Updating the item: the level is stamped with this version and exported for it.
    if (UploadResponseLabel) UploadResponseLabel->SetText("");
    // Both buttons go away while the update is under way, so it can't be started twice or crossed
    // with a removal.
    setActive(PublishButton, false);
    setActive(RemoveButton, false);
    if (PublishingToWorkshopDisplay) {
      PublishingToWorkshopDisplay->gameObject()->SetActive(true);
      PublishingToWorkshopDisplay->SetText(LocalizationManager::GetTranslatedString("Sending Steam item changes..."));
    }
    if (VersionNumberManager* versions = VersionNumberManager::Instance())
      level->ExportedByVersion = versions->GetVersionString();
    try {
      data->CreateExportedLevelFolder(*level);
    } catch (const std::exception& e) {
      engine::Debug::LogError("[LevelPublishDialog] the level could not be exported for the workshop: {}", e.what());
      // A failed export takes the progress text away and brings the buttons back, so the user can
      // try again.
      onUpdateCallReturned();
    }
    return;
  }
  setActive(PublishButton, false);
  if (PublishingToWorkshopDisplay) {
    PublishingToWorkshopDisplay->gameObject()->SetActive(true);
    PublishingToWorkshopDisplay->SetText(LocalizationManager::GetTranslatedString("Creating workshop item..."));
  }
}

void LevelPublishDialog::OnRemoveFromWorkshopPressed() {
  if (!HasCreatedWorkshopItem()) return;
  if (UploadResponseLabel) UploadResponseLabel->SetText("");
  setActive(PublishButton, false);
  setActive(RemoveButton, false);
  if (PublishingToWorkshopDisplay) {
    PublishingToWorkshopDisplay->gameObject()->SetActive(true);
    PublishingToWorkshopDisplay->SetText(LocalizationManager::GetTranslatedString("Sending Steam item changes..."));
  }
}

void LevelPublishDialog::PlaytestLevelClicked() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  const LevelEditorLevelData* level = currentLevel();
  if (data == nullptr || level == nullptr || !UnbeatenDifficultiesDropdown) return;
  // The dropdown's value is a row among the unbeaten difficulties, not a configuration index, so
  // it goes through the map: if only configuration 0 is beaten, row 1 means configuration 2. An
  // empty list has no entry and ends the click here.
  const auto found = _unbeatenDropdownIndexToDifficultyIndex.find(UnbeatenDifficultiesDropdown->value());
  if (found == _unbeatenDropdownIndexToDifficultyIndex.end()) return;
  std::string folder;
  try {
    folder = data->CreateExportedLevelFolder(*level);
  } catch (const std::exception& e) {
    engine::Debug::LogError("[LevelPublishDialog] the level could not be exported for its playtest: {}", e.what());
    // Without an exported folder there is nothing to play, so the editor stays open.
    return;
  }
  // The folder, the difficulty and the path of the edited level are handed over before the
  // transition starts, since they are needed once the next scene has loaded.
  WorkshopLevelManager::SetAfterSceneLoadPlaytestPath(folder, found->second, data->GetCurrentlyEditedLevelPath());
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

// Works out the buttons again from the level instead of simply switching them on: publish comes
// back only if every required difficulty is beaten, and remove only if the level has a workshop
// item.
void LevelPublishDialog::onUpdateCallReturned() {
  if (PublishingToWorkshopDisplay) PublishingToWorkshopDisplay->gameObject()->SetActive(false);
  refreshPublishOrBeatPanel();
  refreshWorkshopButtons();
}

// Besides showing the agreement notice this ends the progress display, so the user can publish
// again after accepting.
void LevelPublishDialog::onUploadFailedFromSubscriberAgreement() {
  setActive(SteamSubscriberErrorDialog, true);
  onUpdateCallReturned();
}

void LevelPublishDialog::HideWorkshopAgreementDialog() { setActive(SteamSubscriberErrorDialog, false); }
