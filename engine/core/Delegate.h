#pragma once
// A callable that names what it calls: a bound method (object + member
// function), a free function, or a callable owned by the delegate. Two bound
// delegates are equal when they name the same object and the same method, so a
// listener removes itself by building its delegate again:
//
//   button.onClick.AddListener(Delegate<void()>::Bind(this, &Menu::OnPlay));
//   button.onClick.RemoveListener(Delegate<void()>::Bind(this, &Menu::OnPlay));
//
// A delegate bound to an engine object that has been destroyed is skipped:
// calling it does nothing and returns a default value.

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
 public:
  Delegate() = default;
  Delegate(std::nullptr_t) {}

  // A free function (or a lambda without captures).
  Delegate(R (*function)(A...)) {
    if (function == nullptr) return;
    _kind = Kind::Function;
    _function = function;
  }

  // Any other callable; equal only to copies of itself (a lambda without
  // captures: to delegates of the same function).
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, A...>) Delegate(F&& callable) {
    if constexpr (std::is_convertible_v<F, R (*)(A...)>) {
      _kind = Kind::Function;
      _function = static_cast<R (*)(A...)>(callable);
    } else {
      _kind = Kind::Callable;
      _callable = std::make_shared<std::function<R(A...)>>(std::forward<F>(callable));
    }
  }

  // A member function of `object`.
  template <class T, class M>
  requires std::is_member_function_pointer_v<M>
  static Delegate Bind(T* object, M method) {
    static_assert(sizeof(M) <= kMethodBytes, "member function pointer too large");
    Delegate d;
    if (object == nullptr || method == nullptr) return d;
    d._kind = Kind::Method;
    d._object = const_cast<void*>(static_cast<const void*>(object));
    std::memcpy(d._method, &method, sizeof(M));
    d._thunk = &CallMethod<T, M>;
    d.Watch(object);
    return d;
  }

  // A callable that stops being called once `owner` is destroyed.
  template <class T, class F>
  requires std::is_invocable_r_v<R, F&, A...>
  static Delegate Bind(T* owner, F&& callable) {
    Delegate d(std::function<R(A...)>(std::forward<F>(callable)));
    d.Watch(owner);
    return d;
  }

  // True when something is bound and its object (if any) is alive.
  bool IsAlive() const {
    if (_kind == Kind::None) return false;
    return !_watched || detail::ObjectSlots::Alive(_slot, _generation);
  }
  explicit operator bool() const { return IsAlive(); }

  // The bound object (null for free functions and callables).
  void* target() const { return _object; }

  R operator()(A... args) const { return Invoke(std::forward<A>(args)...); }
  R Invoke(A... args) const {
    if (!IsAlive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    switch (_kind) {
      case Kind::Method: return _thunk(_object, _method, std::forward<A>(args)...);
      case Kind::Function: return _function(std::forward<A>(args)...);
      default: return (*_callable)(std::forward<A>(args)...);
    }
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
      case Kind::None: return true;
      case Kind::Method:
        return a._object == b._object && a._thunk == b._thunk && std::memcmp(a._method, b._method, kMethodBytes) == 0;
      case Kind::Function: return a._function == b._function;
      default: return a._callable == b._callable;
    }
  }

 private:
  static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
  enum class Kind : std::uint8_t { None, Method, Function, Callable };
  using Thunk = R (*)(void*, const unsigned char*, A&&...);

  // GCC cannot see that a member pointer of a class without virtual functions
  // never reads a vtable, and warns that the call may read past a small object.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
  template <class T, class M>
  static R CallMethod(void* object, const unsigned char* bytes, A&&... args) {
    M method;
    std::memcpy(&method, bytes, sizeof(M));
    return (static_cast<T*>(object)->*method)(std::forward<A>(args)...);
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  template <class T>
  void Watch(T* object) {
    const Object* engineObject = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      engineObject = object;
    } else if constexpr (std::is_polymorphic_v<T>) {
      engineObject = dynamic_cast<const Object*>(object);
    }
    if (engineObject == nullptr) return;
    _watched = true;
    _slot = engineObject->slot();
    _generation = engineObject->generation();
  }

  Kind _kind = Kind::None;
  bool _watched = false;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
  void* _object = nullptr;
  alignas(void*) unsigned char _method[kMethodBytes] = {};
  Thunk _thunk = nullptr;
  R (*_function)(A...) = nullptr;
  std::shared_ptr<std::function<R(A...)>> _callable;
};

}  // namespace engine
