// The tower's small objects: the fleet overseer's TV stands his model in the
// set and makes its face the one that moves when the overseer speaks; the
// transfer tutorial's hint reads in the player's language.
#include <gtest/gtest.h>

#include "engine/Paths.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelObjectTemplates.h"
#include "robots/CharacterModel.h"
#include "story/chapters/StoryLevelObjectTemplates.h"
#include "story/chapters/StoryTowerObjects.h"
#include "story/speech/CommentatorAnimator.h"
#include "tests/TestPaths.h"
#include "tests/story/speech/SpeechFixture.h"
#include "tests/ui/text/TextFixture.h"

namespace {

// Each test begins with the level and story templates registered and one line of speech for the
// overseer, but with no TV placed, so a test can compare the state before and after PlaceTV.
class StoryTowerObjectsTest : public SpeechFixture {
 protected:
  void SetUp() override {
    SpeechFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    LevelObjectTemplates::RegisterAll();
    StoryLevelObjectTemplates::RegisterAll();
    AddSpeaker(SpeakerNames::FleetOverseer);
    speech->AddSheet("Overseer\tFleetOverseer\tIntruders in the beacon.\t0\n", "tower");
    // The clip's name is the sheet's sequence name followed by the sentence's index, so the one
    // sentence of "Overseer" needs "Overseer0".
    Clip("Overseer0", 0.6f);
  }
  void TearDown() override {
    SpeechFixture::TearDown();
    // The content path is static state that outlives the fixture, so it is emptied here for the
    // tests that run after this one.
    engine::Paths::SetContentPath("");
  }
  // Gives null when the template is not registered, cannot be instantiated or has no
  // FleetOverseerTVSet, so callers assert on the result first. HideLegs is set before the caller's
  // first step(), so it already holds during the frames run before the model is looked at.
  FleetOverseerTVSet* PlaceTV(bool hideLegs) {
    const engine::Template* placed = engine::Template::Find(StoryLevelObjectTemplates::FleetOverseerTVSet);
    if (placed == nullptr) return nullptr;
    engine::GameObject* made = engine::Instantiate(*placed);
    auto* tv = made != nullptr ? made->GetComponent<FleetOverseerTVSet>() : nullptr;
    if (tv != nullptr) tv->HideLegs = hideLegs;
    return tv;
  }
};

TEST_F(StoryTowerObjectsTest, TheOverseersTVFaceSpeaksForHim) {
  EXPECT_FALSE(speech->HasSpeakerFor("Overseer", 0)) << "no face before the TV is there";
  FleetOverseerTVSet* tv = PlaceTV(true);
  ASSERT_NE(tv, nullptr);
  step();
  step();
  CharacterModel* model = tv->GetCharacterModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->transform()->parent(), tv->transform());
  const engine::Animator* legs = model->LegsAnimator.get();
  ASSERT_NE(legs, nullptr);
  // Hidden legs are still there: the animator exists and only its object is inactive.
  EXPECT_FALSE(legs->gameObject()->activeSelf());
  EXPECT_EQ(model->gameObject()->layer(), engine::LayerMask::NameToLayer("CutsceneCameraSet"));
  auto* face = model->GetComponent<CommentatorAnimator>();
  ASSERT_NE(face, nullptr);
  // The same question was answered with false at the start; only placing the TV and stepping lie
  // between.
  EXPECT_TRUE(speech->HasSpeakerFor("Overseer", 0));

  speech->PlaySequence("Overseer", false, 0.0f, nullptr);
  bool spoke = false;
  // The speaking state may show in any of these ten frames, so spoke keeps a single hit even if
  // the state is left again. The animator is fetched anew each frame, and a null one counts as not
  // speaking.
  for (int i = 0; i < 10; ++i) {
    step();
    const engine::Animator* upper = model->UpperAnimator.get();
    spoke |= upper != nullptr && upper->GetCurrentAnimatorStateInfo(0).IsName("Speak");
  }
  EXPECT_TRUE(spoke) << "the set's own controller plays the overseer's speech";
  EXPECT_GT(face->GetStartedSpeakingCount(), 0);
}

// The counterpart with HideLegs false: the same template must leave the legs' object active, so
// hiding them depends on the flag.
TEST_F(StoryTowerObjectsTest, AnOverseerShownWholeKeepsHisLegs) {
  FleetOverseerTVSet* tv = PlaceTV(false);
  ASSERT_NE(tv, nullptr);
  step();
  step();
  const CharacterModel* model = tv->GetCharacterModel();
  ASSERT_NE(model, nullptr);
  const engine::Animator* legs = model->LegsAnimator.get();
  ASSERT_NE(legs, nullptr);
  EXPECT_TRUE(legs->gameObject()->activeSelf());
}

class TransferHintTest : public TextFixture {};

TEST_F(TransferHintTest, TheHintFollowsThePlayersLanguage) {
  loc->Initialize();
  StoryLevelObjectTemplates::RegisterAll();
  const engine::Template* hint = engine::Template::Find(StoryLevelObjectTemplates::TransferHint);
  ASSERT_NE(hint, nullptr);
  engine::GameObject* made = engine::Instantiate(*hint);
  ASSERT_NE(made, nullptr);
  const auto* label = made->GetComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  step();
  // English comes last, so its check follows the Japanese text and passes only if the label really
  // changes back.
  const struct {
    const char* code;
    const char* text;
  } languages[] = {
      {"de", "Ziele auf deinen Verbündeten und übertrage deinen Geist in ihn"},
      {"ja", "味方に狙いを定めて、意識を移してください"},
      {"en", "Aim at your ally and move your mind into him"},
  };
  for (const auto& language : languages) {
    // No step() follows the switch: the existing label must carry the new text as soon as the call
    // returns.
    loc->SetCurrentLanguage(language.code);
    EXPECT_EQ(label->text(), language.text) << language.code;
  }
}

}  // namespace
