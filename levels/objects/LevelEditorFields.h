#pragma once
// How a component class tells the level editor which of its public fields are
// editable values and which of its methods are inspector buttons or
// animation events. There is no reflection: each such class keeps one
// registration table that lists its marked fields (name, member, kind, mark)
// in declaration order, names its base class's table, and lists its marked
// methods. The placed-object component walks these tables when an object is
// placed.
//
//   class Lamp : public engine::Behaviour, public IHasLevelEditorFields {
//    public:
//     float Range = 5;
//     void Flash();
//     VORNAK_LEVEL_EDITOR_FIELDS(Lamp)
//   };
//   // Lamp.cpp
//   VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(Lamp, void,
//       ({VORNAK_FIELD(Lamp, Range, IncludeInLevelEditor::Range(0, 500).Animated())}),
//       ({VORNAK_ANIMATION_METHOD(Lamp, Flash, CallFromAnimation{})}))
//
// The class name stored with a value is the table's short name; a field a
// class inherits is found through the base table but held under the derived
// class's name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

// The mark of an editable field or of an inspector-button method. Unset
// fields are false (or 0); the chained setters set the flags a mark names.
struct IncludeInLevelEditor {
  float MinValue = 0.0f;
  float MaxValue = 0.0f;
  bool HasMinValue = false;
  bool HasMaxValue = false;
  bool IsHiddenField = false;
  bool IsHiddenFromNonEngineEditor = false;
  bool ChangesFieldVisibility = false;
  bool DisableValidation = false;
  bool CanBeAnimated = false;

  // (isHiddenField = false, disableValidation = false): no bounds.
  static constexpr IncludeInLevelEditor Plain(bool isHiddenField = false, bool disableValidation = false) {
    IncludeInLevelEditor mark;
    mark.IsHiddenField = isHiddenField;
    mark.DisableValidation = disableValidation;
    return mark;
  }
  // (isHiddenField, isHiddenFromNonEngineEditor, disableValidation = false, canBeAnimated = false).
  static constexpr IncludeInLevelEditor Flags(bool isHiddenField, bool isHiddenFromNonEngineEditor,
                                              bool disableValidation = false, bool canBeAnimated = false) {
    IncludeInLevelEditor mark;
    mark.IsHiddenField = isHiddenField;
    mark.IsHiddenFromNonEngineEditor = isHiddenFromNonEngineEditor;
    mark.DisableValidation = disableValidation;
    mark.CanBeAnimated = canBeAnimated;
    return mark;
  }
  // (minValue, ...): a lower bound only.
  static constexpr IncludeInLevelEditor AtLeast(float minValue) {
    IncludeInLevelEditor mark;
    mark.MinValue = minValue;
    mark.HasMinValue = true;
    return mark;
  }
  // (minValue, maxValue, ...): both bounds.
  static constexpr IncludeInLevelEditor Range(float minValue, float maxValue) {
    IncludeInLevelEditor mark;
    mark.MinValue = minValue;
    mark.MaxValue = maxValue;
    mark.HasMinValue = true;
    mark.HasMaxValue = true;
    return mark;
  }

  constexpr IncludeInLevelEditor Hidden() const {
    IncludeInLevelEditor mark = *this;
    mark.IsHiddenField = true;
    return mark;
  }
  constexpr IncludeInLevelEditor HiddenFromNonEngineEditor() const {
    IncludeInLevelEditor mark = *this;
    mark.IsHiddenFromNonEngineEditor = true;
    return mark;
  }
  constexpr IncludeInLevelEditor ChangesVisibility() const {
    IncludeInLevelEditor mark = *this;
    mark.ChangesFieldVisibility = true;
    return mark;
  }
  constexpr IncludeInLevelEditor NoValidation() const {
    IncludeInLevelEditor mark = *this;
    mark.DisableValidation = true;
    return mark;
  }
  constexpr IncludeInLevelEditor Animated() const {
    IncludeInLevelEditor mark = *this;
    mark.CanBeAnimated = true;
    return mark;
  }
};

// The mark of a public parameterless method that a level animation can call.
struct CallFromAnimation {
  bool AllowCallingInLevelEditor = false;
};

enum class LevelEditorFieldKind : std::uint8_t { Float, Int, String, Bool, Color, Unsupported };

// One marked public field of a component class.
struct LevelEditorField {
  const char* Name = "";
  LevelEditorFieldKind Kind = LevelEditorFieldKind::Unsupported;
  std::string TypeName;  // the declared type's full name
  IncludeInLevelEditor Mark;
  bool IsClassWide = false;
  // The field in the component (or the class-wide field).
  void* (*Address)(engine::Behaviour& component) = nullptr;
  // For index values (ints naming an entry of a table): whether a value read
  // from a level file names an entry; values that do not are not applied.
  bool (*AcceptsStoredIndex)(const engine::Behaviour& component, int value) = nullptr;

  LevelEditorField WithIndexCheck(bool (*check)(const engine::Behaviour&, int)) const {
    LevelEditorField field = *this;
    field.AcceptsStoredIndex = check;
    return field;
  }
};

// One marked public parameterless method.
struct LevelEditorMethodEntry {
  const char* Name = "";
  void (*Call)(engine::Behaviour& component) = nullptr;
  std::optional<IncludeInLevelEditor> InspectorButton;
  std::optional<::CallFromAnimation> AnimationEvent;
  bool IsClassWide = false;
};

// The registration table of one component class.
struct LevelEditorFieldTable {
  const char* ShortName = "";
  const LevelEditorFieldTable* (*Base)() = nullptr;
  std::vector<LevelEditorField> Fields;
  std::vector<LevelEditorMethodEntry> Methods;
};

// Implemented by every component class with marked fields or methods (or a
// base that has them); each class in such a chain answers its own table.
class IHasLevelEditorFields {
 public:
  virtual ~IHasLevelEditorFields() = default;
  virtual const LevelEditorFieldTable& GetLevelEditorFieldTable() const = 0;
};

namespace leveleditorfields {

std::string DemangledName(const std::type_info& type);

template <class T>
constexpr LevelEditorFieldKind KindOf() {
  if constexpr (std::is_same_v<T, float>)
    return LevelEditorFieldKind::Float;
  else if constexpr (std::is_same_v<T, std::int32_t>)
    return LevelEditorFieldKind::Int;
  else if constexpr (std::is_same_v<T, bool>)
    return LevelEditorFieldKind::Bool;
  else if constexpr (std::is_same_v<T, std::string>)
    return LevelEditorFieldKind::String;
  else if constexpr (std::is_same_v<T, engine::Color>)
    return LevelEditorFieldKind::Color;
  else
    return LevelEditorFieldKind::Unsupported;
}

template <class C, auto Member>
void* MemberAddress(engine::Behaviour& component) {
  return &(static_cast<C&>(component).*Member);
}

template <class C, auto Member>
LevelEditorField MakeField(const char* name, const IncludeInLevelEditor& mark) {
  using T = std::remove_cvref_t<decltype(std::declval<C&>().*Member)>;
  LevelEditorField field;
  field.Name = name;
  field.Kind = KindOf<T>();
  field.TypeName = DemangledName(typeid(T));
  field.Mark = mark;
  field.Address = &MemberAddress<C, Member>;
  return field;
}

template <class T, T* Static>
void* StaticAddress(engine::Behaviour&) {
  return Static;
}

template <class T, T* Static>
LevelEditorField MakeClassWideField(const char* name, const IncludeInLevelEditor& mark) {
  LevelEditorField field;
  field.Name = name;
  field.Kind = KindOf<std::remove_cv_t<T>>();
  field.TypeName = DemangledName(typeid(T));
  field.Mark = mark;
  field.IsClassWide = true;
  field.Address = &StaticAddress<T, Static>;
  return field;
}

template <class C, void (C::*Method)()>
void CallMethod(engine::Behaviour& component) {
  (static_cast<C&>(component).*Method)();
}

template <void (*Function)()>
void CallClassWide(engine::Behaviour&) {
  Function();
}

template <class C>
const LevelEditorFieldTable* TableOf() {
  if constexpr (std::is_void_v<C>) {
    return nullptr;
  } else {
    return &C::LevelEditorFields();
  }
}

}  // namespace leveleditorfields

// A marked field of class C.
#define VORNAK_FIELD(C, Name, Mark) leveleditorfields::MakeField<C, &C::Name>(#Name, Mark)
// A marked class-wide field of class C.
#define VORNAK_CLASS_WIDE_FIELD(C, Name, Mark) \
  leveleditorfields::MakeClassWideField<decltype(C::Name), &C::Name>(#Name, Mark)
// A method marked as an inspector button.
#define VORNAK_INSPECTOR_METHOD(C, Name, Mark) \
  LevelEditorMethodEntry { #Name, &leveleditorfields::CallMethod < C, &C::Name>, Mark, std::nullopt, false }
// A method marked as callable from level animations.
#define VORNAK_ANIMATION_METHOD(C, Name, Mark) \
  LevelEditorMethodEntry { #Name, &leveleditorfields::CallMethod < C, &C::Name>, std::nullopt, Mark, false }
// A method with both marks.
#define VORNAK_INSPECTOR_AND_ANIMATION_METHOD(C, Name, InspectorMark, AnimationMark) \
  LevelEditorMethodEntry { #Name, &leveleditorfields::CallMethod < C, &C::Name>, InspectorMark, AnimationMark, false }

// Inside the class body: declares the class's table and its answer to
// GetLevelEditorFieldTable.
#define VORNAK_LEVEL_EDITOR_FIELDS(C)                      \
 public:                                                   \
  static const LevelEditorFieldTable& LevelEditorFields(); \
  const LevelEditorFieldTable& GetLevelEditorFieldTable() const override { return LevelEditorFields(); }

// In the class's source file: the table, with the base class (void for none),
// the fields in declaration order and the methods.
#define VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(C, BaseClass, FieldList, MethodList)                \
  const LevelEditorFieldTable& C::LevelEditorFields() {                                       \
    static const LevelEditorFieldTable table{#C, &leveleditorfields::TableOf<BaseClass>,      \
                                             std::vector<LevelEditorField> FieldList,         \
                                             std::vector<LevelEditorMethodEntry> MethodList}; \
    return table;                                                                             \
  }
