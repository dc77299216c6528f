#pragma once
// Small behaviours that make props and effects look alive: facing the camera,
// spinning, vibrating, flickering and fading lights, and meshes and scales
// picked at random when an object is switched on.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

// Turns to face the main camera every frame.
class Billboard_LookAtCamera : public engine::Behaviour {
 public:
  bool Always_UpRight = false;
  bool Face_Backwards = false;

 protected:
  void Update() override;
};

// Spins about its local axes, from a random whole-degree start.
class Rotate : public engine::Behaviour {
 public:
  bool Reverse_Rotation = false;
  bool Rotate_X = true;
  bool Rotate_Y = true;
  bool Rotate_Z = true;
  float Rotation_Speed = 1.0f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void turnBy(float degrees);
};

// Pulses its scale with a sine of the game time.
class Vibrate : public engine::Behaviour {
 public:
  float amplitude = 1.0f;
  float speed = 1.0f;
  bool Vibrate_X = true;
  bool Vibrate_Y = true;
  bool Vibrate_Z = true;
  engine::Vector3 tempScale;

 protected:
  void OnEnable() override;
  void Update() override;
};

// A light that drifts at random within its range.
class Light_Flicker : public engine::Behaviour {
 public:
  float minLightIntensity = 1.0f;
  float maxLightIntensity = 3.0f;
  float smoothDrift = 0.3f;
  float currentIntensity = 0.0f;
  engine::Ref<engine::Light> theLight;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;
};

// A light that fades in from dark by a fixed step each frame.
class Light_FadeIn_Intensity : public engine::Behaviour {
 public:
  float maxIntensity = 0.0f;
  float counter = 0.0f;
  engine::Ref<engine::Light> theLight;
  float speed = 0.05f;

 protected:
  void OnEnable() override;
  void Update() override;
};

// Shows one of its meshes, picked at random when switched on.
class Randomize_Mesh : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Mesh>> Meshes;

 protected:
  void OnEnable() override;
};

// A whole-number scale picked at random when switched on (the upper bounds
// are never reached); axes not enabled get 1.
class Randomize_Scale : public engine::Behaviour {
 public:
  bool Maintain_AspectRatio = false;
  int Scale_Min = 1;
  int Scale_Max = 2;
  bool Enable_X = true;
  int X_Scale_Min = 1;
  int X_Scale_Max = 2;
  bool Enable_Y = true;
  int Y_Scale_Min = 1;
  int Y_Scale_Max = 2;
  bool Enable_Z = true;
  int Z_Scale_Min = 1;
  int Z_Scale_Max = 2;

 protected:
  void OnEnable() override;
};
