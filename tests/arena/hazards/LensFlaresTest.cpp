// Lens flares: the one flare set-up of the scene is made with the first
// enabled flare and pointed at the main camera, switched off with the last
// flare and on again with the next; the player's camera takes the batch
// when it is enabled, the flare camera taking its viewport.
#include "arena/hazards/LensFlares.h"

#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Camera.h"

namespace {

// Builds a scene with a tagged main camera and a flare manager whose set-up comes from a tiny
// template, then switches flares and cameras on and off. Enabling a flare instance reaches the
// manager, which makes or shows the set-up; the batch inside it then follows a camera. The
// player's camera is brought in through the global event, so the event manager is created first.
class LensFlaresTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject* mainObject = engine::GameObject::Create("MainCamera");
    mainObject->SetTag("MainCamera");
    mainCamera = mainObject->AddComponent<engine::Camera>();
    flares = engine::GameObject::Create("Flares")->AddComponent<FlareManager>();
    flares->FlareSetupTemplate = &kSetup;
    step();
  }
  // The instance is counted as soon as AddComponent enables it, before its Flare is assigned, so a
  // test has to step a frame before it looks at the flare object.
  FlareInstance* Flare() {
    engine::GameObject* object = engine::GameObject::Create("Lamp");
    auto* instance = object->AddComponent<FlareInstance>();
    instance->Flare = engine::GameObject::Create("Flare", object->transform())->AddComponent<engine::LensFlare>();
    return instance;
  }

  // Static, because the manager keeps only a pointer to the template and needs it whenever the
  // first flare appears.
  static inline const engine::Template kSetup{
      "FlareSetup", [](engine::GameObject& root, const engine::TemplateValues&) {
        // The batch sits on a child, so the manager has to find it below the set-up's root.
        engine::GameObject::Create("Batch", root.transform())->AddComponent<engine::LensFlareBatch>();
      }};
  GlobalEventManager* events = nullptr;
  engine::Camera* mainCamera = nullptr;
  FlareManager* flares = nullptr;
};

TEST_F(LensFlaresTest, TheSetUpFollowsTheCountOfEnabledFlares) {
  EXPECT_EQ(flares->GetFlareSetup(), nullptr) << "made only with the first flare";
  FlareInstance* first = Flare();
  FlareInstance* second = Flare();
  engine::GameObject* setup = flares->GetFlareSetup();
  engine::LensFlareBatch* batch = flares->GetFlareBatch();
  ASSERT_NE(setup, nullptr);
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->cameraToFollow(), mainCamera);
  step();
  EXPECT_TRUE(first->Flare->gameObject()->activeSelf()) << "shown outside the level editor";

  // The count goes from 2 to 1 and the set-up stays on; only the step from 1 to 0 switches it off.
  first->gameObject()->SetActive(false);
  EXPECT_TRUE(setup->activeSelf());
  second->gameObject()->SetActive(false);
  EXPECT_FALSE(setup->activeSelf()) << "the last flare went";
  first->gameObject()->SetActive(true);
  EXPECT_EQ(flares->GetFlareSetup(), setup) << "the same set-up, switched on again";
  EXPECT_TRUE(setup->activeSelf());
}

TEST_F(LensFlaresTest, ThePlayersCameraTakesTheBatchWithItsViewport) {
  // The batch exists only once a flare has been enabled, so this comes before the camera event.
  Flare();
  engine::Camera* player = engine::GameObject::Create("PlayerCamera")->AddComponent<engine::Camera>();
  // The right half of the screen, so a viewport that was not copied would show as x = 0.
  player->SetRect(engine::Rect(0.5f, 0.0f, 0.5f, 1.0f));
  events->Dispatch<engine::Camera*>(GlobalEvents::PlayerCameraEnabled, player);
  engine::LensFlareBatch* batch = flares->GetFlareBatch();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->cameraToFollow(), player);
  EXPECT_EQ(batch->flareCamera()->rect().x(), 0.5f);
  EXPECT_EQ(batch->flareCamera()->cullingMask(), 0) << "the flare camera draws only flares";
  // Moved after the camera was taken over: the flare camera must follow in later frames, not just
  // copy the place once.
  player->transform()->SetPosition(engine::Vector3(1, 2, 3));
  step();
  EXPECT_EQ(batch->flareCamera()->transform()->position(), engine::Vector3(1, 2, 3));
}

}  // namespace
