/*
 * Gives each component type a process-wide index, which is its slot in _caches, and empties those
 * caches on request.
 */
#include "core/CacheManager.h"

#include "engine/Log.h"

void CacheManager::Awake() {
  Singleton<CacheManager>::Awake();
  _caches.clear();
}

std::size_t CacheManager::NextTypeIndex() {
  static std::size_t next = 0;
  return next++;
}

CacheManager& CacheManager::RequireInstance() {
  CacheManager* instance = Instance();
  if (instance == nullptr)
    throw engine::MissingReference("Instance of CacheManager is null, are you sure that it is on the scene?");
  return *instance;
}

void CacheManager::CreateOrClearInstance() {
  CacheManager* instance = Instance();
  if (instance == nullptr) {
    engine::Debug::LogError("Instance of CacheManager is null, are you sure that it is on the scene?");
    return;
  }
  for (const auto& cache : instance->_caches) {
    // A slot stays null until its type is first looked up through this instance.
    if (cache) cache->Clear();
  }
}
