#pragma once
// A humanoid robot command's local result: the fields of the result, carried by
// the command and read by no game code.

#include "net/schema/NetSchema.h"

// clang-format off
#define FP_MOVE_COMMAND_LOCAL_RESULT_PROPERTIES(P) \
  P(Vector, Position, 0) P(Float, RotationY, 1) P(Float, RotationX, 2) P(Vector, Velocity, 3) \
  P(Float, EnergyLevel, 4) P(Vector, TemporaryKnockBackVelocity, 5) P(Float, DistanceLeftToKnockBack, 6) \
  P(Bool, IsJumping, 7)
// clang-format on

class IFPMoveCommandLocalResult {
 public:
  virtual ~IFPMoveCommandLocalResult() = default;
  NET_DECLARE_ACCESSORS(FP_MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
};

class FPMoveCommandLocalResult : public engine::net::NetObject, public IFPMoveCommandLocalResult {
 public:
  explicit FPMoveCommandLocalResult(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(FP_MOVE_COMMAND_LOCAL_RESULT_PROPERTIES)
};

class FPMoveCommandLocalResult_Meta : public engine::net::TypeMeta<FPMoveCommandLocalResult> {
 public:
  static constexpr int Id = 91;
  static const FPMoveCommandLocalResult_Meta& Instance();

 private:
  FPMoveCommandLocalResult_Meta();
};
