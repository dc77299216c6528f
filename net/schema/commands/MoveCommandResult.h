/*
 * Declares the pose as an abstract accessor interface, a network object that implements it, and
 * the descriptor for that object, with both sets of accessors generated from one property list.
 */
#pragma once
// The test ball's pose after one tick, as the owner computed it.

#include "net/schema/NetSchema.h"

// The numbers are property slots and follow the order of the AddProperty calls in the descriptor's
// constructor.
#define MOVE_COMMAND_RESULT_PROPERTIES(P) P(Vector, Position, 0) P(Vector, Rotation, 1)

class IMoveCommandResult {
 public:
  virtual ~IMoveCommandResult() = default;
  NET_DECLARE_ACCESSORS(MOVE_COMMAND_RESULT_PROPERTIES)
};

class MoveCommandResult : public engine::net::NetObject, public IMoveCommandResult {
 public:
  explicit MoveCommandResult(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(MOVE_COMMAND_RESULT_PROPERTIES)
};

class MoveCommandResult_Meta : public engine::net::TypeMeta<MoveCommandResult> {
 public:
  static constexpr int Id = 87;
  static const MoveCommandResult_Meta& Instance();

 private:
  MoveCommandResult_Meta();
};
