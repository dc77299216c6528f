#pragma once
// The base of every scripted component. The engine calls the lifecycle below:
//
//   Awake      once, when the object is first active (also when the behaviour
//              itself is disabled; not while the object is inactive)
//   OnEnable   each time the behaviour becomes enabled on an active object
//   Start      once, before the first Update, when enabled; objects made
//              during a frame start on the next frame
//   FixedUpdate / Update / LateUpdate   each step while enabled and active
//   OnDisable  each time it stops being enabled and active
//   OnDestroy  once, when destroyed, if Awake ran
//
// The order between objects within one phase is unspecified. An exception
// escaping a callback is logged and the frame goes on. Engine modules call the
// callbacks through LifecycleAccess, never by making them public.

#include <any>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collision;
class Collider;
class ControllerColliderHit;
class LifecycleAccess;

class Behaviour : public Component {
 public:
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return _activeAndEnabled; }

  // Routines run on this behaviour: they end when it is destroyed or its
  // object is deactivated (disabling the behaviour alone does not stop them).
  // The routine runs at once until its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Messages by name: a behaviour registers the methods it answers to, and
  // GameObject::SendMessage / BroadcastMessage call them.
  bool ReceiveMessage(std::string_view name, const std::any& argument);
  bool HasMessage(std::string_view name) const;

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other)
      : Component(other),
        _enabled(other._enabled),
        _hearsContacts(other._hearsContacts),
        _hearsTriggers(other._hearsTriggers),
        _updateCalls(other._updateCalls),
        _messages(other._messages) {}

  // Registers a method that messages named `name` call. A method taking one
  // argument receives the message's argument when it holds that type, else a
  // default value.
  template <class T>
  void RegisterMessage(std::string name, void (T::*method)()) {
    _messages.push_back(
        {std::move(name), [method](Behaviour& self, const std::any&) { (static_cast<T&>(self).*method)(); }});
  }
  template <class T, class Arg>
  void RegisterMessage(std::string name, void (T::*method)(Arg)) {
    _messages.push_back({std::move(name), [method](Behaviour& self, const std::any& argument) {
                           using Value = std::remove_cvref_t<Arg>;
                           if (const Value* value = std::any_cast<Value>(&argument)) {
                             (static_cast<T&>(self).*method)(*value);
                           } else {
                             (static_cast<T&>(self).*method)(Value{});
                           }
                         }});
  }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnCollisionEnter(const Collision& collision) {}
  virtual void OnCollisionStay(const Collision& collision) {}
  virtual void OnCollisionExit(const Collision& collision) {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& hit) {}

 private:
  friend class LifecycleAccess;
  friend class Engine;
  friend class GameObject;

  struct Message {
    std::string name;
    std::function<void(Behaviour&, const std::any&)> handler;
  };

  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _activeAndEnabled = false;
  bool _destroyed = false;
  // False when the behaviour's class overrides none of the contact callbacks,
  // and none of the trigger ones (set by GameObject::AddComponent, which knows
  // the class); the physics world skips trigger contacts that no behaviour
  // would hear, and calls only the objects that hear a contact.
  bool _hearsContacts = true;
  bool _hearsTriggers = true;
  // The per-step callbacks the behaviour's class overrides, a bit each (set
  // by GameObject::AddComponent like the contact flags; all of them when the
  // class is unknown). The frame loop calls a behaviour only in the steps it
  // has a callback of its own for.
  unsigned char _updateCalls = detail::kEveryUpdateCall;
  // Whether it receives updates, and its place in each step's list (-1: none).
  bool _ticking = false;
  int _tickIndex[detail::kUpdateStepCount] = {-1, -1, -1};
  int _startIndex = -1;
  std::vector<Message> _messages;
};

// The door through which engine modules call lifecycle and physics callbacks.
class LifecycleAccess {
 public:
  static void Awake(Behaviour& b) { b.Awake(); }
  static void OnEnable(Behaviour& b) { b.OnEnable(); }
  static void Start(Behaviour& b) { b.Start(); }
  static void FixedUpdate(Behaviour& b) { b.FixedUpdate(); }
  static void Update(Behaviour& b) { b.Update(); }
  static void LateUpdate(Behaviour& b) { b.LateUpdate(); }
  static void OnDisable(Behaviour& b) { b.OnDisable(); }
  static void OnDestroy(Behaviour& b) { b.OnDestroy(); }
  static void OnCollisionEnter(Behaviour& b, const Collision& c) { b.OnCollisionEnter(c); }
  static void OnCollisionStay(Behaviour& b, const Collision& c) { b.OnCollisionStay(c); }
  static void OnCollisionExit(Behaviour& b, const Collision& c) { b.OnCollisionExit(c); }
  static void OnTriggerEnter(Behaviour& b, Collider& c) { b.OnTriggerEnter(c); }
  static void OnTriggerStay(Behaviour& b, Collider& c) { b.OnTriggerStay(c); }
  static void OnTriggerExit(Behaviour& b, Collider& c) { b.OnTriggerExit(c); }
  static void OnControllerColliderHit(Behaviour& b, const ControllerColliderHit& h) { b.OnControllerColliderHit(h); }

  // Calls `call` on every enabled behaviour of `object` that is active and
  // enabled, catching and logging what escapes (contact callbacks use this).
  template <class F>
  static void ForEachActiveBehaviour(GameObject& object, F&& call);
  // The same for every awake behaviour of an active object, disabled ones
  // included (contacts reach disabled behaviours so they can enable themselves).
  template <class F>
  static void ForEachAwakeBehaviour(GameObject& object, F&& call);
  // Runs one callback, logging an exception that escapes it.
  template <class F>
  static void Guarded(F&& call);
};

// While one lives, the first exception that escapes a lifecycle callback on
// this thread is kept here instead of being logged, so that the code that
// switched objects on can stop and report it (a level that fails to load).
// Later ones are logged as usual. Captures nest: the innermost one catches.
class LifecycleFailureCapture {
 public:
  LifecycleFailureCapture() : _outer(_current) { _current = this; }
  ~LifecycleFailureCapture() { _current = _outer; }
  LifecycleFailureCapture(const LifecycleFailureCapture&) = delete;
  LifecycleFailureCapture& operator=(const LifecycleFailureCapture&) = delete;

  bool failed() const { return static_cast<bool>(_failure); }
  // Throws the kept exception; nothing when none escaped.
  void Rethrow() const {
    if (_failure) std::rethrow_exception(_failure);
  }

 private:
  friend class LifecycleAccess;
  // True when this capture keeps the exception being handled.
  static bool Keep() {
    if (_current == nullptr || _current->_failure) return false;
    _current->_failure = std::current_exception();
    return true;
  }

  static inline thread_local LifecycleFailureCapture* _current = nullptr;
  LifecycleFailureCapture* _outer;
  std::exception_ptr _failure;
};

template <class F>
void LifecycleAccess::Guarded(F&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    if (!LifecycleFailureCapture::Keep()) Debug::LogException(e);
  } catch (...) {
    if (!LifecycleFailureCapture::Keep()) Debug::LogException(std::string_view("unknown exception"));
  }
}

template <class F>
void LifecycleAccess::ForEachActiveBehaviour(GameObject& object, F&& call) {
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(object.componentAt(i));
    if (behaviour != nullptr && behaviour->isActiveAndEnabled()) Guarded([&] { call(*behaviour); });
  }
}

template <class F>
void LifecycleAccess::ForEachAwakeBehaviour(GameObject& object, F&& call) {
  if (!object.activeInHierarchy()) return;
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    auto* behaviour = dynamic_cast<Behaviour*>(object.componentAt(i));
    if (behaviour != nullptr && behaviour->_awoken && !behaviour->_destroyed) Guarded([&] { call(*behaviour); });
  }
}

}  // namespace engine
