// Game code reads the engine's names unqualified through the prelude.
#include <gtest/gtest.h>

#include "engine/Prelude.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

class Pulse : public Behaviour {
 public:
  Ref<GameObject> target;
  int pulses = 0;

 protected:
  void Update() override {
    // A Ref tests false once its object is destroyed, so the count stops by itself.
    if (target) ++pulses;
  }
};

class PreludeTest : public engine::testing::EngineFixture {};

TEST_F(PreludeTest, EverydayNamesWorkUnqualified) {
  GameObject* object = GameObject::Create("Pulse");
  auto* pulse = object->AddComponent<Pulse>();
  pulse->target = GameObject::Create("Target");
  step(2);
  EXPECT_EQ(pulse->pulses, 2);
  Destroy(pulse->target.get());
  step(2);
  // Destroy waits for the end of frame 3, so that frame still pulses (2 + 1 = 3) and frame 4 does
  // not.
  EXPECT_EQ(pulse->pulses, 3);
  // Halves round to the even neighbour, so 2.5 gives 2 and not 3.
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Time::frameCount(), 4);
}

}  // namespace
