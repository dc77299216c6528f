#pragma once
// A battle cruiser of the space-combat chapter. What is here so far: the ship
// as a robot that owns its shields and weapons; its flight, weapons and AI
// come with the space-combat code.
#include "robots/Character.h"

class BattleCruiserController : public Character {};
