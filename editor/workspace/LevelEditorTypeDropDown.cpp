/*
 * Ties a dropdown to the type of the open level in both directions. An opened level sets the shown
 * choice silently, and a choice by the user is written to the level data. The dropdown index and
 * the level type are cast into each other, so the options must keep the order of the enum.
 */
#include "editor/workspace/LevelEditorTypeDropDown.h"

#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "levels/data/LevelEditorDataManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

LevelEditorTypeDropDown* LevelEditorTypeDropDown::Create(engine::RectTransform* parent) {
  engine::Dropdown* dropdown = UIFactory::MakeDropdown("LevelTypeDropDown", parent);
  // In level type order; translated when the screen is first set up.
  dropdown->AddOptions(std::vector<std::string>{"Arena level", "Last bot standing", "Adventure"});
  auto* type = UIFactory::Make<LevelEditorTypeDropDown>(static_cast<engine::RectTransform*>(dropdown->transform()),
                                                        [&](LevelEditorTypeDropDown& d) { d.ModeDropdown = dropdown; });
  // The index passed by the event is ignored; the handler reads the dropdown's current value
  // itself.
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(type, [type](int) { type->OnDropdownValueChanged(); }));
  return type;
}

void LevelEditorTypeDropDown::Initialize() {
  if (!_hasBeenTranslated && ModeDropdown) {
    std::vector<std::string> texts;
    // The option texts themselves serve as the translation keys, so this may run only once: a
    // second pass would look up texts that are already translated.
    for (const engine::Dropdown::OptionData& option : ModeDropdown->options())
      texts.push_back(LocalizationManager::GetTranslatedString(option.text));
    // The chosen index is kept while the options are rebuilt, so a choice of 2 is still Adventure
    // afterwards.
    const int value = ModeDropdown->value();
    ModeDropdown->ClearOptions();
    ModeDropdown->AddOptions(texts);
    ModeDropdown->SetValueWithoutNotify(value);
    _hasBeenTranslated = true;
  }
  if (!_isListening) {
    // The flag is set only when a manager was there, so a later Initialize tries again and never
    // adds the listener twice.
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                               GlobalEventManager::Callback::Bind(this, &LevelEditorTypeDropDown::refreshSelection));
      _isListening = true;
    }
  }
  refreshSelection();
}

void LevelEditorTypeDropDown::OnDestroy() {
  if (!_isListening) return;
  _isListening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                                GlobalEventManager::Callback::Bind(this, &LevelEditorTypeDropDown::refreshSelection));
}

void LevelEditorTypeDropDown::refreshSelection() {
  if (!ModeDropdown) return;
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  const bool loaded = data != nullptr && data->GetCurrentLevelData() != nullptr;
  _isRefreshingValue = true;
  // Without a loaded level the dropdown shows index 0, the arena level.
  ModeDropdown->SetValueWithoutNotify(loaded ? static_cast<int>(data->GetLevelType()) : 0);
  _isRefreshingValue = false;
}

void LevelEditorTypeDropDown::OnDropdownValueChanged() {
  // A change made by refreshSelection must not be written back to the level as if the user had
  // chosen it.
  if (_isRefreshingValue || !ModeDropdown) return;
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data == nullptr || data->GetCurrentLevelData() == nullptr) return;
  // The level type, then the arena hidden for every type but an arena level.
  data->SetLevelType(static_cast<LevelType>(ModeDropdown->value()));
}
