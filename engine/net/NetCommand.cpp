/*
 * Builds a command's three data objects together with it and clears them together, so the command
 * can be reused without allocating them again.
 */
#include "engine/net/NetCommand.h"

namespace engine::net {
namespace {

// Data of a command type declared without data descriptors: no properties.
class EmptyData final : public TypeMeta<NetObject> {
 public:
  EmptyData() : TypeMeta<NetObject>(TypeKind::CommandData, 0, TypeKey{}, "Empty") {}
};

const TypeDescriptor& EmptyDataMeta() {
  static const EmptyData meta;
  return meta;
}

class DataObject final : public NetObject {
 public:
  using NetObject::NetObject;
};

}  // namespace

NetCommand::NetCommand(const TypeDescriptor& meta) : NetObject(meta) {
  for (int i = 0; i < 3; ++i) {
    const TypeDescriptor* data = meta.commandData(i);
    // A slot without a descriptor still gets an object, because input(), result() and
    // localResult() dereference their slot unchecked.
    _data[i] = data ? data->NewInstance() : std::make_unique<DataObject>(EmptyDataMeta());
    _data[i]->SetOwner(this);
  }
}

NetCommand::~NetCommand() = default;

// Accepts the command itself or one of its data objects, which lead back through the owner set in
// the constructor; anything else gives null.
NetCommand* NetCommand::OwnerOf(NetObject* data) {
  if (!data) return nullptr;
  if (auto* command = dynamic_cast<NetCommand*>(data)) return command;
  return dynamic_cast<NetCommand*>(data->owner());
}

void NetCommand::ClearValues() {
  NetObject::ClearValues();
  for (auto& data : _data)
    if (data) data->ClearValues();
  _serverFrame = 0;
  _sequence = 0;
  _firstExecution = true;
  _hasResult = false;
  _entity = nullptr;
}

}  // namespace engine::net
