// The faces other than the commentators': what each makes of an intensity,
// the start values they keep, and the commentators' two scene setters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Paths.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/CommentatorsLookAtPlayerSetter.h"
#include "story/speech/CommentatronDeskSetter.h"
#include "story/speech/CubrixGlowSpeechAnimator.h"
#include "story/speech/EmperorFloatingHeadSpeechAnimator.h"
#include "story/speech/GhostFaceAnimator.h"
#include "story/speech/ImageColorSpeechAnimator.h"
#include "story/speech/OverrideSpeechAnimator.h"
#include "story/speech/PulseMaterialEmissionSpeechAnimator.h"
#include "story/speech/SpeechFaceTemplates.h"
#include "tests/TestPaths.h"
#include "tests/story/speech/SpeechFixture.h"
#include "voxels/Volume.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds each face from bare engine objects, feeds it intensities directly or through
// PlayMouthAnimation, and reads back the scales, positions, colours and material values it wrote.
// Where start-up code reads fields, the object is made inactive, filled in and only then
// activated; a step then lets the start code run. The booth tests share MakeBooth, which needs the
// small animator controller built by DeskController. The last test uses the speech fixture instead
// and follows the whole way from a played sequence through a speaker's registration to the face.
class SpeechFacesTest : public engine::testing::EngineFixture {
 protected:
  engine::Transform* Part(const char* name, engine::Transform* parent, const Vector3& at, float scale = 1.0f) {
    engine::Transform* part = GameObject::Create(name, parent)->transform();
    part->SetLocalPosition(at);
    part->SetLocalScale(Vector3(scale, scale, scale));
    return part;
  }

  // A booth of two commentators whose heads setter forbids turning; the first
  // stands at a desk when `hasDesk`; `placed` puts the booth in a level.
  struct Booth {
    CommentatorAnimator* commentators[2];
    engine::Animator* animator;
    CommentatronDeskSetter* desk;
    // Null when the booth isn't placed in a level; MakeBooth zeroes the struct before it fills it.
    ObjectPlacedInLevel* placed;
  };
  Booth MakeBooth(bool hasDesk, bool placed);
};

// The emperor keeps the pose it had when it first spoke; before that, the
// pose it was made with (the speech manager sends a 0 before any sentence).
TEST_F(SpeechFacesTest, TheEmperorsEyesAndJawOpenFromTheirFirstSpokenPose) {
  GameObject* head = GameObject::Create("EmperorHead");
  // Stays inactive until its parts and multipliers are set, so that activation finds a complete
  // face.
  head->SetActive(false);
  auto* face = head->AddComponent<EmperorFloatingHeadSpeechAnimator>();
  face->Eye1 = Part("Eye1", head->transform(), Vector3(-0.2f, 0, 0), 0.4f);
  face->Eye2 = Part("Eye2", head->transform(), Vector3(0.2f, 0, 0), 0.4f);
  face->JawTransform = Part("Jaw", head->transform(), Vector3(0, -0.5f, 0));
  face->EyeScaleMultiplier = 0.5f;
  face->JawOpenOffset = Vector3(0, -0.2f, 0);
  face->JawOpenRotation = Vector3(30, 0, 0);
  head->SetActive(true);

  face->SetIntensity(0.0f);
  EXPECT_FLOAT_EQ(face->Eye1->localScale().x, 0.4f) << "an early 0 leaves the face as it was made";
  EXPECT_FLOAT_EQ(face->JawTransform->localPosition().y, -0.5f);

  face->Eye1->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));  // the scene posed it before it spoke
  // The sample 0.25 is doubled to an intensity of 0.5 and applied within the call, before any
  // step. The eyes grow by 1 + 0.5 x 0.5 = 1.25, the jaw moves by half its offset, from -0.5 to
  // -0.6, and turns by half of 30 degrees.
  face->PlayMouthAnimation(0.2f, {0.25f}, face, 0.1f);
  EXPECT_FLOAT_EQ(face->Eye1->localScale().x, 0.5f * 1.25f);
  // Eye2 was still at 0.4, yet 0.5 x 1.25 is expected: the start scale comes from Eye1 and serves
  // both eyes.
  EXPECT_FLOAT_EQ(face->Eye2->localScale().z, 0.5f * 1.25f);
  EXPECT_FLOAT_EQ(face->JawTransform->localPosition().y, -0.6f);
  EXPECT_NEAR(face->JawTransform->localEulerAngles().x, 15.0f, 1e-3f);
  // By now the single sample has run out and the face must be back in its recorded pose.
  stepSeconds(0.15);
  EXPECT_FLOAT_EQ(face->Eye1->localScale().x, 0.5f);
  EXPECT_NEAR(face->JawTransform->localPosition().y, -0.5f, 1e-5f);
  // A scale that must be ignored: the sample 0.5 doubles to 1, which gives 0.5 x 1.5 = 0.75, where
  // a newly recorded start would give 2 x 1.5 = 3.
  face->Eye1->SetLocalScale(Vector3(2, 2, 2));
  face->PlayMouthAnimation(0.1f, {0.5f}, face, 0.1f);
  EXPECT_FLOAT_EQ(face->Eye1->localScale().x, 0.5f * 1.5f) << "the start values are recorded once";
}

TEST_F(SpeechFacesTest, TheGhostsEyesAndAPictureFollowTheIntensity) {
  GameObject* ghost = GameObject::Create("Ghost");
  auto* eyes = ghost->AddComponent<GhostFaceAnimator>();
  eyes->Eye1 = Part("Eye1", ghost->transform(), Vector3::zero());
  eyes->Eye2 = Part("Eye2", ghost->transform(), Vector3::zero());
  eyes->EyeBaseScale = 2.0f;
  eyes->EyeScaleMultiplier = 0.25f;
  auto* image = GameObject::Create("Portrait")->AddComponent<engine::Image>();
  auto* picture = image->gameObject()->AddComponent<ImageColorSpeechAnimator>();
  picture->TargetImage = image;
  picture->SilentColor = engine::Color(0.2f, 0.2f, 0.2f, 0.5f);
  picture->SpeakingColor = engine::Color(1.0f, 0.6f, 0.2f, 1.0f);
  struct Case {
    float intensity, eyeScale, red, alpha;
  };
  // The eye scale is 2 x (1 + 0.25 x intensity) without a clamp, so 1.6 gives 2.8 and -1 gives
  // 1.5. The picture blends from silent to speaking and stops at both ends: 0.5 gives a red of 0.2
  // + 0.5 x 0.8 = 0.6, while 1.6 looks like 1 and -1 like 0.
  for (const Case c : {Case{0.0f, 2.0f, 0.2f, 0.5f}, Case{0.5f, 2.25f, 0.6f, 0.75f}, Case{1.0f, 2.5f, 1.0f, 1.0f},
                       Case{1.6f, 2.8f, 1.0f, 1.0f}, Case{-1.0f, 1.5f, 0.2f, 0.5f}}) {
    SCOPED_TRACE(c.intensity);
    eyes->SetIntensity(c.intensity);
    picture->SetIntensity(c.intensity);
    EXPECT_FLOAT_EQ(eyes->Eye2->localScale().y, c.eyeScale);
    EXPECT_FLOAT_EQ(image->color().r, c.red) << "the picture's blend is clamped";
    EXPECT_FLOAT_EQ(image->color().a, c.alpha);
  }
}

// Two voxel speakers that share the glow material glow apart.
TEST_F(SpeechFacesTest, EachGlowingVoxelSpeakerGlowsOnItsOwnCopy) {
  auto shared = std::make_shared<engine::Material>();
  // A value that neither face would set here, so that a write to the shared material shows up in
  // the check near the end.
  shared->SetFloat("_GlowAmount", 0.7f);
  std::vector<CubrixGlowSpeechAnimator*> faces;
  for (const char* name : {"WarCube1", "WarCube2"}) {
    GameObject* cube = GameObject::Create(name);
    // Keeps start from running before the volume has its frame and the face knows its material and
    // volume.
    cube->SetActive(false);
    auto* volume = cube->AddComponent<Cubrix::Volume>();
    volume->XSize = volume->YSize = volume->ZSize = 2;
    volume->Material = shared;
    volume->AddFrame(0);
    volume->SetFrame(0);
    auto* face = cube->AddComponent<CubrixGlowSpeechAnimator>();
    face->GlobalGlowMaterial = shared;
    face->SwapMaterialForVolume = volume;
    face->GlowMultiplier = 2.0f;
    // Sent too early on purpose: it must neither make a copy nor be remembered, as the 0 expected
    // after start shows.
    face->SetIntensity(0.9f);
    EXPECT_EQ(face->GetMaterialCopy(), nullptr) << "nothing glows before start";
    cube->SetActive(true);
    faces.push_back(face);
  }
  // Activation alone isn't relied on; the copies are looked at after one frame.
  step();
  ASSERT_NE(faces[0]->GetMaterialCopy(), nullptr);
  EXPECT_FLOAT_EQ(faces[0]->GetMaterialCopy()->GetFloat("_GlowAmount"), 0.0f) << "start sets intensity 0";
  faces[0]->SetIntensity(0.4f);
  // Intensity 0.4 times the multiplier 2 gives 0.8 on the first cube's copy, while the second
  // cube's copy and the shared 0.7 must not move.
  EXPECT_FLOAT_EQ(faces[0]->GetMaterialCopy()->GetFloat("_GlowAmount"), 0.8f);
  EXPECT_FLOAT_EQ(faces[1]->GetMaterialCopy()->GetFloat("_GlowAmount"), 0.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_GlowAmount"), 0.7f);
  // The volume itself must hold the copy, or the changed glow would never be drawn.
  EXPECT_EQ(faces[0]->gameObject()->GetComponent<Cubrix::Volume>()->Material.get(), faces[0]->GetMaterialCopy());
}

TEST_F(SpeechFacesTest, APulsingScreenIgnoresIntensitiesUntilItSpeaksAndReturnsToItsBaseline) {
  auto shared = std::make_shared<engine::Material>();
  shared->SetColor("_EmissionColor", engine::Color(0.2f, 0.4f, 0.1f, 1.0f));
  GameObject* screen = GameObject::Create("Screen");
  auto* renderer = screen->AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(shared);
  auto* pulse = screen->AddComponent<PulseMaterialEmissionSpeechAnimator>();
  pulse->TargetRenderer = renderer;
  // The range is a factor on the baseline emission: 1 leaves the colour as it is, 3 triples it at
  // full intensity.
  pulse->IntensityGlowRange = MinMaxRange{1.0f, 3.0f};
  // Full intensity, which would triple the emission if it were heeded before the first speech.
  pulse->SetIntensity(1.0f);
  EXPECT_EQ(renderer->sharedMaterial(), shared.get()) << "no copy before it speaks";
  EXPECT_FLOAT_EQ(shared->GetColor("_EmissionColor").g, 0.4f);

  pulse->PlayMouthAnimation(0.2f, {0.5f, 0.75f}, pulse, 0.1f);
  ASSERT_NE(renderer->sharedMaterial(), shared.get());
  EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetColor("_EmissionColor").g, 0.4f * 3.0f);  // min(2 x 0.5, 1) = 1
  // Long enough for both samples. The colour must then equal the baseline in all three channels,
  // so neither a leftover factor nor a factor applied twice can pass.
  stepSeconds(0.25);
  const engine::Color after = renderer->sharedMaterial()->GetColor("_EmissionColor");
  EXPECT_FLOAT_EQ(after.r, 0.2f);
  EXPECT_FLOAT_EQ(after.g, 0.4f);
  EXPECT_FLOAT_EQ(after.b, 0.1f);
  EXPECT_FLOAT_EQ(shared->GetColor("_EmissionColor").g, 0.4f) << "the shared material is never touched";
}

// The least a desk animator needs: the Bool parameter the desk setter writes, and one layer with
// one state. Finalize comes last, once the parameter and the layer are in place.
std::shared_ptr<const engine::AnimatorController> DeskController() {
  auto controller = std::make_shared<engine::AnimatorController>("Desk");
  engine::AnimatorControllerParameter desk;
  desk.name = "HasDesk";
  desk.type = engine::AnimatorControllerParameterType::Bool;
  controller->parameters().push_back(desk);
  engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  engine::AnimatorState idle;
  idle.name = "Idle";
  layer.stateMachine.states.push_back(idle);
  controller->layers().push_back(layer);
  controller->Finalize("Desk");
  return controller;
}

SpeechFacesTest::Booth SpeechFacesTest::MakeBooth(bool hasDesk, bool placed) {
  GameObject* room = GameObject::Create("Booth");
  // Holds back the start of all the components until the setters have their commentators, animator
  // and desk value.
  room->SetActive(false);
  Booth booth{};
  // Added before the desk setter and before activation, so the setter can find it on the booth
  // when it starts.
  if (placed) booth.placed = room->AddComponent<ObjectPlacedInLevel>();
  booth.commentators[0] = GameObject::Create("Commentatron", room->transform())->AddComponent<CommentatorAnimator>();
  booth.commentators[1] = GameObject::Create("AnalysisBot", room->transform())->AddComponent<CommentatorAnimator>();
  auto* heads = room->AddComponent<CommentatorsLookAtPlayerSetter>();
  heads->DontLookAtPlayer = true;
  heads->CommentatorAnimators = {booth.commentators[0], booth.commentators[1]};
  // The animator and the desk setter sit on the first commentator only; the heads setter sits on
  // the booth and reaches both.
  booth.animator = booth.commentators[0]->gameObject()->AddComponent<engine::Animator>(DeskController());
  booth.desk = booth.commentators[0]->gameObject()->AddComponent<CommentatronDeskSetter>();
  booth.desk->CommentatronAnimator = booth.animator;
  booth.desk->CommentatronHasDesk = hasDesk;
  room->SetActive(true);
  return booth;
}

TEST_F(SpeechFacesTest, TheBoothsSettersTurnHeadsOffAndStandTheMainCommentatorAtItsDesk) {
  const Booth booth = MakeBooth(true, false);
  // The setters do their work at start, so one frame must pass before the results are read.
  step();
  EXPECT_TRUE(booth.commentators[0]->DontLookAtPlayer);
  EXPECT_TRUE(booth.commentators[1]->DontLookAtPlayer);
  EXPECT_TRUE(booth.animator->GetBool("HasDesk"));
}

// In the level editor the heads setter leaves the commentators as they are,
// and the desk follows every change of the placed booth's values.
TEST_F(SpeechFacesTest, InTheEditorTheDeskFollowsThePlacedBoothsValues) {
  // The mode has to be set before the booth is made, because the setters choose by it when they
  // start.
  GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
  const Booth booth = MakeBooth(false, true);
  step();
  EXPECT_FALSE(booth.commentators[0]->DontLookAtPlayer) << "not in the editor";
  EXPECT_FALSE(booth.animator->GetBool("HasDesk"));

  // The value is written first and the event sent after it; the animator must follow at once, with
  // no step between.
  booth.desk->CommentatronHasDesk = true;
  booth.placed->OnValueSetOnObject("CommentatronHasDesk");
  EXPECT_TRUE(booth.animator->GetBool("HasDesk"));
  engine::Destroy(booth.desk);
  // Lets the destruction take effect. The call after it has no expectation of its own: the test
  // passes if the event does no harm without its listener.
  step();
  booth.placed->OnValueSetOnObject("CommentatronHasDesk");  // a removed setter is no longer called
}

// The story's faces as the scenes will make them, from our template values.
TEST_F(SpeechFacesTest, EachStoryFaceTemplateBuildsItsFaceForItsSpeaker) {
  // Set before the cases below, since building that array already makes the templates.
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  struct Case {
    engine::Template made;
    SpeakerNames speaker;  // None: placed by hand, without a registration
  };
  const Case cases[] = {
      {SpeechFaceTemplates::EmperorFloatingHead(), SpeakerNames::Emperor},
      {SpeechFaceTemplates::GhostFace(), SpeakerNames::Ghost},
      {SpeechFaceTemplates::SpeakerPortrait(), SpeakerNames::FleetCaptain},
      {SpeechFaceTemplates::GlowingVoxelSpeaker(), SpeakerNames::WarCubes},
      {SpeechFaceTemplates::PulsingScreen(), SpeakerNames::None},
  };
  for (const Case& c : cases) {
    GameObject* face = engine::Instantiate(c.made);
    ASSERT_NE(face, nullptr);
    SCOPED_TRACE(face->name());
    // Looked up by interface, so that one loop serves every kind of face.
    EXPECT_NE(face->GetComponent<ISpeechAnimator>(), nullptr);
    const auto* registration = face->GetComponent<OverrideSpeechAnimator>();
    if (c.speaker == SpeakerNames::None) {
      EXPECT_EQ(registration, nullptr);
    } else {
      ASSERT_NE(registration, nullptr);
      EXPECT_EQ(registration->Speaker, c.speaker);
      // The registration must point at the face on this very instance; a reference left on the
      // template's own component would fail here.
      EXPECT_EQ(registration->SpeechAnimator.get(), face->GetComponent<ISpeechAnimator>());
    }
  }
  // Runs the start code of all the faces while the content path is still set.
  step();
  engine::Paths::SetContentPath("");
}

// Takes the manager, speakers and clips from the speech fixture, since this test needs a sequence
// that really plays.
class OverrideSpeechAnimatorTest : public SpeechFixture {};

TEST_F(OverrideSpeechAnimatorTest, AScenesOwnFaceMovesForItsSpeaker) {
  speech->AddSheet("Boo\tCommentatron\tBoo!\t0\n", "override");
  // The clip's name is the sequence name plus the sentence index, here "Boo" and 0.
  Clip("Boo0", 0.3f);
  GameObject* ghost = GameObject::Create("Ghost");
  auto* eyes = ghost->AddComponent<GhostFaceAnimator>();
  eyes->Eye1 = GameObject::Create("Eye", ghost->transform())->transform();
  eyes->EyeScaleMultiplier = 1.0f;
  auto* registration = ghost->AddComponent<OverrideSpeechAnimator>();
  registration->Speaker = SpeakerNames::Commentatron;
  registration->SpeechAnimator = eyes;
  // Gives the registration a frame to reach the manager before the sequence plays.
  step();
  speech->PlaySequence("Boo", false, 0.0f, nullptr);
  float widest = 0.0f;
  // The eyes open and close again within the clip, so the widest scale of 20 frames is kept and
  // not the last one. Loudness 0.25 doubles to 0.5, which gives 1 + 0.5 = 1.5; the limit of 1.4
  // leaves some slack.
  for (int i = 0; i < 20; ++i) {
    step();
    widest = std::max(widest, eyes->Eye1->localScale().x);
  }
  EXPECT_GT(widest, 1.4f) << "the clip's loudness 0.25 opens the eyes to 1.5";
}

}  // namespace
