#pragma once
// The claws of a raptor-like robot: a weapon model with nothing of its own.
#include "combat/melee/WeaponModel.h"

class ClawWeaponModel : public WeaponModel {};
