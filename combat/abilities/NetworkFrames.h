#pragma once
// The length of one network frame and the frames in a second: the running
// session's simulation rate, else the physics step.
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"

struct NetworkFrames {
  static float FramesPerSecond() {
    const engine::net::NetSession* session = engine::net::NetSession::Active();
    if (session != nullptr && session->IsRunning()) return static_cast<float>(session->config().simulationRate);
    const float step = engine::Time::fixedDeltaTime();
    return step > 0.0f ? 1.0f / step : 60.0f;
  }
  static float FrameTime() { return 1.0f / FramesPerSecond(); }
};
