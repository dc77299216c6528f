/*
 * Fills a dropdown from the options of an int or string value and writes the user's choice back to
 * the object. Initialize binds the value and calls fill, which also runs whenever an animation
 * preview changes the inspector's values. The list kept in _options runs parallel to the options
 * shown, so a dropdown position indexes both. Each fill opens a short time window in which change
 * events are ignored, so that filling the row does not count as an edit.
 */
#include "editor/inspector/CustomInspectorDropdownField.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorDropdownField* CustomInspectorDropdownField::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorDropdownField", parent);
  engine::Text* label = UIFactory::Label("Label", root);
  engine::Dropdown* dropdown = UIFactory::MakeDropdown("DropdownField", root);
  InspectorRowParts::PlaceLabelAndControl(*label->rectTransform(), *dropdown->rectTransform());
  auto* row = UIFactory::Make<CustomInspectorDropdownField>(root, [&](CustomInspectorDropdownField& r) {
    r.DropdownField = dropdown;
    r.Label = label;
  });
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(row, [row](int) { row->OnValueChangedFromInspector(); }));
  return row;
}

// A cast that does not match leaves its pointer null, and with both null fill does nothing. The
// row can be bound again to another value: the listener is tied to the row, not the value, so it
// is registered just once.
void CustomInspectorDropdownField::Initialize(const std::shared_ptr<CustomInspectorValue>& value) {
  _intValue = std::dynamic_pointer_cast<CustomInspectorIntValue>(value);
  _stringValue = std::dynamic_pointer_cast<CustomInspectorStringValue>(value);
  if (value && Label) Label->SetText(StringUtils::AddSpacesToCamelCasedString(value->FieldName));
  fill();
  if (!_hasAddedEventListeners) {
    _previewListener.Listen(GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged,
                            GlobalEventManager::Callback::Bind(this, &CustomInspectorDropdownField::fill));
    _hasAddedEventListeners = true;
  }
}

void CustomInspectorDropdownField::fill() {
  if (!DropdownField || (!_intValue && !_stringValue)) return;
  // The window must open before SetOptions and SetValue, because a change event they cause would
  // otherwise write to the object and report an edit.
  _timeToListenToInspectorChanges = engine::Time::time() + InspectorRowParts::kSetUpEchoSeconds;
  _options = _intValue ? _intValue->GetDropdownOptions(_intValue->FieldName)
                       : _stringValue->GetDropdownOptions(_stringValue->FieldName);
  std::vector<engine::Dropdown::OptionData> shown;
  shown.reserve(_options.size());
  // A null entry is shown as a blank option rather than skipped, which keeps the shown positions
  // equal to those in _options.
  for (const auto& option : _options) shown.push_back(option ? *option : engine::Dropdown::OptionData());
  DropdownField->SetOptions(std::move(shown));
  if (_options.empty()) return;
  if (_stringValue) {
    // The first option decides how the whole list is read. For a string value, plain options give
    // nothing to match, so no selection is made.
    if (dynamic_cast<const DropdownStringOptionData*>(_options.front().get()) == nullptr) return;
    for (std::size_t i = 0; i < _options.size(); ++i) {
      const auto* option = dynamic_cast<const DropdownStringOptionData*>(_options[i].get());
      if (option != nullptr && option->StringValue == _stringValue->Value.value_or("")) {
        DropdownField->SetValue(static_cast<int>(i));
        return;
      }
    }
    return;
  }
  // Matches by carried value, not by position: with options carrying 10, 20 and 30, a Value of 20
  // selects position 1.
  if (dynamic_cast<const DropdownIntOptionData*>(_options.front().get()) != nullptr) {
    for (std::size_t i = 0; i < _options.size(); ++i) {
      const auto* option = dynamic_cast<const DropdownIntOptionData*>(_options[i].get());
      if (option != nullptr && option->IntValue == _intValue->Value) {
        DropdownField->SetValue(static_cast<int>(i));
        return;
      }
    }
    return;
  }
  // Plain options use the value as the position, so with three options only 0 to 2 select
  // anything.
  if (_intValue->Value >= 0 && static_cast<std::size_t>(_intValue->Value) < _options.size())
    DropdownField->SetValue(_intValue->Value);
}

void CustomInspectorDropdownField::OnValueChangedFromInspector() {
  if (!DropdownField || engine::Time::time() < _timeToListenToInspectorChanges) return;
  const int index = DropdownField->value();
  // An empty list (or a stale index) writes nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= _options.size()) return;
  // The pointer may be null for a blank entry; the casts below then give null too and the
  // fallbacks apply.
  const DropdownOptionData* chosen = _options[static_cast<std::size_t>(index)].get();
  bool changesVisibility = false;
  if (_stringValue) {
    const auto* option = dynamic_cast<const DropdownStringOptionData*>(chosen);
    _stringValue->Value = option != nullptr ? option->StringValue : std::string();
    _stringValue->setValueOnObject();
    changesVisibility = _stringValue->ChangesFieldVisibility;
  } else if (_intValue) {
    const auto* option = dynamic_cast<const DropdownIntOptionData*>(chosen);
    // An option without an int of its own stores its position, the reverse of the plain case in
    // fill.
    _intValue->Value = option != nullptr ? option->IntValue : index;
    _intValue->setValueOnObject();
    changesVisibility = _intValue->ChangesFieldVisibility;
  } else {
    return;
  }
  // Sent after the value has reached the object, so listeners to either event find the new state
  // there.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorDropdownChanged);
  InspectorRowParts::DispatchValueChanged(changesVisibility);
}

// The callback is bound to this row, so listening has to end with it.
void CustomInspectorDropdownField::OnDestroy() { _previewListener.Stop(); }
