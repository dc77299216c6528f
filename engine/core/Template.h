#pragma once
// Object templates. A template is a named builder (code that adds the
// components and children of a fresh object) plus tuned values read from
// data/templates/<name>.json; or a stored copy of a live object (the game
// copies severed body parts). Instantiate builds a fresh tree from either and
// wakes it (Awake / OnEnable) once the whole tree is in place.
//
//   Template enemy("Enemies/Spider", [](GameObject& root, const TemplateValues& v) {
//     root.AddComponent<Spider>()->speed = v.GetFloat("speed", 3.0f);
//   });
//   GameObject* spider = Instantiate(enemy, nullptr, spawn, Quaternion::identity());
//
// In a copy, Refs that named objects inside the copied tree name the copies
// of those objects; Refs to objects outside it are kept. Raw pointers and
// delegates are copied as they are: components rebuild those in
// OnAfterRestore.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Tuned values of a template: numbers, flags, texts and lists of numbers by
// key. Nested objects in the file are reached with dotted keys ("arm.length").
class TemplateValues {
 public:
  using Value = std::variant<double, bool, std::string, std::vector<double>>;

  bool Has(std::string_view key) const { return _values.find(key) != _values.end(); }
  bool empty() const { return _values.empty(); }
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  int GetInt(std::string_view key, int fallback = 0) const;
  bool GetBool(std::string_view key, bool fallback = false) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  Vector3 GetVector3(std::string_view key, const Vector3& fallback = Vector3::zero()) const;
  std::vector<double> GetNumbers(std::string_view key) const;

  void Set(std::string key, Value value) { _values[std::move(key)] = std::move(value); }

  // Parses a JSON object; false (with a warning naming `source`) when the text
  // is not one, leaving the values as they were.
  bool Parse(std::string_view json, std::string_view source);

 private:
  const Value* Find(std::string_view key) const;
  std::map<std::string, Value, std::less<>> _values;
};

using TemplateBuilder = std::function<void(GameObject& root, const TemplateValues& values)>;

class Template {
 public:
  Template() = default;
  // A builder template; its values come from data/templates/<name>.json when
  // that file exists.
  Template(std::string name, TemplateBuilder builder);
  // A stored copy of `source` and everything beneath it, as it is now.
  // Components are told before (OnBeforeStore) they are copied.
  static Template FromObject(GameObject& source);

  const std::string& name() const { return _name; }
  const TemplateValues& values() const;
  TemplateValues& mutableValues();
  bool valid() const { return static_cast<bool>(_builder) || static_cast<bool>(_stored); }

  // A registry of named templates for code that looks them up by name.
  static void Register(const Template& t);
  static const Template* Find(std::string_view name);

 private:
  friend GameObject* Instantiate(const Template&, Transform*, const Vector3&, const Quaternion&);
  struct Stored;
  std::string _name;
  TemplateBuilder _builder;
  mutable std::shared_ptr<TemplateValues> _values;
  std::shared_ptr<Stored> _stored;
};

// A fresh tree from `t`, placed at the world `position` and `rotation`, under
// `parent` (null: a root of the active scene). Named "<name>(Clone)".
GameObject* Instantiate(const Template& t, Transform* parent = nullptr, const Vector3& position = Vector3::zero(),
                        const Quaternion& rotation = Quaternion::identity());
inline GameObject* Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation) {
  return Instantiate(t, nullptr, position, rotation);
}
// A copy of a live object (with everything beneath it), keeping its pose, as a
// root of the active scene or under `parent`.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);

}  // namespace engine
