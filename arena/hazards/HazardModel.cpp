/*
 * Loads a voxel model, instantiates it under the hazard's object and strips its hit box, so that
 * only the look remains. The overload with a key reads the model name and hands it to the other
 * one.
 */
#include "arena/hazards/HazardModel.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"

Cubrix::Volume* HazardModel::Add(engine::GameObject& parent, const engine::TemplateValues& values,
                                 std::string_view key) {
  return Add(parent, values.GetString(key));
}

Cubrix::Volume* HazardModel::Add(engine::GameObject& parent, const std::string& model) {
  if (model.empty()) return nullptr;
  Cubrix::Volume* volume = nullptr;
  try {
    volume = Cubrix::VoxelModel::Load(model).Instantiate(parent.transform());
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("The hazard model {} could not be built: {}", model, error.what());
    return nullptr;
  }
  volume->gameObject()->SetLayer(parent.layer());
  // Looks only: the hazard's own volumes decide what it touches.
  volume->UpdateBoxCollider();  // finds the hit box when the model did not
  // Destroyed at once rather than at the end of the frame, so no physics step meets the box; the
  // reference is cleared after it.
  if (engine::BoxCollider* hitbox = volume->Hitbox.get()) engine::DestroyImmediate(hitbox->gameObject());
  volume->Hitbox = nullptr;
  return volume;
}
