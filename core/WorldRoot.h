#pragma once
// Marks the object under which free world objects are placed: clones when
// they are created and whatever a robot drops from its hands.

#include "core/Singleton.h"

class WorldRoot : public Singleton<WorldRoot> {};
