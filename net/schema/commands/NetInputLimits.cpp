/*
 * Brings command input from a peer back into range by reading each analogue field, bounding it and
 * writing it back into the same object.
 */
#include "net/schema/commands/NetInputLimits.h"

#include <algorithm>
#include <cmath>

#include "net/schema/commands/FPMoveCommand.h"
#include "net/schema/commands/MoveCommand.h"

namespace NetInputLimits {

// The NaN test comes first because std::clamp would hand NaN back unchanged. Infinities do clamp,
// and 3.5 becomes 1.
float MovementAxis(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f); }

float LookDelta(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, -MaxLookDeltaPerTick, MaxLookDeltaPerTick);
}

}  // namespace NetInputLimits

void FPMoveCommand::ClampPeerInput(IFPMoveCommandInput& input) {
  input.SetVerticalMovement(NetInputLimits::MovementAxis(input.VerticalMovement()));
  input.SetHorizontalMovement(NetInputLimits::MovementAxis(input.HorizontalMovement()));
  input.SetVerticalCursorMovement(NetInputLimits::LookDelta(input.VerticalCursorMovement()));
  input.SetHorizontalCursorMovement(NetInputLimits::LookDelta(input.HorizontalCursorMovement()));
}

// The five keys are Bool and have no range to enforce, so just the mouse is bounded: a MouseX of
// -1000 becomes -360.
void MoveCommand::ClampPeerInput(IMoveCommandInput& input) {
  input.SetMouseX(NetInputLimits::LookDelta(input.MouseX()));
  input.SetMouseY(NetInputLimits::LookDelta(input.MouseY()));
}
