#pragma once
// Marks a trigger collider that the level editor does not ignore: the zone's
// volume can be clicked and counts for the object's bounds.

#include "engine/core/Behaviour.h"

class TriggerWorksInLevelEditor : public engine::Behaviour {};
