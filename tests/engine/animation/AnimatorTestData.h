#pragma once
// Small clips and controllers for the animation tests, built from JSON text
// the way the game's data files are.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"

namespace engine::testdata {

// A clip of `length` seconds with events named after their times.
inline std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                           const std::vector<std::pair<float, std::string>>& events = {}) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetLength(length);
  clip->SetLooping(loop);
  for (const auto& [time, function] : events) {
    AnimationEvent e;
    e.time = time;
    e.functionName = function;
    clip->AddEvent(e);
  }
  return clip;
}

class ClipSet {
 public:
  void Add(std::shared_ptr<AnimationClip> clip) { _clips[clip->name()] = std::move(clip); }
  AnimatorController::ClipLoader Loader() const {
    return [this](const std::string& name) -> std::shared_ptr<const AnimationClip> {
      const auto it = _clips.find(name);
      if (it == _clips.end()) throw AnimationDataError("no clip " + name);
      return it->second;
    };
  }
  std::shared_ptr<AnimatorController> Controller(const std::string& json) const {
    return AnimatorController::FromJson(json, "test.controller.json", Loader());
  }

 private:
  std::map<std::string, std::shared_ptr<AnimationClip>> _clips;
};

inline int H(const char* name) { return AnimatorStringToHash(name); }

}  // namespace engine::testdata
