/*
 * Builds and runs the editor window in which a player lists, edits, playtests and publishes
 * challenges of one mode at a time, arena or adventure. Create makes the widgets and wires their
 * events; Show picks the mode and loads a challenge through RefreshSelectedChallengeFromSaveData
 * and PopulateWithChallenge, which sets _currentChallengeData. The edit handlers change that
 * shared object in place and then call SaveChallengeData. Edits to the level list, a difficulty or
 * the modifiers also raise SavedVersionNumber, and do so before the save so that the new number is
 * part of it. Widgets are filled through the WithoutNotify setters, so showing stored values does
 * not count as an edit.
 */
#include "editor/challenges/ChallengeConfigUI.h"

#include <algorithm>
#include <exception>

#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/challenges/ChallengeListItemDisplay.h"
#include "editor/challenges/LevelEditorChallengeLevelDisplay.h"
#include "editor/dialogs/LevelEditorDialogEvents.h"
#include "editor/files/LevelEditorLevelSelectionUI.h"
#include "editor/files/LevelFileEntry.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "flow/progression/WorkshopChallengeManager.h"
#include "levels/data/LevelGuid.h"
#include "platform/SteamManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/WebLinkSettings.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Tolerates an unset reference, so callers can switch optional widgets without checking each one
// first.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// May return null; callers test the pointer or rely on an earlier check that proves it is set.
ChallengeEditorDataManager* manager() { return ChallengeEditorDataManager::Instance(); }

void destroyChildren(engine::RectTransform* container) {
  if (container == nullptr) return;
  // Out of the layout at once, destroyed at the end of the frame.
  const std::vector<engine::Transform*> old = container->children();
  // The loop walks a copy of the child list, so it stays valid if the container's own list changes
  // meanwhile. The late destruction matters too: a level row's remove or move button leads here
  // through RefreshLevelsList, while that row's callback is still running.
  for (engine::Transform* child : old) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }
}

// Without an event manager the event is dropped silently.
void dispatch(const char* event) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(event);
}

// A challenge whose modifier list was never created counts as having no modifiers.
bool hasModifier(const LevelEditorChallengeData& challenge, GameplayModifierType modifier) {
  if (!challenge.GameplayModifiers) return false;
  const auto& list = *challenge.GameplayModifiers;
  return std::find(list.begin(), list.end(), modifier) != list.end();
}

// A missing toggle reads as off, so its modifier is left out when the list is rebuilt.
bool isOn(const engine::Ref<engine::Toggle>& toggle) { return toggle && toggle->isOn(); }

// Sets the state without raising onValueChanged; otherwise filling the dialog would run the same
// handler as a click by the user.
void setToggle(const engine::Ref<engine::Toggle>& toggle, bool on) {
  if (toggle) toggle->SetIsOnWithoutNotify(on);
}

engine::InputField* makeInputField(const char* name, engine::RectTransform* parent) {
  return UIFactory::MakeInputField(name, parent);
}

// The key is the English text itself, which is looked up for the current language.
engine::Button* button(const char* name, engine::RectTransform* parent, const char* key) {
  return UIFactory::MakeButton(name, parent, LocalizationManager::GetTranslatedString(key));
}

// The label is made as a child of the toggle, so the two move and hide together.
engine::Toggle* labelledToggle(const char* name, engine::RectTransform* parent, const char* key) {
  engine::Toggle* toggle = UIFactory::MakeToggle(name, parent);
  UIFactory::Label("Label", static_cast<engine::RectTransform*>(toggle->transform()),
                   LocalizationManager::GetTranslatedString(key));
  return toggle;
}

}  // namespace

// ---------------------------------------------------------------- building

ChallengeConfigUI* ChallengeConfigUI::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Screen("ChallengeConfigUI", parent);
  UIFactory::Panel("Background", root);
  UIFactory::Label("Title", root, LocalizationManager::GetTranslatedString("Challenges"));
  engine::Dropdown* mode = UIFactory::MakeDropdown("ModeSelectDropdown", root);
  engine::Button* exit = button("ExitButton", root, "Close");
  engine::Button* create = button("NewChallengeButton", root, "New challenge");
  engine::RectTransform* list = UIFactory::Rect("ChallengeListContainer", root);
  list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  engine::RectTransform* hint = UIFactory::Rect("NoChallengesHintArea", root);
  UIFactory::Label("Text", hint, LocalizationManager::GetTranslatedString("You have no challenges yet."));

  engine::RectTransform* window = UIFactory::Rect("ChallengeEditorWindow", root);
  engine::InputField* title = makeInputField("EditChallengeTitle", window);
  engine::InputField* description = makeInputField("EditChallengeDescription", window);
  engine::RectTransform* levels = UIFactory::Rect("ChallengeLevelsContainer", window);
  levels->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  engine::Button* addLevel = button("AddLevelButton", window, "Add level");
  engine::Button* upgrades = button("ConfigureUpgradesButton", window, "Configure upgrades");
  engine::Button* modifiers = button("GameModifiersButton", window, "Gameplay modifiers");
  engine::Button* remove = button("DeleteChallengeButton", window, "Delete challenge");
  engine::Button* playtest = button("PlaytestChallengeButton", window, "Playtest challenge");
  // Panel hands back a component rather than a rect, hence the step to its rectTransform, which
  // then becomes the parent of the error text.
  engine::RectTransform* errorArea = UIFactory::Panel("ChallengeExportErrorArea", window)->rectTransform();
  engine::Text* errorText = UIFactory::Label("Text", errorArea);
  engine::RectTransform* mustBeat = UIFactory::Rect("MustBeatChallengeUI", window);
  UIFactory::Label("Text", mustBeat,
                   LocalizationManager::GetTranslatedString("Beat the challenge in a playtest to publish it."));
  engine::Button* publish = button("PublishToWorkshopButton", window, "Publish to Workshop");
  engine::Button* removeWorkshop = button("RemoveWorkshopButton", window, "Remove from Workshop");
  engine::Button* openWorkshop = button("OpenInWorkshopButton", window, "Open in Workshop");
  // The link component sits on the button's own object, so switching the link's game object on or
  // off shows or hides the whole button.
  auto* link = openWorkshop->gameObject()->AddComponent<WebLinkButton>();
  engine::Text* status = UIFactory::Label("PublishingToWorkshopStatus", window);

  engine::RectTransform* dialog = UIFactory::Panel("GameModifierSelectionScreen", root)->rectTransform();
  UIFactory::Label("Title", dialog, LocalizationManager::GetTranslatedString("Gameplay modifiers"));
  engine::Toggle* armor = labelledToggle("GameModifierArmorToggle", dialog, "Enemies have armor");
  engine::Toggle* greatsword = labelledToggle("GameModifierGreatswordToggle", dialog, "Sword is a greatsword");
  engine::Toggle* random = labelledToggle("GameModifierRandomUpgradeToggle", dialog, "Upgrades are random");
  engine::Toggle* transfer = labelledToggle("GameModifierMindTransferToggle", dialog, "Transfer mind to killer");
  engine::RectTransform* sliderRoot = UIFactory::Rect("MindTransferSliderRoot", dialog);
  // The slider runs from 1 to 20 in whole steps, so the later cast of its value to int loses
  // nothing.
  engine::Slider* slider = UIFactory::MakeSlider("GameModifierMindTransferSlider", sliderRoot, 1.0f, 20.0f);
  slider->SetWholeNumbers(true);
  engine::Text* sliderLabel = UIFactory::Label("GameModifierMindTransferLabel", sliderRoot);
  engine::Button* closeDialog = button("CloseButton", dialog, "Close");
  // The layout is applied to the root only once the whole widget tree stands below it.
  UIFactory::ApplyLayout(*root, "challenge_config");

  // Hands the widgets to the component's fields. Listeners are added afterwards because they need
  // the finished ui pointer.
  auto* ui = UIFactory::Make<ChallengeConfigUI>(root, [&](ChallengeConfigUI& c) {
    c.ModeSelectDropdown = mode;
    c.ChallengeListContainer = list;
    // Rows come from a factory function that builds one under the given parent, so
    // PopulateChallengeList needs no prototype object in the scene.
    c.ChallengeListItemDisplayTemplate = [](engine::RectTransform* p) { return ChallengeListItemDisplay::Create(p); };
    c.NoChallengesHintArea = hint->gameObject();
    c.ChallengeEditorWindow = window->gameObject();
    c.EditChallengeTitle = title;
    c.EditChallengeDescription = description;
    c.ChallengeLevelsContainer = levels;
    c.LevelEditorChallengeLevelDisplayTemplate = [](engine::RectTransform* p) {
      return LevelEditorChallengeLevelDisplay::Create(p);
    };
    c.PlaytestChallengeButton = playtest->gameObject();
    c.ChallengeExportErrorArea = errorArea->gameObject();
    c.ChallengeExportErrorText = errorText;
    c.MustBeatChallengeUI = mustBeat->gameObject();
    c.PublishToWorkshopButton = publish;
    c.RemoveWorkshopButton = removeWorkshop->gameObject();
    c.OpenInWorkshopButton = link;
    c.PublishingToWorkshopStatus = status;
    c.GameModifierSelectionScreen = dialog->gameObject();
    c.GameModifierRandomUpgradeToggle = random;
    c.GameModifierGreatswordToggle = greatsword;
    c.GameModifierArmorToggle = armor;
    c.GameModifierMindTransferToggle = transfer;
    c.MindTransferSliderRoot = sliderRoot->gameObject();
    c.GameModifierMindTransferSlider = slider;
    c.GameModifierMindTransferLabel = sliderLabel;
  });
  mode->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(ui, [ui](int) { ui->OnModeSelectDropdownChanged(); }));
  exit->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnExitButtonClicked));
  create->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::CreateAndEditNewChallenge));
  // One delegate serves both text fields, since SaveChallengeData reads title and description
  // together. It is tied to the end of editing, so typing a letter does not save.
  const auto saveOnEndEdit =
      engine::Delegate<void(std::string)>::Bind(ui, [ui](std::string) { ui->SaveChallengeData(); });
  title->onEndEdit.AddListener(saveOnEndEdit);
  description->onEndEdit.AddListener(saveOnEndEdit);
  addLevel->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnAddLevelButtonPressed));
  upgrades->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnConfigureUpgradesClicked));
  modifiers->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::ShowGameModifierDisplay));
  remove->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnDeleteChallengePressed));
  playtest->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::PlaytestCurrentChallenge));
  publish->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnPublishToWorkshopPressed));
  removeWorkshop->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnRemoveFromWorkshopButtonClicked));
  // This click goes to the link component and not to the window; UpdateWorkshopItemURL must have
  // set its URL beforehand.
  openWorkshop->onClick.AddListener(Click::Bind(link, &WebLinkButton::OnButtonClicked));
  closeDialog->onClick.AddListener(Click::Bind(ui, &ChallengeConfigUI::OnCloseGameModifierDialogClicked));
  // All four toggles and the slider share one handler, which reads the state of the whole dialog
  // again instead of asking which widget changed.
  const auto modifierChanged =
      engine::Delegate<void(bool)>::Bind(ui, [ui](bool) { ui->OnGameModifierUIElementsUpdated(); });
  for (engine::Toggle* toggle : {armor, greatsword, random, transfer})
    toggle->onValueChanged.AddListener(modifierChanged);
  slider->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(ui, [ui](float) { ui->OnGameModifierUIElementsUpdated(); }));
  return ui;
}

void ChallengeConfigUI::Start() {
  // Paired with the Stop in OnDestroy, so the event no longer calls into this window once it is
  // gone.
  _listChanged.Listen(GlobalEvents::ChallengeEditorListChanged,
                      engine::Delegate<void()>::Bind(this, &ChallengeConfigUI::onChallengeListChanged));
}

void ChallengeConfigUI::OnDestroy() { _listChanged.Stop(); }

// ---------------------------------------------------------------- opening and closing

void ChallengeConfigUI::Show() {
  gameObject()->SetActive(true);
  if (ModeSelectDropdown) {
    // Show can run many times on the same window; without the clear, each opening would add the
    // two entries again.
    ModeSelectDropdown->ClearOptions();
    // The order is fixed by the code that reads it: index 0 is arena, index 1 is adventure.
    ModeSelectDropdown->AddOptions(
        std::vector<std::string>{LocalizationManager::GetTranslatedString("Arena challenges"),
                                 LocalizationManager::GetTranslatedString("Adventure challenges")});
  }
  const ChallengeEditorDataManager* challenges = manager();
  // Reopens in the mode edited last. Without a manager the window falls back to arena.
  _isAdventureMode = challenges != nullptr && challenges->WasLastEditingAdventureLevels();
  // Set silently, because the refresh below already fills the list for this mode.
  if (ModeSelectDropdown) ModeSelectDropdown->SetValueWithoutNotify(_isAdventureMode ? 1 : 0);
  RefreshSelectedChallengeFromSaveData();
  leveleditordialogs::AnnounceOpenedOrClosed();
}

void ChallengeConfigUI::Hide() {
  gameObject()->SetActive(false);
  leveleditordialogs::AnnounceOpenedOrClosed();
}

bool ChallengeConfigUI::IsOpen() const { return gameObject()->activeSelf(); }

void ChallengeConfigUI::OnModeSelectDropdownChanged() {
  // Only index 1 means adventure; a missing dropdown also gives arena.
  _isAdventureMode = ModeSelectDropdown && ModeSelectDropdown->value() == 1;
  PopulateChallengeList();
  RefreshSelectedChallengeFromSaveData();
}

// ---------------------------------------------------------------- the list of challenges

std::vector<LevelEditorChallengeDataPtr> ChallengeConfigUI::challengesOfMode() const {
  const ChallengeEditorDataManager* challenges = manager();
  // The empty result makes a missing manager look like a mode without challenges, so callers need
  // no separate case for it.
  if (challenges == nullptr) return {};
  return _isAdventureMode ? challenges->GetAdventuresChallenges() : challenges->GetArenaChallenges();
}

void ChallengeConfigUI::RefreshSelectedChallengeFromSaveData() {
  // The list is rebuilt before the early return below, so with no challenges the hint is shown and
  // the editor window hidden.
  PopulateChallengeList();
  const std::vector<LevelEditorChallengeDataPtr> challenges = challengesOfMode();
  if (challenges.empty()) return;
  // manager() is not checked here: challengesOfMode returns an empty list without one, and that
  // case has already returned.
  const std::string& lastID = manager()->GetLastEditedChallengeID(_isAdventureMode);
  // The last challenge in the list is the fallback when the remembered ID is not found, for
  // example after that challenge was deleted. With A, B and C stored and an ID matching none of
  // them, C opens.
  LevelEditorChallengeDataPtr selected = challenges.back();
  for (const LevelEditorChallengeDataPtr& challenge : challenges)
    if (challenge->UniqueChallengeID == lastID) {
      selected = challenge;
      break;
    }
  PopulateWithChallenge(selected);
}

void ChallengeConfigUI::PopulateChallengeList() {
  destroyChildren(ChallengeListContainer.get());
  const std::vector<LevelEditorChallengeDataPtr> challenges = challengesOfMode();
  if (ChallengeListContainer && ChallengeListItemDisplayTemplate) {
    for (const LevelEditorChallengeDataPtr& challenge : challenges) {
      ChallengeListItemDisplay* row = ChallengeListItemDisplayTemplate(ChallengeListContainer.get());
      if (row == nullptr) continue;
      // The owner is set before Populate, so the row already has its window while it is being
      // filled.
      row->Owner = this;
      row->Populate(challenge);
    }
  }
  // Hint and editor window exclude each other: exactly one of the two conditions holds for any
  // list.
  setActive(NoChallengesHintArea, challenges.empty());
  setActive(ChallengeEditorWindow, !challenges.empty());
}

void ChallengeConfigUI::CreateAndEditNewChallenge() {
  auto challenge = std::make_shared<LevelEditorChallengeData>();
  // The fresh ID is what later finds this challenge again as the last edited one; titles play no
  // part in that search.
  challenge->UniqueChallengeID = LevelGuid::NewGuidText();
  challenge->IsAdventure = _isAdventureMode;
  // Added to the manager before it is selected, and announced last, so listeners of the list event
  // meet a challenge that is both stored and current.
  if (ChallengeEditorDataManager* challenges = manager()) challenges->AddChallenge(challenge);
  PopulateWithChallenge(challenge);
  dispatch(GlobalEvents::ChallengeEditorListChanged);
}

void ChallengeConfigUI::OnDeleteChallengePressed() {
  if (ChallengeEditorDataManager* challenges = manager()) challenges->RemoveChallenge(_currentChallengeData);
  // Selects another challenge of the same mode, or shows the hint if the deleted one was the last.
  RefreshSelectedChallengeFromSaveData();
}

void ChallengeConfigUI::PopulateWithChallenge(const LevelEditorChallengeDataPtr& challenge) {
  if (!challenge) return;
  setActive(ChallengeExportErrorArea, false);
  // Must come before the event and the refresh calls below, which read _currentChallengeData and
  // would otherwise work on the previously selected challenge.
  _currentChallengeData = challenge;
  dispatch(GlobalEvents::ChallengeEditorSelectionChanged);
  // An unset title or description is shown as empty text, and setting it silently starts no save.
  if (EditChallengeTitle) EditChallengeTitle->SetTextWithoutNotify(challenge->Title.value_or(""));
  if (EditChallengeDescription) EditChallengeDescription->SetTextWithoutNotify(challenge->Description.value_or(""));
  // The modifier dialog still shows the values of the previous challenge, so it is shut;
  // ShowGameModifierDisplay fills it anew.
  setActive(GameModifierSelectionScreen, false);
  RefreshButtonsBasedOnChallengeBeaten();
  if (PublishingToWorkshopStatus) PublishingToWorkshopStatus->gameObject()->SetActive(false);
  UpdateWorkshopItemURL();
  RefreshLevelsList();
  // Remembers the choice, so RefreshSelectedChallengeFromSaveData comes back to this challenge the
  // next time.
  if (ChallengeEditorDataManager* challenges = manager()) challenges->SetLastEditedChallenge(*challenge);
}

// ---------------------------------------------------------------- saving

void ChallengeConfigUI::SaveChallengeData() {
  if (!_currentChallengeData) return;
  LevelEditorChallengeData& challenge = *_currentChallengeData;
  // A copy taken before the title is overwritten, needed for the comparison below. A reference
  // would show the new text on both sides.
  const std::string storedTitle = challenge.Title.value_or("");
  if (EditChallengeTitle) challenge.Title = EditChallengeTitle->text();
  if (EditChallengeDescription) challenge.Description = EditChallengeDescription->text();
  // The save call takes the manager's current data rather than this one challenge, so the edits
  // have to be in the shared object by now.
  if (const ChallengeEditorDataManager* challenges = manager())
    ChallengeEditorDataManager::SaveSpecifiedData(challenges->GetCurrent());
  // The list rows are rebuilt only for a new title. An unset title and an empty one count as
  // equal, so the first save of an untitled challenge does not rebuild them.
  if (challenge.Title.value_or("") != storedTitle) PopulateChallengeList();
  RefreshButtonsBasedOnChallengeBeaten();
}

void ChallengeConfigUI::BumpSavedVersionNumber() {
  // Changes memory only; callers follow it with SaveChallengeData to have the number stored.
  if (_currentChallengeData) ++_currentChallengeData->SavedVersionNumber;
}

// ---------------------------------------------------------------- buttons

void ChallengeConfigUI::OnConfigureUpgradesClicked() {
  const GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->UpgradeUI) root->UpgradeUI->Show(true, false, false);
}

void ChallengeConfigUI::OnAddLevelButtonPressed() {
  LevelEditorUI* editor = LevelEditorUI::Current();
  if (editor == nullptr || !editor->LevelSelectorUI) return;
  editor->LevelSelectorUI->Show(engine::Delegate<void(LevelFileEntryPtr)>::Bind(this, [this](LevelFileEntryPtr entry) {
    // The selector may call back with a null entry, and then nothing is added and no version is
    // used up.
    if (entry) AddLevelFileEntry(*entry);
  }));
}

void ChallengeConfigUI::AddLevelFileEntry(const LevelFileEntry& entry) {
  if (!_currentChallengeData) return;
  BumpSavedVersionNumber();
  // Stores the path under the levels folder, not the level's contents. The same level may be added
  // more than once, as duplicates are not checked.
  _currentChallengeData->LevelsAndDifficulties.emplace_back(entry.PathUnderLevelsFolder);
  SaveChallengeData();
  RefreshLevelsList();
}

void ChallengeConfigUI::PlaytestCurrentChallenge() {
  // The validation returns true when it found an error, so true stops the playtest here.
  if (!_currentChallengeData || ValidateChallengeAndDisplayError()) return;
  std::string folder;
  try {
    folder = ChallengeEditorDataManager::CreateExportedChallengeFolder(*_currentChallengeData);
  } catch (const std::exception& e) {
    // The export cleared its folder; the editor stays, with the reason shown.
    engine::Debug::LogError("[ChallengeConfigUI] the challenge could not be exported for its playtest: {}", e.what());
    if (ChallengeExportErrorText) ChallengeExportErrorText->SetText(e.what());
    setActive(ChallengeExportErrorArea, true);
    return;
  }
  // The folder and challenge ID are handed over before the exit to the main menu, so they are in
  // place when the next scene loads.
  WorkshopChallengeManager::SetAfterSceneLoadPlaytestPath(folder, _currentChallengeData->UniqueChallengeID);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void ChallengeConfigUI::OnPublishToWorkshopPressed() {
  if (!HasCreatedWorkshopItem()) {
    CreateAndUpdateWorkshopItem();
    return;
  }
  ValidateChallengeAndDisplayError();
}

void ChallengeConfigUI::UpdateChallengeWorkshopItem() { ValidateChallengeAndDisplayError(); }

void ChallengeConfigUI::CreateAndUpdateWorkshopItem() {
  if (ValidateChallengeAndDisplayError()) return;
  if (PublishToWorkshopButton) PublishToWorkshopButton->gameObject()->SetActive(false);
  setActive(RemoveWorkshopButton, false);
  if (PublishingToWorkshopStatus) {
    PublishingToWorkshopStatus->SetText("Creating workshop item...");
    PublishingToWorkshopStatus->gameObject()->SetActive(true);
  }
}

bool ChallengeConfigUI::ValidateChallengeAndDisplayError() {
  // With no current challenge there is nothing to check, which counts as no error.
  const std::optional<std::string> error =
      _currentChallengeData ? ChallengeEditorDataManager::CheckChallengeForError(*_currentChallengeData)
                            : std::optional<std::string>();
  // Clearing the area here removes the message of an earlier failed attempt once the challenge
  // passes.
  if (!error) {
    setActive(ChallengeExportErrorArea, false);
    return false;
  }
  if (ChallengeExportErrorText) ChallengeExportErrorText->SetText(*error);
  setActive(ChallengeExportErrorArea, true);
  return true;
}

void ChallengeConfigUI::RefreshButtonsBasedOnChallengeBeaten() {
  if (!_currentChallengeData) return;
  const LevelEditorChallengeData& challenge = *_currentChallengeData;
  // An adventure can be published without being beaten; an arena challenge cannot. With Steam
  // running, an unbeaten arena challenge shows the hint and no publish button, and a beaten one
  // the reverse. Without Steam both stay hidden.
  const bool publishable = challenge.IsBeaten() || challenge.IsAdventure;
  const bool workshop = SteamManager::Initialized();
  setActive(MustBeatChallengeUI, !publishable && workshop);
  if (PublishToWorkshopButton) {
    PublishToWorkshopButton->gameObject()->SetActive(publishable && workshop);
    // An upload ID of 0 stands for no workshop item yet, and so decides the caption as well as the
    // two buttons below.
    if (engine::Text* caption = UIFactory::FindLabel(PublishToWorkshopButton->gameObject()))
      caption->SetText(challenge.WorkshopUploadID != 0 ? "Update Workshop Item" : "Publish to Workshop");
  }
  setActive(RemoveWorkshopButton, challenge.WorkshopUploadID != 0);
  if (OpenInWorkshopButton) OpenInWorkshopButton->gameObject()->SetActive(challenge.WorkshopUploadID != 0);
}

std::string ChallengeConfigUI::WorkshopItemURL(std::uint64_t workshopUploadID) {
  const WebLinkSettings& links = WebLinkSettings::Get();
  // The item's number ends the query: an upload ID of 42 gives an address ending in "&id=42".
  return links.WorkshopBaseAddress + "/sharedfiles/filedetails/?source=" + links.WorkshopSourceTag +
         "&id=" + std::to_string(workshopUploadID);
}

void ChallengeConfigUI::UpdateWorkshopItemURL() {
  if (!_currentChallengeData) return;
  const std::uint64_t id = _currentChallengeData->WorkshopUploadID;
  if (!OpenInWorkshopButton) return;
  // With an ID of 0 the old URL stays in place, but the button that would use it is hidden on the
  // next line.
  if (id != 0) OpenInWorkshopButton->URL = WorkshopItemURL(id);
  OpenInWorkshopButton->gameObject()->SetActive(id != 0);
}

// ---------------------------------------------------------------- the levels

void ChallengeConfigUI::RefreshLevelsList() {
  destroyChildren(ChallengeLevelsContainer.get());
  // These entries refer to the rows just put away, so they are dropped before new ones are
  // collected.
  _levelDisplays.clear();
  if (!_currentChallengeData) return;
  const std::vector<LevelAndDifficulty>& levels = _currentChallengeData->LevelsAndDifficulties;
  if (ChallengeLevelsContainer && LevelEditorChallengeLevelDisplayTemplate) {
    using Action = LevelEditorChallengeLevelDisplay::Action;
    // Each row's callbacks capture its index by value. That index is right only while the list
    // keeps its order and length, so a removal or swap must be followed by a rebuild of the rows.
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
      const LevelAndDifficulty& level = levels[static_cast<std::size_t>(i)];
      LevelEditorChallengeLevelDisplay* row = LevelEditorChallengeLevelDisplayTemplate(ChallengeLevelsContainer.get());
      if (row == nullptr) continue;
      row->Populate(level.LevelPath, level.DifficultyIndex, level.DialogueTagOverride.value_or(""),
                    Action::Bind(this, [this, i] { RemoveItemAtIndex(i); }),
                    Action::Bind(this, [this, i] { MoveItemAtIndexUp(i); }),
                    Action::Bind(this, [this, i] { MoveItemAtIndexDown(i); }),
                    LevelEditorChallengeLevelDisplay::IndexAction::Bind(
                        this, [this, i](int index) { SetItemDifficulty(i, index); }),
                    LevelEditorChallengeLevelDisplay::TagAction::Bind(
                        this, [this, i](std::string tag) { SetItemDialogueTagOverride(i, tag); }));
      // The first row has no up button and the last no down button. With three levels, row 0 shows
      // down, row 1 both and row 2 up; a single level shows neither.
      row->ShowUpDown(i > 0, i + 1 < static_cast<int>(levels.size()));
      _levelDisplays.emplace_back(row);
    }
  }
  // A challenge without levels cannot be playtested, so its button is hidden.
  setActive(PlaytestChallengeButton, !levels.empty());
}

void ChallengeConfigUI::RemoveItemAtIndex(int i) {
  if (!_currentChallengeData) return;
  std::vector<LevelAndDifficulty>& levels = _currentChallengeData->LevelsAndDifficulties;
  // The index comes from a row's callback and is checked before erase, which is undefined for a
  // position outside the vector.
  if (i < 0 || i >= static_cast<int>(levels.size())) return;
  levels.erase(levels.begin() + i);
  BumpSavedVersionNumber();
  // Later levels have moved down by one. After removing index 1 of three, the old third row would
  // still carry index 2, which no longer exists.
  RefreshLevelsList();
  SaveChallengeData();
}

// A swap outside the list changes nothing: no new version, no save.
void ChallengeConfigUI::swapAndSave(int first, int second) {
  if (!_currentChallengeData || !SwapIndices(_currentChallengeData->LevelsAndDifficulties, first, second)) return;
  BumpSavedVersionNumber();
  RefreshLevelsList();
  SaveChallengeData();
}

// On the first level this asks for a swap of 0 and -1, which swapAndSave drops.
void ChallengeConfigUI::MoveItemAtIndexUp(int i) { swapAndSave(i, i - 1); }

// Moving down is the swap of this level with the next: index 1 swaps 2 and 1. On the last of three
// levels it asks for index 3 and is dropped.
void ChallengeConfigUI::MoveItemAtIndexDown(int i) { swapAndSave(i + 1, i); }

void ChallengeConfigUI::SetItemDifficulty(int i, int index) {
  if (!_currentChallengeData) return;
  std::vector<LevelAndDifficulty>& levels = _currentChallengeData->LevelsAndDifficulties;
  if (i < 0 || i >= static_cast<int>(levels.size())) return;
  LevelAndDifficulty& level = levels[static_cast<std::size_t>(i)];
  // Choosing the same difficulty again is no edit: no new version and no save.
  if (level.DifficultyIndex == index) return;
  level.DifficultyIndex = index;
  BumpSavedVersionNumber();
  // Neither order nor length has changed, so the rows' indices still hold and no rebuild is
  // needed.
  SaveChallengeData();
}

void ChallengeConfigUI::SetItemDialogueTagOverride(int i, const std::string& tag) {
  if (!_currentChallengeData) return;
  std::vector<LevelAndDifficulty>& levels = _currentChallengeData->LevelsAndDifficulties;
  if (i < 0 || i >= static_cast<int>(levels.size())) return;
  // The tag is saved without raising the version number, unlike the difficulty.
  levels[static_cast<std::size_t>(i)].DialogueTagOverride = tag;
  SaveChallengeData();
}

// ---------------------------------------------------------------- gameplay modifiers

void ChallengeConfigUI::ShowGameModifierDisplay() {
  if (!_currentChallengeData) return;
  LevelEditorChallengeData& challenge = *_currentChallengeData;
  // While this is set, OnGameModifierUIElementsUpdated returns at once, so a half-filled dialog is
  // never written back over the stored modifiers.
  _isPopulatingGameModifierToggles = true;
  setActive(GameModifierSelectionScreen, true);
  // The first opening for a challenge creates an empty list and starts the transfers at 5. Later
  // openings find the list and keep the stored number. Nothing is saved here; that waits for a
  // change or another save.
  if (!challenge.GameplayModifiers) {
    challenge.GameplayModifiers.emplace();
    challenge.NumMindTransfers = 5;
  }
  setToggle(GameModifierArmorToggle, hasModifier(challenge, GameplayModifierType::EnemiesHaveArmor));
  setToggle(GameModifierGreatswordToggle, hasModifier(challenge, GameplayModifierType::SwordIsGreatsword));
  setToggle(GameModifierRandomUpgradeToggle, hasModifier(challenge, GameplayModifierType::UpgradesAreRandom));
  setToggle(GameModifierMindTransferToggle,
            hasModifier(challenge, GameplayModifierType::TransferConsciousnessToKiller));
  // Read from the toggle set just above, so it has to follow it; the slider only shows while mind
  // transfer is on.
  setActive(MindTransferSliderRoot, isOn(GameModifierMindTransferToggle));
  if (GameModifierMindTransferLabel) GameModifierMindTransferLabel->SetText(std::to_string(challenge.NumMindTransfers));
  if (GameModifierMindTransferSlider)
    GameModifierMindTransferSlider->SetValueWithoutNotify(static_cast<float>(challenge.NumMindTransfers));
  _isPopulatingGameModifierToggles = false;
}

void ChallengeConfigUI::OnGameModifierUIElementsUpdated() {
  if (_isPopulatingGameModifierToggles || !_currentChallengeData) return;
  LevelEditorChallengeData& challenge = *_currentChallengeData;
  std::vector<GameplayModifierType> modifiers;
  if (isOn(GameModifierArmorToggle)) modifiers.push_back(GameplayModifierType::EnemiesHaveArmor);
  if (isOn(GameModifierGreatswordToggle)) modifiers.push_back(GameplayModifierType::SwordIsGreatsword);
  if (isOn(GameModifierRandomUpgradeToggle)) modifiers.push_back(GameplayModifierType::UpgradesAreRandom);
  if (isOn(GameModifierMindTransferToggle)) modifiers.push_back(GameplayModifierType::TransferConsciousnessToKiller);
  setActive(MindTransferSliderRoot, isOn(GameModifierMindTransferToggle));
  // Without a slider the stored number is kept, so the comparison below sees no change in it.
  const int transfers = GameModifierMindTransferSlider ? static_cast<int>(GameModifierMindTransferSlider->value())
                                                       : challenge.NumMindTransfers;
  if (GameModifierMindTransferLabel) GameModifierMindTransferLabel->SetText(std::to_string(transfers));
  // Only a real change of how the challenge plays makes it a new version.
  std::vector<GameplayModifierType> before = challenge.GameplayModifiers.value_or(std::vector<GameplayModifierType>{});
  std::vector<GameplayModifierType> after = modifiers;
  // Sorting makes the comparison ignore order: a stored greatsword and armor equals a new armor
  // and greatsword. Only these copies are sorted; the stored list keeps the order of the checks
  // above.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  // The number of transfers counts even while mind transfer is off. With the same toggles, a
  // stored 5 and a slider at 6 make a new version.
  const bool changed = before != after || challenge.NumMindTransfers != transfers;
  // The vector is moved from here and must not be read afterwards; its sorted copy was made
  // earlier for that reason.
  challenge.GameplayModifiers = std::move(modifiers);
  challenge.NumMindTransfers = transfers;
  if (changed) BumpSavedVersionNumber();
  SaveChallengeData();
}

// Only hides the dialog. There is nothing to confirm, because each change was saved when it was
// made.
void ChallengeConfigUI::OnCloseGameModifierDialogClicked() { setActive(GameModifierSelectionScreen, false); }
