#include "engine/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace engine {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::string, std::string> ReadAll() {
  std::map<std::string, std::string> values;
  const std::optional<std::string> text = Files::TryReadAllText(CredentialStore::filePath());
  if (!text) return values;
  try {
    const nlohmann::json document = nlohmann::json::parse(*text);
    for (const auto& [key, value] : document.items())
      if (value.is_string()) values[key] = value.get<std::string>();
  } catch (const std::exception&) {
    Debug::LogWarning("[CredentialStore] \"{}\" is unreadable; the remembered logins are forgotten",
                      CredentialStore::kFileName);
  }
  return values;
}

// Writes the values to a new owner-only file and puts it in place of the old one.
bool WriteAll(const std::map<std::string, std::string>& values, const std::string& key) {
  const std::string path = CredentialStore::filePath();
  const std::string temporary = path + ".tmp";
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  ::unlink(temporary.c_str());
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    Debug::LogWarning("[CredentialStore] could not store \"{}\": {}", key, std::strerror(errno));
    return false;
  }
  const std::string text = nlohmann::json(values).dump();
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  const bool ok = written == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    Debug::LogWarning("[CredentialStore] could not store \"{}\"", key);
    return false;
  }
  ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
  return true;
}

}  // namespace

std::string CredentialStore::filePath() { return Paths::persistentDataPath() + "/" + kFileName; }

std::optional<std::string> CredentialStore::Get(const std::string& key) {
  std::lock_guard guard(Lock());
  const std::map<std::string, std::string> values = ReadAll();
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

bool CredentialStore::Set(const std::string& key, const std::string& value) {
  std::lock_guard guard(Lock());
  std::map<std::string, std::string> values = ReadAll();
  values[key] = value;
  return WriteAll(values, key);
}

bool CredentialStore::Erase(const std::string& key) {
  std::lock_guard guard(Lock());
  std::map<std::string, std::string> values = ReadAll();
  if (values.erase(key) == 0) return true;
  return WriteAll(values, key);
}

}  // namespace engine
