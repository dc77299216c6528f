/*
 * Evaluates the joined animators and legacy animations after Update or in the physics step.
 * Joining ties the module to the current engine, whose callbacks then walk the lists by index
 * while _iterating is set. During a walk, leaving only nulls an entry and joining only appends, so
 * event receivers can do both; Compact removes the holes afterwards.
 */
#include "engine/animation/AnimationModule.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

AnimationModule& AnimationModule::Instance() {
  static AnimationModule module;
  return module;
}

// A changed engine pointer drops both lists, so the new engine does not drive components of the
// previous one. With the same engine it returns at once, which keeps the module from registering
// twice.
void AnimationModule::EnsureRegistered() {
  Engine& current = Engine::Current();
  if (_engine == &current) return;
  _animators.clear();
  _animations.clear();
  _engine = &current;
  current.RegisterModule(*this, kOrder);
}

template <class T>
void AnimationModule::Compact(std::vector<Ref<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return r.get() == nullptr; }), list.end());
}

void AnimationModule::Join(Animator& animator) {
  EnsureRegistered();
  for (const Ref<Animator>& a : _animators) {
    // A second entry would advance the animator twice per frame.
    if (a.get() == &animator) return;
  }
  _animators.emplace_back(&animator);
}

void AnimationModule::Leave(Animator& animator) {
  for (Ref<Animator>& a : _animators) {
    if (a.get() == &animator) a = nullptr;
  }
  // Erasing during a walk would shift later entries to indices already passed, and they would be
  // skipped.
  if (!_iterating) Compact(_animators);
}

void AnimationModule::Join(Animation& animation) {
  EnsureRegistered();
  for (const Ref<Animation>& a : _animations) {
    if (a.get() == &animation) return;
  }
  _animations.emplace_back(&animation);
}

void AnimationModule::Leave(Animation& animation) {
  for (Ref<Animation>& a : _animations) {
    if (a.get() == &animation) a = nullptr;
  }
  if (!_iterating) Compact(_animations);
}

std::size_t AnimationModule::animatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& a) { return a.get() != nullptr; }));
}

void AnimationModule::OnAfterUpdate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  _iterating = true;
  // Components that join during the loop are evaluated from the next frame.
  const std::size_t animators = _animators.size();
  for (std::size_t i = 0; i < animators; ++i) {
    Animator* a = _animators[i].get();
    if (a == nullptr) continue;
    switch (a->updateMode()) {
      case AnimatorUpdateMode::Normal: a->Evaluate(scaled); break;
      case AnimatorUpdateMode::UnscaledTime: a->Evaluate(unscaled); break;
      // OnPhysicsStep advances these; evaluating them here too would count the time twice.
      case AnimatorUpdateMode::AnimatePhysics: break;
    }
  }
  const std::size_t animations = _animations.size();
  for (std::size_t i = 0; i < animations; ++i) {
    if (Animation* a = _animations[i].get()) a->Evaluate(scaled);
  }
  _iterating = false;
  Compact(_animators);
  Compact(_animations);
}

void AnimationModule::OnPhysicsStep(float fixedDeltaTime) {
  _iterating = true;
  const std::size_t animators = _animators.size();
  for (std::size_t i = 0; i < animators; ++i) {
    Animator* a = _animators[i].get();
    if (a != nullptr && a->updateMode() == AnimatorUpdateMode::AnimatePhysics) a->Evaluate(fixedDeltaTime);
  }
  _iterating = false;
  // Animations that left during the step stay as null entries until their own list is next
  // compacted.
  Compact(_animators);
}

void AnimationModule::OnShutdown() {
  _animators.clear();
  _animations.clear();
  // A later engine may get the same address, and the check in EnsureRegistered would then skip
  // registration.
  _engine = nullptr;
}

}  // namespace engine
