#pragma once
// The adaptive-performance frame-rate scaler of the splash scene: while
// enabled it may lower the target frame rate when the device reports thermal
// pressure. This machine reports none, so an enabled scaler holds the target;
// the PC edition of the games service switches every scaler off after sign-in.

#include "engine/core/Behaviour.h"

class AdaptiveFrameRateScaler : public engine::Behaviour {};
