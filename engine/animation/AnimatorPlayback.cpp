/*
 * Plays the layers of a controller over time and reports which clip events were crossed.
 * SetController and Reset rebuild the parameter values and put a playhead on each layer's default
 * state. Update then moves the playheads, collects events into a list that is emptied at the next
 * call, and lets at most one transition start per layer. Play, CrossFade and the controller's own
 * transitions all place new playheads through Enter, and both kinds of fade go through BeginFade.
 * Parameter values sit in a vector parallel to the controller's parameters, so indices resolved by
 * Finalize are used on it directly and the controller must be finalized first. The queries at the
 * end read the same layer state to give state info and weighted clip samples.
 */
#include "engine/animation/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using ParamType = AnimatorControllerParameterType;

// Steps that cover more clip cycles than this fire the events of the last
// cycles only, so a huge jump cannot stall the frame.
constexpr float kMaxEventCycles = 1000.0f;

}  // namespace

// Old values are copied out first because Reset refills the values with the new controller's
// defaults. A value is carried over only when both the name hash and the type match, so a
// parameter that changed from Int to Float starts at its default. Raised triggers are carried over
// too.
void AnimatorPlayback::SetController(std::shared_ptr<const AnimatorController> controller, bool keepParameters) {
  std::vector<Value> kept;
  std::vector<AnimatorControllerParameter> oldParams;
  if (keepParameters && _controller) {
    kept = _values;
    oldParams = _controller->parameters();
  }
  _controller = std::move(controller);
  Reset();
  if (!_controller) return;
  const auto& params = _controller->parameters();
  for (std::size_t i = 0; i < params.size(); ++i) {
    for (std::size_t j = 0; j < oldParams.size(); ++j) {
      if (oldParams[j].nameHash == params[i].nameHash && oldParams[j].type == params[i].type) {
        _values[i] = kept[j];
        break;
      }
    }
  }
}

// The values must be filled before the layers are entered, since Enter may read a cycle offset
// from a parameter. The fired list holds raw pointers into clips, so it is emptied here as well,
// which also covers a change of controller.
void AnimatorPlayback::Reset() {
  _values.clear();
  _layers.clear();
  _fired.clear();
  if (!_controller) return;
  for (const AnimatorControllerParameter& p : _controller->parameters()) {
    Value v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    v.b = p.defaultBool;
    _values.push_back(v);
  }
  const auto& layers = _controller->layers();
  _layers.resize(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    Layer& l = _layers[i];
    // The first layer starts at full weight whatever its data says.
    l.weight = i == 0 ? 1.0f : layers[i].defaultWeight;
    l.current = Enter(static_cast<int>(i), layers[i].defaultState, 0.0f);
  }
}

// ---- parameters ----

int AnimatorPlayback::ParameterIndex(int hash, ParamType type) const {
  if (!_controller) return -1;
  const auto& params = _controller->parameters();
  for (std::size_t i = 0; i < params.size(); ++i) {
    // The first parameter with this hash decides: if its type differs, the lookup fails rather
    // than searching on.
    if (params[i].nameHash == hash) return params[i].type == type ? static_cast<int>(i) : -1;
  }
  return -1;
}

bool AnimatorPlayback::HasParameter(int hash, ParamType type) const { return ParameterIndex(hash, type) >= 0; }

// Like the other setters, changes nothing and returns false when no parameter has this hash and
// type.
bool AnimatorPlayback::SetFloat(int hash, float value) {
  const int i = ParameterIndex(hash, ParamType::Float);
  if (i < 0) return false;
  _values[static_cast<std::size_t>(i)].f = value;
  return true;
}

bool AnimatorPlayback::SetInteger(int hash, int value) {
  const int i = ParameterIndex(hash, ParamType::Int);
  if (i < 0) return false;
  _values[static_cast<std::size_t>(i)].i = value;
  return true;
}

bool AnimatorPlayback::SetBool(int hash, bool value) {
  const int i = ParameterIndex(hash, ParamType::Bool);
  if (i < 0) return false;
  _values[static_cast<std::size_t>(i)].b = value;
  return true;
}

// A trigger shares the bool slot and stays raised across updates until a transition that tests it
// starts, or ResetTrigger lowers it.
bool AnimatorPlayback::SetTrigger(int hash) {
  const int i = ParameterIndex(hash, ParamType::Trigger);
  if (i < 0) return false;
  _values[static_cast<std::size_t>(i)].b = true;
  return true;
}

bool AnimatorPlayback::ResetTrigger(int hash) {
  const int i = ParameterIndex(hash, ParamType::Trigger);
  if (i < 0) return false;
  _values[static_cast<std::size_t>(i)].b = false;
  return true;
}

float AnimatorPlayback::GetFloat(int hash) const {
  const int i = ParameterIndex(hash, ParamType::Float);
  return i < 0 ? 0.0f : _values[static_cast<std::size_t>(i)].f;
}

int AnimatorPlayback::GetInteger(int hash) const {
  const int i = ParameterIndex(hash, ParamType::Int);
  return i < 0 ? 0 : _values[static_cast<std::size_t>(i)].i;
}

// Answers for triggers as well as bools; reading a trigger does not lower it.
bool AnimatorPlayback::GetBool(int hash) const {
  int i = ParameterIndex(hash, ParamType::Bool);
  if (i < 0) i = ParameterIndex(hash, ParamType::Trigger);
  return i >= 0 && _values[static_cast<std::size_t>(i)].b;
}

// ---- states ----

const AnimatorState* AnimatorPlayback::StateOf(int layer, int state) const {
  // A state index of -1, meaning none, falls out as null here, and callers rely on that check.
  if (!_controller || layer < 0 || layer >= static_cast<int>(_layers.size())) return nullptr;
  const auto& states = _controller->layers()[static_cast<std::size_t>(layer)].states;
  if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
  return states[static_cast<std::size_t>(state)];
}

float AnimatorPlayback::CycleOffset(const AnimatorState& s) const {
  if (s.cycleOffsetParameterIndex >= 0) return _values[static_cast<std::size_t>(s.cycleOffsetParameterIndex)].f;
  return s.cycleOffset;
}

// The sign is kept, so a negative result plays the state backwards. Code that needs a duration
// takes the absolute value.
float AnimatorPlayback::EffectiveSpeed(const AnimatorState& s) const {
  const float multiplier =
      s.speedParameterIndex >= 0 ? _values[static_cast<std::size_t>(s.speedParameterIndex)].f : 1.0f;
  return s.speed * multiplier;
}

// A state without a clip counts as one second long, so its normalised time still advances and its
// exit times and relative fades still work.
float AnimatorPlayback::ClipLength(const AnimatorState& s) { return s.clip ? s.clip->length() : 1.0f; }

// Makes a playhead without touching the layer. A time that is not finite becomes 0. With a looping
// clip, a start time of 2.3 and a cycle offset of 0.1, events are counted from 2.1, so the first
// step also fires those between 2.1 and 2.4. A clip that does not loop counts from the offset
// alone.
AnimatorPlayback::Playhead AnimatorPlayback::Enter(int layer, int state, float normalizedTime) const {
  Playhead p;
  p.state = state;
  const AnimatorState* s = StateOf(layer, state);
  if (s == nullptr) return p;
  const float t = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
  const bool loop = s->clip && s->clip->isLooping();
  p.normalizedTime = t;
  // The part of the cycle skipped by a time offset counts as crossed; the
  // cycle offset only moves where the cycle starts.
  p.eventsFrom = (loop ? std::floor(t) : 0.0f) + CycleOffset(*s);
  // Lets an event lying exactly on the starting point fire in the first step; later steps exclude
  // their start.
  p.eventsInclusive = true;
  p.fresh = true;
  return p;
}

// A negative layer searches the layers in order and takes the first that knows the hash; otherwise
// only the given layer is tried.
int AnimatorPlayback::ResolveLayer(int stateHash, int layer, int& state) const {
  state = -1;
  if (!_controller) return -1;
  if (layer >= 0) {
    state = _controller->FindState(layer, stateHash);
    return state >= 0 ? layer : -1;
  }
  for (int i = 0; i < static_cast<int>(_layers.size()); ++i) {
    state = _controller->FindState(i, stateHash);
    if (state >= 0) return i;
  }
  return -1;
}

bool AnimatorPlayback::Play(int stateHash, int layer, float normalizedTime) {
  int state = -1;
  const int li = ResolveLayer(stateHash, layer, state);
  if (li < 0) return false;
  Layer& l = _layers[static_cast<std::size_t>(li)];
  // During a fade only the destination counts as playing. Asking for the state being faded out
  // enters it afresh.
  Playhead* playing = nullptr;
  if (l.inTransition && l.next.state == state) {
    playing = &l.next;
  } else if (!l.inTransition && l.current.state == state) {
    playing = &l.current;
  }
  // Only a default or later time continues the pass. At 0.4, a request for 0.6 moves the playhead
  // on and leaves eventsFrom behind, so the next step fires the events between; a request for 0.2
  // enters the state again.
  if (playing != nullptr && (normalizedTime == kDefaultTime || normalizedTime > playing->normalizedTime)) {
    // The state goes on in the same pass: events already fired stay fired.
    if (normalizedTime != kDefaultTime) playing->normalizedTime = normalizedTime;
    l.current = *playing;
    l.inTransition = false;
    return true;
  }
  l.current = Enter(li, state, normalizedTime);
  l.inTransition = false;
  return true;
}

bool AnimatorPlayback::CrossFade(int stateHash, float duration, bool fixedDuration, int layer, float offset) {
  int state = -1;
  const int li = ResolveLayer(stateHash, layer, state);
  if (li < 0) return false;
  const Layer& l = _layers[static_cast<std::size_t>(li)];
  float seconds = duration;
  // A relative duration is a share of the source's cycle at its present speed: 0.25 of a 2 second
  // clip at speed 2 is 0.25 * 1 = 0.25 seconds. A speed near zero uses the plain clip length to
  // avoid dividing by it.
  if (!fixedDuration) {
    const AnimatorState* from = StateOf(li, l.current.state);
    const float speed = from ? std::fabs(EffectiveSpeed(*from)) : 0.0f;
    const float cycle = from ? (speed > 1e-6f ? ClipLength(*from) / speed : ClipLength(*from)) : 0.0f;
    seconds = duration * cycle;
  }
  float start = offset;
  // With a fixed duration the offset is in seconds too, so it is turned into normalised time: 0.5
  // seconds into a 2 second clip is 0.25.
  if (fixedDuration) start = offset / ClipLength(*StateOf(li, state));
  BeginFade(li, state, std::isfinite(seconds) ? seconds : 0.0f, start);
  return true;
}

// Sets up the layer for both scripted fades and controller transitions. Progress has to be read
// before inTransition is cleared, because it reads as 0 outside a fade. For example, 0.3 seconds
// into a 0.5 second fade gives 0.6, so the old destination becomes the new source; at 0.2 seconds
// the old source stays.
void AnimatorPlayback::BeginFade(int layerIndex, int state, float durationSeconds, float destinationTime) {
  Layer& l = _layers[static_cast<std::size_t>(layerIndex)];
  if (l.inTransition) {
    // An interrupted fade continues from whichever state dominates it.
    if (TransitionProgress(layerIndex) >= 0.5f) l.current = l.next;
    l.inTransition = false;
  }
  // A zero or negative duration cuts straight to the state, which also keeps transitionDuration
  // from being a zero divisor in TransitionProgress.
  if (durationSeconds <= 0.0f) {
    l.current = Enter(layerIndex, state, destinationTime);
    return;
  }
  l.next = Enter(layerIndex, state, destinationTime);
  l.inTransition = true;
  l.transitionTime = 0.0f;
  l.transitionDuration = durationSeconds;
}

// ---- stepping ----

void AnimatorPlayback::Update(float deltaTime) {
  _fired.clear();
  if (!_controller || !std::isfinite(deltaTime)) return;
  const float step = deltaTime * _speed;
  for (int li = 0; li < static_cast<int>(_layers.size()); ++li) {
    Layer& l = _layers[static_cast<std::size_t>(li)];
    // A layer above the first with no weight still advances but fires nothing. Its event position
    // moves on as well, so events missed this way do not fire once the weight rises.
    const bool fire = li == 0 || l.weight > 0.0f;
    // Both values are taken before Advance, which overwrites the time and clears the fresh flag;
    // the exit time tests need the span of this step.
    const float previous = l.current.normalizedTime;
    const bool firstStep = l.current.fresh;
    Advance(li, l.current, step, fire);
    if (l.inTransition) {
      Advance(li, l.next, step, fire);
      // The absolute step lets a fade finish even when time runs backwards.
      l.transitionTime += std::fabs(step);
      if (l.transitionTime >= l.transitionDuration) {
        l.current = l.next;
        l.inTransition = false;
        // The saved previous time belongs to the state just left, so the new current state has its
        // transitions tested from the next update on.
        continue;
      }
    }
    TryTransitions(li, previous, firstStep);
  }
}

void AnimatorPlayback::Advance(int layerIndex, Playhead& p, float deltaTime, bool fireEvents) {
  const AnimatorState* s = StateOf(layerIndex, p.state);
  if (s == nullptr) return;
  // Turns seconds into cycles: 0.1 seconds at speed 2 in a 0.8 second clip adds 0.25. The time is
  // not wrapped, so its whole part counts the loops played.
  p.normalizedTime += deltaTime * EffectiveSpeed(*s) / ClipLength(*s);
  const float to = p.normalizedTime + CycleOffset(*s);
  if (fireEvents) FireRange(layerIndex, *s, p.eventsFrom, to, p.eventsInclusive);
  p.eventsFrom = to;
  p.eventsInclusive = false;
  p.fresh = false;
}

void AnimatorPlayback::FireRange(int layerIndex, const AnimatorState& s, float from, float to, bool inclusive) {
  const AnimationClip* clip = s.clip.get();
  if (clip == nullptr || clip->events().empty()) return;
  const auto& events = clip->events();
  const float length = clip->length();
  auto push = [&](const AnimationEvent& e) { _fired.push_back({&e, clip, layerIndex}); };
  if (!clip->isLooping()) {
    if (to >= from) {
      for (const AnimationEvent& e : events) {
        const float x = e.time / length;
        if ((x > from || (inclusive && x >= from)) && x <= to) push(e);
      }
    } else {
      for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const float x = it->time / length;
        if ((x < from || (inclusive && x <= from)) && x >= to) push(*it);
      }
    }
    return;
  }
  if (to >= from) {
    if (to - from > kMaxEventCycles) {
      from = to - kMaxEventCycles;
      inclusive = true;
    }
    // In a loop an event recurs at each whole cycle plus its own fraction. From 0.9 to 2.1, an
    // event at 0.5 is tried at 0.5, 1.5 and 2.5, and only 1.5 lies in the span.
    for (float k = std::floor(from); k <= std::floor(to); k += 1.0f) {
      for (const AnimationEvent& e : events) {
        const float x = k + e.time / length;
        if ((x > from || (inclusive && x >= from)) && x <= to) push(e);
      }
    }
  } else {
    if (from - to > kMaxEventCycles) {
      from = to + kMaxEventCycles;
      inclusive = true;
    }
    for (float k = std::floor(from); k >= std::floor(to); k -= 1.0f) {
      for (auto it = events.rbegin(); it != events.rend(); ++it) {
        const float x = k + it->time / length;
        if ((x < from || (inclusive && x <= from)) && x >= to) push(*it);
      }
    }
  }
}

// All conditions must hold, so a transition without conditions passes. Triggers are only read
// here; StartTransition lowers them once the transition is taken.
bool AnimatorPlayback::ConditionsHold(const AnimatorStateTransition& t) const {
  for (const AnimatorCondition& c : t.conditions) {
    const Value& v = _values[static_cast<std::size_t>(c.parameterIndex)];
    const ParamType type = _controller->parameters()[static_cast<std::size_t>(c.parameterIndex)].type;
    const float number = type == ParamType::Int ? static_cast<float>(v.i) : v.f;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: holds = v.b; break;
      case AnimatorConditionMode::IfNot: holds = !v.b; break;
      case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
      case AnimatorConditionMode::Less: holds = number < c.threshold; break;
      // The threshold is cut to a whole number before comparing, so 2.9 matches 2.
      case AnimatorConditionMode::Equals: holds = v.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: holds = v.i != static_cast<int>(c.threshold); break;
    }
    if (!holds) return false;
  }
  return true;
}

bool AnimatorPlayback::ExitTimeReached(const AnimatorStateTransition& t, float previous, float current,
                                       bool firstStep) {
  if (!t.hasExitTime) return true;
  const float exit = std::max(t.exitTime, 0.0f);
  // Backward playback does not satisfy an exit time.
  if (current < previous) return false;
  // An exit time of a cycle or more is reached once; a shorter one in every cycle.
  if (exit >= 1.0f) return current >= exit;
  // Finds the latest cycle whose exit point has been passed and asks if this step passed it. With
  // an exit time of 0.75 and a step from 1.6 to 1.8, the cycle is 1 and the point 1.75, so it
  // counts. The next step, 1.8 to 1.95, does not, and conditions that turn true then wait for
  // 2.75. On the first step a point equal to the start counts, so an exit time of 0 works at once.
  const float cycle = std::floor(current - exit);
  if (cycle < 0.0f) return false;
  const float at = cycle + exit;
  return at > previous || (firstStep && at >= previous);
}

// Any-state transitions come first and may interrupt a fade, while the current state's own wait
// until no fade is running. Within each list the first that passes wins, so declaration order is
// priority.
bool AnimatorPlayback::TryTransitions(int layerIndex, float previousTime, bool firstStep) {
  Layer& l = _layers[static_cast<std::size_t>(layerIndex)];
  const AnimatorControllerLayer& layer = _controller->layers()[static_cast<std::size_t>(layerIndex)];
  const float now = l.current.normalizedTime;
  for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
    // Without this check, a transition whose conditions stay true would restart its own
    // destination on every update.
    if (!t.canTransitionToSelf &&
        (t.destinationState == l.current.state || (l.inTransition && t.destinationState == l.next.state))) {
      continue;
    }
    if (ExitTimeReached(t, previousTime, now, firstStep) && ConditionsHold(t)) {
      StartTransition(layerIndex, t);
      return true;
    }
  }
  if (l.inTransition) return false;
  const AnimatorState* s = StateOf(layerIndex, l.current.state);
  if (s == nullptr) return false;
  for (const AnimatorStateTransition& t : s->transitions) {
    if (ExitTimeReached(t, previousTime, now, firstStep) && ConditionsHold(t)) {
      StartTransition(layerIndex, t);
      return true;
    }
  }
  return false;
}

void AnimatorPlayback::StartTransition(int layerIndex, const AnimatorStateTransition& t) {
  // Lowers only the triggers this transition tested. Layers are stepped in index order, so a later
  // layer testing the same trigger in this update finds it already lowered.
  for (const AnimatorCondition& c : t.conditions) {
    if (_controller->parameters()[static_cast<std::size_t>(c.parameterIndex)].type == ParamType::Trigger) {
      _values[static_cast<std::size_t>(c.parameterIndex)].b = false;
    }
  }
  const Layer& l = _layers[static_cast<std::size_t>(layerIndex)];
  float seconds = t.duration;
  if (!t.hasFixedDuration) {
    const AnimatorState* from = StateOf(layerIndex, l.current.state);
    const float speed = from ? std::fabs(EffectiveSpeed(*from)) : 0.0f;
    // For example, 0.25 cycles of a 2 second clip at speed 0.5 last 0.25 * 4 = 1 second.
    seconds = from ? t.duration * (speed > 1e-6f ? ClipLength(*from) / speed : ClipLength(*from)) : 0.0f;
  }
  // The offset is passed on as normalised time even with a fixed duration, unlike in CrossFade.
  BeginFade(layerIndex, t.destinationState, seconds, t.offset);
}

// ---- queries ----

float AnimatorPlayback::GetLayerWeight(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0.0f;
  return _layers[static_cast<std::size_t>(layer)].weight;
}

void AnimatorPlayback::SetLayerWeight(int layer, float weight) {
  // The first layer is refused, so it keeps the weight Reset gave it. Values that are not finite
  // are dropped because clamp would let NaN through.
  if (layer <= 0 || layer >= static_cast<int>(_layers.size()) || !std::isfinite(weight)) return;
  _layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo AnimatorPlayback::Info(int layer, const Playhead& p) const {
  AnimatorStateInfo info;
  const AnimatorState* s = StateOf(layer, p.state);
  if (s == nullptr) return info;
  info.valid = true;
  info.fullPathHash = s->fullPathHash;
  info.shortNameHash = s->shortNameHash;
  info.layerPathHash = s->layerPathHash;
  info.normalizedTime = p.normalizedTime;
  info.speed = s->speed;
  info.speedMultiplier =
      s->speedParameterIndex >= 0 ? _values[static_cast<std::size_t>(s->speedParameterIndex)].f : 1.0f;
  const float speed = std::fabs(info.speed * info.speedMultiplier);
  // The length reported is the time one cycle takes at the present speed, so a 2 second clip at
  // speed -2 reports 1 second.
  info.length = speed > 1e-6f ? ClipLength(*s) / speed : ClipLength(*s);
  info.loop = s->clip && s->clip->isLooping();
  return info;
}

AnimatorStateInfo AnimatorPlayback::GetCurrentStateInfo(int layer) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return {};
  return Info(layer, _layers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo AnimatorPlayback::GetNextStateInfo(int layer) const {
  // The next playhead keeps its old contents after a fade ends, so it is read only while a fade
  // runs.
  if (!IsInTransition(layer)) return {};
  return Info(layer, _layers[static_cast<std::size_t>(layer)].next);
}

bool AnimatorPlayback::IsInTransition(int layer) const {
  return layer >= 0 && layer < static_cast<int>(_layers.size()) &&
         _layers[static_cast<std::size_t>(layer)].inTransition;
}

float AnimatorPlayback::TransitionProgress(int layer) const {
  if (!IsInTransition(layer)) return 0.0f;
  const Layer& l = _layers[static_cast<std::size_t>(layer)];
  return std::clamp(l.transitionTime / l.transitionDuration, 0.0f, 1.0f);
}

// Writes at most two samples, source first, and returns how many. Weights are the fade shares
// alone, without the layer weight. A state with no clip adds no sample, and the other's weight is
// not scaled up to make up for it.
int AnimatorPlayback::CollectSamples(int layer, std::array<AnimatorClipSample, 2>& out) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return 0;
  const Layer& l = _layers[static_cast<std::size_t>(layer)];
  const float progress = TransitionProgress(layer);
  int n = 0;
  auto sample = [&](const Playhead& p, float weight) {
    const AnimatorState* s = StateOf(layer, p.state);
    if (s == nullptr || !s->clip || weight <= 0.0f) return;
    const float length = s->clip->length();
    const float c = p.normalizedTime + CycleOffset(*s);
    // A loop keeps only the fraction of the cycle, and floor makes this work for negative times:
    // in a 2 second clip 2.25 samples 0.5 seconds and -0.25 samples 1.5. A clip that does not loop
    // holds its first or last moment.
    const float fraction = s->clip->isLooping() ? c - std::floor(c) : std::clamp(c, 0.0f, 1.0f);
    out[static_cast<std::size_t>(n++)] = {s->clip.get(), fraction * length, weight};
  };
  sample(l.current, 1.0f - progress);
  if (l.inTransition) sample(l.next, progress);
  return n;
}

}  // namespace engine
