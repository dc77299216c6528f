/*
 * Turns the marked fields and methods of an object's components into named values and callable
 * methods that the level editor, level files and animations use. Initialize, or a later refresh,
 * walks the object's behaviours and builds one holder per field, each with a FieldTarget whose
 * WriteValue copies the holder's value into the live component. Stored data, setters and
 * animations then find holders by class and field name, so the values must be built before these
 * calls have any effect. Animation edits first save the old value, then change it, then tell
 * listeners; RestoreValuesChangedByAnimation plays the saved values back.
 */
#include "levels/objects/ObjectPlacedInLevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/LevelEditorRenameItem.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/LevelEditorFields.h"
#include "robots/CharacterAnimationManager.h"

namespace {

// Without an event manager the event is dropped, so callers need no check of their own.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// Removes each occurrence it meets, not just a trailing one: "Tree(Clone)(Clone)" becomes "Tree".
// After an erase the search goes on from the same position, because the following text has moved
// up to it.
std::string withoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  for (std::size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at))
    name.erase(at, kClone.size());
  return name;
}

// True for an empty string too, since all_of over nothing is true. The lambda takes unsigned char
// because isspace is undefined for negative values, which a plain char can hold for non-ASCII
// bytes.
bool isBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The live side of a holder: the component and the field the holder was
// made from.
class FieldTarget final : public CustomInspectorValueTarget {
 public:
  // Keeps the address of the field description, not a copy, so the field table must outlive the
  // holders made from it.
  FieldTarget(engine::Behaviour& component, const LevelEditorField& field) : _component(&component), _field(&field) {}

  engine::Behaviour* Component() const override { return _component.get(); }

  void WriteValue(const CustomInspectorValue& holder) override {
    // A holder can outlast its component, for example in a list somebody still shares. The
    // reference is therefore resolved on each write, and a write with no component left does
    // nothing.
    engine::Behaviour* component = _component.get();
    if (component == nullptr) return;
    // The address comes back untyped; Kind alone decides how it is cast. The casts of the holder
    // are unchecked as well, so holder and field must be of the same kind, which discoverComponent
    // ensures by choosing the holder class from the same Kind.
    void* address = _field->Address(*component);
    switch (_field->Kind) {
      case LevelEditorFieldKind::Float:
        *static_cast<float*>(address) = static_cast<const CustomInspectorFloatValue&>(holder).Value;
        break;
      case LevelEditorFieldKind::Int:
        *static_cast<std::int32_t*>(address) = static_cast<const CustomInspectorIntValue&>(holder).Value;
        break;
      case LevelEditorFieldKind::Bool:
        *static_cast<bool*>(address) = static_cast<const CustomInspectorBoolValue&>(holder).Value;
        break;
      case LevelEditorFieldKind::String:
        *static_cast<std::string*>(address) = static_cast<const CustomInspectorStringValue&>(holder).Value.value_or("");
        break;
      case LevelEditorFieldKind::Color:
        *static_cast<engine::Color*>(address) = static_cast<const CustomInspectorColorValue&>(holder).Value;
        break;
      // Returns rather than breaks, so no listener is told of a change that did not happen.
      case LevelEditorFieldKind::Unsupported: return;
    }
    // Only in the editor: the listeners of the placed object on the
    // component's own object hear of the change.
    if (!GameFlowManager::IsInEditorMode()) return;
    if (ObjectPlacedInLevel* placed = component->GetComponent<ObjectPlacedInLevel>())
      placed->OnValueSetOnObject(holder.FieldName);
  }

  // Says yes when the field has no check of its own or the component is gone, so only a live
  // component with a check can turn a stored number down.
  bool AcceptsStoredIndex(int value) const {
    engine::Behaviour* component = _component.get();
    return _field->AcceptsStoredIndex == nullptr || component == nullptr ||
           _field->AcceptsStoredIndex(*component, value);
  }

 private:
  engine::Ref<engine::Behaviour> _component;
  const LevelEditorField* _field;
};

const char* kindName(CustomInspectorValueKind kind) {
  switch (kind) {
    case CustomInspectorValueKind::Float: return "float";
    case CustomInspectorValueKind::Int: return "int";
    case CustomInspectorValueKind::String: return "text";
    case CustomInspectorValueKind::Bool: return "bool";
    case CustomInspectorValueKind::Color: return "colour";
  }
  // Reached only by a kind outside the listed ones, so a log message still has a word to print.
  return "value";
}

// The field name first: the values of one object mostly share a class name
// and differ in their fields, often already in length (an animation frame
// asks this of every value of every animated object).
bool sameNames(const CustomInspectorValue& holder, std::string_view className, std::string_view fieldName) {
  return holder.FieldName == fieldName && holder.ClassName == className;
}

// A field name packed into a word: its length and first seven bytes. Equal
// names pack equally, so only values whose word matches are compared.
std::uint64_t nameKey(std::string_view name) {
  // The length sits in the top byte, capped at 255, and on a little-endian machine the copied
  // bytes fill the seven below it. "SpeedMin" and "SpeedMax" both have length 8 but differ in the
  // seventh byte, so their words differ. "DistanceX" and "DistanceY" share length 9 and "Distanc",
  // so their words are equal: a matching word must still be followed by a comparison of the full
  // names.
  std::uint64_t key = 0;
  if (!name.empty()) std::memcpy(&key, name.data(), std::min<std::size_t>(name.size(), 7));
  return key | (static_cast<std::uint64_t>(std::min<std::size_t>(name.size(), 255)) << 56);
}

// One NaN or infinite channel is enough to refuse the whole colour; no channel is taken over
// singly.
bool isFinite(const engine::Color& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Every behaviour on the object and on its active descendants, in hierarchy
// order (an inactive descendant is skipped with everything beneath it).
void collectBehaviours(engine::GameObject& object, std::vector<engine::Behaviour*>& out) {
  // The object passed in is not tested for being active, only the children are. An inactive root
  // therefore still gives up its own behaviours. Parents come before their children, which settles
  // which of two equally named values is found first.
  for (std::size_t i = 0; i < object.componentCount(); ++i)
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(object.componentAt(i))) out.push_back(behaviour);
  for (engine::Transform* child : object.transform()->children()) {
    if (child->gameObject()->activeSelf()) collectBehaviours(*child->gameObject(), out);
  }
}

template <class T>
void callListeners(const std::vector<T>& listeners, const std::string& fieldName) {
  // Goes by index and calls a copy of the entry, because a listener may add another one during the
  // call. That can reallocate the vector, which would break an iterator or a reference into it.
  // The size is read anew each round, so a listener added meanwhile is called in the same pass.
  for (std::size_t i = 0; i < listeners.size(); ++i) {
    const T listener = listeners[i];
    listener(fieldName);
  }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void ObjectPlacedInLevel::Initialize(engine::Transform* levelRoot) {
  // Has to run before the values can be used. Calling it again rebuilds the values and drops the
  // value, bool animation, started and stopped listeners, so those must be added after it.
  _levelRoot = levelRoot;
  engine::Transform* self = transform();
  // The bounds are measured with the object at the local origin and unrotated, so they do not
  // depend on where it stands or how it is turned. The rotation is then put back but the position
  // is not: the object is left at local zero, and a caller that wants it elsewhere places it after
  // this call.
  const engine::Vector3 euler = self->localEulerAngles();
  self->SetLocalPosition(engine::Vector3::zero());
  self->SetLocalEulerAngles(engine::Vector3::zero());
  _localBounds = calculateLocalBounds();
  self->SetLocalEulerAngles(euler);

  _displayName = withoutClone(gameObject()->name());
  const LevelEditorRenameItemInEditor* edited = GetComponent<LevelEditorRenameItemInEditor>();
  // Order of names: a non-blank name from the editable rename component wins, then the name of the
  // fixed rename component, then the object's own name without its clone suffix. A blank edited
  // name counts as not given, so it falls through to the next choice.
  if (edited != nullptr && !edited->DisplayName.empty() && !isBlank(edited->DisplayName)) {
    _displayName = edited->DisplayName;
  } else if (const LevelEditorRenameItem* fixed = GetComponent<LevelEditorRenameItem>()) {
    _displayName = fixed->DisplayName;
  }

  initializeTunableValues();

  _valueChangeListeners.clear();
  _boolValueAnimationChangeListeners.clear();
  _animationStartedListeners.clear();
  _animationStoppedListeners.clear();
  // Unlike the lists above, this one is created when missing but not emptied, so float animation
  // listeners survive a repeated set-up.
  if (!_floatValueAnimationChangeListeners) _floatValueAnimationChangeListeners.emplace();
}

// Reads the values again from the components as they are now. Bounds, display name and listeners
// stay as they were, unlike with Initialize.
void ObjectPlacedInLevel::SetTunableValuesToObjectsCurrentState() { initializeTunableValues(); }

void ObjectPlacedInLevel::initializeTunableValues() {
  // Everything is discarded and built afresh. Holder pointers handed out by GetFloatValue or
  // GetBoolValue, and method pointers from GetMethodCalledFromAnimation, must not be kept across
  // this call. The keys are cleared together with the values because the two lists are matched by
  // index.
  _customInspectorValues.emplace();
  _customInspectorValueKeys.clear();
  _levelEditorMethods.clear();
  _methodsCalledFromAnimation.clear();
  std::vector<engine::Behaviour*> behaviours;
  // The behaviours are gathered before any of them is examined, so the hierarchy walk is finished
  // by the time holders are made.
  collectBehaviours(*gameObject(), behaviours);
  for (engine::Behaviour* behaviour : behaviours) discoverComponent(*behaviour);
}

void ObjectPlacedInLevel::discoverComponent(engine::Behaviour& component) {
  const auto* declared = dynamic_cast<const IHasLevelEditorFields*>(&component);
  // A behaviour that declares no field table offers nothing to the editor and is passed over.
  if (declared == nullptr) return;
  const LevelEditorFieldTable& own = declared->GetLevelEditorFieldTable();
  // The name of the component's own class is used for inherited fields as well. A field that a
  // base class declares is thus stored and looked up under the derived class's name.
  const std::string className = own.ShortName;

  // Fields: the class's own in declaration order, then its bases' (not their
  // class-wide ones).
  for (const LevelEditorFieldTable* table = &own; table != nullptr; table = table->Base ? table->Base() : nullptr) {
    const bool isBase = table != &own;
    for (const LevelEditorField& field : table->Fields) {
      // Class-wide entries count only in the table of the component's own class; those of a base
      // are left out.
      if (isBase && field.IsClassWide) continue;
      const IncludeInLevelEditor& mark = field.Mark;
      auto target = std::make_shared<FieldTarget>(component, field);
      // The holder starts with the value the component has at this moment, so unless stored data
      // changes it, it shows the object's own setting.
      void* address = field.Address(component);
      std::shared_ptr<CustomInspectorValue> holder;
      switch (field.Kind) {
        case LevelEditorFieldKind::Float: {
          auto value = std::make_shared<CustomInspectorFloatValue>(
              target, className, field.Name, *static_cast<const float*>(address), mark.IsHiddenField,
              mark.IsHiddenFromNonEngineEditor, mark.ChangesFieldVisibility, mark.CanBeAnimated);
          if (mark.HasMinValue) value->SetMinValue(mark.MinValue);
          if (mark.HasMaxValue) value->SetMaxValue(mark.MaxValue);
          holder = std::move(value);
          break;
        }
        case LevelEditorFieldKind::Int: {
          auto value = std::make_shared<CustomInspectorIntValue>(
              target, className, field.Name, *static_cast<const std::int32_t*>(address), mark.IsHiddenField,
              mark.IsHiddenFromNonEngineEditor, mark.ChangesFieldVisibility);
          // The mark holds its bounds as fractional numbers for both number kinds, so they are
          // rounded for an int: a maximum of 4.6 becomes 5.
          if (mark.HasMinValue) value->SetMinValue(engine::Mathf::RoundToInt(mark.MinValue));
          if (mark.HasMaxValue) value->SetMaxValue(engine::Mathf::RoundToInt(mark.MaxValue));
          holder = std::move(value);
          break;
        }
        case LevelEditorFieldKind::Bool:
          holder = std::make_shared<CustomInspectorBoolValue>(
              target, className, field.Name, *static_cast<const bool*>(address), mark.IsHiddenField,
              mark.IsHiddenFromNonEngineEditor, mark.ChangesFieldVisibility, mark.CanBeAnimated);
          break;
        case LevelEditorFieldKind::String:
          holder = std::make_shared<CustomInspectorStringValue>(
              target, className, field.Name, *static_cast<const std::string*>(address), mark.IsHiddenField,
              mark.IsHiddenFromNonEngineEditor, mark.ChangesFieldVisibility, mark.DisableValidation);
          break;
        case LevelEditorFieldKind::Color:
          holder = std::make_shared<CustomInspectorColorValue>(
              target, className, field.Name, *static_cast<const engine::Color*>(address), mark.IsHiddenField,
              mark.IsHiddenFromNonEngineEditor, mark.ChangesFieldVisibility);
          break;
        case LevelEditorFieldKind::Unsupported:
          engine::Debug::LogError("Unsupported fieldInfo type: {}", field.TypeName);
          // Goes on to the next field before anything is pushed, so an unsupported field leaves
          // neither a value nor a key behind.
          continue;
      }
      // Value and key are pushed as a pair so that index i means the same field in both lists;
      // firstNamed relies on that. The key is taken first because the next line moves the holder
      // away.
      _customInspectorValueKeys.push_back(nameKey(holder->FieldName));
      _customInspectorValues->push_back(std::move(holder));
    }
  }

  // Methods: the class's own, then its bases' (not their class-wide ones).
  for (const LevelEditorFieldTable* table = &own; table != nullptr; table = table->Base ? table->Base() : nullptr) {
    const bool isBase = table != &own;
    for (const LevelEditorMethodEntry& method : table->Methods) {
      if (isBase && method.IsClassWide) continue;
      // The two marks are independent: a method carrying both lands in both lists, one without
      // either in none. Since the class's own methods come before its bases', a lookup by name
      // finds the derived entry first.
      if (method.InspectorButton) {
        _levelEditorMethods.emplace_back(method.Name, method.Call, &component, method.InspectorButton->CanBeAnimated,
                                         true);
      }
      if (method.AnimationEvent) {
        _methodsCalledFromAnimation.emplace_back(method.Name, method.Call, &component, false,
                                                 method.AnimationEvent->AllowCallingInLevelEditor);
      }
    }
  }
}

const std::vector<std::shared_ptr<CustomInspectorValue>>& ObjectPlacedInLevel::GetCustomInspectorValues() const {
  // A shared empty list lets the method return a reference even before the set-up has run. To tell
  // that state from an object with no marked fields, ask HasCustomInspectorValues.
  static const std::vector<std::shared_ptr<CustomInspectorValue>> kNone;
  return _customInspectorValues ? *_customInspectorValues : kNone;
}

// ---------------------------------------------------------------- values

void ObjectPlacedInLevel::warnKindMismatch(const CustomInspectorValue& holder, const char* wantedKind) {
  // Warns once for each class and field. An animation may try the same mismatched value on every
  // frame, and this keeps the log from filling up. The remembered names are not cleared when the
  // values are rebuilt.
  const std::string key = holder.ClassName + "|" + holder.FieldName;
  if (std::find(_warnedKindMismatches.begin(), _warnedKindMismatches.end(), key) != _warnedKindMismatches.end()) return;
  _warnedKindMismatches.push_back(key);
  engine::Debug::LogWarning(
      "[ObjectPlacedInLevel] {}: the value {}.{} is a {} value, not a {} value; it is left as it is", _displayName,
      holder.ClassName, holder.FieldName, kindName(holder.Kind()), wantedKind);
}

// Values from a level file are brought into the live value's mark: numbers
// are clamped to its bounds, non-finite numbers and index values that name
// no entry keep the template's value, and a stored value of another kind is
// skipped with a warning.
void ObjectPlacedInLevel::SetCustomInspectorValuesFromData(
    const std::vector<std::shared_ptr<CustomInspectorValue>>& stored) {
  if (!_customInspectorValues) return;
  // Live values are the outer loop, so one stored entry reaches each live value with its names,
  // such as those of two components of the same class. If several stored entries match, they are
  // applied in order and the last acceptable one stays.
  for (const std::shared_ptr<CustomInspectorValue>& holder : *_customInspectorValues) {
    for (const std::shared_ptr<CustomInspectorValue>& entry : stored) {
      if (!entry || !sameNames(*holder, entry->ClassName, entry->FieldName)) continue;
      if (entry->Kind() != holder->Kind()) {
        // The warning names the live kind first: a stored float meant for an int field is reported
        // as "is a int value, not a float value".
        warnKindMismatch(*holder, kindName(entry->Kind()));
        continue;
      }
      switch (holder->Kind()) {
        case CustomInspectorValueKind::Float: {
          auto& live = static_cast<CustomInspectorFloatValue&>(*holder);
          float value = static_cast<const CustomInspectorFloatValue&>(*entry).Value;
          // Tested before the bounds, since every comparison with NaN is false and the clamps
          // would let it through. Here and below, continue moves on to the next stored entry and
          // leaves the live value alone.
          if (!std::isfinite(value)) continue;
          // With bounds 0 and 1, a stored 1.5 becomes 1 and a stored -2 becomes 0. A side without
          // a bound is not limited.
          if (live.HasMinValue() && value < live.GetMinValue()) value = live.GetMinValue();
          if (live.HasMaxValue() && value > live.GetMaxValue()) value = live.GetMaxValue();
          live.SetValue(value);
          break;
        }
        case CustomInspectorValueKind::Int: {
          auto& live = static_cast<CustomInspectorIntValue&>(*holder);
          std::int32_t value = static_cast<const CustomInspectorIntValue&>(*entry).Value;
          if (live.HasMinValue() && value < live.GetMinValue()) value = live.GetMinValue();
          if (live.HasMaxValue() && value > live.GetMaxValue()) value = live.GetMaxValue();
          const auto* target = dynamic_cast<const FieldTarget*>(live.GetTarget().get());
          // The index is checked after clamping: with a maximum of 5, a stored 9 becomes 5, and it
          // is 5 that the field's check accepts or refuses. A refused number leaves the live value
          // as it was, not at the clamped one.
          if (target != nullptr && !target->AcceptsStoredIndex(value)) {
            engine::Debug::LogWarning("[ObjectPlacedInLevel] {}: {}.{} = {} names no entry; the value stays {}",
                                      _displayName, live.ClassName, live.FieldName, value, live.Value);
            continue;
          }
          live.SetValue(value);
          break;
        }
        case CustomInspectorValueKind::String:
          static_cast<CustomInspectorStringValue&>(*holder).SetValue(
              static_cast<const CustomInspectorStringValue&>(*entry).Value);
          break;
        case CustomInspectorValueKind::Bool:
          static_cast<CustomInspectorBoolValue&>(*holder).SetValue(
              static_cast<const CustomInspectorBoolValue&>(*entry).Value);
          break;
        case CustomInspectorValueKind::Color: {
          const engine::Color& value = static_cast<const CustomInspectorColorValue&>(*entry).Value;
          if (!isFinite(value)) continue;
          static_cast<CustomInspectorColorValue&>(*holder).SetValue(value);
          break;
        }
      }
    }
  }
}

// Changes each value with these names, where the Get methods find just the first. The number goes
// to the holder as given: the clamping and index check used for stored data are not repeated here.
void ObjectPlacedInLevel::SetCustomInspectorIntValue(std::string_view className, std::string_view fieldName,
                                                     std::int32_t value) {
  if (!_customInspectorValues) return;
  for (const auto& holder : *_customInspectorValues) {
    if (!sameNames(*holder, className, fieldName)) continue;
    if (holder->Kind() != CustomInspectorValueKind::Int) {
      warnKindMismatch(*holder, "int");
      continue;
    }
    static_cast<CustomInspectorIntValue&>(*holder).SetValue(value);
  }
}

void ObjectPlacedInLevel::SetCustomInspectorBoolValue(std::string_view className, std::string_view fieldName,
                                                      bool value) {
  if (!_customInspectorValues) return;
  for (const auto& holder : *_customInspectorValues) {
    // No match is not an error: the loop simply ends without a change or a warning.
    if (!sameNames(*holder, className, fieldName)) continue;
    if (holder->Kind() != CustomInspectorValueKind::Bool) {
      warnKindMismatch(*holder, "bool");
      continue;
    }
    static_cast<CustomInspectorBoolValue&>(*holder).SetValue(value);
  }
}

void ObjectPlacedInLevel::SetCustomInspectorStringValue(std::string_view className, std::string_view fieldName,
                                                        const std::optional<std::string>& value) {
  if (!_customInspectorValues) return;
  for (const auto& holder : *_customInspectorValues) {
    if (!sameNames(*holder, className, fieldName)) continue;
    if (holder->Kind() != CustomInspectorValueKind::String) {
      warnKindMismatch(*holder, "text");
      continue;
    }
    static_cast<CustomInspectorStringValue&>(*holder).SetValue(value);
  }
}

// When two values share both names, the earlier in discovery order is returned: a parent's before
// its child's, a class's own field before an inherited one. The holder stays owned by the list, so
// the pointer is only to be used until the values are rebuilt.
CustomInspectorValue* ObjectPlacedInLevel::firstNamed(std::string_view className, std::string_view fieldName) const {
  if (!_customInspectorValues) return nullptr;
  const std::vector<std::shared_ptr<CustomInspectorValue>>& values = *_customInspectorValues;
  // Comparing words lets most lookups pass over a value without touching the holder itself. This
  // is allowed only while each value has its key; otherwise the names are compared one by one
  // below.
  if (_customInspectorValueKeys.size() == values.size()) {
    const std::uint64_t key = nameKey(fieldName);
    for (std::size_t i = 0; i < values.size(); ++i)
      if (_customInspectorValueKeys[i] == key && sameNames(*values[i], className, fieldName)) return values[i].get();
    return nullptr;
  }
  for (const auto& holder : values)
    if (sameNames(*holder, className, fieldName)) return holder.get();
  return nullptr;
}

template <class Holder>
Holder* ObjectPlacedInLevel::findFirst(std::string_view className, std::string_view fieldName) const {
  // Null means either that no value has these names or that the first one is of another kind. The
  // search does not go on to a later value of the wanted kind.
  return dynamic_cast<Holder*>(firstNamed(className, fieldName));
}

CustomInspectorFloatValue* ObjectPlacedInLevel::GetFloatValue(std::string_view className,
                                                              std::string_view fieldName) const {
  return findFirst<CustomInspectorFloatValue>(className, fieldName);
}

CustomInspectorBoolValue* ObjectPlacedInLevel::GetBoolValue(std::string_view className,
                                                            std::string_view fieldName) const {
  return findFirst<CustomInspectorBoolValue>(className, fieldName);
}

// ---------------------------------------------------------------- listeners

void ObjectPlacedInLevel::OnValueSetOnObject(const std::string& fieldName) {
  callListeners(_valueChangeListeners, fieldName);
}

void ObjectPlacedInLevel::AddFloatValueAnimationChangedListener(const FieldNameCallback& callback) {
  if (!_floatValueAnimationChangeListeners) _floatValueAnimationChangeListeners.emplace();
  // Duplicates are kept, so a callback added twice is called twice and needs two removals, as each
  // removal takes out one entry.
  _floatValueAnimationChangeListeners->push_back(callback);
}

void ObjectPlacedInLevel::AddBoolValueAnimationChangedListener(const FieldNameCallback& callback) {
  _boolValueAnimationChangeListeners.push_back(callback);
}

void ObjectPlacedInLevel::RemoveFloatValueAnimationChangedListener(const FieldNameCallback& callback) {
  if (!_floatValueAnimationChangeListeners) return;
  auto& list = *_floatValueAnimationChangeListeners;
  const auto found = std::find(list.begin(), list.end(), callback);
  if (found != list.end()) list.erase(found);
}

void ObjectPlacedInLevel::RemoveBoolValueAnimationChangedListener(const FieldNameCallback& callback) {
  auto& list = _boolValueAnimationChangeListeners;
  const auto found = std::find(list.begin(), list.end(), callback);
  if (found != list.end()) list.erase(found);
}

void ObjectPlacedInLevel::AddAnimationStartedListener(const AnimationCallback& callback) {
  // Unlike the value listeners, the same callback is taken once only, so a component may register
  // again without being told twice.
  if (std::find(_animationStartedListeners.begin(), _animationStartedListeners.end(), callback) ==
      _animationStartedListeners.end())
    _animationStartedListeners.push_back(callback);
}

void ObjectPlacedInLevel::AddAnimationStoppedListener(const AnimationCallback& callback) {
  if (std::find(_animationStoppedListeners.begin(), _animationStoppedListeners.end(), callback) ==
      _animationStoppedListeners.end())
    _animationStoppedListeners.push_back(callback);
}

void ObjectPlacedInLevel::OnAnimationStarted(LevelEditorAnimation* animation) {
  // Index and copy for the same reason as in callListeners: the listener may change the list while
  // it is being called.
  for (std::size_t i = 0; i < _animationStartedListeners.size(); ++i) {
    const AnimationCallback listener = _animationStartedListeners[i];
    listener(animation);
  }
}

void ObjectPlacedInLevel::OnAnimationStopped(LevelEditorAnimation* animation) {
  for (std::size_t i = 0; i < _animationStoppedListeners.size(); ++i) {
    const AnimationCallback listener = _animationStoppedListeners[i];
    listener(animation);
  }
}

// ---------------------------------------------------------------- animations

void ObjectPlacedInLevel::SetFloatValueFromAnimation(std::string_view className, std::string_view fieldName,
                                                     float value) {
  // Looks the value up without regard to kind, so that a missing value can be ignored silently
  // while one of another kind gets a warning. GetFloatValue would return null for both.
  CustomInspectorValue* first = firstNamed(className, fieldName);
  if (first == nullptr) return;
  if (first->Kind() != CustomInspectorValueKind::Float) {
    warnKindMismatch(*first, "float");
    return;
  }
  auto& holder = static_cast<CustomInspectorFloatValue&>(*first);
  // Must come before SetValue, or the snapshot would hold the animated number instead of the one
  // to go back to. The listeners come last so that they see the new value.
  OnFloatValueAboutToChangeFromAnimation(className, fieldName);
  holder.SetValue(value);
  if (_floatValueAnimationChangeListeners) callListeners(*_floatValueAnimationChangeListeners, holder.FieldName);
}

void ObjectPlacedInLevel::SetBoolValueFromAnimation(std::string_view className, std::string_view fieldName,
                                                    bool value) {
  CustomInspectorValue* first = firstNamed(className, fieldName);
  if (first == nullptr) return;
  if (first->Kind() != CustomInspectorValueKind::Bool) {
    warnKindMismatch(*first, "bool");
    return;
  }
  auto& holder = static_cast<CustomInspectorBoolValue&>(*first);
  OnBoolValueAboutToChangeFromAnimation(className, fieldName);
  holder.SetValue(value);
  callListeners(_boolValueAnimationChangeListeners, holder.FieldName);
}

// Searches only the methods marked as animation events; an editor button with the same name is not
// called, and an unknown name does nothing.
void ObjectPlacedInLevel::ExecuteMethodFromAnimation(std::string_view methodName) {
  if (const LevelEditorMethod* method = GetMethodCalledFromAnimation(methodName)) method->TryCallMethod();
}

const LevelEditorMethod* ObjectPlacedInLevel::GetMethodCalledFromAnimation(std::string_view methodName) const {
  for (const LevelEditorMethod& method : _methodsCalledFromAnimation)
    if (method.MethodName == methodName) return &method;
  return nullptr;
}

void ObjectPlacedInLevel::OnPositionAboutToChange() {
  // The first call takes the snapshot and later ones keep it until it is restored. If the object
  // is moved from x = 0 to 2 and then to 5, the saved position is still 0.
  if (!LevelEditorAnimationManager::HasSelectedAnimation() || _hasPositionBeforeAnimation) return;
  _positionBeforeAnimation = transform()->localPosition();
  _hasPositionBeforeAnimation = true;
}

void ObjectPlacedInLevel::OnRotationAboutToChange() {
  if (!LevelEditorAnimationManager::HasSelectedAnimation() || _hasRotationBeforeAnimation) return;
  // With a child selected it is the child that turns, and OnRotationChanged makes the keyframe for
  // it, so the root's rotation needs no snapshot.
  if (HasChildTransformSelected()) return;
  _rotationBeforeAnimation = transform()->localEulerAngles();
  _hasRotationBeforeAnimation = true;
}

void ObjectPlacedInLevel::OnScaleAboutToChange() {
  if (!LevelEditorAnimationManager::HasSelectedAnimation() || _hasScaleBeforeAnimation) return;
  _scaleBeforeAnimation = transform()->localScale();
  _hasScaleBeforeAnimation = true;
}

void ObjectPlacedInLevel::OnFloatValueAboutToChangeFromAnimation(std::string_view className,
                                                                 std::string_view fieldName) {
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  const CustomInspectorFloatValue* holder = GetFloatValue(className, fieldName);
  if (holder == nullptr) return;
  if (!_floatValuesBeforeAnimation) _floatValuesBeforeAnimation.emplace();
  // The key joins both names with a bar, which RestoreValuesChangedByAnimation splits again. A key
  // already present ends the method, so the value from before the first change is the one that is
  // kept.
  std::string key = std::string(className) + "|" + std::string(fieldName);
  for (const auto& entry : *_floatValuesBeforeAnimation)
    if (entry.first == key) return;
  _floatValuesBeforeAnimation->emplace_back(std::move(key), holder->Value);
}

void ObjectPlacedInLevel::OnBoolValueAboutToChangeFromAnimation(std::string_view className,
                                                                std::string_view fieldName) {
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  const CustomInspectorBoolValue* holder = GetBoolValue(className, fieldName);
  if (holder == nullptr) return;
  if (!_boolValuesBeforeAnimation) _boolValuesBeforeAnimation.emplace();
  std::string key = std::string(className) + "|" + std::string(fieldName);
  for (const auto& entry : *_boolValuesBeforeAnimation)
    if (entry.first == key) return;
  _boolValuesBeforeAnimation->emplace_back(std::move(key), holder->Value);
}

void ObjectPlacedInLevel::OnPositionChanged() {
  // Keyframes are written only while an animation is selected; an ordinary move in the editor
  // leaves none.
  if (LevelEditorAnimationManager::HasSelectedAnimation())
    LevelEditorAnimationManager::AddOrUpdatePositionKeyframe(this);
}

void ObjectPlacedInLevel::OnScaleChanged() {
  if (LevelEditorAnimationManager::HasSelectedAnimation()) LevelEditorAnimationManager::AddOrUpdateScaleKeyframe(this);
}

void ObjectPlacedInLevel::OnRotationChanged() {
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  engine::Transform* child = _selectedChildTransform.get();
  // Without a selected child the rotation belongs to the whole object. Otherwise the keyframe is
  // stored under the child's name, with its local angles.
  if (child == nullptr) {
    LevelEditorAnimationManager::AddOrUpdateRotationKeyframe(this);
    return;
  }
  const engine::Vector3 euler = child->localEulerAngles();
  const std::string& childName = child->gameObject()->name();
  const CharacterAnimationManager* animations = CharacterAnimationManager::Instance();
  // Without a character animation manager the child counts as not belonging to the upper body.
  const bool upperBody = animations != nullptr && animations->IsUpperBodyTransform(childName);
  LevelEditorAnimationManager::AddOrUpdateChildRotationKeyFrame(this, childName, euler.x, euler.y, euler.z, upperBody);
}

// Does not check whether a snapshot was taken, so ask only after the matching AboutToChange method
// has saved one. Properties other than these three have no single saved vector and end in an
// exception.
engine::Vector3 ObjectPlacedInLevel::GetValueBeforeAnimation(AnimatedPropertyType propertyType) const {
  switch (propertyType) {
    case AnimatedPropertyType::Position: return _positionBeforeAnimation;
    case AnimatedPropertyType::Rotation: return _rotationBeforeAnimation;
    case AnimatedPropertyType::Scale: return _scaleBeforeAnimation;
    default:
      throw std::logic_error("GetValueBeforeAnimation has no saved value for " +
                             std::string(AnimatedPropertyTypeName(propertyType)));
  }
}

void ObjectPlacedInLevel::RestoreValuesChangedByAnimation() {
  // Worked out first, because the steps below clear the very flags it reads.
  const bool hadSnapshot = _hasPositionBeforeAnimation || _hasRotationBeforeAnimation || _hasScaleBeforeAnimation ||
                           _floatValuesBeforeAnimation || _boolValuesBeforeAnimation;
  if (_hasPositionBeforeAnimation) {
    transform()->SetLocalPosition(_positionBeforeAnimation);
    _hasPositionBeforeAnimation = false;
  }
  if (_hasRotationBeforeAnimation) {
    transform()->SetLocalEulerAngles(_rotationBeforeAnimation);
    _hasRotationBeforeAnimation = false;
  }
  if (_hasScaleBeforeAnimation) {
    transform()->SetLocalScale(_scaleBeforeAnimation);
    _hasScaleBeforeAnimation = false;
  }
  const auto split = [](const std::string& key, std::string_view& first, std::string_view& second) {
    const std::size_t bar = key.find('|');
    // Exactly one bar is required: "Door|IsOpen" gives "Door" and "IsOpen", while a key with no
    // bar or with two cannot be split with certainty and is skipped.
    if (bar == std::string::npos || key.find('|', bar + 1) != std::string::npos) return false;
    first = std::string_view(key).substr(0, bar);
    second = std::string_view(key).substr(bar + 1);
    return true;
  };
  if (_floatValuesBeforeAnimation) {
    // The snapshots are moved out and the member reset before any value is set. Should setting a
    // value lead to a new snapshot, it goes into a fresh list and does not disturb the one being
    // walked. The split names point into these keys, so the local list has to live through the
    // loop.
    const auto snapshots = std::move(*_floatValuesBeforeAnimation);
    _floatValuesBeforeAnimation.reset();
    for (const auto& [key, value] : snapshots) {
      std::string_view className, fieldName;
      if (!split(key, className, fieldName)) continue;
      if (CustomInspectorFloatValue* holder = GetFloatValue(className, fieldName)) holder->SetValue(value);
    }
  }
  if (_boolValuesBeforeAnimation) {
    const auto snapshots = std::move(*_boolValuesBeforeAnimation);
    _boolValuesBeforeAnimation.reset();
    for (const auto& [key, value] : snapshots) {
      std::string_view className, fieldName;
      if (!split(key, className, fieldName)) continue;
      if (CustomInspectorBoolValue* holder = GetBoolValue(className, fieldName)) holder->SetValue(value);
    }
  }
  // Sent once, after all values are back, so listeners do not see a half-restored object. Nothing
  // is sent when there was nothing to restore.
  if (hadSnapshot) dispatch(GlobalEvents::LevelEditorLevelChanged);
}

// ---------------------------------------------------------------- identity

void ObjectPlacedInLevel::ForceNewUniqueIndex() {
  // Without a placement manager the index stays what it was, which may be 0.
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    UniqueIndex = placement->GetNextUniqueIndex();
}

void ObjectPlacedInLevel::OnUniqueIndexDeserialized() {
  // Call this after UniqueIndex has been filled from the stored data. An object stored without an
  // index gets a new one; an existing index is kept and reported to the placement manager.
  if (UniqueIndex == 0) {
    ForceNewUniqueIndex();
  } else {
    if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
      placement->OnExistingUniqueIndexLoaded(UniqueIndex);
  }
}

bool ObjectPlacedInLevel::IsSameObject(const ::LevelObjectEntry& entry) const {
  // Compares resource paths, not pointers, so two separate entry records for the same resource
  // match. An object without an entry matches nothing.
  return LevelObjectEntry != nullptr && LevelObjectEntry->PathUnderResources == entry.PathUnderResources;
}

void ObjectPlacedInLevel::SetDisplayName(const std::string& displayName) {
  // Taken as given: the blank test from Initialize does not apply, and the event goes out even if
  // the name is unchanged.
  _displayName = displayName;
  dispatch(GlobalEvents::LevelEditorDisplayNameChanged);
}

void ObjectPlacedInLevel::OnObjectAboutToBeDeleted() {
  // Asks the components on this object only, not those of its children. Any component type can
  // listen, since the cast is made from the component itself and not from a behaviour.
  for (std::size_t i = 0; i < gameObject()->componentCount(); ++i) {
    if (auto* listener = dynamic_cast<ILevelEditorDeleteListener*>(gameObject()->componentAt(i)))
      listener->OnAboutToBeDeleted();
  }
}

void ObjectPlacedInLevel::OnDestroy() {
  // The manager may already be gone when the object is destroyed, for instance while a scene is
  // being torn down, hence the check.
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->RemoveObjectfromAllObjectList(this);
}
