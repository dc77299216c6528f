#include "engine/core/Object.h"

#include "engine/core/Ref.h"

namespace engine {

namespace detail {

std::uint32_t ObjectSlots::Acquire(Object* object) {
  auto& table = slots();
  std::uint32_t index = freeHead();
  if (index != 0) {
    freeHead() = table[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(table.size());
    table.emplace_back();
  }
  table[index].object = object;
  table[index].nextFree = 0;
  return index;
}

void ObjectSlots::Release(std::uint32_t index) {
  auto& table = slots();
  if (index == 0 || index >= table.size() || table[index].object == nullptr) return;
  table[index].object = nullptr;
  ++table[index].generation;
  if (table[index].generation == 0) table[index].generation = 1;
  table[index].nextFree = freeHead();
  freeHead() = index;
}

[[noreturn]] void ThrowMissingReference(bool wasAssigned) {
  throw MissingReference(wasAssigned ? "The object behind this reference has been destroyed but is still being accessed"
                                     : "The reference has not been assigned");
}

}  // namespace detail

namespace {
int g_nextInstanceId = 1;
}

Object::Object(std::string name) : _name(std::move(name)), _instanceId(g_nextInstanceId++) {
  _slot = detail::ObjectSlots::Acquire(this);
  _generation = detail::ObjectSlots::Generation(_slot);
}

Object::Object(const Object& other) : Object(other._name) {}

Object::~Object() { ReleaseSlot(); }

void Object::ReleaseSlot() {
  if (alive()) detail::ObjectSlots::Release(_slot);
}

}  // namespace engine
