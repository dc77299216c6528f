/*
 * Shows one level of a challenge with its difficulty choice, enemies and dialogue tag, and passes
 * the user's edits on through callbacks. Create builds the widgets and wires the dropdown and the
 * tag button; Populate supplies the level, the callbacks and the actions of the delete and move
 * buttons. The row loads the level itself and keeps it, so a change of difficulty can update the
 * enemy list without another read. It saves nothing: storing a change is up to the callbacks.
 */
#include "editor/challenges/LevelEditorChallengeLevelDisplay.h"

#include <exception>

#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "editor/files/LevelEditorFilesManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Old listeners go first, so populating a row again replaces its action; otherwise one click would
// run both the old and the new one. An empty action leaves the button without effect.
void addClick(const engine::Ref<engine::Button>& button, const engine::Delegate<void()>& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(action);
}

}  // namespace

LevelEditorChallengeLevelDisplay* LevelEditorChallengeLevelDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("LevelEditorChallengeLevelDisplay", parent)->rectTransform();
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::RectTransform* info = UIFactory::Rect("LevelInfoBox", root);
  engine::Text* name = UIFactory::Label("LevelName", info);
  engine::Dropdown* difficulties = UIFactory::MakeDropdown("DifficultiesDropdown", info);
  engine::Text* enemies = UIFactory::Label("EnemiesListLabel", info);
  engine::Button* dialogue =
      UIFactory::MakeButton("DialogueButton", info, LocalizationManager::GetTranslatedString("Dialogue tag"));
  engine::Text* tag = UIFactory::Label("DialogueTagLabel", info);
  engine::RectTransform* notFound = UIFactory::Rect("LevelNotFoundBox", root);
  engine::Text* notFoundMessage = UIFactory::Label("LevelNotFoundMessage", notFound);
  engine::Button* remove = UIFactory::MakeButton("DeleteButton", root, "X");
  engine::Button* up = UIFactory::MakeButton("MoveUpButton", root, "^");
  engine::Button* down = UIFactory::MakeButton("MoveDownButton", root, "v");
  UIFactory::ApplyLayout(*root, "challenge_level_row");
  auto* row = UIFactory::Make<LevelEditorChallengeLevelDisplay>(root, [&](LevelEditorChallengeLevelDisplay& r) {
    r.DeleteButton = remove;
    r.MoveUpButton = up;
    r.MoveDownButton = down;
    r.LevelName = name;
    r.DifficultiesDropdown = difficulties;
    r.EnemiesListLabel = enemies;
    r.LevelInfoBox = info->gameObject();
    r.LevelNotFoundBox = notFound->gameObject();
    r.LevelNotFoundMessage = notFoundMessage;
    r.DialogueTagLabel = tag;
  });
  difficulties->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(row, [row](int) { row->OnSelectedDiffiultyChanged(); }));
  dialogue->onClick.AddListener(
      engine::Delegate<void()>::Bind(row, &LevelEditorChallengeLevelDisplay::OnDialogueButtonClicked));
  return row;
}

void LevelEditorChallengeLevelDisplay::Populate(const std::string& pathUnderLevelsFolder, int difficultyIndex,
                                                const std::string& dialogueTagOverride, const Action& onDelete,
                                                const Action& onMoveUp, const Action& onMoveDown,
                                                const IndexAction& onDifficultyIndexChanged,
                                                const TagAction& onDialogueTagSelected) {
  // The callbacks are replaced together with the level, so a later edit is not reported through
  // those of an earlier Populate.
  _difficultyIndex = difficultyIndex;
  _onDifficultyIndexChanged = onDifficultyIndexChanged;
  _onDialogueTagSelected = onDialogueTagSelected;
  const std::string fullPath = LevelEditorFilesManager::FullPathForLevel(pathUnderLevelsFolder, true);
  // Existence keeps the levels folder's path rule (and, on phones, the level container).
  const bool exists = LevelEditorFilesManager::LevelFileExists(pathUnderLevelsFolder);
  if (LevelInfoBox) LevelInfoBox->SetActive(exists);
  if (LevelNotFoundBox) LevelNotFoundBox->SetActive(!exists);
  if (LevelNotFoundMessage) LevelNotFoundMessage->SetText("Could not find level " + fullPath);
  // Drops the level of an earlier Populate, which would otherwise be shown when the new one is
  // missing or fails to load.
  _levelData.reset();
  if (exists) {
    if (LevelEditorDataManager* levels = LevelEditorDataManager::Instance()) {
      try {
        _levelData = levels->LoadLevelData(pathUnderLevelsFolder);
      } catch (const std::exception&) {
        _levelData.reset();  // shown without its details; validation names it
      }
    }
  }
  if (_levelData) {
    if (LevelName) LevelName->SetText(LevelFileEntry(pathUnderLevelsFolder, false).GetLevelName());
    if (DifficultiesDropdown) {
      DifficultiesDropdown->ClearOptions();
      DifficultiesDropdown->AddOptions(DifficultyConfigurationPanel::GetDropDownOptionData(*_levelData));
      // Filling in the stored choice is not an edit: a notification would run
      // OnSelectedDiffiultyChanged and report a change the user never made.
      DifficultiesDropdown->SetValueWithoutNotify(difficultyIndex);
      DifficultiesDropdown->RefreshShownValue();
    }
    // Must follow the dropdown's refresh, because for an unknown index it blanks the caption the
    // refresh has just written.
    showEnemiesOf(difficultyIndex);
    // A tag set for this challenge takes precedence; without one the level's own tag is shown, or
    // nothing if it has none.
    if (DialogueTagLabel)
      DialogueTagLabel->SetText(!dialogueTagOverride.empty() ? dialogueTagOverride
                                                             : _levelData->DialogueTag.value_or(""));
  }
  // Wired even when the level was not found, so that its entry can still be removed from the
  // challenge or moved.
  addClick(DeleteButton, onDelete);
  addClick(MoveUpButton, onMoveUp);
  addClick(MoveDownButton, onMoveDown);
}

// A stored index past the level's configurations (some were deleted since)
// shows no option and no enemies; validation names it.
void LevelEditorChallengeLevelDisplay::showEnemiesOf(int index) {
  // Mixing the stored optional with nullopt yields a temporary copy, which the const reference
  // keeps alive to the end of the method.
  const auto& configurations = _levelData ? _levelData->DifficultyConfigurations : std::nullopt;
  // The lower bound guards the cast to an unsigned index further down. With 3 configurations,
  // index 2 is known, while 3 and -1 are not.
  const bool known = configurations && index >= 0 && index < static_cast<int>(configurations->size());
  if (!known && DifficultiesDropdown && DifficultiesDropdown->captionText() != nullptr)
    DifficultiesDropdown->captionText()->SetText("");
  if (EnemiesListLabel)
    EnemiesListLabel->SetText(known ? DifficultyConfigurationPanel::GetCostLabelText(
                                          (*configurations)[static_cast<std::size_t>(index)].EnemiesInLevel)
                                    : std::string());
}

// The row does not know its position in the list, so its owner decides which directions are open.
// A hidden button keeps its action for when it is shown again.
void LevelEditorChallengeLevelDisplay::ShowUpDown(bool up, bool down) {
  if (MoveUpButton) MoveUpButton->gameObject()->SetActive(up);
  if (MoveDownButton) MoveDownButton->gameObject()->SetActive(down);
}

// Runs on a choice by the user, as Populate sets the value silently. The callback gets the new
// index first, then the enemy list is redrawn from the level already loaded.
void LevelEditorChallengeLevelDisplay::OnSelectedDiffiultyChanged() {
  if (!DifficultiesDropdown) return;
  _difficultyIndex = DifficultiesDropdown->value();
  if (_onDifficultyIndexChanged) _onDifficultyIndexChanged(_difficultyIndex);
  showEnemiesOf(_difficultyIndex);
}

// The tag arrives later through the callback, which is bound to this row; without a current
// selector the click does nothing.
void LevelEditorChallengeLevelDisplay::OnDialogueButtonClicked() {
  if (LevelTagSelector* selector = LevelTagSelector::Current())
    selector->Show(
        LevelTagSelector::Callback::Bind(this, [this](std::string tag) { onLevelTagSelectorReturnedTag(tag); }));
}

void LevelEditorChallengeLevelDisplay::onLevelTagSelectorReturnedTag(const std::string& tag) {
  if (DialogueTagLabel) DialogueTagLabel->SetText(tag);
  if (_onDialogueTagSelected) _onDialogueTagSelected(tag);
}

// Reads the label, so without an override it returns the level's own tag; the result does not tell
// whether the challenge overrides it.
std::string LevelEditorChallengeLevelDisplay::GetSelectedTag() const {
  return DialogueTagLabel ? DialogueTagLabel->text() : std::string();
}
