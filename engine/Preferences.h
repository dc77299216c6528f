#pragma once
// The player's key-value preferences: ints, floats and strings kept in one
// JSON file, "preferences.json" in the persistent data folder. The file is
// read on first use; Set… changes memory only and Save writes the file
// (atomically). A corrupt file is logged as a warning, kept aside as
// "preferences.json.bak" and the preferences start empty.
//
//   int quality = Preferences::GetInt("QualityLevel", 2);
//   Preferences::SetString("LastLevel", id);
//   Preferences::Save();
//
// Reading a key as another type than it was stored with gives the default
// (an int reads fine as a float). Safe to call from any thread.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the preferences when they changed since the last load or save.
  // Returns false (and logs an error) when the file could not be written.
  static bool Save();

  // Forgets unsaved changes and reads the file again (after the data folder
  // changed, or in tests).
  static void Reload();
  // The file the preferences live in.
  static std::string filePath();
  // The entry point of a fuzzer: reads any bytes as the file's text, the
  // preferences untouched.
  static void ReadForFuzzing(const std::uint8_t* data, std::size_t size) noexcept;
};

}  // namespace engine
