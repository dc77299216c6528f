// The player camera's shake, boom and fly-over, which camera is the main one,
// and the death camera's turn towards the killer.
#include <gtest/gtest.h>

#include "arena/CameraRotateToTarget.h"
#include "arena/CameraShaker.h"
#include "arena/HideIfMainCameraActive.h"
#include "arena/PlayerCameraManager.h"
#include "arena/PlayerCameraMover.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "levels/triggers/EventTriggers.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A robot that builds the humanoid camera holder.
class CameraRobot : public Character {
 public:
  const engine::Template* GetCameraHolderTemplate() const override {
    return &PlayerCameraManager::MechCameraTransformTemplate;
  }
  void MakeCamera() { createPlayerCamera(true); }
};

// A ship that builds the battle cruiser's camera holder.
class CameraShip : public Character {
 public:
  const engine::Template* GetCameraHolderTemplate() const override {
    return &PlayerCameraManager::BattleCruiserCameraHolderTemplate;
  }
};

class PlayerCameraTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    cameras = engine::GameObject::Create("Cameras")->AddComponent<PlayerCameraManager>();
  }
  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    EngineFixture::TearDown();
  }
  CameraRobot* Player() {
    auto* robot = engine::GameObject::Create("Player")->AddComponent<CameraRobot>();
    robot->MakeCamera();
    tracker->SetPlayer(robot);
    return robot;
  }
  // A camera 4 m behind a centre line at the origin, with its boom.
  PlayerCameraMover* Boom() {
    engine::GameObject* centre = engine::GameObject::Create("Centre");
    engine::GameObject* home = engine::GameObject::Create("Home");
    home->transform()->SetPosition(Vector3(0, 0, -4));
    engine::GameObject* camera = engine::GameObject::Create("Camera", home->transform());
    camera->AddComponent<CameraShaker>();
    auto* boom = camera->AddComponent<PlayerCameraMover>();
    boom->CenteredCameraRoot = centre->transform();
    boom->CameraRoot = home->transform();
    boom->ShortenedDistanceAddition = 0.2f;
    boom->PositionYChangePerDistance = 0.1f;
    boom->MinDistanceFromCenter = 1.5f;
    step();
    return boom;
  }
  engine::BoxCollider* Wall(float z, const char* tag = "Environment") {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetTag(tag);
    wall->transform()->SetPosition(Vector3(0, 0, z));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(6, 6, 0.2f));
    return box;
  }
  void Touch(PlayerCameraMover* boom, engine::Collider& other) { engine::LifecycleAccess::OnTriggerStay(*boom, other); }

  GlobalEventManager* events = nullptr;
  CharacterTracker* tracker = nullptr;
  PlayerCameraManager* cameras = nullptr;
};

TEST_F(PlayerCameraTest, AShakeDecaysOnRealTimeAndLeavesTheCameraAtRest) {
  CameraRobot* player = Player();
  CameraShaker* shaker = player->GetCameraShaker();
  ASSERT_NE(shaker, nullptr);
  engine::Transform* camera = shaker->transform();

  // Nothing to shake, or a shake of no length: over in its first frame, at rest.
  for (const auto& [amount, duration] : {std::pair{0.0f, 1.0f}, std::pair{0.5f, 0.0f}}) {
    cameras->ShakeCamera(amount, duration);
    step();
    EXPECT_FALSE(shaker->IsShaking());
    EXPECT_EQ(camera->localPosition(), Vector3::zero());
  }

  engine::Time::SetTimeScale(0.0f);  // paused: the shake goes on and ends
  cameras->ShakeCamera(0.5f, 0.5f);
  step();
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_NE(camera->localPosition(), Vector3::zero());
  EXPECT_LE(std::fabs(camera->localPosition().x), 0.5f);
  EXPECT_EQ(camera->localPosition().z, 0.0f);
  stepSeconds(0.4);
  const float restarted = engine::Time::realtimeSinceStartup();
  cameras->ShakeCamera(0.2f, 0.5f);  // replaces the running one, decay starts again
  EXPECT_EQ(shaker->GetShakeStartTime(), restarted);
  stepSeconds(0.3);
  EXPECT_TRUE(shaker->IsShaking());
  EXPECT_LE(std::fabs(camera->localPosition().y), 0.2f);
  stepSeconds(0.3);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(camera->localPosition(), Vector3::zero());
  EXPECT_EQ(camera->localEulerAngles(), Vector3::zero());

  // Switched off mid-shake it goes back to rest.
  cameras->ShakeCamera(0.5f, 5.0f);
  step();
  shaker->SetEnabled(false);
  EXPECT_FALSE(shaker->IsShaking());
  EXPECT_EQ(camera->localPosition(), Vector3::zero());

  // Without a player robot nothing shakes.
  tracker->SetPlayer(nullptr);
  shaker->SetEnabled(true);
  cameras->ShakeCamera(0.5f, 5.0f);
  EXPECT_FALSE(shaker->IsShaking());
}

TEST_F(PlayerCameraTest, TheBoomPullsInNoNearerThanItsMinimumAndSnapsBackWhenClear) {
  PlayerCameraMover* boom = Boom();
  engine::Transform* camera = boom->transform();
  engine::BoxCollider* near = Wall(-1.0f);
  // No contact yet: the boom does not look.
  step();
  EXPECT_EQ(camera->localPosition(), Vector3::zero());

  Touch(boom, *near);
  step();
  // Boom 4 m, wall 0.9 m behind the pivot (its near face): pulled in by 4 - 1.5 at most.
  ExpectNear(camera->localPosition(), Vector3(0, 0.25f, 2.5f));
  EXPECT_TRUE(boom->HasCollidedWithEnvironment());

  near->gameObject()->SetActive(false);
  engine::BoxCollider* far = Wall(-3.0f);
  step();
  // Wall at 2.9 m: pulled in by (4 - 2.9) + 0.2.
  ExpectNear(camera->localPosition(), Vector3(0, 0.13f, 1.3f));
  far->gameObject()->SetActive(false);
  step();
  EXPECT_EQ(camera->localPosition(), Vector3::zero()) << "clear again: home in one frame";
  EXPECT_FALSE(boom->HasCollidedWithEnvironment());

  // Geometry that is not level geometry neither arms nor stops it; the upgrade grip freezes it.
  engine::BoxCollider* prop = Wall(-1.0f, "Untagged");
  Touch(boom, *prop);
  EXPECT_FALSE(boom->HasCollidedWithEnvironment());
  near->gameObject()->SetActive(true);
  events->Dispatch(GlobalEvents::PlayerGrabbedForUpgrade);
  Touch(boom, *near);
  step();
  EXPECT_EQ(camera->localPosition(), Vector3::zero());
  events->Dispatch(GlobalEvents::PlayerReleasedFromUpgradeGrip);
  Touch(boom, *near);
  step();
  ExpectNear(camera->localPosition(), Vector3(0, 0.25f, 2.5f));
}

TEST_F(PlayerCameraTest, AFlyOverTakesOneSecondOfRealTimeAtAFiftiethOfTheSpeed) {
  PlayerCameraMover* boom = Boom();
  engine::GameObject* other = engine::GameObject::Create("OtherCamera");
  other->transform()->SetPosition(Vector3(10, 5, 0));
  auto* from = other->AddComponent<PlayerCameraMover>();
  int completed = 0;
  engine::Time::SetTimeScale(0.02f);
  boom->FlyFrom(from, engine::Delegate<void()>::Bind(boom, [&completed] { ++completed; }));
  EXPECT_TRUE(boom->IsConsciousnessTransferInProgress());
  ExpectNear(boom->transform()->position(), Vector3(10, 5, 0));
  stepSeconds(0.5);
  EXPECT_EQ(completed, 0);
  stepSeconds(0.6);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(boom->IsConsciousnessTransferInProgress());
  ExpectNear(boom->transform()->position(), Vector3(0, 0, -4));
  EXPECT_TRUE(boom->GetComponent<CameraShaker>()->enabled());
}

TEST_F(PlayerCameraTest, TheMainCameraIsThePlayersWhileItIsOn) {
  engine::GameObject* scene = engine::GameObject::Create("SceneCamera");
  scene->SetTag("MainCamera");
  engine::Camera* sceneCamera = scene->AddComponent<engine::Camera>();
  auto* hider = engine::GameObject::Create("Hider")->AddComponent<HideIfMainCameraActive>();
  hider->ObjectToHide = engine::GameObject::Create("Shown");
  step();
  EXPECT_TRUE(hider->ObjectToHide->activeSelf()) << "shown while a main camera exists";
  EXPECT_EQ(cameras->GetMainCamera(), engine::Camera::main());
  CameraRobot* player = Player();
  EXPECT_EQ(cameras->GetMainCamera(), player->GetPlayerCamera());
  player->GetPlayerCamera()->gameObject()->SetActive(false);
  EXPECT_EQ(cameras->GetMainCamera(), engine::Camera::main());
  scene->SetActive(false);
  step();
  EXPECT_EQ(cameras->GetMainCamera(), nullptr);
  EXPECT_FALSE(hider->ObjectToHide->activeSelf());
  (void)sceneCamera;
}

// A battle cruiser handed to the player takes over the view of the robot that boarded it: the robot's camera is
// the main one until then, and the ship's camera after.
TEST_F(PlayerCameraTest, ABoardedCruiserTakesTheViewOverFromTheRobotsCamera) {
  CameraRobot* robot = Player();
  ASSERT_EQ(engine::Camera::main(), robot->GetPlayerCamera());
  auto* ship = engine::GameObject::Create("Ship")->AddComponent<CameraShip>();
  ship->transform()->SetPosition(Vector3(0, 0, 100));
  ship->DisableAnyMainCameraAndMovePlayerCameraBack(0.0f);
  tracker->SetPlayer(ship);
  engine::Camera* view = ship->GetPlayerCamera();
  ASSERT_NE(view, nullptr) << "the ship never made its camera";
  EXPECT_TRUE(view->isActiveAndEnabled());
  EXPECT_FALSE(robot->GetPlayerCamera()->enabled());
  EXPECT_EQ(engine::Camera::main(), view);
  EXPECT_EQ(cameras->GetMainCamera(), view);
  // Home behind the ship, it sees the ship below the middle of the view and past it what lies ahead.
  EXPECT_LT(view->transform()->position().z, 100.0f);
  const Vector3 hull = view->WorldToViewportPoint(Vector3(0, 0, 100));
  const Vector3 ahead = view->WorldToViewportPoint(Vector3(0, 0, 400));
  EXPECT_GT(hull.z, 0.0f);
  EXPECT_LT(hull.y, 0.45f);
  EXPECT_GT(ahead.y, 0.55f);
  EXPECT_LT(ahead.y, 1.0f);
  EXPECT_NEAR(ahead.x, 0.5f, 1e-3f);
}

// The player hears the game from the camera, while it is on.
TEST_F(PlayerCameraTest, ThePlayersCameraIsWhereThePlayerHears) {
  CameraRobot* player = Player();
  engine::Camera* camera = player->GetPlayerCamera();
  ASSERT_NE(camera, nullptr);
  const engine::AudioListener* ears = engine::AudioListener::active();
  ASSERT_NE(ears, nullptr);
  EXPECT_EQ(ears->gameObject(), camera->gameObject());
  camera->gameObject()->SetActive(false);
  EXPECT_EQ(engine::AudioListener::active(), nullptr);
}

// The activator that rides a mind transfer goes back to its pool afterwards, quietly, and the next transfer
// takes the same one out again.
TEST_F(PlayerCameraTest, AMindTransfersActivatorGoesBackToItsPoolAndIsTakenAgain) {
  engine::LogCapture log(true);
  engine::Transform* first = cameras->SpawnConsciousnessTransferTriggerActivator();
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->GetComponent<ConsciousnessTransferTriggerActivator>(), nullptr);
  cameras->ConsciousnessTransferTriggerActivatorPool.DestroyObject(first->gameObject());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u);
  EXPECT_EQ(cameras->SpawnConsciousnessTransferTriggerActivator(), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(PlayerCameraTest, TheDeathCameraTurnsTheShorterWayToTheKiller) {
  struct Case {
    float current, wanted, delta;
  } cases[] = {{0, 90, 90}, {0, 270, -90}, {0, 180, 180}, {350, 10, 20}, {10, 350, -20}};
  for (const Case& c : cases) EXPECT_NEAR(CameraRotateToTarget::YawDifference(c.current, c.wanted), c.delta, 1e-3f);

  auto* turner = engine::GameObject::Create("DeathCamera")->AddComponent<CameraRotateToTarget>();
  engine::GameObject* killer = engine::GameObject::Create("Killer");
  killer->transform()->SetPosition(Vector3(10, 0, 0));  // heading 90
  turner->Target = killer->transform();
  stepSeconds(2.0);
  EXPECT_NEAR(turner->transform()->localEulerAngles().y, 90.0f, 1.0f);
}

}  // namespace
