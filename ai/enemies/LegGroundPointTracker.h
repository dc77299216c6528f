#pragma once
// Marks a leg's ground point on a robot model; it has no behaviour of its own.

#include "engine/core/Behaviour.h"

class LegGroundPointTracker : public engine::Behaviour {};
