/*
 * Keeps an editable copy of a component's field, pushes changes back to that component, and gives
 * each kind of copy a JSON record. A typed setter stores the new value in the holder and then
 * hands the holder, as its base class, to the shared target, which does the actual write. Code
 * that has only the base class must ask for the kind before it can reach the typed value. The JSON
 * records list the value and the common fields but not the target, the bounds, the animation and
 * validation switches or the temporary hiding, so those have to be supplied at run time.
 */
#pragma once
// The editable values of a placed level object, as the level files store them:
// one holder per marked field, keyed by the short name of the component class
// that owns the field and the field's name, in five kinds (float, int, text,
// bool, colour). A level file stores "Value" and the three flags; bounds,
// animation and validation come from the live field's mark, never from a file.
//
// A holder found on a live object writes into its component's field through
// the target the placed-object code gives it; a holder read from a level file
// has no target and only its class name, field name and value are used. The
// inspector-facing operations are defined with the placed objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "engine/math/Color.h"

namespace engine {
// Names are enough here because the types below appear only in pointers, references and function
// declarations. A caller that receives the vector of ToggleListOption by value needs that type's
// full definition.
class Behaviour;
}
class CustomInspectorValue;
class ObjectPlacedInLevel;
class DropdownOptionData;
class ToggleListOption;

// The component side of a live holder: the behaviour that owns the field, and
// the write of a holder's value into it.
class CustomInspectorValueTarget {
 public:
  // Holders share ownership of a target through this base type, so derived targets need virtual
  // destruction.
  virtual ~CustomInspectorValueTarget() = default;
  // The owning component, or null once it (or its object) is gone.
  virtual engine::Behaviour* Component() const = 0;
  // The base holder has no Value member. An implementation has to choose by Kind() and cast to the
  // matching final class before reading it, for example CustomInspectorIntValue when Kind() is
  // Int.
  virtual void WriteValue(const CustomInspectorValue& holder) = 0;
};

// The kind is reported by the class of a holder and is not among its JSON members, so these
// numbers are not written with a record.
enum class CustomInspectorValueKind : std::uint8_t { Float, Int, String, Bool, Color };

// Common part of the five kinds. It is abstract because of Kind(), so lists of mixed kinds hold it
// by pointer.
class CustomInspectorValue {
 public:
  std::string ClassName;
  std::string FieldName;
  bool IsHiddenField = false;
  bool IsHiddenFromNonEngineEditor = false;
  bool ChangesFieldVisibility = false;

  // Leaves the target null. Such a holder still accepts SetValue, but only its own Value changes.
  CustomInspectorValue() = default;
  // Takes the texts and the target by value and moves them into place. Construction does not write
  // to the component: the value passed in by a derived class stays in the holder until a setter or
  // setValueOnObject runs.
  CustomInspectorValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                       std::string fieldName, bool isHiddenField, bool isHiddenFromNonEngineEditor,
                       bool changesFieldVisibility)
      : ClassName(std::move(className)),
        FieldName(std::move(fieldName)),
        IsHiddenField(isHiddenField),
        IsHiddenFromNonEngineEditor(isHiddenFromNonEngineEditor),
        ChangesFieldVisibility(changesFieldVisibility),
        _componentInstance(std::move(component)) {}
  virtual ~CustomInspectorValue() = default;

  virtual CustomInspectorValueKind Kind() const = 0;
  // The holder as the save code names it in a log line.
  virtual std::string ToString() const;

  // Writes the current Value into the component's field (no bound applied).
  void setValueOnObject() const {
    // A holder without a target skips the write silently, so the setters need no check of their
    // own. The whole holder is passed, which is why Value must already be up to date when this
    // runs.
    if (_componentInstance) _componentInstance->WriteValue(*this);
  }
  // The placed-object component on the owning component's own object; none
  // when the component or its object no longer exists.
  ObjectPlacedInLevel* GetObjectPlacedInLevel() const;
  // Null in two cases: the holder has no target, or the target reports its component gone. The
  // target is asked on every call, so a component that disappears later is noticed, and the result
  // should be checked each time.
  engine::Behaviour* GetComponent() const { return _componentInstance ? _componentInstance->Component() : nullptr; }
  const std::shared_ptr<CustomInspectorValueTarget>& GetTarget() const { return _componentInstance; }

  bool ShouldHideFromInspector() const;
  // Changes only this holder's flag; the field's value and the stored IsHiddenField stay as they
  // are.
  void SetTemporarilyHidden(bool hidden) { _isTemporarilyHiddenField = hidden; }
  bool GetTemporarilyHidden() const { return _isTemporarilyHiddenField; }
  bool ShouldHideOutsideEngineEditor() const { return IsHiddenFromNonEngineEditor; }

 protected:
  // Shared, so the target can outlive the component it refers to; that is why having a target does
  // not guarantee having a component.
  std::shared_ptr<CustomInspectorValueTarget> _componentInstance;
  // Run-time state that starts false in each new holder and is not part of the JSON record.
  bool _isTemporarilyHiddenField = false;
};

class CustomInspectorFloatValue final : public CustomInspectorValue {
 public:
  // Public, so it can be assigned directly, but such an assignment does not reach the component
  // until setValueOnObject is called.
  float Value = 0.0f;

  CustomInspectorFloatValue() = default;
  CustomInspectorFloatValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                            std::string fieldName, float value, bool isHiddenField, bool isHiddenFromNonEngineEditor,
                            bool changesFieldVisibility, bool canBeAnimated)
      : CustomInspectorValue(std::move(component), std::move(className), std::move(fieldName), isHiddenField,
                             isHiddenFromNonEngineEditor, changesFieldVisibility),
        Value(value),
        _canBeAnimated(canBeAnimated) {}

  CustomInspectorValueKind Kind() const override { return CustomInspectorValueKind::Float; }
  std::string ToString() const override;
  // The order matters: the target reads the number from the holder, so writing before the
  // assignment would send the old one. Bounds are not applied: with a maximum of 10, SetValue(25)
  // stores 25 and writes 25.
  void SetValue(float value) {
    Value = value;
    setValueOnObject();
  }
  // Records the bound only. A Value already below it is left alone, and nothing compares it with
  // the maximum.
  void SetMinValue(float value) {
    _minValue = value;
    _hasMinValue = true;
  }
  void SetMaxValue(float value) {
    _maxValue = value;
    _hasMaxValue = true;
  }
  bool HasMinValue() const { return _hasMinValue; }
  bool HasMaxValue() const { return _hasMaxValue; }
  float GetMinValue() const { return _minValue; }
  float GetMaxValue() const { return _maxValue; }
  bool CanBeAnimated() const { return _canBeAnimated; }
  void TryAddAnimationKeyFrame(float value) const;

 private:
  // Separate flags are needed because 0 is a valid bound. GetMinValue() returns 0 both before any
  // call and after SetMinValue(0), and only HasMinValue() tells the two apart. No setter clears a
  // flag once it is set.
  bool _hasMinValue = false;
  bool _hasMaxValue = false;
  float _minValue = 0.0f;
  float _maxValue = 0.0f;
  // Set only by the full constructor, so a default-constructed holder reports that it cannot be
  // animated.
  bool _canBeAnimated = false;
};

class CustomInspectorIntValue final : public CustomInspectorValue {
 public:
  std::int32_t Value = 0;

  CustomInspectorIntValue() = default;
  CustomInspectorIntValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                          std::string fieldName, std::int32_t value, bool isHiddenField,
                          bool isHiddenFromNonEngineEditor, bool changesFieldVisibility)
      : CustomInspectorValue(std::move(component), std::move(className), std::move(fieldName), isHiddenField,
                             isHiddenFromNonEngineEditor, changesFieldVisibility),
        Value(value) {}

  CustomInspectorValueKind Kind() const override { return CustomInspectorValueKind::Int; }
  std::string ToString() const override;
  // Stores first and writes second, as the float kind does, and likewise ignores the bounds.
  void SetValue(std::int32_t value) {
    Value = value;
    setValueOnObject();
  }
  void SetMinValue(std::int32_t value) {
    _minValue = value;
    _hasMinValue = true;
  }
  void SetMaxValue(std::int32_t value) {
    _maxValue = value;
    _hasMaxValue = true;
  }
  bool HasMinValue() const { return _hasMinValue; }
  bool HasMaxValue() const { return _hasMaxValue; }
  std::int32_t GetMinValue() const { return _minValue; }
  std::int32_t GetMaxValue() const { return _maxValue; }

  bool HasADropdown(const std::string& fieldName) const;
  bool ShouldShowDropdown(const std::string& fieldName) const;
  std::vector<std::shared_ptr<DropdownOptionData>> GetDropdownOptions(const std::string& fieldName) const;

 private:
  // As with the float bounds, the numbers mean something only while their flag is true.
  bool _hasMinValue = false;
  bool _hasMaxValue = false;
  std::int32_t _minValue = 0;
  std::int32_t _maxValue = 0;
};

class CustomInspectorStringValue final : public CustomInspectorValue {
 public:
  // None and an empty text are different states, and SetValue keeps them apart.
  std::optional<std::string> Value;  // may be none

  CustomInspectorStringValue() = default;
  CustomInspectorStringValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                             std::string fieldName, std::optional<std::string> value, bool isHiddenField,
                             bool isHiddenFromNonEngineEditor, bool changesFieldVisibility, bool disableValidation)
      : CustomInspectorValue(std::move(component), std::move(className), std::move(fieldName), isHiddenField,
                             isHiddenFromNonEngineEditor, changesFieldVisibility),
        Value(std::move(value)),
        _disableValidation(disableValidation) {}

  CustomInspectorValueKind Kind() const override { return CustomInspectorValueKind::String; }
  std::string ToString() const override;
  // Passing none is allowed: it clears Value and still triggers the write, so a target must be
  // able to handle a text holder with no text.
  void SetValue(std::optional<std::string> value) {
    Value = std::move(value);
    setValueOnObject();
  }
  bool IsValidationDisabled() const { return _disableValidation; }

  bool HasADropdown(const std::string& fieldName) const;
  bool ShouldShowDropdown(const std::string& fieldName) const;
  std::vector<std::shared_ptr<DropdownOptionData>> GetDropdownOptions(const std::string& fieldName) const;
  bool HasStringToggleList() const;
  std::vector<ToggleListOption> GetStringToggleListOptions() const;
  bool IsStringToggleOptionSelected(const std::string& option) const;

 private:
  // Fixed at construction; a default-constructed holder reports validation as not disabled.
  bool _disableValidation = false;
};

class CustomInspectorBoolValue final : public CustomInspectorValue {
 public:
  bool Value = false;

  CustomInspectorBoolValue() = default;
  CustomInspectorBoolValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                           std::string fieldName, bool value, bool isHiddenField, bool isHiddenFromNonEngineEditor,
                           bool changesFieldVisibility, bool canBeAnimated)
      : CustomInspectorValue(std::move(component), std::move(className), std::move(fieldName), isHiddenField,
                             isHiddenFromNonEngineEditor, changesFieldVisibility),
        Value(value),
        _canBeAnimated(canBeAnimated) {}

  CustomInspectorValueKind Kind() const override { return CustomInspectorValueKind::Bool; }
  std::string ToString() const override;
  // Writes to the component even when the new value equals the old one; no setter here compares
  // first.
  void SetValue(bool value) {
    Value = value;
    setValueOnObject();
  }
  bool CanBeAnimated() const { return _canBeAnimated; }
  void TryAddAnimationKeyFrame(bool value) const;

 private:
  bool _canBeAnimated = false;
};

class CustomInspectorColorValue final : public CustomInspectorValue {
 public:
  // Starts with all four components at zero.
  engine::Color Value{0.0f, 0.0f, 0.0f, 0.0f};

  CustomInspectorColorValue() = default;
  CustomInspectorColorValue(std::shared_ptr<CustomInspectorValueTarget> component, std::string className,
                            std::string fieldName, const engine::Color& value, bool isHiddenField,
                            bool isHiddenFromNonEngineEditor, bool changesFieldVisibility)
      : CustomInspectorValue(std::move(component), std::move(className), std::move(fieldName), isHiddenField,
                             isHiddenFromNonEngineEditor, changesFieldVisibility),
        Value(value) {}

  CustomInspectorValueKind Kind() const override { return CustomInspectorValueKind::Color; }
  std::string ToString() const override;
  void SetValue(const engine::Color& value) {
    Value = value;
    setValueOnObject();
  }
};

// The common keys, shared by all five kinds. A field added to the base class is left out of the
// JSON unless it is listed here too.
template <>
struct JsonRecordTraits<CustomInspectorValue> {
  static constexpr std::string_view name = "CustomInspectorValue";
  template <class V>
  static void members(V& v) {
    using C = CustomInspectorValue;
    // The quoted texts are the keys in stored levels. A C++ member can be renamed freely, but
    // changing its text stops existing data from matching.
    v.field("ClassName", &C::ClassName);
    v.field("FieldName", &C::FieldName);
    v.field("IsHiddenField", &C::IsHiddenField);
    v.field("IsHiddenFromNonEngineEditor", &C::IsHiddenFromNonEngineEditor);
    v.field("ChangesFieldVisibility", &C::ChangesFieldVisibility);
  }
};

// Each kind stores "Value" first, then the common keys.
#define VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(Kind)       \
  template <>                                             \
  struct JsonRecordTraits<Kind> {                         \
    static constexpr std::string_view name = #Kind;       \
    using Base = CustomInspectorValue;                    \
    template <class V>                                    \
    static void members(V& v) {                           \
      v.field("Value", &Kind::Value);                     \
      JsonRecordTraits<CustomInspectorValue>::members(v); \
    }                                                     \
  };
// Each line generates one record whose name is the class name turned into text, so renaming a
// class also changes its stored name. This one yields "CustomInspectorFloatValue" with the keys
// Value, ClassName, FieldName, IsHiddenField, IsHiddenFromNonEngineEditor and
// ChangesFieldVisibility, in that order. A new kind needs a line here and one in the list of
// pointer tags below.
VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(CustomInspectorFloatValue)
VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(CustomInspectorIntValue)
VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(CustomInspectorStringValue)
VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(CustomInspectorBoolValue)
VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_(CustomInspectorColorValue)
#undef VORNAK_CUSTOM_INSPECTOR_VALUE_RECORD_

// A list of holders is tagged by its holder kind.
#define VORNAK_POINTER_ELEMENT_TAG_(T)               \
  namespace jsonmap {                                \
  template <>                                        \
  inline std::string TypeTag<std::shared_ptr<T>>() { \
    return TypeTag<T>();                             \
  }                                                  \
  }
VORNAK_POINTER_ELEMENT_TAG_(CustomInspectorFloatValue)
VORNAK_POINTER_ELEMENT_TAG_(CustomInspectorIntValue)
VORNAK_POINTER_ELEMENT_TAG_(CustomInspectorStringValue)
VORNAK_POINTER_ELEMENT_TAG_(CustomInspectorBoolValue)
VORNAK_POINTER_ELEMENT_TAG_(CustomInspectorColorValue)
