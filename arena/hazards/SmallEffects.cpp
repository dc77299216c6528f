/*
 * Changes the rotation, scale, light or mesh of the object each behaviour sits on, with no links
 * between the behaviours. Enabling picks the random values or stores the starting ones, and the
 * per-frame updates work from those stored values. An object switched off and on again is
 * therefore set up afresh.
 */
#include "arena/hazards/SmallEffects.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"

using engine::Vector3;

void Billboard_LookAtCamera::Update() {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  Vector3 direction = camera->transform()->position() - transform()->position();
  // Without the height difference the object turns only about the vertical axis.
  if (Always_UpRight) direction.y = 0.0f;
  if (Face_Backwards) direction = direction * -1.0f;
  // A zero direction, such as a camera straight above an upright billboard, gives nothing to look
  // along, so the last rotation stays.
  if (direction.sqrMagnitude() > 0.0f) transform()->SetRotation(engine::Quaternion::LookRotation(direction));
}

void Rotate::turnBy(float degrees) {
  engine::Transform* self = transform();
  if (Rotate_X) self->Rotate(Vector3(degrees, 0, 0));
  if (Rotate_Y) self->Rotate(Vector3(0, degrees, 0));
  if (Rotate_Z) self->Rotate(Vector3(0, 0, degrees));
}

// One random angle is shared by the enabled axes and added to the present rotation.
void Rotate::OnEnable() { turnBy(static_cast<float>(engine::Random::Range(0, 360))); }

void Rotate::Update() {
  const float step = Rotation_Speed * engine::Time::deltaTime();
  turnBy(Reverse_Rotation ? -step : step);
}

void Vibrate::OnEnable() { tempScale = transform()->localScale(); }

void Vibrate::Update() {
  const float pulse = amplitude * std::sin(speed * engine::Time::time());
  Vector3 scale = transform()->localScale();
  // Set from the stored scale and not from the current one, so the pulses do not add up.
  if (Vibrate_X) scale.x = tempScale.x + pulse;
  if (Vibrate_Y) scale.y = tempScale.y + pulse;
  if (Vibrate_Z) scale.z = tempScale.z + pulse;
  transform()->SetLocalScale(scale);
}

void Light_Flicker::Start() { theLight = GetComponent<engine::Light>(); }

void Light_Flicker::OnEnable() { currentIntensity = maxLightIntensity; }

void Light_Flicker::Update() {
  // With the defaults, a light at 3 next falls between 2.7 and 3, and one at 1.1 between 1 and
  // 1.4.
  const float low = std::max(minLightIntensity, currentIntensity - smoothDrift);
  const float high = std::min(currentIntensity + smoothDrift, maxLightIntensity);
  currentIntensity = engine::Random::Range(std::min(low, high), high);
  if (engine::Light* light = theLight.get()) light->SetIntensity(currentIntensity);
}

void Light_FadeIn_Intensity::OnEnable() {
  theLight = GetComponent<engine::Light>();
  engine::Light* light = theLight.get();
  if (light == nullptr) return;
  // The target has to be read before the light is darkened below.
  maxIntensity = light->intensity();
  counter = 0.0f;
  light->SetIntensity(0.0f);
}

void Light_FadeIn_Intensity::Update() {
  engine::Light* light = theLight.get();
  // Once the target is reached the light is left alone; an intensity of 1 takes about 20 frames at
  // the default speed.
  if (light == nullptr || light->intensity() >= maxIntensity) return;
  counter += speed;  // a fixed step per frame
  light->SetIntensity(counter);
}

void Randomize_Mesh::OnEnable() {
  if (Meshes.empty()) return;
  // The whole-number range leaves out its upper bound, so the mesh count can be passed without
  // running past the end.
  if (auto* filter = GetComponent<engine::MeshFilter>())
    filter->SetSharedMesh(Meshes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Meshes.size())))]);
}

void Randomize_Scale::OnEnable() {
  // Bounds of 1 and 4 give 1, 2 or 3; an upper bound not above the lower one gives the lower.
  auto pick = [](int low, int high) { return static_cast<float>(high > low ? engine::Random::Range(low, high) : low); };
  const float shared = pick(Scale_Min, Scale_Max);
  Vector3 scale(1, 1, 1);
  if (Enable_X) scale.x = Maintain_AspectRatio ? shared : pick(X_Scale_Min, X_Scale_Max);
  if (Enable_Y) scale.y = Maintain_AspectRatio ? shared : pick(Y_Scale_Min, Y_Scale_Max);
  if (Enable_Z) scale.z = Maintain_AspectRatio ? shared : pick(Z_Scale_Min, Z_Scale_Max);
  transform()->SetLocalScale(scale);
}
