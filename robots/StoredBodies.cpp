/*
 * Builds a body once from its layout, turns it into a template and hands out references to the
 * cached result. The cache is tied to the current engine and registered as its module, so shutdown
 * empties it. The remaining functions are helpers for assemblers, whose exceptions end in the
 * lookup.
 */
#include "robots/StoredBodies.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <map>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/GameObject.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

struct Cache : engine::EngineModule {
  // A map keeps its elements in place as others are added, so references handed out earlier stay
  // valid until the clear.
  std::map<std::string, engine::Template, std::less<>> stored;
  engine::Engine* owner = nullptr;
  void OnShutdown() override {
    stored.clear();
    // Resetting the owner makes the next lookup register again, even if a new engine happens to
    // sit at the same address.
    owner = nullptr;
  }
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

const engine::Template& EmptyTemplate() {
  static const engine::Template empty;
  return empty;
}

}  // namespace

const engine::Template& StoredBodies::Get(const std::string& layoutPath, Assembler assemble, const char* logTag,
                                          const std::string& storedName) {
  Cache& cache = TheCache();
  engine::Engine& engine = engine::Engine::Current();
  if (cache.owner != &engine) {
    cache.stored.clear();
    engine.RegisterModule(cache);
    cache.owner = &engine;
  }
  // The path alone is the key: a later call with another assembler or stored name still gets the
  // first body.
  if (const auto found = cache.stored.find(layoutPath); found != cache.stored.end()) return found->second;
  try {
    engine::GameObject* source = assemble(layoutPath, nullptr);
    if (!storedName.empty()) source->SetName(storedName);
    const engine::Template stored = engine::Template::FromObject(*source);
    // The template has been taken by now, so the live source is removed at once and does not stay
    // in the scene.
    engine::DestroyImmediate(source);
    return cache.stored.emplace(layoutPath, stored).first->second;
  } catch (const std::exception& e) {
    engine::Debug::LogError("{}: {}", logTag, e.what());
    // The failure is not cached, so the next call for this path assembles again.
    return EmptyTemplate();
  }
}

MechBodyPart* StoredBodies::MakeBodyPart(Cubrix::Volume& volume, MechBodyPartType type, bool collisionTrigger,
                                         Cubrix::CollisionMode mode) {
  engine::GameObject* object = volume.gameObject();
  // Its kind is set before it wakes, as on a template.
  object->SetActive(false);
  // Trigger flag and collision mode are set before the chunks are updated, so the chunks are built
  // with both.
  volume.CollisionTrigger = collisionTrigger;
  volume.ChangeCollisionMode(mode);
  volume.UpdateAllChunks();
  auto* part = object->AddComponent<MechBodyPart>();
  part->PartType = type;
  object->SetActive(true);
  return part;
}

void StoredBodies::Fail(const std::string& layoutPath, const std::string& what) {
  throw std::runtime_error(layoutPath + ": " + what);
}

engine::Vector3 StoredBodies::ReadVector(const nlohmann::json& node, const char* key) {
  const auto it = node.find(key);
  // The checks run left to right, so the elements are read only once the node is known to be an
  // array of three.
  if (it == node.end() || !it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number())
    return engine::Vector3::zero();
  return engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}
