// The summon walker holds its body's rotation frozen for one second after it
// starts, then lets it turn; the frozen position stays frozen.
#include "ai/enemies/SummonWalker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterTracker.h"

namespace {

class SummonWalkerTest : public engine::testing::EngineFixture {};

TEST_F(SummonWalkerTest, UnfreezesItsRotationOneSecondAfterStart) {
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  engine::GameObject* object = engine::GameObject::Create("SummonWalker");
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
  object->AddComponent<SummonWalker>();
  stepSeconds(0.9);
  EXPECT_EQ(body->constraints(),
            engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY);
  stepSeconds(0.2);
  EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionY);
}

}  // namespace
