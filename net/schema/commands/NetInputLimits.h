#pragma once
// The bounds the owner puts on command input that arrives from a peer: a
// real controller gives movement axes within [-1, 1] and a bounded look
// movement per tick, so anything beyond (or not a number) is a forged or
// broken command and is brought back within those bounds.

namespace NetInputLimits {

// Largest look movement (either axis) one tick may carry.
inline constexpr float MaxLookDeltaPerTick = 360.0f;

// A movement axis within [-1, 1]; not-a-number gives 0.
float MovementAxis(float value);
// A look movement within [-MaxLookDeltaPerTick, MaxLookDeltaPerTick]; not-a-number gives 0.
float LookDelta(float value);

}  // namespace NetInputLimits
