// Small effects: random scales in whole numbers, the spin's start and
// direction, the flicker's bounds and drift, the light fade's fixed steps;
// the dash burst that follows its robot and goes back to its pool, its light
// that fades out before it, and the shared battle-cruiser sparks.
#include "arena/DashVFX.h"
#include "arena/GlobalBattleCruiserParticleSystem.h"
#include "arena/hazards/MotionEffects.h"
#include "arena/hazards/SmallEffects.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/EffectTemplates.h"
#include "core/PooledTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

using engine::Vector3;

namespace {

// Each test puts the component it checks on a bare GameObject, or takes an effect from a pool,
// then steps the engine and reads the transform, light, particles or pool count back. Fields that
// count from activation are set while the object is inactive. The dash tests reach DashVFX first
// through a hand-made pool, then through AttackManager, whose pool builds effects from a template
// and gets them back when their time is up. The battle-cruiser tests call static functions that
// reach whichever particle system sits beside the shared component.
class SmallEffectsTest : public engine::testing::EngineFixture {};

TEST_F(SmallEffectsTest, RandomScalesAreWholeNumbersBelowTheirUpperBound) {
  // The scale is drawn at random, so a single pass could meet the bounds by luck; twenty draws
  // make a wrong bound likely to show.
  for (int i = 0; i < 20; ++i) {
    auto* one = engine::GameObject::Create("One")->AddComponent<Randomize_Scale>();
    EXPECT_EQ(one->transform()->localScale(), Vector3(1, 1, 1)) << "min 1, max 2: always 1";
    engine::GameObject* object = engine::GameObject::Create("Kept");
    // The scale is drawn during activation: it is read below straight after SetActive(true), with
    // no step between. On an active object the draw would already have used the default fields.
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
    // The upper bound is exclusive, so a minimum of 2 and a maximum of 6 can give 2, 3, 4 or 5 but
    // not 6.
    EXPECT_LE(scale.x, 5.0f);
    EXPECT_EQ(scale.x, std::floor(scale.x));
  }
}

TEST_F(SmallEffectsTest, ASpinStartsAtAWholeDegreeAndReversesAtTheSameSpeed) {
  engine::GameObject* object = engine::GameObject::Create("Spinner");
  object->SetActive(false);
  auto* spin = object->AddComponent<Rotate>();
  // With X and Z off only the y angle turns, so a single Euler angle is enough to measure the
  // spin.
  spin->Rotate_X = false;
  spin->Rotate_Z = false;
  spin->Rotation_Speed = 60.0f;
  object->SetActive(true);
  const float start = object->transform()->localEulerAngles().y;
  EXPECT_LT(start, 360.0f);
  // The start is a whole degree, but the angle read back may carry float rounding, hence the
  // tolerance instead of equality.
  EXPECT_NEAR(start, std::round(start), 1e-2f);
  // Sixty steps at speed 60 must turn it by 60 degrees, one degree a step.
  step(60);
  // fmod keeps the sign of its first argument, so 720 is added to keep that positive across the
  // wrap. From 350 to 50 degrees: 50 - 350 + 720 = 420, which leaves 60.
  const float forward = std::fmod(object->transform()->localEulerAngles().y - start + 720.0f, 360.0f);
  EXPECT_NEAR(forward, 60.0f, 0.5f);
  // The flag is flipped in mid-spin without a restart, so the next sixty steps must undo the first
  // sixty exactly.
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
  // The first drift is measured from the component's own field, later ones from the light, so the
  // two must agree from the start.
  float last = flicker->currentIntensity;
  for (int i = 0; i < 200; ++i) {
    step();
    EXPECT_GE(light->intensity(), flicker->minLightIntensity);
    EXPECT_LE(light->intensity(), flicker->maxLightIntensity);
    // The small extra allows for float rounding when a frame drifts by the full step.
    EXPECT_LE(std::fabs(light->intensity() - last), flicker->smoothDrift + 1e-5f);
    last = light->intensity();
  }
}

TEST_F(SmallEffectsTest, ALightFadesInByAFixedStepEachFrame) {
  engine::GameObject* object = engine::GameObject::Create("Lamp");
  object->SetActive(false);
  auto* light = object->AddComponent<engine::Light>();
  // The intensity has to be set before activation: the fade takes it as its goal and drops the
  // light to 0 at once, as the check before the first step shows.
  light->SetIntensity(0.2f);
  object->AddComponent<Light_FadeIn_Intensity>();
  object->SetActive(true);
  EXPECT_EQ(light->intensity(), 0.0f);
  // Two steps reach 0.1, so each adds 0.05. The ten steps after that would come to 0.6 if the fade
  // did not stop at 0.2.
  step(2);
  EXPECT_NEAR(light->intensity(), 0.1f, 1e-5f);
  step(10);
  EXPECT_NEAR(light->intensity(), 0.2f, 1e-5f) << "stops once it reaches its intensity";
}

TEST_F(SmallEffectsTest, ADashBurstFollowsItsRobotsPositionAndGoesBackToItsPoolAfterItsTime) {
  PooledTemplate pool;
  pool.AddPoolReference = true;
  // The template is built in code and needs no effect file: one root whose particle system emits
  // five particles at time 0. DashVFX is added to the instance afterwards.
  pool.Template = engine::Template("DashTestBurst", [](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<engine::ParticleSystem>()->SetBursts({engine::ParticleBurst{0.0f, 5}});
  });
  engine::Transform* robot = engine::GameObject::Create("Robot")->transform();
  // The robot is turned so that a copied rotation would show up as 90 degrees on the effect.
  robot->SetEulerAngles(Vector3(0, 90, 0));
  engine::Transform* instance = pool.InstantiateNewObject();
  auto* dash = instance->gameObject()->AddComponent<DashVFX>();
  dash->TimeToLive = 0.5f;
  dash->PlayVFX(robot);
  EXPECT_TRUE(dash->ParticleSystem->isPlaying()) << "its particles found on its own object";
  // The robot moves only after PlayVFX, so the check fails if the effect is placed once at the
  // start and then left there.
  robot->SetPosition(Vector3(3, 0, 4));
  step();
  EXPECT_EQ(instance->position(), Vector3(3, 0, 4));
  EXPECT_NE(instance->eulerAngles().y, 90.0f) << "it keeps its own rotation";
  EXPECT_EQ(pool.GetNumActiveObjects(), 1);
  // Nothing here returns the effect by hand; 0.6 seconds is past its 0.5, so it must have gone
  // back on its own.
  stepSeconds(0.6);
  EXPECT_EQ(pool.GetNumActiveObjects(), 0);
}

// The dash effect made from a particle file lives as long as that file says,
// and the game's own lives at least as long as its particles.
TEST_F(SmallEffectsTest, TheDashEffectsTimeToLiveComesFromItsFile) {
  engine::Transform* robot = engine::GameObject::Create("Robot")->transform();
  struct Case {
    engine::TemplateValues::Value timeToLive;
    float expected;
  };
  // Only a positive number is taken as it is. A negative number, zero and text all fall back to
  // one second.
  const Case cases[] = {{0.3, 0.3f}, {-1.0, 1.0f}, {0.0, 1.0f}, {std::string("soon"), 1.0f}};
  int n = 0;
  for (const Case& c : cases) {
    // A manager of its own each time: a pool keeps the effects it made.
    auto* attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
    // The counter gives each template a name of its own. It is raised here, so the messages below
    // count cases from 1.
    attacks->DashVFXPool.Template = EffectTemplates::ParticleEffect("DashTestTrail" + std::to_string(n++));
    // The value must be in the template before CreateDashVFX, which has the pool build the effect
    // from it.
    attacks->DashVFXPool.Template.mutableValues().Set("TimeToLive", c.timeToLive);
    attacks->CreateDashVFX(robot);
    ASSERT_EQ(attacks->DashVFXPool.GetNumActiveObjects(), 1);
    const DashVFX* dash = attacks->DashVFXPool.GetAllActiveObjects()[0]->gameObject()->GetComponent<DashVFX>();
    ASSERT_NE(dash, nullptr);
    EXPECT_FLOAT_EQ(dash->TimeToLive, c.expected) << "case " << n;
    // The two waits bracket the end of the effect by a tenth of a second. For 0.3 it must still be
    // out at 0.2 and be back at 0.4.
    stepSeconds(static_cast<double>(c.expected) - 0.1);
    EXPECT_EQ(attacks->DashVFXPool.GetNumActiveObjects(), 1) << "case " << n;
    stepSeconds(0.2);
    EXPECT_EQ(attacks->DashVFXPool.GetNumActiveObjects(), 0) << "case " << n;
    engine::Destroy(attacks->gameObject());
    // A step lets the destruction go through before the next case makes its manager.
    step();
  }

  engine::Instantiate(AttackManager::MakeTemplate());
  AttackManager* shipped = AttackManager::Instance();
  ASSERT_NE(shipped, nullptr);
  shipped->CreateDashVFX(robot);
  ASSERT_EQ(shipped->DashVFXPool.GetNumActiveObjects(), 1);
  const engine::GameObject* effect = shipped->DashVFXPool.GetAllActiveObjects()[0]->gameObject();
  const DashVFX* dash = effect->GetComponent<DashVFX>();
  ASSERT_NE(dash, nullptr);
  ASSERT_NE(dash->ParticleSystem.get(), nullptr);
  // Without this value the effect would live for the fallback second, and the comparison below
  // could pass without the file having any say.
  EXPECT_TRUE(shipped->DashVFXPool.Template.values().Has("TimeToLive"));
  EXPECT_GE(dash->TimeToLive, dash->ParticleSystem->startLifetime())
      << "the pool takes it back before its particles die";
}

// The shipped dash trail flashes a light at the robot that fades out while
// the effect lives, and flashes again when the pooled effect is used again;
// an effect file without a light gets none.
TEST_F(SmallEffectsTest, TheDashTrailFlashesALightThatFadesOutBeforeTheEffectGoesBack) {
  engine::Transform* robot = engine::GameObject::Create("Robot")->transform();
  // Away from the origin, so a light left at its default position would fail the check below.
  robot->SetPosition(Vector3(2, 0, 5));
  engine::Instantiate(AttackManager::MakeTemplate());
  AttackManager* shipped = AttackManager::Instance();
  ASSERT_NE(shipped, nullptr);
  // The second round takes the effect from the pool after its light has gone out, so it fails if
  // the light is not switched on again at full strength.
  for (int dash = 0; dash < 2; ++dash) {
    SCOPED_TRACE(dash);
    shipped->CreateDashVFX(robot);
    ASSERT_EQ(shipped->DashVFXPool.GetNumActiveObjects(), 1);
    const DashVFX* effect = shipped->DashVFXPool.GetAllActiveObjects()[0]->gameObject()->GetComponent<DashVFX>();
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->LightExplosion.get(), nullptr) << "the trail's file gives it a light burst";
    const engine::GameObject* burst = effect->LightExplosion->gameObject();
    const auto* light = burst->GetComponent<engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(burst->activeInHierarchy());
    // Read before any step: the flash starts at full intensity and does not ramp up.
    EXPECT_FLOAT_EQ(light->intensity(), 3.0f);
    EXPECT_EQ(burst->transform()->position(), Vector3(2, 0, 5)) << "lit where the robot dashes";
    // The checks fall at 0.15, 0.45 and 0.95 seconds after the dash: light half gone, light out
    // with the effect still active, effect back in its pool.
    stepSeconds(0.15);
    EXPECT_GT(light->intensity(), 0.0f);
    EXPECT_LT(light->intensity(), 3.0f) << "fading";
    stepSeconds(0.3);
    EXPECT_FALSE(burst->activeInHierarchy()) << "out once faded";
    EXPECT_EQ(shipped->DashVFXPool.GetNumActiveObjects(), 1) << "before the effect goes back to its pool";
    stepSeconds(0.5);
    ASSERT_EQ(shipped->DashVFXPool.GetNumActiveObjects(), 0);
  }

  auto* attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
  attacks->DashVFXPool.Template = EffectTemplates::ParticleEffect("DashTestTrailWithoutLight");
  // A missing light must not stop the dash itself: the pool still hands out one active effect.
  attacks->CreateDashVFX(robot);
  ASSERT_EQ(attacks->DashVFXPool.GetNumActiveObjects(), 1);
  const DashVFX* plain = attacks->DashVFXPool.GetAllActiveObjects()[0]->gameObject()->GetComponent<DashVFX>();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->LightExplosion.get(), nullptr);
}

TEST_F(SmallEffectsTest, BattleCruiserHitsEmitSingleParticlesIntoTheSharedSystem) {
  GlobalBattleCruiserParticleSystem::EmitSingle(Vector3(1, 2, 3), Vector3(0, 0, 1));  // no system: nothing
  engine::GameObject* object = engine::GameObject::Create("BattleCruiserSparks");
  auto* system = object->AddComponent<engine::ParticleSystem>();
  // A start size of its own tells the two calls apart: EmitSingle takes the system's size, while a
  // shield collision uses its fixed constant.
  system->SetStartSize(0.5f);
  object->AddComponent<GlobalBattleCruiserParticleSystem>();
  GlobalBattleCruiserParticleSystem::EmitSingle(Vector3(1, 2, 3), Vector3(0, 0, 1));
  GlobalBattleCruiserParticleSystem::EmitShieldCollision(Vector3(4, 5, 6), Vector3(0, 0, 1));
  // Exactly two: the call made before the system existed was dropped, not kept for later.
  ASSERT_EQ(system->particles().size(), 2u);
  EXPECT_EQ(system->particles()[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(system->particles()[0].size, 0.5f);
  EXPECT_EQ(system->particles()[1].size, GlobalBattleCruiserParticleSystem::kShieldCollisionSize);
}

// A hit's particle looks along the laser with world up, its angles in [0, 360):
// straight up or down and a zero direction included.
TEST_F(SmallEffectsTest, BattleCruiserHitParticlesFaceAlongTheLaser) {
  auto* system = engine::GameObject::Create("BattleCruiserSparks")->AddComponent<engine::ParticleSystem>();
  system->gameObject()->AddComponent<GlobalBattleCruiserParticleSystem>();
  struct Case {
    Vector3 laserDirection;
    Vector3 rotation;
  };
  // Angles are pitch, yaw and roll in degrees. A laser along -x gives yaw 270, not -90, and
  // straight up gives pitch 270. The length 3 in the second case must not matter, and a zero
  // direction gives no rotation.
  const Case cases[] = {{Vector3(0, 0, 1), Vector3(0, 0, 0)},      {Vector3(3, 0, 0), Vector3(0, 90, 0)},
                        {Vector3(-1, 0, 0), Vector3(0, 270, 0)},   {Vector3(0, 0, -1), Vector3(0, 180, 0)},
                        {Vector3(0, -1, 0), Vector3(90, 0, 0)},    {Vector3(0, 1, 0), Vector3(270, 0, 0)},
                        {Vector3(0, -1, -1), Vector3(45, 180, 0)}, {Vector3(0, 0, 0), Vector3(0, 0, 0)}};
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    // Emptied for each case, so that particle 0 below belongs to this direction.
    system->Clear();
    GlobalBattleCruiserParticleSystem::EmitSingle(Vector3(1, 2, 3), c.laserDirection);
    ASSERT_EQ(system->particles().size(), 1u);
    const Vector3 r = system->particles()[0].rotation3D;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(r[axis], 0.0f) << "case " << n;
      EXPECT_LT(r[axis], 360.0f) << "case " << n;
      // Equal up to a whole turn.
      const float off = std::fmod(std::fabs(r[axis] - c.rotation[axis]), 360.0f);
      // The shorter way round the circle counts: 359.98 against an expected 0 is off by 0.02, not
      // by 359.98.
      EXPECT_LT(std::min(off, 360.0f - off), 0.05f) << "case " << n << " axis " << axis << ": " << r[axis];
    }
  }
}

}  // namespace
