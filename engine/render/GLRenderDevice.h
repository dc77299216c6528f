#pragma once
// Creates the OpenGL 3.3 core device on a window's context.

#include <memory>
#include <string>

#include "engine/render/RenderDevice.h"

namespace engine {

class Window;

// Null with a reason in `error` when the context lacks OpenGL 3.3 or a program
// fails to build.
std::unique_ptr<RenderDevice> CreateGLRenderDevice(Window& window, std::string& error);

}  // namespace engine
