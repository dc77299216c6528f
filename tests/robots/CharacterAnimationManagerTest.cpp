// Clip lengths by normalised name: prefixes and variant suffixes, the later
// of two clips of one name, and the multiplayer attack speed.
#include "robots/CharacterAnimationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/melee/WeaponManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/GameFlowManager.h"

namespace {

// A controller with one state per clip, the clips of the given names and lengths.
std::shared_ptr<engine::AnimatorController> Controller(std::initializer_list<std::pair<const char*, float>> clips) {
  auto controller = std::make_shared<engine::AnimatorController>("Test");
  engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  int i = 0;
  for (const auto& [name, length] : clips) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    engine::AnimatorState state;
    // State names are numbered and share nothing with the clip names, so a duration found as
    // "Strike" can only have come from the clip.
    state.name = "State" + std::to_string(i++);
    state.clip = clip;
    layer.stateMachine.states.push_back(state);
  }
  // push_back copies the layer, so its states have to be complete by now; a state added to the
  // local variable later would not reach the controller.
  controller->layers().push_back(layer);
  controller->Finalize("Test");
  return controller;
}

TEST(CharacterAnimationNamesTest, PrefixesGoAndAVariantSuffixOnlyWhenItEndsTheName) {
  // A trailing suffix is what triggers the removal, but for _Multiplayer the removal then takes
  // out the ones in the middle as well. Hammer and spear are each tried once, in that order:
  // Jab_Spear_Hammer loses _Hammer, then _Spear. Jab_Hammer_Spear has no hammer at its end when
  // hammer is tried, loses _Spear, and keeps _Hammer. The overseer prefix is shortened to FO_
  // rather than dropped.
  const struct {
    const char* clip;
    const char* name;
  } cases[] = {
      {"MechUpper_StrikeRight", "StrikeRight"},
      {"MechLegs_Run", "Run"},
      {"AnalysisBot_Idle", "Idle"},
      {"FleetOverseerUpper_Slam", "FO_Slam"},
      {"MechUpper_StrikeRight_Multiplayer", "StrikeRight"},
      {"Multi_Multiplayer_Slash_Multiplayer", "Multi_Slash"},  // every occurrence goes
      {"Slash_Multiplayer_Left", "Slash_Multiplayer_Left"},    // not at the end: kept
      {"MechUpper_Jab_Spear_Hammer", "Jab"},                   // hammer first, then the spear it uncovers
      {"MechUpper_Jab_Hammer_Spear", "Jab_Hammer"},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterAnimationManager::NormalizeClipName(c.clip), c.name) << c.clip;
}

class CharacterAnimationManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    manager = engine::GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
  }
  // Belongs to the game object made in SetUp; the fixture only borrows it.
  CharacterAnimationManager* manager = nullptr;
};

TEST_F(CharacterAnimationManagerTest, DurationsComeFromTheCachedControllerTheLaterClipWinning) {
  // Both clips normalise to "Strike" and so share one entry. The order of this list decides the
  // result: swapped, the answer would be 0.8.
  const auto controller = Controller({{"MechUpper_Strike", 0.8f}, {"MechUpper_Strike_Hammer", 1.2f}});
  // -1 is the one answer for every kind of miss: a controller not cached, a name it lacks, or a
  // null controller. Callers have to test for it before using the value as a time.
  EXPECT_EQ(manager->GetAnimationDuration(controller.get(), "Strike"), -1.0f) << "not cached yet";
  manager->CacheAnimationDurations(controller);
  EXPECT_FLOAT_EQ(manager->GetAnimationDuration(controller.get(), "Strike"), 1.2f);
  EXPECT_EQ(manager->GetAnimationDuration(controller.get(), "Kick"), -1.0f);
  EXPECT_EQ(manager->GetAnimationDuration(nullptr, "Strike"), -1.0f);
}

// The division happens at lookup and not when caching: the cache is filled once, before any mode
// is set, and the same entry then gives 1.2 / 1.2 = 1.0 in the duel and 1.2 again in Endless. With
// no GameFlowManager at all, as in the test above, the length comes back undivided.
TEST_F(CharacterAnimationManagerTest, OnlineVersusModesDivideByTheAttackSpeedMultiplier) {
  auto* flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
  const auto controller = Controller({{"MechUpper_Strike", 1.2f}});
  manager->CacheAnimationDurations(controller);
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  EXPECT_FLOAT_EQ(manager->GetAnimationDuration(controller.get(), "Strike"), 1.0f) << "1.2 s at 1.2 times the speed";
  flow->SetCurrentGameMode(GameMode::Endless);
  EXPECT_FLOAT_EQ(manager->GetAnimationDuration(controller.get(), "Strike"), 1.2f);
}

TEST_F(CharacterAnimationManagerTest, StartingTheSceneCachesTheDefaultLegs) {
  // This early call must also leave the manager able to initialise again, since the second call
  // below has to do the real work.
  manager->Initialize();  // no weapon table: nothing, no fault
  auto* weapons = engine::GameObject::Create("Weapons")->AddComponent<WeaponManager>();
  // The legs controller is set before Initialize, which reads it at that moment. The manager is
  // not handed the weapon table; it finds it by itself.
  weapons->DefaultLegsAnimator = Controller({{"MechLegs_Run", 0.6f}});
  manager->Initialize();
  EXPECT_FLOAT_EQ(manager->GetAnimationDuration(weapons->DefaultLegsAnimator.get(), "Run"), 0.6f);
}

}  // namespace
