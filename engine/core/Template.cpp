/*
 * Makes live object trees from templates, which hold either a builder function or a stored copy of
 * an existing tree. A builder is given values read from a JSON file at first use, flattened to
 * dotted keys and cached by template name. Instantiate creates or copies the tree in a held state,
 * sets its name and pose, runs the builder or the restore callbacks, and releases the hold last.
 */
#include "engine/core/Template.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

// Values ------------------------------------------------------------------------

const TemplateValues::Value* TemplateValues::Find(std::string_view key) const {
  const auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

// A flag reads as 1 or 0; text and lists give the fallback.
float TemplateValues::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  if (const double* number = std::get_if<double>(value)) return static_cast<float>(*number);
  if (const bool* flag = std::get_if<bool>(value)) return *flag ? 1.0f : 0.0f;
  return fallback;
}

int TemplateValues::GetInt(std::string_view key, int fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  if (const double* number = std::get_if<double>(value)) {
    // The range is settled before the cast, which could not represent values outside it: 1e12
    // gives the largest int, while infinity gives the fallback. Halves round away from zero, so
    // 2.5 becomes 3 and -2.5 becomes -3.
    if (!std::isfinite(*number)) return fallback;
    if (*number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (*number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::lround(*number));
  }
  if (const bool* flag = std::get_if<bool>(value)) return *flag ? 1 : 0;
  return fallback;
}

bool TemplateValues::GetBool(std::string_view key, bool fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  if (const double* number = std::get_if<double>(value)) return *number != 0.0;
  return fallback;
}

std::string TemplateValues::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  if (value != nullptr) {
    if (const std::string* text = std::get_if<std::string>(value)) return *text;
  }
  return std::string(fallback);
}

Vector3 TemplateValues::GetVector3(std::string_view key, const Vector3& fallback) const {
  const Value* value = Find(key);
  if (value == nullptr) return fallback;
  const auto* numbers = std::get_if<std::vector<double>>(value);
  // A list of any other length gives the whole fallback; it is never filled in part.
  if (numbers == nullptr || numbers->size() != 3) return fallback;
  return {static_cast<float>((*numbers)[0]), static_cast<float>((*numbers)[1]), static_cast<float>((*numbers)[2])};
}

std::vector<double> TemplateValues::GetNumbers(std::string_view key) const {
  const Value* value = Find(key);
  if (value != nullptr) {
    if (const auto* numbers = std::get_if<std::vector<double>>(value)) return *numbers;
  }
  return {};
}

namespace {
// Joins nested keys with dots, so {"jump": {"height": 2}} is stored as "jump.height" = 2. Stops at
// the first value it can't hold and describes it in `problem`; `out` then keeps what was added
// before.
bool Flatten(const nlohmann::json& node, const std::string& prefix,
             std::map<std::string, TemplateValues::Value, std::less<>>& out, std::string& problem) {
  for (const auto& [key, value] : node.items()) {
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      if (!Flatten(value, name, out, problem)) return false;
    } else if (value.is_boolean()) {
      out[name] = value.get<bool>();
    } else if (value.is_number()) {
      out[name] = value.get<double>();
    } else if (value.is_string()) {
      out[name] = value.get<std::string>();
    } else if (value.is_array()) {
      std::vector<double> numbers;
      for (const auto& item : value) {
        if (!item.is_number()) {
          problem = "\"" + name + "\" holds a list with something other than numbers";
          return false;
        }
        numbers.push_back(item.get<double>());
      }
      out[name] = std::move(numbers);
    } else if (!value.is_null()) {
      // A null is passed over without an entry, so reading that key gives the caller's fallback.
      problem = "\"" + name + "\" has an unsupported value";
      return false;
    }
  }
  return true;
}
}  // namespace

bool TemplateValues::Parse(std::string_view json, std::string_view source) {
  // With exceptions switched off, malformed text comes back as a discarded value, tested next.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    Debug::LogWarning("Template values in {} are not a JSON object; using defaults", source);
    return false;
  }
  // Collected apart from `_values`, so a file that fails halfway changes nothing.
  std::map<std::string, Value, std::less<>> parsed;
  std::string problem;
  if (!Flatten(document, {}, parsed, problem)) {
    Debug::LogWarning("Template values in {}: {}; using defaults", source, problem);
    return false;
  }
  // Merges: keys in this document replace earlier ones, and the rest stay.
  for (auto& [key, value] : parsed) _values[key] = std::move(value);
  return true;
}

// Stored copies -----------------------------------------------------------------

namespace {

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (int i = 0; i < root.transform()->childCount(); ++i) {
    CollectTree(*root.transform()->GetChild(i)->gameObject(), out);
  }
}

template <class F>
void ForEachComponentInTree(GameObject& root, F&& call) {
  // The objects are gathered before any callback runs, so children added by one don't disturb the
  // walk and are not visited. The component count is read again at each step, so components added
  // to the current object are.
  std::vector<GameObject*> objects;
  CollectTree(root, objects);
  for (GameObject* object : objects) {
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
      Component* component = object->componentAt(i);
      LifecycleAccess::Guarded([&] { call(*component); });
    }
  }
}

// Runs on the tree about to be copied, before each CopyTree here. Its counterpart runs on the new
// copy, and only in Instantiate, not for the copy a template stores.
void TellBeforeStore(GameObject& root) {
  ForEachComponentInTree(root, [](Component& c) { c.OnBeforeStore(); });
}

void TellAfterRestore(GameObject& root) {
  ForEachComponentInTree(root, [](Component& c) { c.OnAfterRestore(); });
}

}  // namespace

// A copy of an object tree held outside every scene, never woken.
struct Template::Stored {
  GameObject* root = nullptr;
  // Templates hold this through a shared pointer, so the tree goes when the last holder does.
  ~Stored() {
    if (root != nullptr) Engine::DeleteDetached(*root);
  }
};

// Templates ---------------------------------------------------------------------

Template::Template(std::string name, TemplateBuilder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

namespace {

// The values read from data/templates/<name>.json, one set per name, shared by
// every template of that name that has not changed its own (a template made
// afresh, as builders make the effects they spawn, would read and parse its
// file again at each first use). They are read again for another content folder.
class FileValues {
 public:
  std::shared_ptr<TemplateValues> Get(const std::string& name) {
    // Held while the file is read too, so two callers asking for one name parse it once.
    std::lock_guard lock(_mutex);
    // Another content folder empties the cache, but templates that already fetched their values
    // keep the old set through their own pointers.
    if (!Paths::IsContentPath(_contentPath)) {
      _byName.clear();
      _contentPath = Paths::contentPath();
    }
    const auto found = _byName.find(name);
    if (found != _byName.end()) return found->second;
    auto values = std::make_shared<TemplateValues>();
    const std::string path = "templates/" + name + ".json";
    try {
      if (const auto file = Resources::Resolve(path)) {
        if (const auto text = Resources::TryLoadText(path)) {
          values->Parse(*text, *file);
        } else {
          Debug::LogWarning("Template values {} could not be read; using defaults", *file);
        }
      }
    } catch (const std::exception& e) {
      Debug::LogWarning("Template values for '{}': {}", name, e.what());
    }
    // Stored even when the file is missing or bad, so the lookup and its warning are not repeated
    // at each use.
    _byName.emplace(name, values);
    return values;
  }
  // Whether `values` are the shared ones of `name`.
  bool Shares(const std::string& name, const TemplateValues* values) {
    std::lock_guard lock(_mutex);
    // Compares addresses, not contents: a private copy with equal values does not count as shared.
    const auto found = _byName.find(name);
    return found != _byName.end() && found->second.get() == values;
  }

 private:
  std::mutex _mutex;
  std::string _contentPath;
  std::map<std::string, std::shared_ptr<TemplateValues>, std::less<>> _byName;
};

FileValues& fileValues() {
  static auto* values = new FileValues();  // templates held by statics may still ask at exit
  return *values;
}

}  // namespace

const TemplateValues& Template::values() const {
  if (!_values) {
    // Only a named template with a builder has a file; others, such as those from FromObject, get
    // an empty set.
    _values = _builder && !_name.empty() ? fileValues().Get(_name) : std::make_shared<TemplateValues>();
  }
  return *_values;
}

TemplateValues& Template::mutableValues() {
  // Fetches the set first, so there is one to test and copy below.
  values();
  // Changes stay with this template (and the copies made of it from now on).
  if (_builder && !_name.empty() && fileValues().Shares(_name, _values.get()))
    _values = std::make_shared<TemplateValues>(*_values);
  return *_values;
}

Template Template::FromObject(GameObject& source) {
  Template t;
  t._name = source.name();
  TellBeforeStore(source);
  t._stored = std::make_shared<Stored>();
  // Copied with no parent and no scene, and no ReleaseHold follows.
  t._stored->root = Engine::Current().CopyTree(source, nullptr, nullptr, true);
  return t;
}

namespace {
std::map<std::string, Template, std::less<>>& Registry() {
  static std::map<std::string, Template, std::less<>> registry;
  return registry;
}
}  // namespace

// Stores a copy under the template's name, replacing an earlier one. Pointers from Find stay
// valid, as map nodes don't move, but then see the new template.
void Template::Register(const Template& t) { Registry()[t.name()] = t; }

const Template* Template::Find(std::string_view name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Template& t, Transform* parent, const Vector3& position, const Quaternion& rotation) {
  if (!t.valid()) {
    Debug::LogError("Instantiate: the template '{}' is empty", t.name());
    return nullptr;
  }
  Engine& engine = Engine::Current();
  GameObject* root = nullptr;
  if (t._stored) {
    TellBeforeStore(*t._stored->root);
    root = engine.CopyTree(*t._stored->root, parent, &engine.activeScene(), true);
  } else {
    root = engine.CreateHeld(t.name(), parent);
  }
  root->SetName(t.name() + "(Clone)");
  // Set before the builder runs, so the builder sees the requested pose and may change it.
  root->transform()->SetPositionAndRotation(position, rotation);
  if (t._builder) {
    try {
      t._builder(*root, t.values());
    } catch (const std::exception& e) {
      // A builder that throws is logged, and the object is still released and returned with
      // whatever was built so far.
      Debug::LogException(e, "building template '" + t.name() + "'");
    }
  }
  if (t._stored) TellAfterRestore(*root);
  // Comes last, so the tree is named, placed and filled before the hold ends.
  engine.ReleaseHold(*root);
  return root;
}

GameObject* Instantiate(GameObject& original, Transform* parent) {
  Engine& engine = Engine::Current();
  TellBeforeStore(original);
  GameObject* root = engine.CopyTree(original, parent, &engine.activeScene(), true);
  root->SetName(original.name() + "(Clone)");
  // The original's pose is applied when no parent or a different one is given; a copy made under
  // the original's own parent keeps the transform CopyTree gave it.
  if (parent == nullptr || parent != original.transform()->parent()) {
    root->transform()->SetPositionAndRotation(original.transform()->position(), original.transform()->rotation());
  }
  TellAfterRestore(*root);
  engine.ReleaseHold(*root);
  return root;
}

}  // namespace engine
