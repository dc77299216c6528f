// The operations of the editable-value holders that reach the live level: the
// placed object of a holder's component, and what the component offers the
// inspector (dropdowns, toggle lists, hide rules, keyframes).

#include <sstream>
#include <stdexcept>

#include "core/persistence/records/CustomInspectorValue.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace {

// Views the holder's component as one of the optional inspector interfaces. The result is null
// both when there is no component and when it does not implement the interface, so callers need a
// single check.
template <class Interface>
Interface* componentAs(const CustomInspectorValue& holder) {
  return dynamic_cast<Interface*>(holder.GetComponent());
}

}  // namespace

std::string CustomInspectorValue::ToString() const { return engine::Format("{}.{}", ClassName, FieldName); }
std::string CustomInspectorFloatValue::ToString() const {
  return engine::Format("CustomInspectorFloatValue {}.{} = {}", ClassName, FieldName, Value);
}
std::string CustomInspectorIntValue::ToString() const {
  return engine::Format("CustomInspectorIntValue {}.{} = {}", ClassName, FieldName, Value);
}
// An unset string prints as null, which looks the same as a string holding that word.
std::string CustomInspectorStringValue::ToString() const {
  return engine::Format("CustomInspectorStringValue {}.{} = {}", ClassName, FieldName, Value.value_or("null"));
}
std::string CustomInspectorBoolValue::ToString() const {
  return engine::Format("CustomInspectorBoolValue {}.{} = {}", ClassName, FieldName, Value);
}
std::string CustomInspectorColorValue::ToString() const {
  return engine::Format("CustomInspectorColorValue {}.{} = ({}, {}, {}, {})", ClassName, FieldName, Value.r, Value.g,
                        Value.b, Value.a);
}

// Searches the component's own game object, so the result is null for a component on a child of
// the placed object as well as for a missing component.
ObjectPlacedInLevel* CustomInspectorValue::GetObjectPlacedInLevel() const {
  engine::Behaviour* component = GetComponent();
  return component != nullptr ? component->GetComponent<ObjectPlacedInLevel>() : nullptr;
}

bool CustomInspectorValue::ShouldHideFromInspector() const {
  // The holder's own flags decide first; the component is asked only if none of them hides the
  // field, and it cannot bring a hidden one back.
  if (IsHiddenField || IsHiddenFromNonEngineEditor || _isTemporarilyHiddenField) return true;
  if (auto* hide = componentAs<ICustomHideFields>(*this)) return hide->ShouldHideField(FieldName);
  return false;
}

// ---- dropdowns

namespace {

// The question that is allowed to fail quietly: no component, or one without dropdowns, answers
// false. Ask it before the calls below, which throw in the same situation.
bool hasADropdown(const CustomInspectorValue& holder, const std::string& fieldName) {
  auto* options = componentAs<IDropdownOptions>(holder);
  return options != nullptr && options->HasDropDownForValue(fieldName);
}

// For callers that already expect a dropdown. The reference points at the component itself, so it
// is valid only while that component lives and should not be stored.
IDropdownOptions& requireDropdown(const CustomInspectorValue& holder) {
  auto* options = componentAs<IDropdownOptions>(holder);
  if (options == nullptr)
    throw std::invalid_argument("Make your component implement interface IDropdownOptions to offer dropdown options.");
  return *options;
}

// The toggle list counterpart of requireDropdown; the message names the class and field to make
// the faulty holder easy to find.
IStringToggleList& requireToggleList(const CustomInspectorValue& holder) {
  auto* list = componentAs<IStringToggleList>(holder);
  if (list == nullptr) throw std::logic_error("The component of " + holder.ToString() + " offers no toggle list.");
  return *list;
}

}  // namespace

bool CustomInspectorIntValue::HasADropdown(const std::string& fieldName) const {
  return hasADropdown(*this, fieldName);
}
// Having a dropdown and showing it are separate answers: a component may have options for a field
// yet decline to show them at the moment.
bool CustomInspectorIntValue::ShouldShowDropdown(const std::string& fieldName) const {
  return requireDropdown(*this).ShouldShowDropdownOptions(fieldName);
}
std::vector<std::shared_ptr<DropdownOptionData>> CustomInspectorIntValue::GetDropdownOptions(
    const std::string& fieldName) const {
  return requireDropdown(*this).GetDropdownOptions(fieldName);
}

bool CustomInspectorStringValue::HasADropdown(const std::string& fieldName) const {
  return hasADropdown(*this, fieldName);
}
bool CustomInspectorStringValue::ShouldShowDropdown(const std::string& fieldName) const {
  return requireDropdown(*this).ShouldShowDropdownOptions(fieldName);
}
std::vector<std::shared_ptr<DropdownOptionData>> CustomInspectorStringValue::GetDropdownOptions(
    const std::string& fieldName) const {
  return requireDropdown(*this).GetDropdownOptions(fieldName);
}

// ---- toggle lists

bool CustomInspectorStringValue::HasStringToggleList() const {
  // Goes by the holder's own FieldName, unlike the dropdown calls, which take the name from the
  // caller.
  auto* list = componentAs<IStringToggleList>(*this);
  return list != nullptr && list->HasOptions(FieldName);
}
std::vector<ToggleListOption> CustomInspectorStringValue::GetStringToggleListOptions() const {
  return requireToggleList(*this).GetOptions(FieldName);
}
bool CustomInspectorStringValue::IsStringToggleOptionSelected(const std::string& option) const {
  return requireToggleList(*this).IsOptionSelected(option, FieldName);
}

// ---- keyframes: only values marked for animation, and only on a component
// whose own object is the placed object (a descendant's value has no object
// index to key the frame by, so it adds nothing).

void CustomInspectorFloatValue::TryAddAnimationKeyFrame(float value) const {
  // Checked first, so fields not marked for animation cost no component lookup.
  if (!_canBeAnimated) return;
  const ObjectPlacedInLevel* placed = GetObjectPlacedInLevel();
  if (placed == nullptr) return;
  // The frame is filed under object index, class name and field name, and takes the value passed
  // in rather than the holder's stored Value. An existing frame is updated instead of duplicated.
  LevelEditorAnimationManager::AddOrUpdateFloatKeyFrame(placed->GetUniqueIndex(), ClassName, FieldName, value);
}

// Follows the same rules as the float version but writes to the boolean keyframes.
void CustomInspectorBoolValue::TryAddAnimationKeyFrame(bool value) const {
  if (!_canBeAnimated) return;
  const ObjectPlacedInLevel* placed = GetObjectPlacedInLevel();
  if (placed == nullptr) return;
  LevelEditorAnimationManager::AddOrUpdateBoolKeyFrame(placed->GetUniqueIndex(), ClassName, FieldName, value);
}
