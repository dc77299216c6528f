#include "engine/net/NetCommand.h"

#include <unordered_map>

namespace engine::net {
namespace {

// Data object -> its command, for QueueInput given the input that Create returned.
std::unordered_map<const NetObject*, NetCommand*>& Owners() {
  static std::unordered_map<const NetObject*, NetCommand*> owners;
  return owners;
}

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
    _data[i] = data ? data->NewInstance() : std::make_unique<DataObject>(EmptyDataMeta());
    Owners()[_data[i].get()] = this;
  }
}

NetCommand::~NetCommand() {
  for (auto& data : _data) Owners().erase(data.get());
}

NetCommand* NetCommand::OwnerOf(NetObject* data) {
  if (!data) return nullptr;
  if (auto* command = dynamic_cast<NetCommand*>(data)) return command;
  const auto it = Owners().find(data);
  return it == Owners().end() ? nullptr : it->second;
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
