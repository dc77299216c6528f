#pragma once
// Marks the top object of a template whose meshes never move, so that a
// staged level load combines them into static batches at its end.

#include "engine/core/Behaviour.h"

class IntendedForStaticBatching : public engine::Behaviour {};
