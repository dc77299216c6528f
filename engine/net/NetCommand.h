#pragma once
// The base of input commands: one simulation tick of a controlled entity. A
// command holds three data objects built from its descriptor's command data:
// the input (filled by the controlling peer), the result (written by whoever
// executes it) and the local result (the controller's own prediction, kept
// when the owner's result replaces it). The package stamps the server frame,
// a sequence number and the first-execution flag.

#include <cstdint>
#include <memory>

#include "engine/net/NetObject.h"

namespace engine::net {

class NetEntity;

class NetCommand : public NetObject {
 public:
  explicit NetCommand(const TypeDescriptor& meta);
  ~NetCommand() override;

  NetObject& input() { return *_data[0]; }
  NetObject& result() { return *_data[1]; }
  NetObject& localResult() { return *_data[2]; }
  const NetObject& input() const { return *_data[0]; }
  const NetObject& result() const { return *_data[1]; }
  // Data object 1..3 as the generated command class names them (Input,
  // Result, LocalResult), found relative to the command itself.
  NetObject* dataObject(int object) { return object >= 1 && object <= 3 ? _data[object - 1].get() : nullptr; }

  int serverFrame() const { return _serverFrame; }
  // True the first time a peer executes the command, false on a replay.
  bool isFirstExecution() const { return _firstExecution; }
  std::uint32_t sequence() const { return _sequence; }
  // True once the owner's result has arrived (controller side).
  bool hasResult() const { return _hasResult; }
  NetEntity* entity() const { return _entity; }

  // The command that owns a data object made by this package (or null).
  static NetCommand* OwnerOf(NetObject* data);

  void ClearValues() override;

 private:
  friend class NetSession;
  friend struct NetSessionDetail;
  friend class NetEntity;
  std::unique_ptr<NetObject> _data[3];
  int _serverFrame = 0;
  std::uint32_t _sequence = 0;
  bool _firstExecution = true;
  bool _hasResult = false;
  NetEntity* _entity = nullptr;
};

}  // namespace engine::net
