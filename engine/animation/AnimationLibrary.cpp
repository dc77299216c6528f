/*
 * Keeps loaded clips and controllers by name and shares them through shared pointers. The OrThrow
 * loaders parse and store on success; LoadClip and LoadController wrap them, turning an exception
 * into a log line and a null entry. A controller fetches its clips through the same clip cache.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Entries only the cache holds; failed names (no entry) are kept, so they
// are not read again.
template <class Map>
std::size_t dropUnused(Map& entries) {
  // The entry is taken by reference because copying the pointer would raise the count to 2 and
  // nothing would ever be dropped.
  return std::erase_if(entries, [](const auto& entry) { return entry.second && entry.second.use_count() == 1; });
}

}  // namespace

// The first call also registers DropUnused with Resources, and the static initialiser makes that
// happen once.
AnimationLibrary::Cache& AnimationLibrary::cache() {
  static Cache instance;
  static const bool joined = [] {
    Resources::AddUnusedAssetCache(&AnimationLibrary::DropUnused);
    return true;
  }();
  (void)joined;
  return instance;
}

std::size_t AnimationLibrary::DropUnused() {
  // Controllers first: they hold their clips.
  const std::size_t controllers = dropUnused(cache().controllers);
  // A clip held by the cache and one controller has a count of 2, and reaches 1 only when that
  // controller is gone.
  return controllers + dropUnused(cache().clips);
}

// Failed names are forgotten as well, so they will be tried again.
void AnimationLibrary::Clear() {
  cache().clips.clear();
  cache().controllers.clear();
}

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClipOrThrow(const std::string& name) {
  auto& clips = cache().clips;
  // A null entry from an earlier logged failure does not count as a hit: this path reads the file
  // again, and success replaces the null.
  if (const auto it = clips.find(name); it != clips.end() && it->second) return it->second;
  const std::string path = ClipPath(name);
  std::shared_ptr<const AnimationClip> clip = AnimationClip::FromJson(Resources::LoadText(path), path);
  clips[name] = clip;
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadControllerOrThrow(const std::string& name) {
  auto& controllers = cache().controllers;
  if (const auto it = controllers.find(name); it != controllers.end() && it->second) return it->second;
  const std::string path = ControllerPath(name);
  std::shared_ptr<const AnimatorController> controller = AnimatorController::FromJson(
      Resources::LoadText(path), path, [](const std::string& clip) { return LoadClipOrThrow(clip); });
  controllers[name] = controller;
  return controller;
}

namespace {
// The cached entry for `name`, loading it on first use; a failure is logged
// once and cached as null.
template <class T, class Load>
std::shared_ptr<const T> LoadLogged(std::map<std::string, std::shared_ptr<const T>>& cache, const std::string& name,
                                    const char* what, Load&& load) {
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  try {
    // The loader stores its own result, so only the failure is written to the cache here.
    return load(name);
  } catch (const std::exception& e) {
    Debug::LogError("{} \"{}\" could not be loaded: {}", what, name, e.what());
    cache[name] = nullptr;
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::LoadClip(const std::string& name) {
  return LoadLogged(cache().clips, name, "Animation clip", &LoadClipOrThrow);
}

std::shared_ptr<const AnimatorController> AnimationLibrary::LoadController(const std::string& name) {
  return LoadLogged(cache().controllers, name, "Animator controller", &LoadControllerOrThrow);
}

}  // namespace engine
