#pragma once
// The state machine of one animator, without any object around it: parameter
// values, the state each layer plays, transitions and cross-fades, normalised
// time, and the events that playback crosses. Update(dt) advances it; the
// Animator component applies the clip samples it reports to transforms and
// dispatches the crossed events.
//
// Events fire exactly once per crossing of their time: a step that spans
// several loops fires an event once per loop; entering a state at a time
// offset (Play with a normalised time) fires the events of the skipped part
// of the cycle on the next update; playing the state that is already playing
// at a later time continues the same pass, so events already fired are not
// fired again.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"

namespace engine {

// One clip a layer plays this frame, at a clip time (seconds) and a weight.
struct AnimatorClipSample {
  const AnimationClip* clip = nullptr;
  float time = 0.0f;
  float weight = 0.0f;
};

// An event crossed during Update, to be dispatched by the owner.
struct AnimatorFiredEvent {
  const AnimationEvent* event = nullptr;
  const AnimationClip* clip = nullptr;
  int layer = 0;
};

class AnimatorPlayback {
 public:
  // "Keep the current time if the state already plays, else start at 0."
  static constexpr float kDefaultTime = -std::numeric_limits<float>::infinity();

  AnimatorPlayback() { _fired.reserve(kFiredRoom); }
  // A copy (an animator cloned with its robot) has the room for fired events
  // too: a list copied holds only what it copied.
  AnimatorPlayback(const AnimatorPlayback& other)
      : _controller(other._controller), _values(other._values), _layers(other._layers), _speed(other._speed) {
    _fired.reserve(std::max(kFiredRoom, other._fired.size()));
    _fired = other._fired;
  }
  AnimatorPlayback& operator=(const AnimatorPlayback&) = default;

  // Installs a controller (null clears it). With keepParameters, parameters
  // that the new controller declares with the same name and type keep their
  // values; every other parameter takes its default. Layers restart in their
  // default states.
  void SetController(std::shared_ptr<const AnimatorController> controller, bool keepParameters);
  const AnimatorController* controller() const { return _controller.get(); }
  const std::shared_ptr<const AnimatorController>& sharedController() const { return _controller; }

  // Parameters to defaults, layers to their default states at time 0.
  void Reset();

  // Parameter access by name hash. Setters return false (and change nothing)
  // when the controller has no parameter of that hash and type; getters then
  // return the type's zero.
  bool SetFloat(int hash, float value);
  bool SetInteger(int hash, int value);
  bool SetBool(int hash, bool value);
  bool SetTrigger(int hash);
  bool ResetTrigger(int hash);
  float GetFloat(int hash) const;
  int GetInteger(int hash) const;
  bool GetBool(int hash) const;
  bool HasParameter(int hash, AnimatorControllerParameterType type) const;

  // Plays a state at once (ending any transition). `layer` -1 takes the first
  // layer that has the state. False when no such state.
  bool Play(int stateHash, int layer = -1, float normalizedTime = kDefaultTime);
  // Fades from what the layer plays into the state over `duration`: seconds
  // when fixedDuration, else cycles of the current state. `offset` is the
  // destination's start time (normalised, or seconds when fixedDuration).
  bool CrossFade(int stateHash, float duration, bool fixedDuration, int layer = -1, float offset = 0.0f);

  // Advances every layer by `deltaTime` seconds (times the animator speed),
  // takes transitions and collects crossed events (see firedEvents()).
  void Update(float deltaTime);
  const std::vector<AnimatorFiredEvent>& firedEvents() const { return _fired; }

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  int layerCount() const { return static_cast<int>(_layers.size()); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // The blend weight of the next state, 0..1 (0 when not in transition).
  float TransitionProgress(int layer) const;

  // The clips `layer` plays this frame: the current state's, and the next
  // state's during a transition. Returns how many of `out` were filled.
  int CollectSamples(int layer, std::array<AnimatorClipSample, 2>& out) const;

 private:
  struct Playhead {
    int state = -1;
    float normalizedTime = 0.0f;
    float eventsFrom = 0.0f;  // clip cycles already covered by events
    bool eventsInclusive = true;
    bool fresh = true;  // not advanced since it was entered
  };
  struct Layer {
    Playhead current;
    Playhead next;
    bool inTransition = false;
    float transitionTime = 0.0f;
    float transitionDuration = 0.0f;
    float weight = 1.0f;
  };
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  const AnimatorState* StateOf(int layer, int state) const;
  float CycleOffset(const AnimatorState& s) const;
  float EffectiveSpeed(const AnimatorState& s) const;
  static float ClipLength(const AnimatorState& s);
  Playhead Enter(int layer, int state, float normalizedTime) const;
  void Advance(int layerIndex, Playhead& p, float deltaTime, bool fireEvents);
  void FireRange(int layerIndex, const AnimatorState& s, float from, float to, bool inclusive);
  bool TryTransitions(int layerIndex, float previousTime, bool firstStep);
  bool ConditionsHold(const AnimatorStateTransition& t) const;
  static bool ExitTimeReached(const AnimatorStateTransition& t, float previous, float current, bool firstStep);
  void StartTransition(int layerIndex, const AnimatorStateTransition& t);
  void BeginFade(int layerIndex, int state, float durationSeconds, float destinationTime);
  int ResolveLayer(int stateHash, int layer, int& state) const;
  int ParameterIndex(int hash, AnimatorControllerParameterType type) const;
  AnimatorStateInfo Info(int layer, const Playhead& p) const;

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<Value> _values;
  std::vector<Layer> _layers;
  static constexpr std::size_t kFiredRoom = 16;
  std::vector<AnimatorFiredEvent> _fired;
  float _speed = 1.0f;
};

}  // namespace engine
