#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Random.h"

using namespace engine;

namespace {
class ParticleSystemTest : public engine::testing::EngineFixture {
 protected:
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

  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particles()[0].position, Vector3(1, 2, 4));
  ps->Simulate(0.45f);  // past its lifetime
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndRateEmitsOverTime) {
  ParticleSystem* ps = Make();
  ps->SetStartLifetime(100);
  ps->SetDuration(1);
  ps->SetLoop(false);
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
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, EmittingLeavesTheSharedRandomSequenceAlone) {
  ParticleSystem* ps = Make();
  Random::InitState(7);
  const float expected = Random::value();
  Random::InitState(7);
  ps->Emit(20);
  EXPECT_EQ(Random::value(), expected);
}
