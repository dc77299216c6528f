/*
 * Builds animator controllers from JSON and prepares them for playback. FromJson reads parameters,
 * layers and nested state machines, fetching clips through the given loader, and leaves references
 * between them as names. Finalize then checks the whole, computes the hashes, flattens each
 * layer's tree into one state list and turns names into indices. FindParameter and FindState
 * search by those hashes, so they are useful only after Finalize. The flat lists point into the
 * tree, so changing the tree's states requires another Finalize.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/animation/AnimationJson.h"
#include "engine/animation/AnimatorHash.h"

namespace engine {

namespace {

using animation_json::Fail;
using ParamType = AnimatorControllerParameterType;

// Finalize's working state for one layer.
struct LayerResolver {
  // Points into the layer's tree, so the vectors of states and machines must not grow while the
  // entries are in use.
  struct Entry {
    AnimatorState* state;
    const AnimatorStateMachine* machine;
    const AnimatorStateMachine* parent;  // null at the top
  };

  AnimatorControllerLayer& layer;
  const AnimatorController& controller;
  std::string_view source;
  // The position in this list is the state index used for defaults and transition destinations,
  // and it becomes the order of layer.states.
  std::vector<Entry> entries;
  // Default state index by machine, so a machine that is the target of many transitions is
  // resolved once.
  std::map<const AnimatorStateMachine*, int> machineDefaults;

  // Walks depth first, taking a machine's own states before its nested machines. In layer "Base
  // Layer", state "Idle_Sword" of machine "Idle" arrives with prefix "Idle.": its full path is
  // "Base Layer.Idle.Idle_Sword", its path within the layer "Idle.Idle_Sword" and its short name
  // "Idle_Sword".
  void Collect(AnimatorStateMachine& machine, const AnimatorStateMachine* parent, const std::string& prefix) {
    // Shared by the states and nested machines of one machine, so a path segment can mean only one
    // of them. The same name may appear again in another machine.
    std::set<std::string> names;
    for (AnimatorState& s : machine.states) {
      if (s.name.empty()) Fail(source, "layer \"" + layer.name + "\": a state has no name");
      // The dot separates path segments; ResolvePath would split such a name and not find it.
      if (s.name.find('.') != std::string::npos) Fail(source, "state \"" + s.name + "\": names may not hold '.'");
      if (!names.insert(s.name).second) Fail(source, "state \"" + prefix + s.name + "\" is declared twice");
      s.fullPath = layer.name + "." + prefix + s.name;
      s.fullPathHash = AnimatorStringToHash(s.fullPath);
      s.shortNameHash = AnimatorStringToHash(s.name);
      s.layerPathHash = AnimatorStringToHash(prefix + s.name);
      entries.push_back({&s, &machine, parent});
    }
    for (AnimatorStateMachine& m : machine.stateMachines) {
      if (m.name.empty()) Fail(source, "layer \"" + layer.name + "\": a state machine has no name");
      if (m.name.find('.') != std::string::npos)
        Fail(source, "state machine \"" + m.name + "\": names may not hold '.'");
      if (!names.insert(m.name).second) Fail(source, "\"" + prefix + m.name + "\" is declared twice");
      Collect(m, &machine, prefix + m.name + ".");
    }
  }

  // Compares addresses, so the argument has to be the element in the tree itself, not a copy of
  // it.
  int IndexOf(const AnimatorState* s) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].state == s) return static_cast<int>(i);
    }
    return -1;
  }

  // Gives the index of the state a machine starts in. Without a named default this is its first
  // state, or, if it has no states of its own, the default of its first nested machine. A named
  // default may also be a nested machine, which is then resolved in turn. A machine that yields no
  // state is an error, but only once something asks for its default.
  int DefaultOf(const AnimatorStateMachine& machine, int depth = 0) {
    if (const auto it = machineDefaults.find(&machine); it != machineDefaults.end()) return it->second;
    // Bounds the recursion for trees built in code; those read from a file are already held to 32
    // levels by ReadMachine.
    if (depth > 64) Fail(source, "state machines nest too deeply");
    int result = -1;
    if (machine.defaultState.empty()) {
      if (!machine.states.empty()) {
        result = IndexOf(&machine.states.front());
      } else if (!machine.stateMachines.empty()) {
        result = DefaultOf(machine.stateMachines.front(), depth + 1);
      }
    } else {
      for (const AnimatorState& s : machine.states) {
        if (s.name == machine.defaultState) result = IndexOf(&s);
      }
      for (const AnimatorStateMachine& m : machine.stateMachines) {
        if (m.name == machine.defaultState) result = DefaultOf(m, depth + 1);
      }
      if (result < 0) {
        Fail(source, "state machine \"" + (machine.name.empty() ? layer.name : machine.name) + "\": default state \"" +
                         machine.defaultState + "\" is not one of its states");
      }
    }
    if (result < 0) {
      Fail(source, "state machine \"" + (machine.name.empty() ? layer.name : machine.name) + "\" has no states");
    }
    machineDefaults[&machine] = result;
    return result;
  }

  // Follows a dotted path from the layer's top machine. "Base Layer.Idle.Idle_Sword" loses the
  // layer prefix, "Idle" selects the nested machine, and "Idle_Sword", the last segment, is looked
  // up among its states. A path that ends at a machine, such as "Idle", means that machine's
  // default state. A nested state has to be written with its machines, as its short name is not
  // searched for further down.
  int ResolvePath(std::string_view path, std::string_view what) {
    const std::string prefix = layer.name + ".";
    // The layer name is optional, but stripped whenever it matches. In a layer "Move" that also
    // has a machine "Move", the path "Move.Run" means the top state "Run", and "Move.Move.Run" the
    // one inside the machine.
    if (path.substr(0, prefix.size()) == prefix) path.remove_prefix(prefix.size());
    const AnimatorStateMachine* machine = &layer.stateMachine;
    std::string_view rest = path;
    while (true) {
      const auto dot = rest.find('.');
      // On the last segment dot is npos, and substr then takes all that is left.
      const std::string_view segment = rest.substr(0, dot);
      if (dot == std::string_view::npos) {
        for (const AnimatorState& s : machine->states) {
          if (s.name == segment) return IndexOf(&s);
        }
      }
      const AnimatorStateMachine* next = nullptr;
      for (const AnimatorStateMachine& m : machine->stateMachines) {
        if (m.name == segment) next = &m;
      }
      if (next == nullptr) break;
      if (dot == std::string_view::npos) return DefaultOf(*next);
      machine = next;
      rest.remove_prefix(dot + 1);
    }
    Fail(source, std::string(what) + ": no state or state machine \"" + std::string(path) + "\" in layer \"" +
                     layer.name + "\"");
  }

  // Fills in the destination index and the parameter indices of the conditions. An any-state
  // transition passes a null from.
  void ResolveTransition(AnimatorStateTransition& t, const Entry* from, const std::string& what) {
    if (t.isExit) {
      if (from == nullptr) Fail(source, what + ": an any-state transition cannot exit");
      // Leaving a nested machine leads to the default state of the machine around it; leaving the
      // top one starts again at the layer's own default.
      t.destinationState = from->parent == nullptr ? DefaultOf(layer.stateMachine) : DefaultOf(*from->parent);
    } else {
      if (t.destination.empty()) Fail(source, what + ": no destination");
      t.destinationState = ResolvePath(t.destination, what);
    }
    // With neither, nothing would say when the transition is to happen.
    if (!t.hasExitTime && t.conditions.empty()) Fail(source, what + ": needs conditions or an exit time");
    // The finite test is needed beside the comparison, since NaN < 0 is false and would pass.
    if (!std::isfinite(t.duration) || t.duration < 0.0f) Fail(source, what + ": duration must be 0 or more");
    if (!std::isfinite(t.exitTime) || !std::isfinite(t.offset)) Fail(source, what + ": times must be finite");
    for (AnimatorCondition& c : t.conditions) {
      // Relies on Finalize having hashed the parameters before it runs the layers.
      c.parameterIndex = controller.FindParameter(AnimatorStringToHash(c.parameter));
      if (c.parameterIndex < 0) Fail(source, what + ": unknown parameter \"" + c.parameter + "\"");
      const ParamType type = controller.parameters()[static_cast<std::size_t>(c.parameterIndex)].type;
      // Bools and triggers can only be tested for being set or not, floats only by greater and
      // less, and ints by greater, less, equals and notEqual. So "equals" is accepted on an int
      // and refused on a float.
      bool fits = false;
      switch (c.mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: fits = type == ParamType::Bool || type == ParamType::Trigger; break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: fits = type == ParamType::Float || type == ParamType::Int; break;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: fits = type == ParamType::Int; break;
      }
      if (!fits) Fail(source, what + ": the condition on \"" + c.parameter + "\" does not fit its type");
    }
  }

  // An empty name means no parameter and gives -1, so users of the index have to check for it; a
  // name that is given must exist and be a float.
  int FloatParameter(const std::string& name, const std::string& what) const {
    if (name.empty()) return -1;
    const int index = controller.FindParameter(AnimatorStringToHash(name));
    if (index < 0 || controller.parameters()[static_cast<std::size_t>(index)].type != ParamType::Float) {
      Fail(source, what + ": \"" + name + "\" is not a float parameter");
    }
    return index;
  }

  // All states are collected before any transition is resolved, because a transition may lead to a
  // state declared later or in another machine.
  void Run() {
    if (layer.name.empty()) Fail(source, "a layer has no name");
    Collect(layer.stateMachine, nullptr, "");
    // Also rejects a layer without a state to start in, as DefaultOf fails then.
    layer.defaultState = DefaultOf(layer.stateMachine);
    // Cleared so that a second Finalize rebuilds the list and does not append to it.
    layer.states.clear();
    for (const Entry& e : entries) layer.states.push_back(e.state);
    for (const Entry& e : entries) {
      AnimatorState& s = *e.state;
      const std::string what = "state \"" + s.fullPath + "\"";
      if (!std::isfinite(s.speed) || !std::isfinite(s.cycleOffset))
        Fail(source, what + ": speed and cycle offset must be finite");
      s.speedParameterIndex = FloatParameter(s.speedParameter, what);
      s.cycleOffsetParameterIndex = FloatParameter(s.cycleOffsetParameter, what);
      for (std::size_t i = 0; i < s.transitions.size(); ++i) {
        ResolveTransition(s.transitions[i], &e, what + " transition " + std::to_string(i));
      }
    }
    for (std::size_t i = 0; i < layer.anyStateTransitions.size(); ++i) {
      ResolveTransition(layer.anyStateTransitions[i], nullptr,
                        "layer \"" + layer.name + "\" any-state transition " + std::to_string(i));
    }
  }
};

}  // namespace

// Throws on the first problem. The flag is set only at the very end, so a controller that failed
// stays marked as not finalized and Animator refuses it.
void AnimatorController::Finalize(std::string_view sourceName) {
  const std::string source = sourceName.empty() ? "controller \"" + _name + "\"" : std::string(sourceName);
  _finalized = false;
  std::set<int> hashes;
  for (AnimatorControllerParameter& p : _parameters) {
    if (p.name.empty()) Fail(source, "a parameter has no name");
    p.nameHash = AnimatorStringToHash(p.name);
    // The set holds hashes, not names, so two different names with equal hashes are refused as
    // well: FindParameter could not tell them apart.
    if (!hashes.insert(p.nameHash).second) Fail(source, "parameter \"" + p.name + "\" is declared twice");
  }
  if (_layers.empty()) Fail(source, "a controller needs at least one layer");
  std::set<std::string> layerNames;
  for (AnimatorControllerLayer& layer : _layers) {
    // Layer names begin the full paths, so two equal ones could give different states the same
    // path.
    if (!layerNames.insert(layer.name).second) Fail(source, "layer \"" + layer.name + "\" is declared twice");
    if (!std::isfinite(layer.defaultWeight)) Fail(source, "layer \"" + layer.name + "\": weight must be finite");
    LayerResolver{layer, *this, source, {}, {}}.Run();
  }
  _clips.clear();
  for (const AnimatorControllerLayer& layer : _layers) {
    for (const AnimatorState* s : layer.states) {
      // A state may have no clip. A clip used by several states is listed once, compared by
      // pointer, in order of first use.
      if (s->clip && std::find(_clips.begin(), _clips.end(), s->clip) == _clips.end()) _clips.push_back(s->clip);
    }
  }
  _finalized = true;
}

// Looks by the clip's own name and gives -1 if no state uses such a clip, which cannot be confused
// with a length of 0.
float AnimatorController::GetClipLength(std::string_view clipName) const {
  for (const auto& clip : _clips) {
    if (clip->name() == clipName) return clip->length();
  }
  return -1.0f;
}

int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < _parameters.size(); ++i) {
    if (_parameters[i].nameHash == nameHash) return static_cast<int>(i);
  }
  return -1;
}

// Tries full paths first, then paths within the layer, then short names, and gives -1 if nothing
// matches or the layer is out of range. A short name shared by several states finds the first in
// list order: with "Move.Run" declared before "Fight.Run", "Run" gives "Move.Run".
int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
  const auto& states = _layers[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i]->fullPathHash == hash) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i]->layerPathHash == hash) return static_cast<int>(i);
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i]->shortNameHash == hash) return static_cast<int>(i);
  }
  return -1;
}

// ---- JSON ----

namespace {

using nlohmann::json;

// Names are matched exactly, including case.
AnimatorConditionMode ReadMode(const std::string& mode, std::string_view file, const std::string& where) {
  static const std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
      {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
      {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
      {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
  };
  for (const auto& [name, value] : kModes) {
    if (name == mode) return value;
  }
  Fail(file, where + ": unknown condition mode \"" + mode + "\"");
}

const json& ArrayOrEmpty(const json& o, std::string_view key, std::string_view file, const std::string& where) {
  // Static because a reference to it is returned and has to outlive the call. Only a missing key
  // gives it; a key with another kind of value, null included, is an error.
  static const json kEmpty = json::array();
  const auto it = o.find(key);
  if (it == o.end()) return kEmpty;
  if (!it->is_array()) Fail(file, animation_json::Where(where, key) + " must be an array");
  return *it;
}

std::vector<AnimatorStateTransition> ReadTransitions(const json& list, std::string_view file,
                                                     const std::string& where) {
  std::vector<AnimatorStateTransition> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& j = list[i];
    const std::string w = where + " transition " + std::to_string(i);
    if (!j.is_object()) Fail(file, w + " must be an object");
    AnimatorStateTransition t;
    t.isExit = animation_json::Bool(j, "exit", file, w, false);
    t.destination = animation_json::String(j, "to", file, w, "");
    if (!t.isExit && t.destination.empty()) Fail(file, w + ": \"to\" is missing");
    // The key's presence turns the exit time on, so "exitTime": 0 counts. Without the key, the
    // 0.75 below is stored but hasExitTime stays false.
    t.hasExitTime = j.contains("exitTime");
    t.exitTime = animation_json::OptionalNumber(j, "exitTime", file, w, 0.75f);
    // "fixedDuration" wins over "duration": with 0.2 and 0.5 given, 0.2 is used and the other is
    // not read. With neither, the duration is 0.25 and not fixed.
    t.hasFixedDuration = j.contains("fixedDuration");
    t.duration = t.hasFixedDuration ? animation_json::Number(j, "fixedDuration", file, w)
                                    : animation_json::OptionalNumber(j, "duration", file, w, 0.25f);
    t.offset = animation_json::OptionalNumber(j, "offset", file, w, 0.0f);
    t.canTransitionToSelf = animation_json::Bool(j, "canTransitionToSelf", file, w, true);
    for (const json& c : ArrayOrEmpty(j, "conditions", file, w)) {
      if (!c.is_object()) Fail(file, w + ": a condition must be an object");
      AnimatorCondition cond;
      cond.parameter = animation_json::RequiredString(c, "parameter", file, w);
      // With "if" as the default, a condition on a bool or trigger needs only its parameter name.
      cond.mode = ReadMode(animation_json::String(c, "mode", file, w, "if"), file, w);
      cond.threshold = animation_json::OptionalNumber(c, "threshold", file, w, 0.0f);
      t.conditions.push_back(std::move(cond));
    }
    out.push_back(std::move(t));
  }
  return out;
}

// Reads one machine and, by recursion, those nested in it. Names in transitions and defaults are
// only stored here, as their targets may not have been read yet.
void ReadMachine(const json& j, AnimatorStateMachine& machine, std::string_view file,
                 const AnimatorController::ClipLoader& clipLoader, int depth) {
  // The layer's own machine is depth 0, so 32 nested levels pass and the 33rd fails.
  if (depth > 32) Fail(file, "state machines nest too deeply");
  const std::string where = machine.name.empty() ? "state machine" : "state machine \"" + machine.name + "\"";
  machine.defaultState = animation_json::String(j, "defaultState", file, where, "");
  for (const json& s : ArrayOrEmpty(j, "states", file, where)) {
    if (!s.is_object()) Fail(file, where + ": a state must be an object");
    AnimatorState state;
    state.name = animation_json::RequiredString(s, "name", file, where);
    const std::string w = "state \"" + state.name + "\"";
    state.clipName = animation_json::String(s, "clip", file, w, "");
    // No clip name gives a state without a clip and skips the loader; a name the loader cannot
    // resolve fails the whole controller.
    if (!state.clipName.empty()) {
      state.clip = clipLoader(state.clipName);
      if (!state.clip) Fail(file, w + ": clip \"" + state.clipName + "\" not found");
    }
    state.speed = animation_json::OptionalNumber(s, "speed", file, w, 1.0f);
    state.speedParameter = animation_json::String(s, "speedParameter", file, w, "");
    state.cycleOffset = animation_json::OptionalNumber(s, "cycleOffset", file, w, 0.0f);
    state.cycleOffsetParameter = animation_json::String(s, "cycleOffsetParameter", file, w, "");
    state.transitions = ReadTransitions(ArrayOrEmpty(s, "transitions", file, w), file, w);
    machine.states.push_back(std::move(state));
  }
  for (const json& m : ArrayOrEmpty(j, "stateMachines", file, where)) {
    if (!m.is_object()) Fail(file, where + ": a state machine must be an object");
    AnimatorStateMachine sub;
    sub.name = animation_json::RequiredString(m, "name", file, where);
    ReadMachine(m, sub, file, clipLoader, depth + 1);
    machine.stateMachines.push_back(std::move(sub));
  }
}

}  // namespace

// Throws on malformed data and so never returns a half-built controller. The name falls back to
// the stem of the file name.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view fileName,
                                                                 const ClipLoader& clipLoader) {
  const json root = animation_json::Parse(text, fileName);
  auto controller = std::make_shared<AnimatorController>(
      animation_json::String(root, "name", fileName, "controller", std::string(animation_json::Stem(fileName))));
  for (const json& p : ArrayOrEmpty(root, "parameters", fileName, "controller")) {
    if (!p.is_object()) Fail(fileName, "a parameter must be an object");
    AnimatorControllerParameter param;
    param.name = animation_json::RequiredString(p, "name", fileName, "parameter");
    const std::string w = "parameter \"" + param.name + "\"";
    const std::string type = animation_json::RequiredString(p, "type", fileName, w);
    if (type == "float") {
      param.type = ParamType::Float;
      param.defaultFloat = animation_json::OptionalNumber(p, "default", fileName, w, 0.0f);
    } else if (type == "int") {
      param.type = ParamType::Int;
      param.defaultInt = animation_json::Int(p, "default", fileName, w, 0);
    } else if (type == "bool") {
      param.type = ParamType::Bool;
      param.defaultBool = animation_json::Bool(p, "default", fileName, w, false);
    } else if (type == "trigger") {
      // A trigger has no start value, so a "default" key on it is not read.
      param.type = ParamType::Trigger;
    } else {
      Fail(fileName, w + ": type must be float, int, bool or trigger");
    }
    controller->_parameters.push_back(std::move(param));
  }
  // A missing "layers" key gives an empty list here, which Finalize then reports.
  const json& layers = ArrayOrEmpty(root, "layers", fileName, "controller");
  for (const json& l : layers) {
    if (!l.is_object()) Fail(fileName, "a layer must be an object");
    AnimatorControllerLayer layer;
    layer.name = animation_json::RequiredString(l, "name", fileName, "layer");
    const std::string w = "layer \"" + layer.name + "\"";
    layer.defaultWeight = animation_json::OptionalNumber(l, "weight", fileName, w, 1.0f);
    // The layer object doubles as its top machine: "states", "stateMachines" and "defaultState"
    // stand directly in it. That machine keeps an empty name, and error messages about its default
    // use the layer's name instead.
    ReadMachine(l, layer.stateMachine, fileName, clipLoader, 0);
    layer.anyStateTransitions = ReadTransitions(ArrayOrEmpty(l, "anyState", fileName, w), fileName, w + " any-state");
    controller->_layers.push_back(std::move(layer));
  }
  // Comes after everything is read, because it stores pointers to the states, and vectors still
  // growing could move them.
  controller->Finalize(fileName);
  return controller;
}

}  // namespace engine
