/*
 * Connects an AnimatorPlayback, which holds the controller, parameters and states, to a scene
 * object. Setters pass hashed names to the playback and log a warning when it refuses them.
 * Evaluate advances the playback, writes the pose through the bindings and then sends the fired
 * events to the object's behaviours. OnEnable and OnDisable join and leave AnimationModule, which
 * calls Evaluate. A controller has to be finalized before it is set, since lookups rely on the
 * hashes and indices that step fills in.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/Log.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  _dispatching.reserve(16);
  SetRuntimeAnimatorController(std::move(controller));
}

// The bindings are left out on purpose of the copy: they belong to the other object's children, so
// the first Evaluate binds to this object's own. The damping speeds come along because their count
// has to match the copied controller's parameters. Warnings already logged are not carried over.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      _playback(other._playback),
      _updateMode(other._updateMode),
      _dampVelocities(other._dampVelocities) {
  _dispatching.reserve(16);
}

// A controller that is not finalized is treated as null, so it also removes the one in use.
// Setting the controller already in use returns early and does not restart its layers.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
  if (controller && !controller->finalized()) {
    Debug::LogError("Animator on \"{}\": controller \"{}\" was not finalized and is ignored",
                    gameObject() ? gameObject()->name() : std::string(), controller->name());
    controller = nullptr;
  }
  if (controller == _playback.sharedController()) return;
  _playback.SetController(std::move(controller), true);
  // Sized after the swap, because the entries are indexed by the new controller's parameters. The
  // old speeds are dropped, as the same index may now mean another parameter.
  _dampVelocities.assign(_playback.controller() ? _playback.controller()->parameters().size() : 0, 0.0f);
  _bindings.Clear();
}

// ---- parameters ----

void Animator::WarnUnknown(std::string_view what, std::string_view name) const {
  // A name warned about before is told apart without building its key: code
  // that sets a missing parameter every frame allocates nothing.
  const auto isKey = [&](const std::string& key) {
    // The length is compared first, so the index of the colon is in range. For "trigger" and
    // "Fire" the key is "trigger:Fire", 7 + 1 + 4 = 12 characters.
    return key.size() == what.size() + 1 + name.size() && key.starts_with(what) && key[what.size()] == ':' &&
           key.ends_with(name);
  };
  if (std::find_if(_warned.begin(), _warned.end(), isKey) != _warned.end()) return;
  const std::string key = std::string(what) + ":" + std::string(name);
  // The key does not name the controller, so a name warned about once stays silent after a swap
  // too. A parameter set both by name and by id has two keys and can warn twice.
  _warned.push_back(key);
  const AnimatorController* c = _playback.controller();
  Debug::LogWarning("Animator on \"{}\": {} \"{}\" does not exist in controller \"{}\"",
                    gameObject() ? gameObject()->name() : std::string(), what, name,
                    c ? c->name() : std::string("(none)"));
}

void Animator::WarnUnknown(std::string_view what, int id) const { WarnUnknown(what, std::to_string(id)); }

void Animator::SetBool(std::string_view name, bool value) {
  if (!_playback.SetBool(StringToHash(name), value)) WarnUnknown("bool parameter", name);
}
void Animator::SetBool(int id, bool value) {
  if (!_playback.SetBool(id, value)) WarnUnknown("bool parameter", id);
}
void Animator::SetFloat(std::string_view name, float value) {
  if (!_playback.SetFloat(StringToHash(name), value)) WarnUnknown("float parameter", name);
}
void Animator::SetFloat(int id, float value) {
  if (!_playback.SetFloat(id, value)) WarnUnknown("float parameter", id);
}
void Animator::SetInteger(std::string_view name, int value) {
  if (!_playback.SetInteger(StringToHash(name), value)) WarnUnknown("int parameter", name);
}
void Animator::SetInteger(int id, int value) {
  if (!_playback.SetInteger(id, value)) WarnUnknown("int parameter", id);
}
void Animator::SetTrigger(std::string_view name) {
  if (!_playback.SetTrigger(StringToHash(name))) WarnUnknown("trigger", name);
}
void Animator::SetTrigger(int id) {
  if (!_playback.SetTrigger(id)) WarnUnknown("trigger", id);
}
void Animator::ResetTrigger(std::string_view name) {
  if (!_playback.ResetTrigger(StringToHash(name))) WarnUnknown("trigger", name);
}
void Animator::ResetTrigger(int id) {
  if (!_playback.ResetTrigger(id)) WarnUnknown("trigger", id);
}

// Each parameter keeps its own speed in _dampVelocities, carried from one call to the next, so the
// value approaches smoothly only if this is called repeatedly with the elapsed time. A dampTime of
// 0 or less sets the value at once and leaves the stored speed as it is.
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  const int hash = StringToHash(name);
  const AnimatorController* c = _playback.controller();
  const int index = c ? c->FindParameter(hash) : -1;
  // The type is checked before anything is read, so a bool or int of that name is reported like a
  // missing parameter.
  if (index < 0 || !_playback.HasParameter(hash, AnimatorControllerParameterType::Float)) {
    WarnUnknown("float parameter", name);
    return;
  }
  float& velocity = _dampVelocities[static_cast<std::size_t>(index)];
  const float current = _playback.GetFloat(hash);
  _playback.SetFloat(hash, dampTime > 0.0f
                               ? Mathf::SmoothDamp(current, value, velocity, dampTime, Mathf::Infinity, deltaTime)
                               : value);
}

int Animator::parameterCount() const {
  const AnimatorController* c = _playback.controller();
  return c ? static_cast<int>(c->parameters().size()) : 0;
}

// ---- states ----

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (!_playback.Play(StringToHash(stateName), layer, normalizedTime)) WarnUnknown("state", stateName);
}
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!_playback.Play(stateNameHash, layer, normalizedTime)) WarnUnknown("state", stateNameHash);
}
void Animator::CrossFade(std::string_view stateName, float duration, int layer, float offset) {
  if (!_playback.CrossFade(StringToHash(stateName), duration, false, layer, offset)) WarnUnknown("state", stateName);
}
void Animator::CrossFade(int stateNameHash, float duration, int layer, float offset) {
  if (!_playback.CrossFade(stateNameHash, duration, false, layer, offset)) WarnUnknown("state", stateNameHash);
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float duration, int layer, float offset) {
  // The true flag is the only difference from CrossFade: it selects seconds instead of a share of
  // the cycle.
  if (!_playback.CrossFade(StringToHash(stateName), duration, true, layer, offset)) WarnUnknown("state", stateName);
}
void Animator::CrossFadeInFixedTime(int stateNameHash, float duration, int layer, float offset) {
  if (!_playback.CrossFade(stateNameHash, duration, true, layer, offset)) WarnUnknown("state", stateNameHash);
}

// The id may be the hash of a full path, a path within the layer or a short name, as FindState
// tries all three.
bool Animator::HasState(int layer, int stateId) const {
  const AnimatorController* c = _playback.controller();
  return c != nullptr && c->FindState(layer, stateId) >= 0;
}

std::string Animator::GetLayerName(int layer) const {
  const AnimatorController* c = _playback.controller();
  if (c == nullptr || layer < 0 || layer >= static_cast<int>(c->layers().size())) return {};
  return c->layers()[static_cast<std::size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  const AnimatorController* c = _playback.controller();
  if (c == nullptr) return -1;
  for (std::size_t i = 0; i < c->layers().size(); ++i) {
    if (c->layers()[i].name == layerName) return static_cast<int>(i);
  }
  return -1;
}

// ---- evaluation ----

void Animator::Rebind() {
  _bindings.Clear();
  const AnimatorController* c = _playback.controller();
  if (c != nullptr && transform() != nullptr) _bindings.Bind(*transform(), c->animationClips());
}

// The order matters: the pose comes from the state just advanced, and the events go last because a
// receiver may change the playback. Receivers therefore see the pose of this update already
// applied.
void Animator::Evaluate(float deltaTime) {
  if (_playback.controller() == nullptr) return;
  if (!_bindings.bound()) Rebind();
  _playback.Update(deltaTime);
  _bindings.Apply(_playback);
  if (!_playback.firedEvents().empty()) DispatchEvents();
}

void Animator::DispatchEvents() { DispatchAnimationEvents(gameObject(), _playback, _dispatching); }

void DispatchAnimationEvents(GameObject* target, const AnimatorPlayback& playback,
                             std::vector<AnimatorFiredEvent>& pool) {
  // Receivers may play, swap the controller or destroy the object: work from
  // a copy of the list (in the pooled buffer), keep the clips alive, and stop
  // once the object is gone or switched off.
  std::vector<AnimatorFiredEvent> events;
  // Taking the pool's storage leaves the pool empty, so a receiver that evaluates this animator
  // again fills another buffer and not the list being walked here.
  events.swap(pool);
  events.assign(playback.firedEvents().begin(), playback.firedEvents().end());
  const std::shared_ptr<const AnimatorController> keep = playback.sharedController();
  const Ref<GameObject> object(target);
  for (const AnimatorFiredEvent& e : events) {
    if (!object || !object->activeInHierarchy()) break;
    SendAnimationEvent(*object, *e.event, *e.clip);
  }
  events.clear();
  // Hands the buffer back with its capacity, so later dispatches need not allocate again.
  pool.swap(events);
}

void Animator::OnEnable() { AnimationModule::Instance().Join(*this); }

void Animator::OnDisable() {
  AnimationModule::Instance().Leave(*this);
  // An object switched off forgets its parameters and states; a disabled
  // animator on an active object only pauses.
  if (gameObject() != nullptr && !gameObject()->activeInHierarchy()) {
    _playback.Reset();
    // Parameters are back at their start values, so a leftover speed would push the next damped
    // SetFloat away from them.
    std::fill(_dampVelocities.begin(), _dampVelocities.end(), 0.0f);
  }
}

void SendAnimationEvent(GameObject& object, const AnimationEvent& event, const AnimationClip& clip) {
  // Stays empty for an event without an argument. A std::any is read back only by its exact type,
  // so a float event does not convert for a receiver that asks for an int.
  std::any argument;
  switch (event.argument) {
    case AnimationEventArgument::None: break;
    case AnimationEventArgument::String: argument = event.stringParameter; break;
    case AnimationEventArgument::Float: argument = event.floatParameter; break;
    case AnimationEventArgument::Int: argument = event.intParameter; break;
    case AnimationEventArgument::Object: argument = event.objectReferenceParameter.get(); break;
  }
  bool received = false;
  const Ref<GameObject> self(&object);
  // The count is read again on each pass and the object checked, because a receiver may change the
  // components or destroy the object.
  for (std::size_t i = 0; self && i < object.componentCount(); ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object.componentAt(i))) {
      // The call stands left of || so that later behaviours still get the message after one has
      // answered; the other way round it would be skipped.
      received = behaviour->ReceiveMessage(event.functionName, argument) || received;
    }
  }
  if (!received) {
    Debug::LogWarning("Animation event \"{}\" of clip \"{}\" on \"{}\" has no receiver", event.functionName,
                      clip.name(), object.name());
  }
}

}  // namespace engine
