#pragma once
// Marks objects that the level editor hides while it hides its special
// objects (spawn markers, cameras and the like).

#include "engine/core/Behaviour.h"

class LevelEditorHideWithSpecialObjects : public engine::Behaviour {};
