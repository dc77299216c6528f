/*
 * Plays clips and controllers loaded from JSON test data on a small object tree, a beacon with a
 * light as its child. The fixture points the content path at that data and clears the library,
 * tests load by name, and the engine is then stepped in seconds or frames. Results show up as
 * transform values, playing flags, logged errors and the strings a Beacon behaviour collects from
 * clip events. The library remembers loaded files and failed ones, so several tests compare
 * pointers or error counts across repeated loads.
 */
#include "engine/animation/Animation.h"

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/TestPaths.h"

namespace engine {
namespace {

// Receives the clip event by its registered name and keeps the string it carried, so the length of
// calls tells how often the event fired.
class Beacon : public Behaviour {
 public:
  Beacon() { RegisterMessage("OnBlinkDone", &Beacon::OnBlinkDone); }
  std::vector<std::string> calls;

 private:
  void OnBlinkDone(std::string text) { calls.push_back(text); }
};

// Loads the small clips and controllers under this folder's data/.
class AnimationContent : public testing::EngineFixture {
 protected:
  // The library keeps entries by name while names resolve against the content path, so it is
  // cleared here and again in TearDown to keep entries from one path out of tests that use
  // another.
  void SetUp() override {
    previous = Paths::contentPath();
    Paths::SetContentPath(std::string(VORNAK_TEST_DATA_DIR) + "/data");
    AnimationLibrary::Clear();
    beacon = GameObject::Create("Beacon");
    light = GameObject::Create("Light", beacon->transform())->transform();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    AnimationLibrary::Clear();
    Paths::SetContentPath(previous);
  }

  std::string previous;
  GameObject* beacon = nullptr;
  // Child of the beacon; Blink reaches it from a component that sits on the parent.
  Transform* light = nullptr;
};

TEST_F(AnimationContent, LegacyAnimationPlaysNamedClips) {
  auto* log = beacon->AddComponent<Beacon>();
  auto* animation = beacon->AddComponent<Animation>();
  EXPECT_FALSE(animation->isPlaying());
  animation->AddClip(AnimationLibrary::LoadClip("Blink"), "Blink");
  animation->AddClip(AnimationLibrary::LoadClip("Hover"), "Hover");
  EXPECT_EQ(animation->GetClipCount(), 2);
  // An unknown clip name is reported by the return value alone.
  EXPECT_FALSE(animation->Play("Nothing"));

  ASSERT_TRUE(animation->Play("Blink"));
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_TRUE(animation->IsPlaying("Blink"));
  // At 0.25 s the light is near scale 2; by 0.55 s the clip has ended and left the scale at 1.
  stepSeconds(0.25);
  EXPECT_NEAR(light->localScale().x, 2.0f, 0.02f);
  stepSeconds(0.3);
  EXPECT_FALSE(animation->isPlaying()) << "a one-shot stops at its end";
  EXPECT_FLOAT_EQ(light->localScale().x, 1.0f);
  EXPECT_EQ(log->calls, std::vector<std::string>{"done"});

  ASSERT_TRUE(animation->Play("Blink"));
  stepSeconds(0.6);
  EXPECT_EQ(log->calls.size(), 2u) << "playing again after the end starts over";

  ASSERT_TRUE(animation->Play("Hover"));
  stepSeconds(3.0);
  EXPECT_TRUE(animation->isPlaying()) << "a looping clip keeps playing";
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationContent, PlayAutomaticallyStartsTheDefaultClipOnEnable) {
  GameObject* prop = GameObject::Create("Prop");
  // The object stays inactive while the component and its clip are added, so enabling happens when
  // there is already a clip to start. No default is named: the one clip added serves.
  prop->SetActive(false);
  auto* animation = prop->AddComponent<Animation>();
  animation->AddClip(AnimationLibrary::LoadClip("Hover"), "Hover");
  EXPECT_FALSE(animation->isPlaying());
  prop->SetActive(true);
  EXPECT_TRUE(animation->IsPlaying("Hover"));
  stepSeconds(1.0);
  EXPECT_NEAR(prop->transform()->localPosition().y, 0.5f, 0.01f);
}

TEST_F(AnimationContent, ControllersLoadWithTheirClips) {
  auto controller = AnimationLibrary::LoadController("Beacon");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(AnimationLibrary::LoadController("Beacon"), controller) << "files are read once";
  // Clip order matters to these checks: index 0 is the 2 s clip, index 1 is Blink.
  ASSERT_EQ(controller->animationClips().size(), 2u);
  EXPECT_FLOAT_EQ(controller->animationClips()[0]->length(), 2.0f);
  EXPECT_EQ(controller->animationClips()[1]->name(), "Blink");

  auto* log = beacon->AddComponent<Beacon>();
  auto* animator = beacon->AddComponent<Animator>(controller);
  step(1);
  animator->SetTrigger("Flash");
  step(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Blink"));
  // Blink ends within 0.6 s and the controller goes back to Hover by itself. IsName takes the full
  // path above and the short name here.
  stepSeconds(0.6);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hover"));
  EXPECT_EQ(log->calls, std::vector<std::string>{"done"});
}

TEST_F(AnimationContent, MissingAndMalformedFilesLogAnErrorNamingTheFile) {
  LogCapture capture(true);
  EXPECT_EQ(AnimationLibrary::LoadClip("Nope"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Error, "animation/clips/Nope"));
  EXPECT_EQ(AnimationLibrary::LoadClip("Broken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Error, "animation/clips/Broken.json: "));
  // One unreadable clip fails the whole controller, and the error names the controller.
  EXPECT_EQ(AnimationLibrary::LoadController("UsesBroken"), nullptr);
  EXPECT_TRUE(capture.Contains(LogType::Error, "Animator controller \"UsesBroken\""));
  const std::size_t errors = capture.Count(LogType::Error);
  EXPECT_EQ(AnimationLibrary::LoadClip("Broken"), nullptr);
  EXPECT_EQ(capture.Count(LogType::Error), errors) << "a failed file is not read and reported again";
  // The throwing variant still throws for a file whose failure is already remembered.
  EXPECT_THROW(AnimationLibrary::LoadClipOrThrow("Broken"), AnimationDataError);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(AnimationContent, UnloadingUnusedAssetsDropsOnlyClipsNothingElseHolds) {
  std::shared_ptr<const AnimationClip> held = AnimationLibrary::LoadClip("Blink");
  ASSERT_NE(held, nullptr);
  // The returned pointer is a temporary, so after this line the library alone holds Hover.
  ASSERT_NE(AnimationLibrary::LoadClip("Hover"), nullptr);
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u) << "Hover only";
  EXPECT_EQ(AnimationLibrary::LoadClip("Blink"), held) << "a held clip stays shared";
  // With this reference gone Blink is unused too: the next unload drops 1 clip and the one after
  // finds 0.
  held.reset();
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
  EXPECT_EQ(Resources::UnloadUnusedAssets(), 0u);
}

}  // namespace
}  // namespace engine
