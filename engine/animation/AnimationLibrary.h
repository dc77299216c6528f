#pragma once
// The game's animation content: clips from "animation/clips/<name>.json" and
// animator controllers from "animation/controllers/<name>.json" under the
// content folder (data/). Each file is read once and shared; a controller's
// states name their clips, which load with it. A missing or malformed file
// logs an error naming the file and gives null (and is not read again until
// Clear), so the caller can go on without it.
//
//   auto upper = AnimationLibrary::LoadController("MechUpper_Sword");
//   animator->SetRuntimeAnimatorController(upper);

#include <map>
#include <memory>
#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimationLibrary {
 public:
  static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name);
  static std::shared_ptr<const AnimatorController> LoadController(const std::string& name);

  // Like the loaders, but throw AnimationDataError (or ResourceError for a
  // missing file) instead of logging.
  static std::shared_ptr<const AnimationClip> LoadClipOrThrow(const std::string& name);
  static std::shared_ptr<const AnimatorController> LoadControllerOrThrow(const std::string& name);

  // Forgets every loaded and failed file.
  static void Clear();
  // Forgets the loaded files nothing else holds any more; returns how many.
  static std::size_t DropUnused();

  static std::string ClipPath(const std::string& name) { return "animation/clips/" + name + ".json"; }
  static std::string ControllerPath(const std::string& name) { return "animation/controllers/" + name + ".json"; }

 private:
  struct Cache {
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers;
  };
  static Cache& cache();
};

}  // namespace engine
