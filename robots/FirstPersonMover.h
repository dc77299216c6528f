#pragma once
// The humanoid robot: a Character that turns keys into move commands. Body
// parts only need to know that a damage origin is one.
#include "robots/Character.h"

class FirstPersonMover : public Character {};
