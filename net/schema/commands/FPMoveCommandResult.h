#pragma once
// A humanoid robot's pose and motion after one tick, written by whoever
// executed the command and restored on the controller when the owner's result
// corrects it.

#include "net/schema/NetSchema.h"

// clang-format off
#define FP_MOVE_COMMAND_RESULT_PROPERTIES(P) \
  P(Vector, Position, 0) P(Float, RotationY, 1) P(Float, RotationX, 2) P(Vector, Velocity, 3) \
  P(Float, EnergyLevel, 4) P(Vector, TemporaryKnockBackVelocity, 5) P(Float, DistanceLeftToKnockBack, 6) \
  P(Bool, IsJumping, 7)
// clang-format on

class IFPMoveCommandResult {
 public:
  virtual ~IFPMoveCommandResult() = default;
  NET_DECLARE_ACCESSORS(FP_MOVE_COMMAND_RESULT_PROPERTIES)
};

class FPMoveCommandResult : public engine::net::NetObject, public IFPMoveCommandResult {
 public:
  explicit FPMoveCommandResult(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(FP_MOVE_COMMAND_RESULT_PROPERTIES)
};

class FPMoveCommandResult_Meta : public engine::net::TypeMeta<FPMoveCommandResult> {
 public:
  static constexpr int Id = 90;
  static const FPMoveCommandResult_Meta& Instance();

 private:
  FPMoveCommandResult_Meta();
};

// The result's table, shared by the local result (the same names, kinds and order).
void AddFPMoveCommandResultProperties(engine::net::TypeDescriptor& meta);
