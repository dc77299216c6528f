#pragma once
// Secrets the player asked the game to remember (a chat token), kept apart
// from the preferences and the save data: one file, "credentials.json" in
// the persistent data folder, readable and writable by its owner only and
// replaced atomically on every change. Values never reach a log line.
//
//   CredentialStore::Set("authToken", token);
//   std::optional<std::string> token = CredentialStore::Get("authToken");

#include <optional>
#include <string>

namespace engine {

class CredentialStore {
 public:
  static constexpr const char* kFileName = "credentials.json";

  static std::optional<std::string> Get(const std::string& key);
  // False (with a warning naming the key, never the value) when the file cannot be written.
  static bool Set(const std::string& key, const std::string& value);
  static bool Erase(const std::string& key);
  static std::string filePath();
};

}  // namespace engine
