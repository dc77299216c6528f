// Level animations acting on robots: switching weapons off and on through
// the animatable switches, a player animator taking an ally and letting it
// go with its AI as it was, and the stand-in the editor shows for the player.

#include <gtest/gtest.h>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "editor/animation/PlayAnimationOnCharacter.h"
#include "editor/animation/PlayerAnimator.h"
#include "robots/ICharacterReference.h"
#include "tests/robots/HumanoidFixture.h"

namespace {

// Stands for a robot the test names.
class RobotReference : public engine::Behaviour, public ICharacterReference {
 public:
  // Both getters answer from this one reference, so whatever looks up its character through
  // ICharacterReference reaches the robot the test assigned.
  engine::Ref<FirstPersonMover> Robot;
  Character* GetCharacter() const override { return Robot.get(); }
  FirstPersonMover* GetFirstPersonMover() const override { return Robot.get(); }
};

// Robots come from the humanoid fixture's Spawn. The tests then drive them only through the
// animation components, never by changing weapons or AI on the robot itself once the animation is
// in charge.
class AnimatedRobotsTest : public robotstest::HumanoidFixture {
 protected:
  // The function-local static is built on the first call and keeps its address afterwards, which
  // is what lets modelTemplate hold a pointer to it.
  static const engine::Template& HammerModel() {
    static const engine::Template model = ArmedTestModel("AnimatedHammerModel", {WeaponType::Hammer}, false);
    return model;
  }
};

TEST_F(AnimatedRobotsTest, WeaponsSwitchedOffAndOnAgainComeBackAsTheFirstTheRobotCanHold) {
  modelTemplate = &HammerModel();
  FirstPersonMover* robot = Spawn({0, 0, 0}, {{UpgradeType::Hammer, 1}});
  // Without the hammer in hand at the start, finding None later would prove nothing.
  ASSERT_EQ(robot->GetEquippedWeaponType(), WeaponType::Hammer);
  engine::GameObject* holder = engine::GameObject::Create("Spawner");
  // The reference sits on the same object as PlayAnimationOnCharacter, and it is the only link
  // between that component and the robot.
  holder->AddComponent<RobotReference>()->Robot = robot;
  auto* character = holder->AddComponent<PlayAnimationOnCharacter>();
  character->UnequipWeapons = true;
  // UnequipWeapons is only a field being set, so frames have to run before its effect can be seen
  // on the robot.
  step(2);
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::None);
  character->UnequipWeapons = false;
  step(2);
  EXPECT_EQ(robot->GetEquippedWeaponType(), WeaponType::Hammer) << "sword and bow are tried first and refused";
}

TEST_F(AnimatedRobotsTest, AnAllyTakenTwiceAndReleasedHasItsAIBack) {
  Spawn({20, 0, 0});  // the player's own robot
  FirstPersonMover* ally = Spawn({2, 0, 0});
  // The AI is added and switched on explicitly so that there is a known state for the release to
  // restore.
  auto* ai = ally->gameObject()->AddComponent<AIController>();
  ai->SetEnabled(true);
  engine::GameObject* cutscene = engine::GameObject::Create("Cutscene");
  auto* animator = cutscene->AddComponent<PlayerAnimator>();
  animator->TargetNearestAlly = true;
  // With no time to slide, the position can be checked right after the take, without running
  // frames.
  animator->SecondsToTweenPos = 0.0f;
  CharacterTracker* tracker = CharacterTracker::Instance();
  ASSERT_NE(tracker, nullptr);
  // Confirms the setup first: the ally stands 2 away from the cutscene at the origin, the player's
  // robot 20 away.
  ASSERT_EQ(tracker->GetClosestPlayerAllyRobot(cutscene->transform()->position()), ally);
  animator->TakeControlOfPlayer();
  EXPECT_FALSE(ai->enabled());
  EXPECT_EQ(ally->transform()->parent(), cutscene->transform());
  EXPECT_EQ(ally->transform()->position(), cutscene->transform()->position()) << "no slide: it snaps there";
  // By now the first take has switched the AI off. Saving its state again here would record "off",
  // and the release would then leave the ally without its AI.
  animator->TakeControlOfPlayer();
  EXPECT_EQ(animator->GetControlledRobot(), ally);
  // The ally is a child of the cutscene and turns with it. The pitch of 10 must be gone after the
  // release, while the yaw of 90 must stay.
  cutscene->transform()->SetEulerAngles({10, 90, 0});
  animator->ReleasePlayer();
  EXPECT_TRUE(ai->enabled()) << "the second take kept what the AI was before the first";
  EXPECT_EQ(ally->transform()->parent(), nullptr);
  EXPECT_NEAR(ally->transform()->eulerAngles().x, 0.0f, 0.01f) << "let go upright";
  EXPECT_NEAR(ally->transform()->eulerAngles().y, 90.0f, 0.01f) << "facing the way it faced";
  EXPECT_EQ(animator->GetControlledRobot(), nullptr);
}

// In the editor a player animator shows a swordsman in the player's own
// robot model where the player's robot will stand.
TEST_F(AnimatedRobotsTest, TheEditorsStandInForThePlayerWearsThePlayersRobotModel) {
  flow->SetCurrentGameMode(GameMode::LevelEditor);
  // This model carries a sword and nothing else, so its single weapon model is what the last check
  // recognises it by.
  static const engine::Template playerModel = ArmedTestModel("AnimatedPlayerModel", {WeaponType::Sword}, false);
  engine::Template::Register(playerModel);
  engine::Template playerRobot("AnimatedPlayerRobot", [](engine::GameObject&, const engine::TemplateValues&) {});
  // The player's robot names its model by string, so the model has to be registered under exactly
  // this name.
  playerRobot.mutableValues().Set("CharacterModelTemplate", std::string("AnimatedPlayerModel"));
  flow->PlayerTemplate = &playerRobot;
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->Enemies.push_back(
      {EnemyType::Swordsman1,
       engine::Template("AnimatedSwordsman", [](engine::GameObject& root, const engine::TemplateValues&) {
         root.AddComponent<engine::CharacterController>();
         root.AddComponent<FirstPersonMover>()->CharacterModelTemplate = &ModelTemplate();
       })});
  auto* animator = engine::GameObject::Create("Cutscene")->AddComponent<PlayerAnimator>();
  step(2);
  const FirstPersonMover* standIn = animator->GetFirstPersonMover();
  ASSERT_NE(standIn, nullptr);
  EXPECT_EQ(standIn->transform()->parent(), animator->transform());
  ASSERT_NE(standIn->GetCharacterModel(), nullptr);
  EXPECT_EQ(standIn->GetCharacterModel()->WeaponModels.size(), 1u) << "the player's model, not the swordsman's";
}

}  // namespace
