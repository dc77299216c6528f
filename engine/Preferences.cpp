// The only source file of the preferences; nlohmann_json stays private here.
#include "engine/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {

namespace {

using Value = std::variant<int, float, std::string>;

// Keeps the preferences in memory; changes reach the disk only through Save. These methods take no
// lock themselves: the caller holds mutex, and calls EnsureLoaded before using values.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value> values;

  void EnsureLoaded() {
    if (loaded) return;
    // Set before the read, so an absent or refused file is not tried again on each access; the
    // store starts empty instead.
    loaded = true;
    dirty = false;
    values.clear();
    Load(Preferences::filePath());
  }

  void Load(const std::string& path) {
    const std::optional<std::string> text = Files::TryReadAllText(path);
    if (!text) {
      // No preferences yet; a file that is there but unreadable is kept, not overwritten.
      if (Files::Exists(path)) SetAside(path, "cannot be read");
      return;
    }
    if (const char* refused = ReadValues(*text, path, values)) SetAside(path, refused);
  }

  // Reads the file's text into values; why the text was refused, or null.
  static const char* ReadValues(std::string_view text, const std::string& path, std::map<std::string, Value>& values) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return doc.is_discarded() ? "not valid JSON" : "not a JSON object";
    for (const auto& [key, v] : doc.items()) {
      // 3000000000 exceeds INT32_MAX, so it takes the next branch and becomes a float; GetInt then
      // returns its default for that key.
      if (v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX) {
        values[key] = static_cast<int>(v.get<std::int64_t>());
      } else if (v.is_number()) {
        values[key] = static_cast<float>(v.get<double>());
      } else if (v.is_string()) {
        values[key] = v.get<std::string>();
      } else {
        Debug::LogWarning(
            "[Preferences] \"{}\": key \"{}\" has a value that is not an int, float "
            "or string; ignored",
            path, key);
      }
    }
    return nullptr;
  }

  static void SetAside(const std::string& path, const char* why) {
    // Renaming moves the file out of the way of the next Save, which writes to path. On POSIX it
    // replaces an earlier backup, so at most one is kept.
    const std::string backup = path + ".bak";
    const bool kept = std::rename(path.c_str(), backup.c_str()) == 0;
    Debug::LogWarning("[Preferences] \"{}\" is corrupt ({}); starting with empty preferences{}", path, why,
                      kept ? ", the file is kept as \"" + backup + "\"" : "");
  }
};

Store& store() {
  static Store s;
  return s;
}

// The float as a double with the same shortest decimal form, so the file
// reads 0.1 rather than 0.10000000149011612. JSON has no NaN or infinity:
// those save as 0.
double ShortestDouble(float f) {
  if (!std::isfinite(f)) return 0.0;
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float, and
  // that text is then parsed as a double: 0.1f becomes "0.1", then 0.1. No terminator is written,
  // hence result.ptr as the end.
  const auto result = std::to_chars(text, text + sizeof text, f);
  double d = 0.0;
  std::from_chars(text, result.ptr, d);
  return d;
}

// The stored type must match, except that an int also answers for a float: a file holding 2 loads
// as an int, and GetFloat gives 2.0. A stored float does not answer GetInt; a mismatch returns the
// fallback.
template <class T>
T Get(const std::string& key, T fallback) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.EnsureLoaded();
  const auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  if constexpr (std::is_same_v<T, float>) {
    if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  }
  return fallback;
}

void Set(const std::string& key, Value value) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.EnsureLoaded();
  s.values[key] = std::move(value);
  s.dirty = true;
}

}  // namespace

std::string Preferences::filePath() { return Paths::Combine(Paths::persistentDataPath(), kFileName); }

int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }

float Preferences::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.EnsureLoaded();
  return s.values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.EnsureLoaded();
  if (s.values.erase(key) > 0) s.dirty = true;
}

void Preferences::DeleteAll() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  // Loading first keeps a later access from bringing the file's old values back after the
  // deletion.
  s.EnsureLoaded();
  if (!s.values.empty()) s.dirty = true;
  s.values.clear();
}

bool Preferences::Save() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.EnsureLoaded();
  // Without changes the disk is left alone, so reading preferences never creates the file.
  if (!s.dirty) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : s.values) {
    if (const int* i = std::get_if<int>(&value)) {
      doc[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      doc[key] = ShortestDouble(*f);
    } else {
      doc[key] = std::get<std::string>(value);
    }
  }
  const std::string path = filePath();
  try {
    Files::CreateDirectory(Paths::persistentDataPath());
    // The replace handler turns invalid UTF-8 into U+FFFD; the default would throw a json
    // exception, which the FileError handler below does not catch.
    Files::WriteAllText(path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
  } catch (const FileError& error) {
    Debug::LogError("[Preferences] could not save: {}", error.what());
    // dirty stays true, so a later Save tries again.
    return false;
  }
  s.dirty = false;
  return true;
}

// Parses into a map of its own, leaving the store alone; as this is noexcept, an escaping
// exception ends the process.
void Preferences::ReadForFuzzing(const std::uint8_t* data, std::size_t size) noexcept {
  std::map<std::string, Value> values;
  (void)Store::ReadValues(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", values);
}

// Drops unsaved changes. Needed after the data folder is changed, since the store otherwise keeps
// the old folder's values while Save writes to the new one.
void Preferences::Reload() {
  Store& s = store();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.EnsureLoaded();
}

}  // namespace engine
