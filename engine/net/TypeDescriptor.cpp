/*
 * Builds the property table of a network type, recycles its instances, and looks up descriptors
 * and templates by id. Both AddArray and AddCommandData go through AddProperty, so the order of
 * the calls alone fixes the wire indexes. Create hands an instance out as a raw pointer the caller
 * owns, and Return takes that ownership back into the pool. The registry keeps bare pointers to
 * descriptors, so a descriptor must outlive its registration.
 */
#include "engine/net/TypeDescriptor.h"

#include <map>

#include "engine/Log.h"
#include "engine/net/NetObject.h"

namespace engine::net {

TypeDescriptor::TypeDescriptor(TypeKind kind, int typeId, const TypeKey& key, std::string name)
    : _kind(kind), _typeId(typeId), _key(key), _name(std::move(name)) {}

TypeDescriptor::~TypeDescriptor() = default;

PropertyDescriptor& TypeDescriptor::AddProperty(PropertyDescriptor property) {
  property.wireIndex = propertyCount();
  property.priority = std::clamp(property.priority, 1, 100);
  _properties.push_back(std::move(property));
  // The reference points into the vector, so adding another property may leave it dangling.
  return _properties.back();
}

void TypeDescriptor::AddArray(const PropertyDescriptor& element, int length) {
  std::string name = element.name;
  // "slots" becomes "slots[]", while a name already ending in "[]" stays as it is; since the
  // elements share it, FindProperty yields the index of element 0.
  if (name.size() < 2 || name.compare(name.size() - 2, 2, "[]") != 0) name += "[]";
  for (int i = 0; i < length; ++i) {
    PropertyDescriptor copy = element;
    copy.name = name;
    copy.elementIndex = i;
    AddProperty(std::move(copy));
  }
  ++_objectCount;
}

void TypeDescriptor::AddCommandData(const TypeDescriptor& data) {
  const int object = static_cast<int>(_commandData.size()) + 1;
  _commandData.push_back(&data);
  for (const auto& property : data.properties()) {
    // These are copies: a property added to the data descriptor afterwards does not appear in the
    // command.
    PropertyDescriptor copy = property;
    copy.object = object;
    AddProperty(std::move(copy));
  }
  ++_objectCount;
}

int TypeDescriptor::FindProperty(std::string_view name) const {
  for (const auto& property : _properties)
    if (property.name == name) return property.wireIndex;
  return -1;
}

NetObject* TypeDescriptor::Create() const {
  std::unique_ptr<NetObject> instance;
  if (!_free.empty()) {
    instance = std::move(_free.back());
    _free.pop_back();
  } else {
    instance = NewInstance();
  }
  // Clearing here as well as in Return gives new and pooled instances the same starting state.
  instance->ClearValues();
  ++_live;
  return instance.release();
}

void TypeDescriptor::Return(NetObject* instance) const {
  if (!instance || &instance->meta() != this) return;
  instance->ClearValues();
  --_live;
  _free.emplace_back(instance);
}

void TypeDescriptor::Dispatch(NetEvent&, NetListener&) const {}

bool TypeRegistry::Register(const TypeDescriptor& descriptor) {
  const int id = descriptor.typeId();
  if (id <= 0 || id > 65535) {
    Debug::LogError("network type {} has an invalid type id {}", descriptor.name(), id);
    return false;
  }
  // The table grows to the highest id, with null in the gaps: id 7 in an empty table makes 8
  // slots, and count() then returns 8.
  if (static_cast<std::size_t>(id) >= _byId.size()) _byId.resize(static_cast<std::size_t>(id) + 1, nullptr);
  const TypeDescriptor*& entry = _byId[static_cast<std::size_t>(id)];
  if (entry == &descriptor) return true;
  if (entry || FindByKey(descriptor.typeKey())) {
    Debug::LogError("network type {} clashes with a registered type (id {})", descriptor.name(), id);
    return false;
  }
  entry = &descriptor;
  return true;
}

bool TypeRegistry::RegisterTemplate(const NetTemplate& netTemplate) {
  if (netTemplate.id <= 0 || netTemplate.id > 65535) return false;
  if (static_cast<std::size_t>(netTemplate.id) >= _templates.size())
    _templates.resize(static_cast<std::size_t>(netTemplate.id) + 1);
  _templates[static_cast<std::size_t>(netTemplate.id)] = netTemplate;
  return true;
}

const TypeDescriptor* TypeRegistry::FindById(int typeId) const {
  if (typeId <= 0 || static_cast<std::size_t>(typeId) >= _byId.size()) return nullptr;
  return _byId[static_cast<std::size_t>(typeId)];
}

const TypeDescriptor* TypeRegistry::FindByKey(const TypeKey& key) const {
  for (const TypeDescriptor* descriptor : _byId)
    if (descriptor && descriptor->typeKey() == key) return descriptor;
  return nullptr;
}

const NetTemplate* TypeRegistry::FindTemplate(int templateId) const {
  if (templateId <= 0 || static_cast<std::size_t>(templateId) >= _templates.size()) return nullptr;
  const NetTemplate& found = _templates[static_cast<std::size_t>(templateId)];
  // Unfilled slots hold a default template with id 0, so comparing ids tells them from registered
  // ones.
  return found.id == templateId ? &found : nullptr;
}

void TypeRegistry::Clear() {
  _byId.clear();
  _templates.clear();
}

}  // namespace engine::net
