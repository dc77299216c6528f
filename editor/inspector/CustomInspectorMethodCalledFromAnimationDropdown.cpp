/*
 * Offers an object's callable methods in a dropdown and records the choice as a string keyframe of
 * the selected animation. The row stores no choice of its own: fill reads the current method from
 * the animation manager, and runs again when a preview changes the inspector's values. A flag held
 * during fill keeps the row's own changes from being recorded as keyframes.
 */
#include "editor/inspector/CustomInspectorMethodCalledFromAnimationDropdown.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorMethodCalledFromAnimationDropdown* CustomInspectorMethodCalledFromAnimationDropdown::Create(
    engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorMethodCalledFromAnimationDropdown", parent);
  engine::Text* label = UIFactory::Label("Label", root, LocalizationManager::GetTranslatedString("Call method"));
  engine::Dropdown* dropdown = UIFactory::MakeDropdown("DropdownField", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *dropdown->rectTransform());
  auto* row = UIFactory::Make<CustomInspectorMethodCalledFromAnimationDropdown>(
      root, [&](CustomInspectorMethodCalledFromAnimationDropdown& r) {
        r.DropdownField = dropdown;
        r.Label = label;
      });
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(row, [row](int) { row->OnValueChangedFromInspector(); }));
  return row;
}

// The target and methods must be in place before fill, which reads both. A later call replaces
// them and keeps the one listener.
void CustomInspectorMethodCalledFromAnimationDropdown::Initialize(
    ObjectPlacedInLevel* targetObject, const std::vector<LevelEditorMethod>& methodsToRender) {
  _targetObject = targetObject;
  _methods = methodsToRender;
  fill();
  if (!_hasAddedEventListeners) {
    _previewListener.Listen(
        GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged,
        GlobalEventManager::Callback::Bind(this, &CustomInspectorMethodCalledFromAnimationDropdown::fill));
    _hasAddedEventListeners = true;
  }
}

void CustomInspectorMethodCalledFromAnimationDropdown::fill() {
  if (!DropdownField) return;
  // Covers both SetOptions and SetValue, since either could raise the change event and add a
  // keyframe the user never chose.
  _isRefreshingDropDown = true;
  std::vector<engine::Dropdown::OptionData> options;
  options.reserve(_methods.size() + 1);
  // The blank entry shifts the methods by one: with Open and Close, Open is at position 1 and
  // Close at 2.
  options.emplace_back("");
  for (const LevelEditorMethod& method : _methods) options.emplace_back(method.MethodName);
  DropdownField->SetOptions(std::move(options));
  const std::string current = LevelEditorAnimationManager::GetStringValueForSelectedAnimation(
      _targetObject.get(), AnimatedPropertyType::CallMethod);
  const std::vector<engine::Dropdown::OptionData>& shown = DropdownField->options();
  // Selects the first option whose text equals the animation's value. An empty value matches the
  // blank entry at position 0; a name not in the list selects nothing here.
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i].text == current) {
      DropdownField->SetValue(static_cast<int>(i));
      break;
    }
  _isRefreshingDropDown = false;
}

void CustomInspectorMethodCalledFromAnimationDropdown::OnValueChangedFromInspector() {
  if (_isRefreshingDropDown || !DropdownField) return;
  const int index = DropdownField->value();
  const std::vector<engine::Dropdown::OptionData>& shown = DropdownField->options();
  // The blank entry and an index outside the list write no keyframe, yet the change is still
  // reported below.
  if (index >= 0 && static_cast<std::size_t>(index) < shown.size() &&
      !shown[static_cast<std::size_t>(index)].text.empty())
    LevelEditorAnimationManager::AddOrUpdateStringKeyframe(
        _targetObject.get(), shown[static_cast<std::size_t>(index)].text, AnimatedPropertyType::CallMethod);
  InspectorRowParts::DispatchValueChanged(false);
}

// Ends the preview callback, which is bound to this row.
void CustomInspectorMethodCalledFromAnimationDropdown::OnDestroy() { _previewListener.Stop(); }
