// The analysis bot rises from jumps and knock-downs under ordinary gravity
// and comes down under its own, and is aimed at in the chest; its model's
// kick is one body probe.
#include "ai/enemies/AnalysisBotCharacter.h"

#include <gtest/gtest.h>

#include "ai/enemies/AnalysisBotCharacterModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "robots/CharacterModel.h"
#include "robots/KickTriggerProbe.h"
#include "tests/robots/HumanoidFixture.h"

using engine::Vector3;

namespace {

// An analysis bot whose template gives it a light gravity.
class LightBot : public AnalysisBotCharacter {
 public:
  // The value differs from the ordinary 1.0, so the tests can tell which of the two gravities is
  // in force.
  LightBot() { GravityMultiplier = 0.3f; }
};

class AnalysisBotCharacterTest : public robotstest::HumanoidFixture {
 protected:
  LightBot* SpawnBot() {
    LightBot* bot = Spawn<LightBot>({0, 0, 0});
    step(10);  // settles on the floor
    return bot;
  }
};

TEST_F(AnalysisBotCharacterTest, AJumpRisesUnderOrdinaryGravityAndFallsUnderItsOwn) {
  LightBot* bot = SpawnBot();
  // The multiplier has to change within the call itself, since it is checked before the next step.
  bot->TriggerJump({0, 10, 0});
  EXPECT_EQ(bot->GravityMultiplier, 1.0f);
  bool reachedTop = false;
  // Each rising frame must still show 1.0, and the first frame without upward speed must already
  // show 0.3. The loop stops there, and 120 frames is only an upper bound.
  for (int i = 0; i < 120 && !reachedTop; ++i) {
    step();
    if (bot->GetVelocity().y <= 0.0f) {
      reachedTop = true;
      EXPECT_FLOAT_EQ(bot->GravityMultiplier, 0.3f) << "from the top of the jump";
      EXPECT_FALSE(bot->HasModifiedGravity());
    } else {
      EXPECT_EQ(bot->GravityMultiplier, 1.0f) << "rising, frame " << i;
    }
  }
  // Without this check a bot that kept rising for all 120 frames would pass, as the checks for the
  // top would never have run.
  EXPECT_TRUE(reachedTop);
}

TEST_F(AnalysisBotCharacterTest, AKnockDownWhileFallingRestoresItsOwnGravityAtOnce) {
  LightBot* bot = SpawnBot();
  bot->SendFalling(Vector3::forward(), 0.0f, 1.0f, 0.0f, nullptr);
  // As with a jump, the knock-down switches to ordinary gravity before a frame has passed.
  EXPECT_EQ(bot->GravityMultiplier, 1.0f);
  step();
  // The bot's own gravity is due back only once it has stopped rising, so the check applies only
  // if the frame ended without upward speed.
  if (bot->GetVelocity().y <= 0.0f) EXPECT_FLOAT_EQ(bot->GravityMultiplier, 0.3f);
}

TEST_F(AnalysisBotCharacterTest, AimedAtAndLookingOutFromTheChest) {
  LightBot* bot = SpawnBot();
  const CharacterModel* model = bot->GetCharacterModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(bot->GetPositionForAIToAimAt(false), model->TorsoTransform.get()->position());
  // Passing a far-off second argument must not move the aim point: the torso is the answer with
  // either flag.
  EXPECT_EQ(bot->GetPositionForAIToAimAt(true, {50, 0, 0}), model->TorsoTransform.get()->position());
  EXPECT_EQ(bot->GetPositionToRaycastFromEyes(), model->TorsoTransform.get()->position());
}

TEST_F(AnalysisBotCharacterTest, TheBodyProbeAnswersOnlyWhileOn) {
  // The chest serves both as the torso and as the parent of the body probe. The template is static
  // because the fixture holds a pointer to it.
  static const engine::Template analysisModel(
      "TestAnalysisBotModel", [](engine::GameObject& root, const engine::TemplateValues&) {
        auto* m = root.AddComponent<AnalysisBotCharacterModel>();
        engine::GameObject* chest = engine::GameObject::Create("Chest", root.transform());
        chest->transform()->SetLocalPosition({0, 1.2f, 0.3f});
        m->BodyKickProbeParent = chest->transform();
        m->TorsoTransform = chest->transform();
      });
  modelTemplate = &analysisModel;
  LightBot* bot = SpawnBot();
  // The cast gives null if the bot was built with another kind of model, and the assertion stops
  // the test before the pointer is used.
  auto* model = dynamic_cast<AnalysisBotCharacterModel*>(bot->GetCharacterModel());
  ASSERT_NE(model, nullptr);
  model->CreateKickProbes(1.0f);
  ASSERT_NE(model->GetBodyKickProbe(), nullptr) << "made from the factory's body probe";
  // This position is read before the body probe is switched on. It is the fallback that must come
  // back, exactly, once the probes are switched off.
  const Vector3 base = model->GetActiveKickProbePosition();
  model->EnableBodyKickProbe();
  EXPECT_EQ(model->GetActiveKickProbePosition(), model->GetBodyKickProbe()->transform()->position());
  model->DisableAllKickProbes();
  EXPECT_EQ(model->GetActiveKickProbePosition(), base);
}

}  // namespace
