#pragma once
// Scene-wide look: ambient light, sky colour (what cameras clearing to the sky
// show), the sky material and fog. With a sky material set, the sky pass
// reads the horizon colour from its properties ("_Color2" of a gradient sky,
// "_SkyTint" of a procedural one, else "_Tint" or "_Color"), and an ambient
// light taken from the sky is that colour.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
enum class AmbientMode { Skybox, Flat };

class RenderSettings {
 public:
  static Color ambientLight() { return s().ambient; }
  static AmbientMode ambientMode() { return s().ambientMode; }
  static void SetAmbientMode(AmbientMode mode) { s().ambientMode = mode; }
  static const std::shared_ptr<Material>& skybox() { return s().skybox; }
  static void SetSkybox(std::shared_ptr<Material> material) { s().skybox = std::move(material); }
  // The colour the sky shows: read from the sky material when one is set.
  static Color effectiveSkyColor() {
    const Material* sky = s().skybox.get();
    if (sky == nullptr) return s().sky;
    for (const char* name : {"_Color2", "_SkyTint", "_Tint", "_Color"})
      if (sky->HasProperty(name)) return sky->GetColor(name);
    return s().sky;
  }
  // The ambient light the scene is lit with: flat, or from the sky.
  static Color effectiveAmbientLight() {
    return s().ambientMode == AmbientMode::Skybox && s().skybox ? effectiveSkyColor() : s().ambient;
  }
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
    AmbientMode ambientMode = AmbientMode::Flat;
    std::shared_ptr<Material> skybox;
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
