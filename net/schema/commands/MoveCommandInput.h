#pragma once
// The test ball's input of one tick: the keys held and the mouse movement
// summed since the command was made.

#include "net/schema/NetSchema.h"

#define MOVE_COMMAND_INPUT_PROPERTIES(P) \
  P(Bool, Left, 0)                       \
  P(Bool, Right, 1) P(Bool, Up, 2) P(Bool, Down, 3) P(Bool, Jump, 4) P(Float, MouseX, 5) P(Float, MouseY, 6)

class IMoveCommandInput {
 public:
  virtual ~IMoveCommandInput() = default;
  NET_DECLARE_ACCESSORS(MOVE_COMMAND_INPUT_PROPERTIES)
};

class MoveCommandInput : public engine::net::NetObject, public IMoveCommandInput {
 public:
  explicit MoveCommandInput(const engine::net::TypeDescriptor& meta) : NetObject(meta) {}
  NET_DEFINE_ACCESSORS(MOVE_COMMAND_INPUT_PROPERTIES)
};

class MoveCommandInput_Meta : public engine::net::TypeMeta<MoveCommandInput> {
 public:
  static constexpr int Id = 86;
  static const MoveCommandInput_Meta& Instance();

 private:
  MoveCommandInput_Meta();
};
