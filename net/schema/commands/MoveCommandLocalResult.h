#pragma once
// The test ball command's local result: the same fields as the result, carried
// by the command and read by no game code.

#include "net/schema/NetSchema.h"

#define MOVE_COMMAND_LOCAL_RESULT_PROPERTIES(P) P(Vector, Position, 0) P(Vector, Rotation, 1)

class IMoveCommandLocalResult {
 public:
  virtual ~IMoveCommandLocalResult() = default;
  NET_DECLARE_ACCESSORS(MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
};

class MoveCommandLocalResult : public engine::net::NetObject, public IMoveCommandLocalResult {
 public:
  explicit MoveCommandLocalResult(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
};

class MoveCommandLocalResult_Meta : public engine::net::TypeMeta<MoveCommandLocalResult> {
 public:
  static constexpr int Id = 88;
  static const MoveCommandLocalResult_Meta& Instance();

 private:
  MoveCommandLocalResult_Meta();
};
