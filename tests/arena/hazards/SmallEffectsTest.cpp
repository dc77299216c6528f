// Small effects: random scales in whole numbers, the spin's start and
// direction, the flicker's bounds and drift, the light fade's fixed steps.
#include "arena/hazards/SmallEffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

using engine::Vector3;

namespace {

class SmallEffectsTest : public engine::testing::EngineFixture {};

TEST_F(SmallEffectsTest, RandomScalesAreWholeNumbersBelowTheirUpperBound) {
  for (int i = 0; i < 20; ++i) {
    auto* one = engine::GameObject::Create("One")->AddComponent<Randomize_Scale>();
    EXPECT_EQ(one->transform()->localScale(), Vector3(1, 1, 1)) << "min 1, max 2: always 1";
    engine::GameObject* object = engine::GameObject::Create("Kept");
    object->SetActive(false);
    auto* kept = object->AddComponent<Randomize_Scale>();
    kept->Maintain_AspectRatio = true;
    kept->Scale_Min = 2;
    kept->Scale_Max = 6;
    kept->Enable_Y = false;
    object->SetActive(true);
    const Vector3 scale = object->transform()->localScale();
    EXPECT_EQ(scale.x, scale.z) << "one value for every enabled axis";
    EXPECT_EQ(scale.y, 1.0f) << "a disabled axis gets 1";
    EXPECT_GE(scale.x, 2.0f);
    EXPECT_LE(scale.x, 5.0f);
    EXPECT_EQ(scale.x, std::floor(scale.x));
  }
}

TEST_F(SmallEffectsTest, ASpinStartsAtAWholeDegreeAndReversesAtTheSameSpeed) {
  engine::GameObject* object = engine::GameObject::Create("Spinner");
  object->SetActive(false);
  auto* spin = object->AddComponent<Rotate>();
  spin->Rotate_X = false;
  spin->Rotate_Z = false;
  spin->Rotation_Speed = 60.0f;
  object->SetActive(true);
  const float start = object->transform()->localEulerAngles().y;
  EXPECT_LT(start, 360.0f);
  EXPECT_NEAR(start, std::round(start), 1e-2f);
  step(60);
  const float forward = std::fmod(object->transform()->localEulerAngles().y - start + 720.0f, 360.0f);
  EXPECT_NEAR(forward, 60.0f, 0.5f);
  spin->Reverse_Rotation = true;
  step(60);
  // Back where it started, on either side of the wrap at 360 degrees.
  EXPECT_NEAR(std::remainder(object->transform()->localEulerAngles().y - start, 360.0f), 0.0f, 0.5f);
}

TEST_F(SmallEffectsTest, AFlickerStaysInItsRangeAndDriftsAtMostItsStepAFrame) {
  engine::GameObject* object = engine::GameObject::Create("Lamp");
  auto* light = object->AddComponent<engine::Light>();
  auto* flicker = object->AddComponent<Light_Flicker>();
  step();
  float last = flicker->currentIntensity;
  for (int i = 0; i < 200; ++i) {
    step();
    EXPECT_GE(light->intensity(), flicker->minLightIntensity);
    EXPECT_LE(light->intensity(), flicker->maxLightIntensity);
    EXPECT_LE(std::fabs(light->intensity() - last), flicker->smoothDrift + 1e-5f);
    last = light->intensity();
  }
}

TEST_F(SmallEffectsTest, ALightFadesInByAFixedStepEachFrame) {
  engine::GameObject* object = engine::GameObject::Create("Lamp");
  object->SetActive(false);
  auto* light = object->AddComponent<engine::Light>();
  light->SetIntensity(0.2f);
  object->AddComponent<Light_FadeIn_Intensity>();
  object->SetActive(true);
  EXPECT_EQ(light->intensity(), 0.0f);
  step(2);
  EXPECT_NEAR(light->intensity(), 0.1f, 1e-5f);
  step(10);
  EXPECT_NEAR(light->intensity(), 0.2f, 1e-5f) << "stops once it reaches its intensity";
}

}  // namespace
