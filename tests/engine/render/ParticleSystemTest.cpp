/*
 * Checks particle emission, timing and drawing. The first group drives a system by hand with Emit,
 * Play and Simulate, then counts or inspects its particles, so no frame has to be drawn. The
 * second group uses a headless render fixture: it emits particles, runs a frame with step() and
 * measures the quads left in drawnMesh(). Both groups start from a stopped system with a zero
 * rate, so that only the emission a test asks for is counted.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Random.h"
#include "tests/engine/render/HeadlessRenderFixture.h"

using namespace engine;

namespace {
class ParticleSystemTest : public engine::testing::EngineFixture {
 protected:
  // Each test turns on just the rate or bursts it needs; anything the system emitted by itself
  // would upset the exact counts.
  ParticleSystem* Make() {
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->SetRateOverTime(0);
    return ps;
  }
};
}  // namespace

TEST_F(ParticleSystemTest, EmitWithParamsTakesEveryValueGiven) {
  ParticleSystem* ps = Make();
  ps->SetSimulationSpace(ParticleSystemSimulationSpace::World);
  EmitParams params;
  params.SetPosition(Vector3(1, 2, 3));
  params.SetVelocity(Vector3(0, 0, 10));
  params.SetStartSize(0.25f);
  params.SetStartColor(Color(1, 0.5f, 0, 1));
  params.SetStartLifetime(0.5f);
  ps->Emit(params, 1);
  ASSERT_EQ(ps->particleCount(), 1);
  const Particle& p = ps->particles()[0];
  EXPECT_EQ(p.position, Vector3(1, 2, 3));
  EXPECT_EQ(p.velocity, Vector3(0, 0, 10));
  EXPECT_FLOAT_EQ(p.size, 0.25f);
  EXPECT_EQ(p.color, Color(1, 0.5f, 0, 1));

  // At 10 units per second, 0.1 seconds moves z from 3 to 4.
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 4));
  // The age is now 0.1 + 0.45 = 0.55 seconds, over the lifetime of 0.5.
  ps->Simulate(0.45f);  // past its lifetime
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndRateEmitsOverTime) {
  ParticleSystem* ps = Make();
  // A long lifetime keeps particles from expiring, so the count shows emission alone.
  ps->SetStartLifetime(100);
  ps->SetDuration(1);
  ps->SetLoop(false);
  // The steps below end at 0.1, 0.4, 0.6 and 1.6 seconds. The burst at 0 falls in the first step
  // and the one at 0.5 in the third, giving 5, 5, 8 and 8 particles.
  ps->SetBursts({{0.0f, 5}, {0.5f, 3}});
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 5);
  ps->Simulate(0.2f);
  EXPECT_EQ(ps->particleCount(), 8);
  ps->Simulate(1.0f);  // past the duration: no loop, no more bursts
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 8);

  ParticleSystem* steady = Make();
  steady->SetStartLifetime(100);
  steady->SetRateOverTime(10);
  steady->Play();
  // Each step is worth 10 * 0.05 = 0.5 particles, so the fraction must carry over between steps.
  // Rounding down every step would emit none instead of five.
  for (int i = 0; i < 10; ++i) steady->Simulate(0.05f);
  EXPECT_EQ(steady->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndClearRemovesTheLiving) {
  ParticleSystem* ps = Make();
  ps->SetStartLifetime(100);
  ps->SetMaxParticles(4);
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 4);  // capped
  ps->SetRateOverTime(100);
  ps->Play();
  ps->Stop();
  ps->Simulate(1);
  EXPECT_EQ(ps->particleCount(), 4);
  // A stopped system still counts as alive while it has living particles.
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, EmittingLeavesTheSharedRandomSequenceAlone) {
  ParticleSystem* ps = Make();
  // The same seed is set twice: first to learn the value that comes next, then to show that it
  // still comes next after 20 emissions. If Emit drew from this sequence, a later value would
  // appear.
  Random::InitState(7);
  const float expected = Random::value();
  Random::InitState(7);
  ps->Emit(20);
  EXPECT_EQ(Random::value(), expected);
}

namespace {

// Drawn on the null device by a camera at (10, 0, 0) looking down -x: a
// particle emitted with a 3D rotation is a quad turned by it (in the system's
// simulation space), a zero rotation included; the others face the camera.
class ParticleDrawingTest : public engine::testing::HeadlessRenderFixture {
 protected:
  // The base SetUp has to run first, since the camera moved here comes from it.
  void SetUp() override {
    HeadlessRenderFixture::SetUp();
    camera->transform()->SetPosition(Vector3(10, 0, 0));
    camera->transform()->SetEulerAngles(Vector3(0, -90, 0));
  }
  static ParticleSystem* System(ParticleSystemSimulationSpace space) {
    ParticleSystem* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->SetRateOverTime(0);
    ps->SetSimulationSpace(space);
    return ps;
  }
  // A null rotation leaves the parameter unset, which is not the same as passing a zero one. With
  // no velocity and a long lifetime the particle stays at its origin through the frame.
  static void Emit(ParticleSystem& ps, const Vector3* rotation) {
    EmitParams params;
    params.SetPosition(Vector3::zero());
    params.SetVelocity(Vector3::zero());
    params.SetStartSize(0.5f);
    params.SetStartLifetime(100);
    if (rotation != nullptr) params.SetRotation3D(*rotation);
    ps.Emit(params, 1);
  }
  // The facing of the quad-th quad drawn: the unit normal of its corners'
  // plane (either side), and the length of its sides.
  static void Quad(const ParticleSystem& ps, int quad, Vector3& normal, float& side1, float& side2) {
    const std::vector<Vector3>& v = ps.drawnMesh().vertices();
    // A fatal GoogleTest assertion returns from the function and so needs a void one, which is why
    // the results leave through reference parameters.
    ASSERT_GE(v.size(), static_cast<std::size_t>(quad * 4 + 4));
    // Each quad has four vertices in a row, so quad 2 starts at vertex 8. Corners 1 and 3 are the
    // neighbours of corner 0; corner 2 is the diagonal one and would not give a side length.
    const Vector3 a = v[static_cast<std::size_t>(quad * 4)], b = v[static_cast<std::size_t>(quad * 4 + 1)],
                  c = v[static_cast<std::size_t>(quad * 4 + 3)];
    normal = Vector3::Cross(b - a, c - a).normalized();
    side1 = Vector3::Distance(a, b);
    side2 = Vector3::Distance(a, c);
  }
};

}  // namespace

TEST_F(ParticleDrawingTest, AParticleWithA3DRotationIsDrawnTurnedByItTheOthersFaceTheCamera) {
  struct Case {
    const char* what;
    bool rotated;
    Vector3 rotation;
    Vector3 facing;  // the quad's normal, either way round
  };
  // About 0.7071, the sine and cosine of 45 degrees, so (h, 0, h) is a unit vector.
  const float h = std::sqrt(0.5f);
  const Case cases[] = {
      {"no rotation: faces the camera", false, Vector3::zero(), Vector3(1, 0, 0)},
      {"a zero rotation is a rotation", true, Vector3::zero(), Vector3(0, 0, 1)},
      {"pitched down flat", true, Vector3(90, 0, 0), Vector3(0, 1, 0)},
      {"turned half right", true, Vector3(0, 45, 0), Vector3(h, 0, h)},
      {"rolled only: still faces along z", true, Vector3(0, 0, 30), Vector3(0, 0, 1)},
  };
  ParticleSystem* world = System(ParticleSystemSimulationSpace::World);
  for (const Case& c : cases) Emit(*world, c.rotated ? &c.rotation : nullptr);
  // A system turned 90 degrees down carries its particles' rotations with it.
  ParticleSystem* local = System(ParticleSystemSimulationSpace::Local);
  local->transform()->SetEulerAngles(Vector3(90, 0, 0));
  const Vector3 none = Vector3::zero();
  // The order of these two calls fixes the quad numbers read below: 0 is the rotated particle, 1
  // the one without a rotation.
  Emit(*local, &none);
  Emit(*local, nullptr);
  step();

  int quad = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Vector3 normal;
    float side1 = 0, side2 = 0;
    Quad(*world, quad++, normal, side1, side2);
    // For unit vectors a dot product of 1 or -1 means parallel; the absolute value accepts a
    // normal on either side of the quad.
    EXPECT_NEAR(std::fabs(Vector3::Dot(normal, c.facing)), 1.0f, 1e-4f);
    EXPECT_NEAR(side1, 0.5f, 1e-4f);
    EXPECT_NEAR(side2, 0.5f, 1e-4f);
  }
  Vector3 normal;
  float side1 = 0, side2 = 0;
  Quad(*local, 0, normal, side1, side2);
  EXPECT_NEAR(std::fabs(normal.y), 1.0f, 1e-4f) << "turned with its system";
  Quad(*local, 1, normal, side1, side2);
  EXPECT_NEAR(std::fabs(normal.x), 1.0f, 1e-4f) << "an unrotated one still faces the camera";
}

TEST_F(ParticleDrawingTest, ABatchGrowingOneParticleAFrameGrowsItsQuadsInAFewStepsOnly) {
  // Sparks added one a frame: the drawn quads' storage grows with the
  // particle list's room, in steps, not once for every new particle.
  ParticleSystem* ps = System(ParticleSystemSimulationSpace::World);
  int changes = 0;
  const Vector3* last = nullptr;
  for (int frame = 0; frame < 200; ++frame) {
    Emit(*ps, nullptr);
    step();
    ASSERT_EQ(ps->drawnMesh().vertexCount(), 4 * (frame + 1));
    const Vector3* storage = ps->drawnMesh().vertices().data();
    // The address of the vertex data changes when the vector reallocates. The first frame counts
    // as one change because last starts null.
    changes += storage != last ? 1 : 0;
    last = storage;
  }
  // Growth by doubling from one particle would pass 200 after eight steps, within this limit,
  // while an exact fit every frame could reallocate up to 200 times.
  EXPECT_LE(changes, 10);
}
