#pragma once
// Scene-wide look: ambient light, sky colour (what cameras clearing to the sky
// show) and fog.

#include "engine/math/Color.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
 public:
  static Color ambientLight() { return s().ambient; }
  static void SetAmbientLight(const Color& c) { s().ambient = c; }
  static Color skyColor() { return s().sky; }
  static void SetSkyColor(const Color& c) { s().sky = c; }
  static bool fog() { return s().fog; }
  static void SetFog(bool on) { s().fog = on; }
  static FogMode fogMode() { return s().fogMode; }
  static void SetFogMode(FogMode mode) { s().fogMode = mode; }
  static Color fogColor() { return s().fogColor; }
  static void SetFogColor(const Color& c) { s().fogColor = c; }
  static float fogDensity() { return s().fogDensity; }
  static void SetFogDensity(float d) { s().fogDensity = d; }
  static float fogStartDistance() { return s().fogStart; }
  static void SetFogStartDistance(float d) { s().fogStart = d; }
  static float fogEndDistance() { return s().fogEnd; }
  static void SetFogEndDistance(float d) { s().fogEnd = d; }
  // Back to the defaults (scene loads and tests).
  static void Reset() { s() = State{}; }

 private:
  struct State {
    Color ambient{0.25f, 0.25f, 0.28f, 1.0f};
    Color sky{0.45f, 0.6f, 0.8f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.55f, 0.6f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
  };
  static State& s() {
    static State state;
    return state;
  }
};

}  // namespace engine
