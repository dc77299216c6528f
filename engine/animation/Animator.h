#pragma once
// Plays an animator controller on its object: parameters (bool, float, int,
// trigger), states per layer with transitions and cross-fades, and the pose
// of the clips on the child transforms their paths name. Events of the clips
// call the method of their name on the behaviours of this object (messages by
// name), with the event's argument when it has one.
//
//   animator->SetBool("IsMoving", true);
//   animator->Play("StrikeRight", 0, 0.25f);
//   if (animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle.Idle_Sword")) …
//
// Evaluation runs after Update (AnimationModule); with AnimatePhysics in each
// fixed step; with UnscaledTime on the unscaled frame time. Disabling the
// component pauses it; deactivating its object resets parameters and states.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Behaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

class Animator : public Behaviour {
 public:
  static constexpr int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

  explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr);
  // A copy (objects made from templates) plays the same controller with the
  // same parameters and binds to its own object's children.
  Animator(const Animator& other);

  // The controller; swapping keeps the values of parameters that the new one
  // declares with the same name and type, and restarts every layer.
  const AnimatorController* runtimeAnimatorController() const { return _playback.controller(); }
  const std::shared_ptr<const AnimatorController>& sharedController() const { return _playback.sharedController(); }
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  // Parameters, by name or by StringToHash id. Unknown names (or a type that
  // does not match) log a warning once per name and change nothing.
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  // Moves the float towards `value` as a critically damped spring.
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  bool GetBool(std::string_view name) const { return _playback.GetBool(StringToHash(name)); }
  bool GetBool(int id) const { return _playback.GetBool(id); }
  float GetFloat(std::string_view name) const { return _playback.GetFloat(StringToHash(name)); }
  float GetFloat(int id) const { return _playback.GetFloat(id); }
  int GetInteger(std::string_view name) const { return _playback.GetInteger(StringToHash(name)); }
  int GetInteger(int id) const { return _playback.GetInteger(id); }
  int parameterCount() const;

  // Plays a state (full path, path within the layer or short name) at once.
  // `layer` -1 takes the first layer that has it; without a time the state
  // keeps its time when it already plays, else starts at 0.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = AnimatorPlayback::kDefaultTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = AnimatorPlayback::kDefaultTime);
  // Fades into a state over a share of the current state's cycle.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = 0.0f);
  // Fades into a state over seconds, starting it `fixedTimeOffset` seconds in.
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(int stateNameHash, float fixedTransitionDuration, int layer = -1,
                            float fixedTimeOffset = 0.0f);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const { return _playback.GetCurrentStateInfo(layer); }
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const { return _playback.GetNextStateInfo(layer); }
  bool IsInTransition(int layer) const { return _playback.IsInTransition(layer); }
  bool HasState(int layer, int stateId) const;

  int layerCount() const { return _playback.layerCount(); }
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const { return _playback.GetLayerWeight(layer); }
  void SetLayerWeight(int layer, float weight) { _playback.SetLayerWeight(layer, weight); }

  float speed() const { return _playback.speed(); }
  void SetSpeed(float speed) { _playback.SetSpeed(speed); }
  AnimatorUpdateMode updateMode() const { return _updateMode; }
  void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

  // Advances by `deltaTime` seconds now, applies the pose and fires the
  // events crossed (what the frame loop does each frame).
  void Evaluate(float deltaTime);
  // Resolves the clip paths again (after children were added or replaced).
  void Rebind();

  const AnimatorPlayback& playback() const { return _playback; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void WarnUnknown(std::string_view what, std::string_view name) const;
  void WarnUnknown(std::string_view what, int id) const;
  void DispatchEvents();

  AnimatorPlayback _playback;
  AnimationBindings _bindings;
  AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
  std::vector<float> _dampVelocities;
  std::vector<AnimatorFiredEvent> _dispatching;
  mutable std::vector<std::string> _warned;
};

// Sends one animation event to the behaviours of `object`: the method named
// by the event, with its argument. Logs a warning naming the clip when no
// behaviour answers.
void SendAnimationEvent(GameObject& object, const AnimationEvent& event, const AnimationClip& clip);
// Sends the events `playback` crossed in its last update to `object`, using
// `pool` as the buffer.
void DispatchAnimationEvents(GameObject* object, const AnimatorPlayback& playback,
                             std::vector<AnimatorFiredEvent>& pool);

}  // namespace engine
