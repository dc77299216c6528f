#pragma once
// The event bus: named events, with no argument or one typed argument, carried
// from any subsystem to the listeners that asked for them. Listeners are bound
// methods (Delegate::Bind), so a listener removes itself by building its
// callback again. The bus logs nothing and keeps no history.
//
// Dispatch rules:
//   - untyped: walk the persistent list as it stood, then the once-list as it
//     stood (once-listeners added by the persistent phase are called), then empty the
//     once-list; a listener that takes an argument fails with
//     InvalidCastException.
//   - typed: walk the persistent list as it stood, calling only the listeners of
//     that argument type; then walk the once-list itself, so once-listeners
//     added meanwhile are called too; then empty it (skipped ones included).
//   - an error ends the dispatch and reaches the caller; the once-list is then
//     left as it was.

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Delegate.h"

// Raised by an untyped dispatch when it reaches a listener that takes an argument.
class InvalidCastException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GlobalEventManager : public Singleton<GlobalEventManager> {
 public:
  using Callback = engine::Delegate<void()>;
  template <class T>
  using TypedCallback = engine::Delegate<void(T)>;

  void AddEventListener(std::string_view eventName, const Callback& callback) {
    getCallbackList(eventName).emplace_back(callback);
  }
  template <class T>
  void AddEventListener(std::string_view eventName, const TypedCallback<T>& callback) {
    getCallbackList(eventName).emplace_back(callback);
  }

  void AddEventListenerOnce(std::string_view eventName, const Callback& callback) {
    getOnceCallbackList(eventName).emplace_back(callback);
  }
  template <class T>
  void AddEventListenerOnce(std::string_view eventName, const TypedCallback<T>& callback) {
    getOnceCallbackList(eventName).emplace_back(callback);
  }

  void RemoveEventListener(std::string_view eventName, const Callback& callback) {
    removeFirst(eventName, Listener(callback));
  }
  template <class T>
  void RemoveEventListener(std::string_view eventName, const TypedCallback<T>& callback) {
    removeFirst(eventName, Listener(callback));
  }

  void Dispatch(std::string_view eventName);
  template <class T>
  void Dispatch(std::string_view eventName, T argument);

 protected:
  void Awake() override;

 private:
  // One list entry: a callback of either arity, with its argument type.
  class Listener {
   public:
    Listener() = default;
    explicit Listener(const Callback& callback) { Store(callback, nullptr); }
    template <class T>
    explicit Listener(const TypedCallback<T>& callback) {
      Store(callback, TypeTag<std::decay_t<T>>());
    }
    Listener(const Listener& other) { CopyFrom(other); }
    Listener& operator=(const Listener& other) {
      if (this != &other) {
        Reset();
        CopyFrom(other);
      }
      return *this;
    }
    ~Listener() { Reset(); }

    // Null for a callback without argument.
    const void* argumentType() const { return _type; }
    // Calls the callback; `argument` points at a value of argumentType().
    void Invoke(void* argument) const { _ops->invoke(_storage, argument); }
    bool operator==(const Listener& other) const {
      return _type == other._type && _ops == other._ops && _ops->equals(_storage, other._storage);
    }

    template <class T>
    static const void* TypeTag() {
      static const char tag = 0;
      return &tag;
    }

   private:
    struct Ops {
      void (*copy)(void* to, const void* from);
      void (*destroy)(void* storage);
      bool (*equals)(const void* a, const void* b);
      void (*invoke)(const void* storage, void* argument);
    };

    template <class D>
    struct OpsOf;

    template <class D>
    void Store(const D& callback, const void* type) {
      static_assert(sizeof(D) <= sizeof(_storage) && alignof(D) <= alignof(Callback));
      new (_storage) D(callback);
      _ops = &OpsOf<D>::table;
      _type = type;
    }
    void CopyFrom(const Listener& other) {
      if (other._ops == nullptr) return;
      other._ops->copy(_storage, other._storage);
      _ops = other._ops;
      _type = other._type;
    }
    void Reset() {
      if (_ops != nullptr) _ops->destroy(_storage);
      _ops = nullptr;
      _type = nullptr;
    }

    const void* _type = nullptr;
    const Ops* _ops = nullptr;
    alignas(Callback) unsigned char _storage[sizeof(Callback)];
  };

  // A list of listeners that a dispatch walks as it stood when the dispatch
  // began, without copying it: the dispatch pins the list, a change while it
  // is pinned goes to a fresh copy, and the pinned one lives until its last
  // pin goes. The bus lives on the main thread, so the counts are plain.
  class ListenerList {
    struct Block {
      std::vector<Listener> items;
      int pins = 0;
      bool orphaned = false;  // replaced while pinned: the last pin frees it
    };

   public:
    ListenerList() : _block(new Block) {}
    ListenerList(ListenerList&& other) noexcept : _block(other._block) { other._block = nullptr; }
    // A copy (of a copied bus) holds its own listeners.
    ListenerList(const ListenerList& other) : _block(new Block{other.Read()}) {}
    ListenerList& operator=(const ListenerList& other) {
      if (this != &other) Edit() = other.Read();
      return *this;
    }
    ListenerList& operator=(ListenerList&& other) noexcept {
      if (this != &other) {
        Release(_block);
        _block = other._block;
        other._block = nullptr;
      }
      return *this;
    }
    ~ListenerList() { Release(_block); }

    const std::vector<Listener>& Read() const { return _block->items; }
    // The list to change; a copy of it first when a dispatch walks it.
    std::vector<Listener>& Edit() {
      if (_block->pins > 0) {
        Block* fresh = new Block{_block->items};
        Release(_block);
        _block = fresh;
      }
      return _block->items;
    }

    class Pin {
     public:
      explicit Pin(const ListenerList& list) : _block(list._block) { ++_block->pins; }
      ~Pin() {
        if (--_block->pins == 0 && _block->orphaned) delete _block;
      }
      Pin(const Pin&) = delete;
      Pin& operator=(const Pin&) = delete;
      const Listener* begin() const { return _block->items.data(); }
      const Listener* end() const { return _block->items.data() + _block->items.size(); }

     private:
      Block* _block;
    };

   private:
    static void Release(Block* block) {
      if (block == nullptr) return;
      if (block->pins > 0)
        block->orphaned = true;
      else
        delete block;
    }
    Block* _block;
  };

  struct Lists {
    ListenerList persistent;
    ListenerList once;
  };

  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const noexcept { return std::hash<std::string_view>{}(name); }
  };

  std::vector<Listener>& getCallbackList(std::string_view eventName) { return listsOf(eventName).persistent.Edit(); }
  std::vector<Listener>& getOnceCallbackList(std::string_view eventName) { return listsOf(eventName).once.Edit(); }
  Lists& listsOf(std::string_view eventName);
  // The lists of a name, or null when the name was never touched (an absent
  // list and an empty one behave the same).
  Lists* findLists(std::string_view eventName);
  void removeFirst(std::string_view eventName, const Listener& listener);
  static void ThrowInvalidCast(std::string_view eventName);

  std::unordered_map<std::string, Lists, NameHash, std::equal_to<>> _eventListeners;
};

template <class D>
struct GlobalEventManager::Listener::OpsOf {
  static void Copy(void* to, const void* from) { new (to) D(*static_cast<const D*>(from)); }
  static void Destroy(void* storage) { static_cast<D*>(storage)->~D(); }
  static bool Equals(const void* a, const void* b) { return *static_cast<const D*>(a) == *static_cast<const D*>(b); }
  static void Invoke(const void* storage, void* argument) { InvokeAs(*static_cast<const D*>(storage), argument); }
  static void InvokeAs(const engine::Delegate<void()>& callback, void*) { callback(); }
  template <class A>
  static void InvokeAs(const engine::Delegate<void(A)>& callback, void* argument) {
    callback(*static_cast<std::decay_t<A>*>(argument));
  }
  static constexpr Ops table{&Copy, &Destroy, &Equals, &Invoke};
};

template <class T>
void GlobalEventManager::Dispatch(std::string_view eventName, T argument) {
  Lists* lists = findLists(eventName);
  if (lists == nullptr) return;
  const void* const type = Listener::TypeTag<std::decay_t<T>>();
  {
    const ListenerList::Pin persistent(lists->persistent);
    for (const Listener& listener : persistent) {
      if (listener.argumentType() == type) listener.Invoke(&argument);
    }
  }
  // The once-list itself, re-reading its length: once-listeners added by
  // these calls are called by this dispatch. Each entry is copied before its
  // call, since the call may grow the list.
  for (std::size_t i = 0; i < lists->once.Read().size(); ++i) {
    if (lists->once.Read()[i].argumentType() != type) continue;
    const Listener listener = lists->once.Read()[i];
    listener.Invoke(&argument);
  }
  if (!lists->once.Read().empty()) lists->once.Edit().clear();
}
