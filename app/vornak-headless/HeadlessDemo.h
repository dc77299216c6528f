#pragma once
// A small scene that exercises the engine without any device: spinning
// objects, a routine that spawns and destroys, and a template.

namespace vornak::headless {

// Registers the "HeadlessDemo" scene.
void RegisterDemoScene();
// True when the demo ran its course without a fault.
bool DemoSucceeded();

}  // namespace vornak::headless
