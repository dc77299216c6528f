// A match server's spawn pads as a client sees them, over a loopback server
// and client: the screen opens (telling the game once), closes and hides for
// good; the sphere comes and goes with the server's cycle; the pad carries its
// instantiator's level sections and hides with them; only a robot played by a
// player of the spawning team passes the sphere; the server's repulsions
// reach the client, at most one in two seconds; a robot is built from the
// screen's idle pose sooner than from an open screen.
//
// On a single-player server: a robot built on a pad plays the construction
// in a copy of the pad's props and gets its own animators back, a robot
// gone or off the network on the way is left alone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "combat/melee/WeaponManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/AntiSpawnCampSphere.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/MultiplayerSpawnPointInstantiator.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/ConstructionProps.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/robots/HumanoidFixture.h"
#include "voxels/Volume.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::net::NetSession;

int gRepulsionsShown = 0;

class MultiplayerSpawnPointTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    events->AddEventListener(GlobalEvents::MultiplayerUpgradeScreenOpened,
                             engine::Delegate<void()>::Bind(events, [this] { ++screensOpened; }));
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::MultiplayerDuel);
    engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    ASSERT_TRUE(peers.Start(true));
    gRepulsionsShown = 0;
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    peers.Stop();
    EngineFixture::TearDown();
  }
  // The server's pad of the team, made by an instantiator in the given sections.
  MultiplayerSpawnPoint* ServerPad(int team, const std::string& sections = {}) {
    NetSession::Scope scope(peers.server);
    engine::GameObject* object = engine::GameObject::Create("Pad instantiator");
    object->transform()->SetPosition({static_cast<float>(team) * 12.0f, 0.0f, 0.0f});
    if (!sections.empty()) object->AddComponent<SectionMember>()->Sections = sections;
    auto* instantiator = object->AddComponent<MultiplayerSpawnPointInstantiator>();
    instantiator->TeamIndex = team;
    step();
    return instantiator->GetSpawnPoint();
  }
  // The client's copy of the server's pad.
  MultiplayerSpawnPoint* ClientCopy(const MultiplayerSpawnPoint* serverPad) {
    MultiplayerSpawnPoint* copy = nullptr;
    peers.Pump([&] {
      for (MultiplayerSpawnPoint* pad : MultiplayerSpawnPoint::GetAllSpawnPoints())
        if (pad != serverPad && pad->entity() != nullptr && !pad->entity()->IsOwner() &&
            pad->transform()->position() == serverPad->transform()->position())
          copy = pad;
      return copy != nullptr;
    });
    peers.Settle();  // and its state
    return copy;
  }
  // The server changes the pad's state; the change reaches the client.
  template <class F>
  void OnServer(F&& change) {
    {
      NetSession::Scope scope(peers.server);
      change();
    }
    peers.Settle();
    step();
  }
  static bool Plays(const MultiplayerSpawnPoint* pad, const char* stateName) {
    return pad->ScreenAnimator->GetCurrentAnimatorStateInfo(0).IsName(stateName);
  }
  static bool SphereShows(const MultiplayerSpawnPoint* pad) {
    return pad->AntiSpawnSphere->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Show");
  }

  onlinetest::LoopbackPeers peers{27761};
  GlobalEventManager* events = nullptr;
  int screensOpened = 0;
};

TEST_F(MultiplayerSpawnPointTest, TheClientsScreenAndSphereFollowTheServersCycle) {
  MultiplayerSpawnPoint* onServer = ServerPad(0);
  ASSERT_NE(onServer, nullptr);
  MultiplayerSpawnPoint* onClient = ClientCopy(onServer);
  ASSERT_NE(onClient, nullptr);
  engine::GameObject* clientSphere = onClient->AntiSpawnSphere->gameObject();
  step();
  EXPECT_TRUE(Plays(onClient, MultiplayerSpawnPoint::IdleScreenState));
  EXPECT_FALSE(clientSphere->activeSelf()) << "off until the pad spawns";

  OnServer([&] { onServer->StartSpawningTeamServer(0); });
  EXPECT_TRUE(Plays(onClient, "Open"));
  EXPECT_TRUE(clientSphere->activeSelf());
  EXPECT_FALSE(SphereShows(onClient)) << "there, but not shown before its first push";
  EXPECT_EQ(screensOpened, 2) << "once by the server's pad, once by the client's";

  OnServer([&] { onServer->SetSphereVisibleServer(); });
  EXPECT_TRUE(SphereShows(onClient));

  OnServer([&] { onServer->CloseScreenServer(); });
  EXPECT_TRUE(Plays(onClient, "Close"));
  stepSeconds(0.5);
  EXPECT_TRUE(Plays(onClient, MultiplayerSpawnPoint::IdleScreenState)) << "closed, the screen idles again";
  EXPECT_TRUE(clientSphere->activeSelf()) << "the sphere stays a while";

  OnServer([&] { onServer->DisableSpawnCampSphereServer(); });
  EXPECT_FALSE(clientSphere->activeSelf());
  EXPECT_EQ(screensOpened, 2);

  OnServer([&] { onServer->state()->SetIsHidden(true); });
  EXPECT_TRUE(Plays(onClient, "Hide"));
  stepSeconds(0.7);
  EXPECT_FALSE(onClient->ScreenAnimator->gameObject()->activeSelf()) << "hidden for good";
}

TEST_F(MultiplayerSpawnPointTest, APadEnabledAgainWhileItsScreenIsOpenOpensItAnew) {
  MultiplayerSpawnPoint* onServer = ServerPad(1);
  MultiplayerSpawnPoint* onClient = ClientCopy(onServer);
  ASSERT_NE(onClient, nullptr);
  OnServer([&] { onServer->StartSpawningTeamServer(1); });
  ASSERT_EQ(screensOpened, 2);
  onClient->gameObject()->SetActive(false);
  onClient->gameObject()->SetActive(true);
  step();
  EXPECT_EQ(screensOpened, 3);
  EXPECT_TRUE(Plays(onClient, "Open"));
}

TEST_F(MultiplayerSpawnPointTest, APadCarriesItsInstantiatorsSectionsAndHidesWithThem) {
  auto* sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
  sections->SetShowing("north", true);
  MultiplayerSpawnPoint* onServer = ServerPad(0, "north,east");
  ASSERT_NE(onServer, nullptr);
  EXPECT_EQ(onServer->state()->SectionID(), "north,east");
  ASSERT_NE(onServer->GetComponent<SectionMember>(), nullptr);
  EXPECT_EQ(onServer->GetComponent<SectionMember>()->Sections, "north,east");
  MultiplayerSpawnPoint* onClient = ClientCopy(onServer);
  ASSERT_NE(onClient, nullptr);
  const SectionMember* member = onClient->GetComponent<SectionMember>();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->Sections, "north,east");
  stepSeconds(0.1);
  EXPECT_TRUE(onClient->gameObject()->activeSelf()) << "north shows";

  sections->SetShowing("north", false);
  stepSeconds(0.1);
  EXPECT_FALSE(onClient->gameObject()->activeSelf()) << "none of its sections shows";

  // A pad without sections writes none.
  MultiplayerSpawnPoint* plain = ServerPad(1);
  EXPECT_EQ(plain->state()->SectionID(), "");
  EXPECT_EQ(plain->GetComponent<SectionMember>(), nullptr);
}

TEST_F(MultiplayerSpawnPointTest, OnlyARobotPlayedByAPlayerOfTheSpawningTeamPassesTheSphere) {
  MultiplayerSpawnPoint* teamZero = ServerPad(0);
  MultiplayerSpawnPoint* teamOne = ServerPad(1);
  auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
  record->SetPlayFabID("A");
  record->SetTeamIndex(0);
  NetSession::Scope scope(peers.server);
  engine::net::NetConnection& connection = *peers.server.connections()[0];
  MultiplayerPlayerInfoManager::BindConnection(connection, "A");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
  teamZero->StartSpawningTeamServer(0);
  teamOne->StartSpawningTeamServer(1);

  auto* robot = engine::GameObject::Create("Ada")->AddComponent<FirstPersonMover>();
  engine::net::NetEntity* entity =
      engine::net::AttachObject(peers.server, NetTemplates::Mech_Player, *robot->gameObject());
  ASSERT_NE(entity, nullptr);
  EXPECT_FALSE(teamZero->ShouldBeImmuneToSpawnCampShield(robot)) << "played by the server: nobody's";
  entity->AssignControl(connection);
  EXPECT_TRUE(teamZero->ShouldBeImmuneToSpawnCampShield(robot));
  EXPECT_FALSE(teamOne->ShouldBeImmuneToSpawnCampShield(robot)) << "another team's pad";
  teamZero->DisableSpawnCampSphereServer();
  EXPECT_FALSE(teamZero->ShouldBeImmuneToSpawnCampShield(robot)) << "the pad spawns nobody now";
  EXPECT_FALSE(teamZero->ShouldBeImmuneToSpawnCampShield(nullptr));
}

TEST_F(MultiplayerSpawnPointTest, TheServersRepulsionsReachTheClientAtMostOnceInTwoSeconds) {
  MultiplayerSpawnPoint* onServer = ServerPad(0);
  MultiplayerSpawnPoint* onClient = ClientCopy(onServer);
  ASSERT_NE(onClient, nullptr);
  onClient->AntiCampingRepulseVFXTemplate =
      engine::Template("RepulsionMark", [](engine::GameObject&, const engine::TemplateValues&) { ++gRepulsionsShown; });
  onServer->AntiCampingRepulseVFXTemplate = engine::Template();
  OnServer([&] {
    onServer->CreateVFXEvent({1, 1, 0}, {1, 0, 0});
    onServer->CreateVFXEvent({1, 1, 0}, {1, 0, 0});
  });
  EXPECT_EQ(gRepulsionsShown, 1);
  stepSeconds(2.0);
  OnServer([&] { onServer->CreateVFXEvent({1, 1, 0}, {1, 0, 0}); });
  EXPECT_EQ(gRepulsionsShown, 2);
  // A client sends none of its own.
  {
    NetSession::Scope scope(peers.client);
    onClient->CreateVFXEvent({1, 1, 0}, {1, 0, 0});
  }
  peers.Settle();
  EXPECT_EQ(gRepulsionsShown, 2);
}

class PadConstructionTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    MultiplayerSpawnPoint::RegisterNetworkTemplate();
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Weapons")->AddComponent<WeaponManager>()->DefaultUpperBodyAnimator =
        Controller("MechUpper_Default");
    engine::GameObject* padObject = engine::Instantiate(MultiplayerSpawnPoint::ObjectTemplate(), kPad, {});
    ASSERT_NE(engine::net::AttachObject(network.session(), NetTemplates::MultiplayerSpawnPoint, *padObject), nullptr);
    pad = padObject->GetComponent<MultiplayerSpawnPoint>();
    ASSERT_NE(pad->ConstructionProps.get(), nullptr);
  }
  static WeaponManager::Controller Controller(const char* name) {
    return engine::AnimationLibrary::LoadControllerOrThrow(name);
  }
  // A robot on the pad, played here, its model's upper body in the hammer's set.
  FirstPersonMover* Robot() {
    FirstPersonMover* robot = Spawn(kPad);
    CharacterModel* model = robot->GetCharacterModel();
    model->UpperAnimator = engine::GameObject::Create("Upper", model->transform())
                               ->AddComponent<engine::Animator>(Controller("MechUpper_Hammer"));
    model->LegsAnimator =
        engine::GameObject::Create("Legs", model->transform())->AddComponent<engine::Animator>(Controller("MechLegs"));
    robot->gameObject()->AddComponent<PlayerInputController>();
    step();
    return robot;
  }
  static std::string UpperSet(const CharacterModel* model) { return model->UpperAnimator->sharedController()->name(); }
  static std::string LegsSet(const CharacterModel* model) { return model->LegsAnimator->sharedController()->name(); }

  static constexpr Vector3 kPad{0.0f, 0.0f, 0.0f};
  MultiplayerSpawnPoint* pad = nullptr;
};

// Built twice in a row on one pad: each robot wears its own copy of the pad's
// props, plays the construction on both animators and is handed back in the
// default set (it holds no weapon) with its legs' own set and its input.
TEST_F(PadConstructionTest, EachRobotIsBuiltInACopyOfThePadsPropsAndGetsItsAnimatorsBack) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    FirstPersonMover* robot = Robot();
    CharacterModel* model = robot->GetCharacterModel();
    const PlayerInputController* input = robot->GetPlayerInputController();
    pad->PlayConstructionSequenceForPlayer(robot);
    EXPECT_FALSE(input->enabled());
    stepSeconds(0.6);
    EXPECT_EQ(UpperSet(model), "MechUpper_Construction");
    EXPECT_EQ(LegsSet(model), "MechLegs_Construction");
    EXPECT_TRUE(model->UpperAnimator->GetCurrentAnimatorStateInfo(0).IsName("ConstructionSequence"));
    EXPECT_TRUE(model->LegsAnimator->GetCurrentAnimatorStateInfo(0).IsName("ConstructionSequence"));
    const ConstructionProps* worn = model->ConstructionProps.get();
    ASSERT_NE(worn, nullptr);
    EXPECT_NE(worn, pad->ConstructionProps.get());
    EXPECT_EQ(worn->transform()->parent(), model->transform());
    model->SetUpperAnimator(Controller("MechUpper_Spear"));
    EXPECT_EQ(UpperSet(model), "MechUpper_Construction") << "held while it is built";

    stepSeconds(3.0);
    EXPECT_EQ(UpperSet(model), "MechUpper_Default");
    EXPECT_EQ(LegsSet(model), "MechLegs");
    EXPECT_TRUE(input->enabled());
    EXPECT_EQ(model->ConstructionProps.get(), nullptr);
    EXPECT_NE(pad->ConstructionProps.get(), nullptr) << "the pad keeps its own";
    engine::Destroy(robot->gameObject());
    step();
  }
}

// The build asked for again before the first ended (the robot's controller
// may ask twice): the robot still ends in its own animators, without props.
TEST_F(PadConstructionTest, ARobotBuiltTwiceAtOnceGetsItsOwnAnimatorsBack) {
  FirstPersonMover* robot = Robot();
  CharacterModel* model = robot->GetCharacterModel();
  pad->PlayConstructionSequenceForPlayer(robot);
  stepSeconds(0.3);
  pad->PlayConstructionSequenceForPlayer(robot);
  stepSeconds(1.0);
  EXPECT_EQ(LegsSet(model), "MechLegs_Construction");
  stepSeconds(4.0);
  EXPECT_EQ(UpperSet(model), "MechUpper_Default");
  EXPECT_EQ(LegsSet(model), "MechLegs");
  EXPECT_EQ(model->ConstructionProps.get(), nullptr);
  EXPECT_TRUE(robot->GetPlayerInputController()->enabled());
}

// The build is cut short where the construction holds the arms raised and the
// head bowed; the robot's own animations leave those channels alone, so the
// parts the construction posed are handed back as they stood before it.
TEST_F(PadConstructionTest, TheArmsAndHeadTheConstructionPosedStandAsBeforeItOnceTheRobotIsBuilt) {
  FirstPersonMover* robot = Robot();
  engine::Transform* upper = robot->GetCharacterModel()->UpperAnimator->transform();
  engine::Transform* torso =
      engine::GameObject::Create(
          "Torso",
          engine::GameObject::Create("Spine", engine::GameObject::Create("Hips", upper)->transform())->transform())
          ->transform();
  // Each part with the channel the construction turns (its own animations leave it alone).
  struct Part {
    const char* name;
    int axis;
    engine::Transform* transform = nullptr;
  };
  Part parts[] = {{"ArmR", 2}, {"ArmL", 2}, {"Head", 0}};
  for (Part& part : parts) part.transform = engine::GameObject::Create(part.name, torso)->transform();
  const auto turned = [](const Part& part) {
    const Vector3 euler = part.transform->localEulerAngles();
    const float degrees = part.axis == 0 ? euler.x : euler.z;
    return std::fabs(engine::Mathf::DeltaAngle(0.0f, degrees));
  };
  pad->PlayConstructionSequenceForPlayer(robot);
  stepSeconds(2.0);
  for (const Part& part : parts) EXPECT_GT(turned(part), 20.0f) << part.name << " posed by the construction";
  stepSeconds(2.0);
  for (const Part& part : parts) EXPECT_LT(turned(part), 0.5f) << part.name;
}

// The pad's plate, screen and ring are drawn, each about its size, and only
// the sphere's trigger touches anything: robots walk over the plate.
TEST_F(PadConstructionTest, ThePadShowsItsPlateScreenAndRingAndOnlyItsSphereTouches) {
  struct Case {
    const char* part;
    float width;
  };
  for (const Case c : {Case{"Model", 2.5f}, Case{"Model/Screen", 1.2f}, Case{"Model/Ring", 1.9f}}) {
    SCOPED_TRACE(c.part);
    const engine::Transform* part = pad->transform()->Find(c.part);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->childCount(), c.part == std::string("Model") ? 3 : 1) << "its look beside its own parts";
    const auto* look = part->GetChild(0)->GetComponent<Cubrix::Volume>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->GetComponentsInChildren<engine::Renderer>(true).empty());
    EXPECT_NEAR(static_cast<float>(look->XSize) * look->VoxelSize, c.width, 0.15f);
  }
  const std::vector<engine::Collider*> touching = pad->GetComponentsInChildren<engine::Collider>(true);
  ASSERT_EQ(touching.size(), 1u);
  EXPECT_EQ(touching.front()->gameObject(), pad->AntiSpawnSphere->gameObject());
}

// A robot taken off the network two seconds into its build keeps the
// construction's animators and its input stays off; one destroyed meanwhile
// is simply gone, and the pad builds the next one as before.
TEST_F(PadConstructionTest, ARobotGoneOrDetachedDuringItsBuildIsLeftAlone) {
  FirstPersonMover* detached = Robot();
  pad->PlayConstructionSequenceForPlayer(detached);
  FirstPersonMover* destroyed = Robot();
  pad->PlayConstructionSequenceForPlayer(destroyed);
  stepSeconds(2.0);
  network.session().Detach(detached->entity());
  engine::Destroy(destroyed->gameObject());
  stepSeconds(2.0);
  EXPECT_FALSE(detached->GetPlayerInputController()->enabled());
  EXPECT_EQ(LegsSet(detached->GetCharacterModel()), "MechLegs_Construction");

  FirstPersonMover* next = Robot();
  pad->PlayConstructionSequenceForPlayer(next);
  stepSeconds(4.0);
  EXPECT_TRUE(next->GetPlayerInputController()->enabled());
  EXPECT_EQ(next->GetCharacterModel()->ConstructionProps.get(), nullptr);
}

}  // namespace
