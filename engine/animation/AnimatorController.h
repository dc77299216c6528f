#pragma once
// An animator controller: the parameters, layers and state machines that an
// Animator runs. States play a clip at a speed (optionally multiplied by a
// float parameter) from a cycle offset (optionally a float parameter); state
// machines nest, and a state is known by its full path ("Base Layer.Idle.
// Idle_Sword") and its short name ("Idle_Sword"), each hashed with
// Animator::StringToHash. Transitions leave a state (or any state of the layer)
// when their conditions hold and, with an exit time, once playback reaches it.
//
// Build the data, then Finalize() it (done by the JSON loader) before giving it
// to an animator; Finalize resolves names and reports bad references.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
  int nameHash = 0;  // set by Finalize
};

enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
  int parameterIndex = -1;  // set by Finalize
};

struct AnimatorStateTransition {
  // Path of the destination from the layer's top state machine
  // ("StrikeRight", "Idle.Idle_Sword"); a state machine's path enters its
  // default state. Unused when isExit is set.
  std::string destination;
  // Leaves the source's state machine for the default state of the machine
  // above it (the layer's default state at the top).
  bool isExit = false;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.75f;  // normalised time of the source
  float duration = 0.25f;  // seconds with hasFixedDuration, else source cycles
  bool hasFixedDuration = false;
  float offset = 0.0f;              // normalised start time of the destination
  bool canTransitionToSelf = true;  // any-state transitions only
  int destinationState = -1;        // index in the layer's states, set by Finalize
};

struct AnimatorState {
  std::string name;
  std::string clipName;  // resolved by the loader; may be empty (a state that plays nothing)
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  std::string speedParameter;  // float multiplier of speed when set
  float cycleOffset = 0.0f;
  std::string cycleOffsetParameter;  // float replacing cycleOffset when set
  std::vector<AnimatorStateTransition> transitions;

  // Set by Finalize.
  std::string fullPath;
  int fullPathHash = 0;
  int shortNameHash = 0;
  int layerPathHash = 0;  // path without the layer name ("Idle.Idle_Sword")
  int speedParameterIndex = -1;
  int cycleOffsetParameterIndex = -1;
};

struct AnimatorStateMachine {
  std::string name;
  std::string defaultState;  // name of a state or machine of this machine; the first state when empty
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateMachine> stateMachines;
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  AnimatorStateMachine stateMachine;
  std::vector<AnimatorStateTransition> anyStateTransitions;

  // Set by Finalize: every state of the layer, depth first in declaration
  // order, and the state the layer starts in.
  std::vector<const AnimatorState*> states;
  int defaultState = -1;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {}) : _name(std::move(name)) {}
  AnimatorController(const AnimatorController&) = delete;
  AnimatorController& operator=(const AnimatorController&) = delete;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  std::vector<AnimatorControllerParameter>& parameters() { return _parameters; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return _parameters; }
  std::vector<AnimatorControllerLayer>& layers() { return _layers; }
  const std::vector<AnimatorControllerLayer>& layers() const { return _layers; }

  // Resolves names: parameter hashes, state paths and hashes, transition
  // destinations, condition parameters. `sourceName` names the data in errors.
  // Throws AnimationDataError.
  void Finalize(std::string_view sourceName = {});
  bool finalized() const { return _finalized; }

  // The clips of every state, each once, in declaration order.
  const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return _clips; }

  // The length in seconds of the controller's clip named `clipName`, or -1
  // when it has none of that name.
  float GetClipLength(std::string_view clipName) const;

  int FindParameter(int nameHash) const;
  // The state of `layer` whose full path, path within the layer or short name
  // hashes to `hash` (full paths first); -1 when none.
  int FindState(int layer, int hash) const;

  // Parses controller JSON. `clipLoader` returns the clip of a name (or
  // throws AnimationDataError). Throws AnimationDataError naming `fileName`.
  using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string&)>;
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view fileName,
                                                      const ClipLoader& clipLoader);

 private:
  std::string _name;
  std::vector<AnimatorControllerParameter> _parameters;
  std::vector<AnimatorControllerLayer> _layers;
  std::vector<std::shared_ptr<const AnimationClip>> _clips;
  bool _finalized = false;
};

}  // namespace engine
