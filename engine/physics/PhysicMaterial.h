#pragma once
// Surface response of a collider: friction and bounciness, and how two
// touching surfaces combine their values. Shared between colliders by
// std::shared_ptr; a collider without one uses the defaults below.

#include <string>

namespace engine {

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

class PhysicMaterial {
 public:
  explicit PhysicMaterial(std::string name = {}) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  float dynamicFriction() const { return _dynamicFriction; }
  void SetDynamicFriction(float value) { _dynamicFriction = value < 0 ? 0 : value; }
  float staticFriction() const { return _staticFriction; }
  void SetStaticFriction(float value) { _staticFriction = value < 0 ? 0 : value; }
  float bounciness() const { return _bounciness; }
  void SetBounciness(float value) { _bounciness = value < 0 ? 0 : (value > 1 ? 1 : value); }
  PhysicMaterialCombine frictionCombine() const { return _frictionCombine; }
  void SetFrictionCombine(PhysicMaterialCombine mode) { _frictionCombine = mode; }
  PhysicMaterialCombine bounceCombine() const { return _bounceCombine; }
  void SetBounceCombine(PhysicMaterialCombine mode) { _bounceCombine = mode; }

  // The value two surfaces touching with these modes give: the higher-ranked
  // mode wins (Average < Minimum < Multiply < Maximum).
  static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB) {
    const PhysicMaterialCombine mode = modeA > modeB ? modeA : modeB;
    switch (mode) {
      case PhysicMaterialCombine::Minimum: return a < b ? a : b;
      case PhysicMaterialCombine::Multiply: return a * b;
      case PhysicMaterialCombine::Maximum: return a > b ? a : b;
      case PhysicMaterialCombine::Average: break;
    }
    return (a + b) * 0.5f;
  }

 private:
  std::string _name;
  float _dynamicFriction = 0.6f;
  float _staticFriction = 0.6f;
  float _bounciness = 0.0f;
  PhysicMaterialCombine _frictionCombine = PhysicMaterialCombine::Average;
  PhysicMaterialCombine _bounceCombine = PhysicMaterialCombine::Average;
};

}  // namespace engine
