/*
 * Works out each folder afresh on every call: a non-empty override wins, then a usable environment
 * variable, then a default. The overrides sit in one struct behind one mutex, which is released
 * before the environment is read. Nothing here touches the file system, so a returned folder may
 * not exist.
 */
#include "engine/Paths.h"

#include <cstdlib>
#include <mutex>

#ifndef VORNAK_CONTENT_DIR_DEFAULT
#define VORNAK_CONTENT_DIR_DEFAULT "data"
#endif

namespace engine {

namespace {

struct Overrides {
  std::mutex mutex;
  std::string persistent;
  std::string content;
  std::string cache;
};

Overrides& overrides() {
  static Overrides o;
  return o;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

// A lone "/" is kept, since stripping it would leave an empty path; "/srv/data//" becomes
// "/srv/data". Empty input stays empty, which is how the setters clear an override.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string Paths::persistentDataPath() {
  {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    // The copy is made while the lock is held, so a setter on another thread cannot change the
    // string midway.
    if (!o.persistent.empty()) return o.persistent;
  }
  if (std::string dir = Env("VORNAK_DATA_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/') {
    return Combine(WithoutTrailingSlash(xdg), "vornak");
  }
  std::string home = Env("HOME");
  // Without HOME the result is ./.local/share/vornak, relative to the working directory.
  if (home.empty()) home = ".";
  return Combine(WithoutTrailingSlash(home), ".local/share/vornak");
}

std::string Paths::contentPath() {
  {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    if (!o.content.empty()) return o.content;
  }
  if (std::string dir = Env("VORNAK_CONTENT_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
  return WithoutTrailingSlash(VORNAK_CONTENT_DIR_DEFAULT);
}

// Repeats contentPath's choices on views, so the two must change together. The comparison is of
// exact text: with the folder "data", "data/" does not match.
bool Paths::IsContentPath(const std::string_view path) {
  {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    if (!o.content.empty()) return o.content == path;
  }
  const char* env = std::getenv("VORNAK_CONTENT_DIR");
  std::string_view dir = env != nullptr && *env != '\0' ? std::string_view(env) : VORNAK_CONTENT_DIR_DEFAULT;
  while (dir.size() > 1 && dir.back() == '/') dir.remove_suffix(1);
  return dir == path;
}

std::string Paths::temporaryCachePath() {
  {
    Overrides& o = overrides();
    std::lock_guard lock(o.mutex);
    if (!o.cache.empty()) return o.cache;
  }
  if (std::string dir = Env("VORNAK_CACHE_DIR"); !dir.empty()) return WithoutTrailingSlash(dir);
  if (std::string xdg = Env("XDG_CACHE_HOME"); !xdg.empty() && xdg.front() == '/') {
    return Combine(WithoutTrailingSlash(xdg), "vornak");
  }
  std::string home = Env("HOME");
  if (home.empty()) home = ".";
  return Combine(WithoutTrailingSlash(home), ".cache/vornak");
}

void Paths::SetTemporaryCachePath(const std::string& path) {
  Overrides& o = overrides();
  std::lock_guard lock(o.mutex);
  o.cache = WithoutTrailingSlash(path);
}

void Paths::SetPersistentDataPath(const std::string& path) {
  Overrides& o = overrides();
  std::lock_guard lock(o.mutex);
  o.persistent = WithoutTrailingSlash(path);
}

void Paths::SetContentPath(const std::string& path) {
  Overrides& o = overrides();
  std::lock_guard lock(o.mutex);
  o.content = WithoutTrailingSlash(path);
}

std::string Paths::Combine(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const bool aSlash = a.back() == '/';
  const bool bSlash = b.front() == '/';
  // "a/" and "/b" give "a/b": a leading slash in b does not make it replace a, as it would with
  // std::filesystem's operator.
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

}  // namespace engine
