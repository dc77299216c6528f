// One frame of animation for a crowd of robots: 50 animators, each driving 25
// bones (position and rotation curves of eight keys), in a steady state and
// in the middle of a cross-fade (two clips sampled per bone).

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr int kAnimators = 50;
constexpr int kBones = 25;
constexpr float kFrame = 1.0f / 60.0f;

std::string BonePath(int bone) {
  // Five limbs of five bones each.
  std::string path;
  // A path spells out the bone's parents: bone 7 is limb 1, depth 2, giving
  // Bone1_0/Bone1_1/Bone1_2. The names must match the objects that Crowd creates, or the curves
  // would have no bone to drive.
  for (int depth = 0; depth <= bone % 5; ++depth) {
    if (!path.empty()) path += "/";
    path += "Bone" + std::to_string(bone / 5) + "_" + std::to_string(depth);
  }
  return path;
}

std::shared_ptr<AnimationClip> MakeClip(const std::string& name, float phase) {
  auto clip = std::make_shared<AnimationClip>(name);
  clip->SetLength(1.0f);
  clip->SetLooping(true);
  for (int bone = 0; bone < kBones; ++bone) {
    const std::string path = BonePath(bone);
    std::vector<Keyframe> px, py, pz, rx, ry, rz, rw;
    for (int k = 0; k < 8; ++k) {
      // Eight keys from 0 to 1 s inclusive. The first and last are one full turn of the sine
      // apart, so the looping clip ends on the values it began with.
      const float t = static_cast<float>(k) / 7.0f;
      const float a = (t + phase + static_cast<float>(bone) * 0.1f) * 6.2831853f;
      px.push_back({t, std::sin(a) * 0.1f, 0, 0});
      py.push_back({t, 0.5f + std::cos(a) * 0.1f, 0, 0});
      pz.push_back({t, 0.0f, 0, 0});
      // Half the rotation angle, at most 0.3 rad either way. Its sine in x and cosine in w make a
      // unit quaternion about the x axis.
      const float half = std::sin(a) * 0.3f;
      rx.push_back({t, std::sin(half), 0, 0});
      ry.push_back({t, 0.0f, 0, 0});
      rz.push_back({t, 0.0f, 0, 0});
      rw.push_back({t, std::cos(half), 0, 0});
    }
    clip->SetCurve(path, "localPosition.x", AnimationCurve(px));
    clip->SetCurve(path, "localPosition.y", AnimationCurve(py));
    clip->SetCurve(path, "localPosition.z", AnimationCurve(pz));
    clip->SetCurve(path, "localRotation.x", AnimationCurve(rx));
    clip->SetCurve(path, "localRotation.y", AnimationCurve(ry));
    clip->SetCurve(path, "localRotation.z", AnimationCurve(rz));
    clip->SetCurve(path, "localRotation.w", AnimationCurve(rw));
  }
  AnimationEvent step;
  step.time = 0.5f;
  step.functionName = "OnFootDownRight";
  clip->AddEvent(step);
  return clip;
}

std::shared_ptr<const AnimatorController> MakeController() {
  auto controller = std::make_shared<AnimatorController>("Crowd");
  controller->parameters().push_back({"IsMoving", AnimatorControllerParameterType::Bool});
  AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  AnimatorState idle;
  idle.name = "Idle";
  idle.clip = MakeClip("Idle", 0.0f);
  AnimatorStateTransition toWalk;
  toWalk.destination = "Walk";
  toWalk.conditions.push_back({AnimatorConditionMode::If, "IsMoving"});
  idle.transitions.push_back(toWalk);
  AnimatorState walk;
  walk.name = "Walk";
  walk.clip = MakeClip("Walk", 0.5f);
  // The states are copied here, so their clips and transitions must be complete by now. Nothing in
  // this benchmark sets IsMoving, so the steady run stays in Idle with a transition whose
  // condition is not met.
  layer.stateMachine.states = {idle, walk};
  controller->layers().push_back(std::move(layer));
  controller->Finalize();
  return controller;
}

// Listens to the foot events so that dispatch is part of the cost.
class Feet : public Behaviour {
 public:
  // Registered under the same name that MakeClip gives its event; the two strings must agree for a
  // step to be counted.
  Feet() { RegisterMessage("OnFootDownRight", &Feet::OnFootDownRight); }
  int steps = 0;

 private:
  void OnFootDownRight() { ++steps; }
};

struct Crowd {
  Engine engine;
  std::vector<Animator*> animators;

  explicit Crowd(bool crossFading) {
    const auto controller = MakeController();
    for (int i = 0; i < kAnimators; ++i) {
      GameObject* robot = GameObject::Create("Robot" + std::to_string(i));
      for (int limb = 0; limb < 5; ++limb) {
        Transform* parent = robot->transform();
        for (int depth = 0; depth < 5; ++depth) {
          parent = GameObject::Create("Bone" + std::to_string(limb) + "_" + std::to_string(depth), parent)->transform();
        }
      }
      robot->AddComponent<Feet>();
      Animator* animator = robot->AddComponent<Animator>(controller);
      animator->SetFloat("Missing", 0.0f);  // warm the one-time warning path out of the loop
      // Starts each robot 0.013 s further into the clip than the one before, up to 0.637 s for the
      // last, so the crowd does not cross the foot event at 0.5 s in a single frame.
      animator->Evaluate(static_cast<float>(i) * 0.013f);
      // A fade of 1e9 s does not end within a run: at 60 frames a second it would take 6e10
      // frames. The timed frames therefore all fall inside the fade.
      if (crossFading) animator->CrossFadeInFixedTime("Walk", 1e9f, 0);
      animators.push_back(animator);
    }
  }
  void Frame() {
    for (Animator* a : animators) a->Evaluate(kFrame);
  }
};

void BM_Animators50x25Steady(benchmark::State& state) {
  // Switched off before the crowd is built, because setting the Missing parameter there warns.
  Debug::SetConsoleLevel(LogLevel::Off);
  Crowd crowd(false);
  // One iteration is the whole crowd: 50 animators with 25 bones and 7 curves per bone, 8750
  // curves a frame.
  for (auto _ : state) crowd.Frame();
  state.counters["animators"] = kAnimators;
}
BENCHMARK(BM_Animators50x25Steady)->Unit(benchmark::kMicrosecond);

void BM_Animators50x25CrossFading(benchmark::State& state) {
  Debug::SetConsoleLevel(LogLevel::Off);
  Crowd crowd(true);
  for (auto _ : state) crowd.Frame();
  state.counters["animators"] = kAnimators;
}
BENCHMARK(BM_Animators50x25CrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
