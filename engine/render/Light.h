#pragma once
// A light: directional (like the sun: only its rotation matters), point or
// spot, with colour, intensity, range, spot angle and shadow strength. The
// first enabled directional light with shadows casts into the shadow map.

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  Light() = default;
  Light(const Light& other)
      : Behaviour(other),
        _type(other._type),
        _color(other._color),
        _intensity(other._intensity),
        _range(other._range),
        _spotAngle(other._spotAngle),
        _shadows(other._shadows),
        _shadowStrength(other._shadowStrength) {}
  ~Light() override;

  LightType type() const { return _type; }
  void SetType(LightType type) { _type = type; }
  Color color() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float intensity() const { return _intensity; }
  void SetIntensity(float intensity) { _intensity = intensity; }
  float range() const { return _range; }
  void SetRange(float range) { _range = range; }
  float spotAngle() const { return _spotAngle; }  // full cone angle, degrees
  void SetSpotAngle(float degrees) { _spotAngle = degrees; }
  LightShadows shadows() const { return _shadows; }
  void SetShadows(LightShadows shadows) { _shadows = shadows; }
  float shadowStrength() const { return _shadowStrength; }
  void SetShadowStrength(float strength) { _shadowStrength = strength; }

  int registryIndex() const { return _registryIndex; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderRegistry;
  LightType _type = LightType::Point;
  Color _color{1, 1, 1, 1};
  float _intensity = 1.0f;
  float _range = 10.0f;
  float _spotAngle = 30.0f;
  LightShadows _shadows = LightShadows::None;
  float _shadowStrength = 1.0f;
  int _registryIndex = -1;
};

}  // namespace engine
