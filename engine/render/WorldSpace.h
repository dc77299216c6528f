#pragma once
// Transform helpers shared by the renderers: the world matrix as the GPU takes
// it and a local box carried into world space.

#include "engine/math/Bounds.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Transform;

GpuMatrix WorldMatrix(const Transform& transform);
Bounds WorldBounds(const Transform& transform, const Bounds& local);

}  // namespace engine
