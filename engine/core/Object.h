#pragma once
// The base of everything the engine owns and game code names: a name, an
// instance id and a liveness slot. Weak handles (Ref<T>) and bound delegates
// look the slot up, so an object that has been destroyed reads as absent even
// while its memory is still held until the end of the frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

namespace detail {

// The table of live objects. A slot is reused after its object dies; its
// generation changes, so an old handle never resolves to the new tenant.
class ObjectSlots {
 public:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
  };

  static std::uint32_t Acquire(Object* object);
  static void Release(std::uint32_t index);
  // Slot 0 never holds an object, so the null check also rejects index 0.
  static bool Alive(std::uint32_t index, std::uint32_t generation) {
    return index < _count && _data[index].generation == generation && _data[index].object != nullptr;
  }
  static std::uint32_t Generation(std::uint32_t index) { return _data[index].generation; }
  static Object* Get(std::uint32_t index) { return index < _count ? _data[index].object : nullptr; }

 private:
  // A view of the table Acquire grows. Every handle check reads it, so it is a
  // plain pair of constant-initialised words rather than a guarded local static.
  static inline Slot* _data = nullptr;
  static inline std::uint32_t _count = 0;
};

}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // A component's name is its game object's name.
  virtual const std::string& name() const { return _name; }
  virtual void SetName(std::string name) { _name = std::move(name); }
  int GetInstanceID() const { return _instanceId; }
  int instanceID() const { return _instanceId; }

  // False once the object has been destroyed (its handles read null).
  bool alive() const { return detail::ObjectSlots::Alive(_slot, _generation); }

  std::string ToString() const { return name(); }

  // The liveness slot weak handles keep.
  std::uint32_t slot() const { return _slot; }
  std::uint32_t generation() const { return _generation; }

 protected:
  explicit Object(std::string name = {});
  // A copy is a new object with the same name (templates copy live objects).
  Object(const Object& other);

  // Marks the object destroyed: its handles read null from now on.
  void ReleaseSlot();

 private:
  friend class Engine;
  std::string _name;
  int _instanceId = 0;
  std::uint32_t _slot = 0;
  std::uint32_t _generation = 0;
};

// Destroys a game object (with everything beneath it) or a component at the end
// of the current frame, or once `delaySeconds` of game time have passed.
void Destroy(Object* object, float delaySeconds = 0.0f);
// Destroys at once: callbacks run now and handles read null on return. The
// memory is released at the end of the frame, so a raw pointer held for the
// current call stays safe to compare.
void DestroyImmediate(Object* object);

}  // namespace engine
