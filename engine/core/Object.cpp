/*
 * Keeps the slot table through which handles learn whether an object still lives. Construction
 * takes a slot and remembers its generation; release empties the slot, moves its generation on and
 * puts it at the head of a free list, which the next construction draws from before growing the
 * table.
 */
#include "engine/core/Object.h"

#include "engine/core/Ref.h"

namespace engine {

namespace detail {

namespace {
// The table itself; slot 0 is the null handle. Function-local so objects made
// during static initialisation find it constructed.
std::vector<ObjectSlots::Slot>& SlotTable() {
  static std::vector<ObjectSlots::Slot> table(1);
  return table;
}
std::uint32_t g_freeHead = 0;
}  // namespace

std::uint32_t ObjectSlots::Acquire(Object* object) {
  auto& table = SlotTable();
  std::uint32_t index = g_freeHead;
  if (index != 0) {
    g_freeHead = table[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(table.size());
    table.emplace_back();
    // Growth may move the vector's storage, so the view that handle checks read must be refreshed;
    // reusing a slot moves nothing.
    _data = table.data();
    _count = static_cast<std::uint32_t>(table.size());
  }
  table[index].object = object;
  table[index].nextFree = 0;
  return index;
}

void ObjectSlots::Release(std::uint32_t index) {
  auto& table = SlotTable();
  if (index == 0 || index >= table.size() || table[index].object == nullptr) return;
  table[index].object = nullptr;
  ++table[index].generation;
  if (table[index].generation == 0) table[index].generation = 1;
  table[index].nextFree = g_freeHead;
  g_freeHead = index;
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
  // Release checks only that the slot is occupied, so without this test a second call could evict
  // a new tenant.
  if (alive()) detail::ObjectSlots::Release(_slot);
}

}  // namespace engine
