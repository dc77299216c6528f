/*
 * Shows and edits the DialogueTag of the level that is open at the moment. The box keeps no copy
 * of the tag: its handlers look the level up again, change it there and save it. The label is
 * refreshed from the level when the box is initialized, when a level is opened and after a random
 * draw, while a tag from the selector is written to the label directly.
 */
#include "editor/dialogs/DialogueToolbarBox.h"

#include <utility>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/dialogs/LevelTagSelector.h"
#include "editor/files/LevelEditorDialogueManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Callback = GlobalEventManager::Callback;

// Looked up at each use and not stored, so an edit goes to the level that is open now. Callers
// must handle null.
LevelEditorLevelData* openLevel() {
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  return data != nullptr ? data->GetCurrentLevelData() : nullptr;
}

void saveWithoutBumping() {
  if (LevelEditorDataManager* data = LevelEditorDataManager::Instance()) data->SaveCurrentLevelWithoutBumpingVersion();
}

}  // namespace

DialogueToolbarBox* DialogueToolbarBox::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Panel("DialogueToolbarBox", parent)->rectTransform();
  UIFactory::Label("CaptionLabel", root, LocalizationManager::GetTranslatedString("Dialogue tag"));
  engine::Button* pick = UIFactory::MakeButton("DialogueButton", root);
  // The tag is displayed on the pick button's own label, which may not be found, hence the null
  // check.
  engine::Text* tag = UIFactory::FindLabel(pick->gameObject());
  // A tag shows as written.
  if (tag != nullptr) tag->SetSupportRichText(false);
  engine::Button* random =
      UIFactory::MakeButton("RandomizeButton", root, LocalizationManager::GetTranslatedString("Random"));
  UIFactory::ApplyLayout(*root, "dialogue_toolbar_box");
  auto* box = UIFactory::Make<DialogueToolbarBox>(root, [&](DialogueToolbarBox& b) { b.DialogueTagLabel = tag; });
  pick->onClick.AddListener(Click::Bind(box, &DialogueToolbarBox::OnDialogueButtonClicked));
  random->onClick.AddListener(Click::Bind(box, &DialogueToolbarBox::OnRandomizeButtonClicked));
  return box;
}

// Repeated calls refresh the label but register only once. Without an event manager the flag stays
// false, so a later call can try again.
void DialogueToolbarBox::Initialize() {
  refreshDialogueTag();
  if (_isListening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                             Callback::Bind(this, &DialogueToolbarBox::refreshDialogueTag));
    _isListening = true;
  }
}

void DialogueToolbarBox::OnDestroy() {
  if (!_isListening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                                Callback::Bind(this, &DialogueToolbarBox::refreshDialogueTag));
}

void DialogueToolbarBox::refreshDialogueTag() {
  const LevelEditorLevelData* level = openLevel();
  engine::Text* label = DialogueTagLabel.get();
  // With no open level the label keeps its last text.
  if (level == nullptr || label == nullptr) return;
  // A missing tag and an empty one are treated alike, and both show as "---".
  const std::string tag = level->DialogueTag.value_or("");
  label->SetText(tag.empty() ? std::string("---") : tag);
}

void DialogueToolbarBox::OnDialogueButtonClicked() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  if (ui == nullptr || !ui->LevelTagSelector) return;
  // Nothing changes yet: the level is edited only when the selector calls back with a tag.
  ui->LevelTagSelector->Show(LevelTagSelector::Callback::Bind(this, &DialogueToolbarBox::OnDialogueTagselected));
}

void DialogueToolbarBox::OnDialogueTagselected(std::string tag) {
  // The label has to take the tag before the move below, which leaves the string with unspecified
  // content.
  if (engine::Text* label = DialogueTagLabel.get()) label->SetText(tag);
  LevelEditorLevelData* level = openLevel();
  if (level == nullptr) return;
  level->DialogueTag = std::move(tag);
  saveWithoutBumping();
}

void DialogueToolbarBox::OnRandomizeButtonClicked() {
  LevelEditorLevelData* level = openLevel();
  const LevelEditorDialogueManager* dialogue = LevelEditorDialogueManager::Instance();
  if (level == nullptr || dialogue == nullptr) return;
  level->DialogueTag = dialogue->GetRandomTag();
  saveWithoutBumping();
  // Reads the drawn tag back from the level, so this must follow the assignment.
  refreshDialogueTag();
}
