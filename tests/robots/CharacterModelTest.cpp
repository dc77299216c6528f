// The robot model: who hears of a played animation, posing a frame, the
// pattern colours, the kick probes' recorded states and the fallback when
// none is on, the damped attack direction, temporary hiding and hand jets,
// and its relays: the clips' events reach the robot once, the dual-wield
// slam fells the slammer, the spike wave needs its upgrade, the flame jets.
#include "robots/CharacterModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "arena/FloorSpikeManager.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/WeaponManager.h"
#include "combat/melee/WeaponModel.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/KickTriggerProbe.h"
#include "robots/MechLegsAnimator.h"
#include "robots/RaptorCharacterModel.h"
#include "robots/RepairIncinerator.h"
#include "robots/UpperBodyAnimator.h"
#include "story/cutscenes/ConstructionProps.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/TestPaths.h"
#include "tests/robots/RobotNetwork.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/ArmorPiece.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Writes down what the model and the clip events call on their owner, in the order of the calls.
// Upper and leg animations share one list and differ by prefix, so a test can check the order
// across both.
class ModelRobot : public FirstPersonMover {
 public:
  std::vector<std::string> heard;
  bool spikeUpgrade = false;
  int fellCount = 0;
  void OnPlayUpperAnimationCalled(const std::string& name) override { heard.push_back("upper:" + name); }
  void OnPlayLegsAnimationCalled(const std::string& name) override { heard.push_back("legs:" + name); }
  void OnSwordSwingStarted() override { heard.push_back("swing"); }
  void OnSwordCutFinished() override { heard.push_back("cut"); }
  // Answers for one upgrade, switched by the test, and denies the rest, so nothing else can allow
  // a spike wave.
  bool HasUpgrade(UpgradeType type) const override { return spikeUpgrade && type == UpgradeType::HammerSpikeWave; }
  // Counts the fall and then still runs Character's own version, so the robot really is sent
  // falling.
  void SendFalling(const Vector3& direction, float power, float stayDown, float vertical, Character* kicker) override {
    ++fellCount;
    Character::SendFalling(direction, power, stayDown, vertical, kicker);
  }
};

class CharacterModelTest : public engine::testing::EngineFixture {
 protected:
  // The content path has to be set before a controller is loaded, and clearing the library keeps
  // out anything an earlier test left there. The network must be running before the robot is made,
  // since MakeRobot attaches it.
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    engine::AnimationLibrary::Clear();
    GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    animations = GameObject::Create("Animations")->AddComponent<CharacterAnimationManager>();
    ASSERT_TRUE(network.Start(engine));
    robot = MakeRobot("Robot");
  }
  // The animation library and the content path are shared by the whole process, so they are
  // cleared for the next test. That comes after the engine fixture's own teardown.
  void TearDown() override {
    network.Stop(engine);
    EngineFixture::TearDown();
    engine::AnimationLibrary::Clear();
    engine::Paths::SetContentPath("");
  }
  // The position is set before the attach, so the robot joins the network where the test wants it.
  ModelRobot* MakeRobot(const char* name, const Vector3& at = Vector3::zero()) {
    auto* made = GameObject::Create(name)->AddComponent<ModelRobot>();
    made->transform()->SetPosition(at);
    network.Attach(made);
    return made;
  }
  // A model under the robot; with an upper body playing the default sword set.
  CharacterModel* MakeModel(ModelRobot* owner, bool withUpper, bool raptor = false) {
    GameObject* object = GameObject::Create("Model", owner->transform());
    CharacterModel* model =
        raptor ? object->AddComponent<RaptorCharacterModel>() : object->AddComponent<CharacterModel>();
    // Without this part UpperAnimator stays empty, which is how several tests check that the model
    // copes with having none.
    if (withUpper) {
      GameObject* upper = GameObject::Create("Upper", object->transform());
      const auto controller = engine::AnimationLibrary::LoadControllerOrThrow("MechUpper_Default");
      model->UpperAnimator = upper->AddComponent<engine::Animator>(controller);
      // The relay sits on the same object as the animator. Tests reach it through UpperAnimator's
      // object, and OwnerModel is its way back to the model and from there to the robot.
      upper->AddComponent<UpperBodyAnimator>()->OwnerModel = model;
      // Makes the clip lengths known. Without it GetAnimationDuration would have no length for
      // StrikeRight, and posing a frame or skipping time depends on one.
      animations->CacheAnimationDurations(controller);
    }
    for (engine::Ref<engine::Transform>* leg : {&model->LowerLegRight, &model->LowerLegLeft})
      *leg = GameObject::Create("LowerLeg", object->transform())->transform();
    // The owner is set last, when the animator and the legs are already on the model.
    model->SetOwner(owner);
    return model;
  }
  bool UpperPlays(const CharacterModel* model, const std::string& state) const {
    return model->UpperAnimator->GetCurrentAnimatorStateInfo(0).IsName(state);
  }

  robotstest::RobotNetwork network;
  CharacterAnimationManager* animations = nullptr;
  ModelRobot* robot = nullptr;
};

// Telling the owner does not depend on an animator being there. It depends on the owner, who must
// be both attached and alive, and the two halves below take these away one at a time.
TEST_F(CharacterModelTest, PlayingWithoutAnAnimatorStillTellsALivingAttachedOwnerOnly) {
  CharacterModel* model = MakeModel(robot, false);
  model->PlayUpper("StrikeRight", 0.0f);
  model->CrossFadeUpper("Idle_Sword", 0.2f);
  model->PlayLegs("Run", 0.0f);
  model->CrossFadeLegs("Idle", 0.2f);
  EXPECT_EQ(robot->heard, (std::vector<std::string>{"upper:StrikeRight", "upper:Idle_Sword", "legs:Run", "legs:Idle"}));

  // Emptied first, so that an empty list afterwards speaks for the detached call alone.
  robot->heard.clear();
  network.session().Detach(robot->entity());
  model->PlayUpper("StrikeRight", 0.0f);
  EXPECT_TRUE(robot->heard.empty()) << "a detached owner hears nothing";

  // The fixture's robot is off the network by now, so the dead case gets a robot of its own.
  ModelRobot* dead = MakeRobot("Dead");
  CharacterModel* deadModel = MakeModel(dead, false);
  dead->Kill(nullptr, DamageSourceType::None, -1);
  deadModel->CrossFadeUpper("StrikeRight", 0.1f);
  EXPECT_TRUE(dead->heard.empty()) << "a dead owner hears nothing";
}

TEST_F(CharacterModelTest, PosingAFrameFreezesUpToTheClipsEndAndGoesBackToIdlePastIt) {
  CharacterModel* model = MakeModel(robot, true);
  const float length = animations->GetAnimationDuration(model->GetUpperAnimationController(), "StrikeRight");
  // A length of 0 would make the frames "at the end" and "past the end" the same moment, so the
  // test stops here.
  ASSERT_GT(length, 0.0f);

  // The end itself still belongs to the clip: time == length poses StrikeRight at speed 0, and
  // only a later time goes back to idle.
  model->RenderUpperAnimationFrame("StrikeRight", length);
  EXPECT_TRUE(UpperPlays(model, "StrikeRight"));
  EXPECT_EQ(model->UpperAnimator->speed(), 0.0f) << "exactly at the end: the last frame, frozen";

  // One percent past the end is enough. The speed has to return to 1 here, or the idle would stay
  // frozen from the pose before.
  model->RenderUpperAnimationFrame("StrikeRight", length * 1.01f);
  EXPECT_TRUE(UpperPlays(model, "Idle_Sword"));
  EXPECT_EQ(model->UpperAnimator->speed(), 1.0f) << "past the end: idle, running";

  robot->heard.clear();
  // With no length known there is no telling whether the time lies past the end, so the call
  // changes neither the state nor the speed and tells nobody. The idle seen next is left from the
  // call before.
  model->RenderUpperAnimationFrame("NoSuchClip", 0.1f);
  EXPECT_TRUE(UpperPlays(model, "Idle_Sword"));
  EXPECT_TRUE(robot->heard.empty()) << "a name without a known length does nothing";
}

TEST_F(CharacterModelTest, StartingPartWayUsesTheClipLengthAndAMissingOneWarnsForCombatSetsOnly) {
  CharacterModel* model = MakeModel(robot, true);
  const float length = animations->GetAnimationDuration(model->GetUpperAnimationController(), "StrikeRight");
  // Seconds become a share of the clip: half the length skipped over the whole length gives a
  // normalised time of 0.5. The last argument says whether a missing length may be logged.
  model->PlayUpperWithTimeSkipped("StrikeRight", length / 2.0f, true);
  EXPECT_TRUE(UpperPlays(model, "StrikeRight"));
  EXPECT_NEAR(model->UpperAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);

  engine::LogCapture log(true);
  model->PlayUpperWithTimeSkipped("NoSuchClip", 0.3f, true);
  EXPECT_FALSE(log.Contains("no duration known")) << "not a combat set: no weapon table says so";

  auto* weapons = GameObject::Create("Weapons")->AddComponent<WeaponManager>();
  // Registering the model's own controller as the default upper body is what makes it a combat
  // set. The same call that was silent above now warns.
  weapons->DefaultUpperBodyAnimator = model->UpperAnimator->sharedController();
  model->PlayUpperWithTimeSkipped("NoSuchClip", 0.3f, true);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "PlayUpperWithTimeSkipped, no duration known for NoSuchClip"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "an error would pause the game";
  log.Clear();
  model->PlayUpperWithTimeSkipped("NoSuchClip", 0.3f, false);
  EXPECT_FALSE(log.Contains("no duration known")) << "the editor's posing asks for no log";
}

// The favourite colour is the default override until the first recolouring, and after that the
// colour given last, whether the flag chose the multiplayer path or the other one.
TEST_F(CharacterModelTest, PatternColoursAndTheFavouriteColour) {
  CharacterModel* model = MakeModel(robot, false);
  model->DefaultPatternOverrideColor = engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
  EXPECT_EQ(model->GetFavouriteColor(), model->DefaultPatternOverrideColor) << "before any recolouring";
  model->OverridePatternColor(engine::Color(1, 0, 0, 1), false);
  EXPECT_EQ(model->GetFavouriteColor(), engine::Color(1, 0, 0, 1));
  model->OverridePatternColor(engine::Color(0, 1, 0, 1), true);
  EXPECT_EQ(model->GetFavouriteColor(), engine::Color(0, 1, 0, 1)) << "whichever path recoloured";
}

// A 2-voxel volume under the model: one pattern voxel, one black.
Cubrix::Volume* TwoVoxels(CharacterModel* model, const engine::Color32& pattern) {
  auto* volume = GameObject::Create("Part", model->transform())->AddComponent<Cubrix::Volume>();
  volume->XSize = 2;
  volume->YSize = volume->ZSize = 1;
  volume->VoxelSize = 1.0f;
  volume->Material = std::make_shared<engine::Material>();
  // The frame is added and selected before the chunks are created, and the voxels are then written
  // into that current frame. In a volume of 2 x 1 x 1, index 0 is the first voxel along x and
  // index 1 the second.
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  volume->GetCurrentFrame().Voxels[0] = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, pattern);
  volume->GetCurrentFrame().Voxels[1] = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(0, 0, 0, 255));
  return volume;
}

TEST_F(CharacterModelTest, AClearSecondPatternColourIsNeverReplacedAndAnyOtherIs) {
  const engine::Color32 red(255, 0, 0, 255);
  struct Case {
    engine::Color second;
    bool blackReplaced;
  };
  // Both second colours are black and differ in alpha alone. With alpha 0 the black voxel must
  // stay black; with alpha 1 it is taken for the second pattern colour and recoloured.
  for (const Case c : {Case{engine::Color(0, 0, 0, 0), false}, Case{engine::Color(0, 0, 0, 1), true}}) {
    CharacterModel* model = MakeModel(robot, false);
    model->SecondPatternColor = c.second;
    // The first voxel is built from the model's own PatternColor, so it matches whatever that
    // colour is set to.
    Cubrix::Volume* volume = TwoVoxels(model, engine::Color32(model->PatternColor));
    model->OverridePatternColor(engine::Color(1, 0, 0, 1), false);
    const auto& voxels = volume->GetCurrentFrame().Voxels;
    EXPECT_EQ(voxels[0].Color.g, red.g) << "the pattern takes the new colour";
    // Black has red 0 and the new colour has 255, so the red channel alone tells whether the voxel
    // was replaced.
    EXPECT_EQ(voxels[1].Color.r == red.r, c.blackReplaced) << "second colour alpha " << c.second.a;
  }
}

TEST_F(CharacterModelTest, MultiplayerRecolouringCanKeepEachColoursBrightness) {
  CharacterModel* model = MakeModel(robot, false);
  // The brightness of a colour in HSV is its largest channel, here the blue 0.3. Pure red has hue
  // 0 and brightness 1, so a plain replacement would give 1 where 0.3 is expected.
  const engine::Color dark(0.1f, 0.1f, 0.3f, 1.0f);
  model->MultiplayerColorsToOverride = {dark};
  model->MultiplayerColorPreservesLuminocity = true;
  Cubrix::Volume* volume = TwoVoxels(model, engine::Color32(dark));
  // The flag chooses the multiplayer path, which goes by the list set above and not by
  // PatternColor.
  model->OverridePatternColor(engine::Color(1, 0, 0, 1), true);
  const engine::Color after = static_cast<engine::Color>(volume->GetCurrentFrame().Voxels[0].Color);
  float h = 0, s = 0, v = 0;
  engine::Color::RGBToHSV(after, h, s, v);
  // The voxel stores whole bytes, so 0.3 comes back as 76/255 or 77/255, about 0.298 or 0.302. The
  // tolerance of 0.02 covers that.
  EXPECT_NEAR(h, 0.0f, 0.02f) << "red's hue";
  EXPECT_NEAR(v, 0.3f, 0.02f) << "the dark colour stays dark";
}

TEST_F(CharacterModelTest, KickProbesReportTheirLastGivenStatesAndTheFallbackWhenNoneIsOn) {
  CharacterModel* model = MakeModel(robot, false);
  // Makes a probe for each leg, switched off and with the given scale. The size reaches the probe
  // as its local scale, as checked below.
  model->CreateKickProbes(2.0f);
  ASSERT_NE(model->GetRightKickProbe(), nullptr);
  ASSERT_NE(model->GetLeftKickProbe(), nullptr);
  EXPECT_EQ(model->GetShieldKickProbe(), nullptr) << "no shield, no shield probe";
  EXPECT_FALSE(model->GetRightKickProbe()->gameObject()->activeSelf());
  EXPECT_EQ(model->GetRightKickProbe()->GetOwner(), robot);
  EXPECT_EQ(model->GetRightKickProbe()->transform()->localScale().x, 2.0f);

  model->SetLeftLegKickProbeEnabled(true);
  EXPECT_TRUE(model->IsKickProbeActive());
  EXPECT_EQ(model->GetActiveKickProbePosition(), model->GetLeftKickProbe()->transform()->position());
  // The recorded state, not the object's: switching the object off behind
  // the model's back leaves the record on.
  model->GetLeftKickProbe()->gameObject()->SetActive(false);
  EXPECT_TRUE(model->IsKickProbeActive());
  // Clears the records as well as the objects. The left probe's object was already off, so the
  // change in the answer comes from the record.
  model->DisableAllKickProbes();
  EXPECT_FALSE(model->IsKickProbeActive());

  // No probe on: a damage-active weapon's probe, else a warning and zero.
  engine::LogCapture log(true);
  EXPECT_EQ(model->GetActiveKickProbePosition(), Vector3::zero());
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "GetActiveKickProbePosition called but no probe active!!!"));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0u) << "an error would pause the game";

  GameObject* weaponObject = GameObject::Create("Sword", model->transform());
  // The robot and the model stand at the origin and the probe has no offset of its own, so its
  // world position is the sword's: (0, 9, 0).
  weaponObject->transform()->SetPosition({0, 9, 0});
  auto* weapon = weaponObject->AddComponent<WeaponModel>();
  weapon->KickProbe = GameObject::Create("Probe", weaponObject->transform())->AddComponent<KickTriggerProbe>();
  // A weapon's damage is its hit area's.
  weapon->MeleeImpactArea = GameObject::Create("Area", weaponObject->transform())->AddComponent<MeleeImpactArea>();
  model->WeaponModels.emplace_back(weapon);
  // The hit area has to be in place by now, since it is what holds the weapon's damage state. With
  // the damage on, the weapon's probe is used and the zero fallback is no longer reached.
  weapon->SetWeaponDamageActive(true);
  EXPECT_EQ(model->GetActiveKickProbePosition(), Vector3(0, 9, 0));
}

TEST_F(CharacterModelTest, ARaptorKicksWithItsTailOnlyAndItsTailIsNotRecorded) {
  // The cast holds because the last argument made MakeModel add a RaptorCharacterModel.
  auto* model = static_cast<RaptorCharacterModel*>(MakeModel(robot, false, true));
  // The tail's parent has to be known before the probes are created, because the tail probe is
  // made in that call.
  model->TailKickProbeParent = GameObject::Create("Tail", model->transform())->transform();
  model->CreateKickProbes(1.0f);
  EXPECT_EQ(model->GetRightKickProbe(), nullptr);
  ASSERT_NE(model->GetTailKickProbe(), nullptr);
  // There is no right leg probe to switch on. The call must do no harm and must not leave a record
  // that says a probe is active.
  model->SetRightLegKickProbeEnabled(true);
  model->SetTailkickProbeEnabled(true);
  EXPECT_FALSE(model->IsKickProbeActive()) << "no leg probe, and the tail is not recorded";
  // The position query finds the tail although IsKickProbeActive says no, so a caller must not
  // take that answer to mean there is no position.
  EXPECT_EQ(model->GetActiveKickProbePosition(), model->GetTailKickProbe()->transform()->position());
  model->DisableAllKickProbes();
  EXPECT_FALSE(model->GetTailKickProbe()->gameObject()->activeSelf());
  engine::LogCapture log(true);
  // With the tail switched off and no weapon on the model, the raptor ends at the same zero
  // fallback as any other model.
  EXPECT_EQ(model->GetActiveKickProbePosition(), Vector3::zero());
}

TEST_F(CharacterModelTest, AttackDirectionIsRetargetedWhileItsTweenRunsAndTheSameTargetStartsNothing) {
  CharacterModel* model = MakeModel(robot, true);
  // The value already is 0, so asking for 0 has nothing to move, and after three steps it is still
  // exactly 0.
  model->SetAttackDirection(0.0f);
  step(3);
  EXPECT_EQ(model->UpperAnimator->GetFloat("AttackDirection"), 0.0f) << "the current target starts no tween";

  model->SetAttackDirection(1.0f);
  // The second target arrives before a single frame has run. It has to redirect the tween in
  // progress; a second tween beside it would let the one towards 1 go on pulling at the same
  // value.
  model->SetAttackDirection(-1.0f);
  // The direction is damped and closes in on its target gradually. Two seconds bring it within the
  // 0.01 allowed below.
  stepSeconds(2.0);
  EXPECT_NEAR(model->UpperAnimator->GetFloat("AttackDirection"), -1.0f, 0.01f) << "only the latest target counts";
}

TEST_F(CharacterModelTest, HidingListsOnlyActiveObjectsAndShowingWithoutHidingDoesNothing) {
  CharacterModel* model = MakeModel(robot, false);
  GameObject* armor = GameObject::Create("Armor", model->transform());
  armor->AddComponent<ArmorPiece>();
  EXPECT_FALSE(model->IsModelTemporarilyHidden());
  model->ShowAllHiddenBodyPartsAndArmor();
  EXPECT_FALSE(model->IsModelTemporarilyHidden());

  model->HideAllBodyPartsandArmor();
  // The second call finds the armour already off and so has nothing to list. It must not drop the
  // first list either, or the armour would not come back when the model is shown.
  model->HideAllBodyPartsandArmor();
  EXPECT_TRUE(model->IsModelTemporarilyHidden());
  EXPECT_FALSE(armor->activeSelf());
  GameObject* lateArmor = GameObject::Create("LateArmor", model->transform());
  lateArmor->AddComponent<ArmorPiece>();
  // Tells the model that armour may have been added. While the model is hidden, the new piece is
  // switched off and joins the hidden ones, which is why it is shown again with them below.
  model->OnAttemptedToAddArmorPieces();
  EXPECT_FALSE(lateArmor->activeSelf()) << "armour added while hidden stays hidden";

  model->ShowAllHiddenBodyPartsAndArmor();
  EXPECT_FALSE(model->IsModelTemporarilyHidden());
  EXPECT_TRUE(armor->activeSelf());
  EXPECT_TRUE(lateArmor->activeSelf());
}

TEST_F(CharacterModelTest, HandJetsAreAddedOnceEvenWhenTheHandsWereMissing) {
  CharacterModel* model = MakeModel(robot, false);
  // The template builds nothing on the jet's object, since the test only counts the children under
  // the hand.
  CutSceneManager::HandJetTemplate = engine::Template("HandJet", [](GameObject&, const engine::TemplateValues&) {});
  model->AddHandJets();
  // The hand appears after the first call. That call found nowhere to put a jet but still marked
  // the jets as added, so the next one returns without looking again.
  GameObject* hand = GameObject::Create("HandR", model->transform());
  model->AddHandJets();
  EXPECT_EQ(hand->transform()->childCount(), 0) << "the second call does nothing";
  // Removing takes the mark away even though there was no jet to remove, so the next call looks
  // for the hands afresh and finds one.
  model->RemoveHandJets();
  model->AddHandJets();
  EXPECT_EQ(hand->transform()->childCount(), 1);
  // The template is static, so it is emptied again for the tests that follow.
  CutSceneManager::HandJetTemplate = engine::Template();
}

TEST_F(CharacterModelTest, AStrikeClipsEventsReachTheRobotOnceEach) {
  CharacterModel* model = MakeModel(robot, true);
  model->PlayUpper("StrikeRight", 0.0f);
  // PlayUpper itself was heard as "upper:StrikeRight". Clearing the list leaves only what the
  // clip's own events add.
  robot->heard.clear();
  const float length = animations->GetAnimationDuration(model->GetUpperAnimationController(), "StrikeRight");
  // The animator is advanced by hand in steps of a sixtieth of a second, so the events are passed
  // one after another as they would be in play. An event reported again in a later step would show
  // up twice in the list.
  for (float t = 0.0f; t < length * 0.98f; t += 1.0f / 60.0f) model->UpperAnimator->Evaluate(1.0f / 60.0f);
  EXPECT_EQ(robot->heard, (std::vector<std::string>{"swing", "cut"}));
}

TEST_F(CharacterModelTest, TheDualWieldSlamFellsEveryRobotInRangeTheSlammerToo) {
  CharacterModel* model = MakeModel(robot, true);
  // The shockwave starts at the slammer's own position, so the three robots are 0, 2 and 50 away.
  // The slam's range lies somewhere between the last two.
  model->ShockwaveSpawnPoint = GameObject::Create("Shockwave", model->transform())->transform();
  ModelRobot* near = MakeRobot("Near", {2, 0, 0});
  ModelRobot* far = MakeRobot("Far", {50, 0, 0});
  model->UpperAnimator->gameObject()->GetComponent<UpperBodyAnimator>()->SpawnDualWieldingSlamShockwave();
  EXPECT_EQ(robot->fellCount, 1) << "the slammer stands in its own slam";
  EXPECT_EQ(near->fellCount, 1);
  EXPECT_EQ(far->fellCount, 0);
}

TEST_F(CharacterModelTest, TheSpikeWaveNeedsItsUpgradeAndTheFlameJetsNeedProps) {
  CharacterModel* model = MakeModel(robot, true);
  auto* relay = model->UpperAnimator->gameObject()->GetComponent<UpperBodyAnimator>();
  model->ShockwaveSpawnPoint = GameObject::Create("Shockwave", model->transform())->transform();
  GameObject::Create("FloorSpikes")->AddComponent<FloorSpikeManager>();
  // The counter is static and may hold waves from earlier tests, so the checks compare with this
  // starting value and not with 0.
  const int waves = FloorSpikeManager::GetWavesStarted();
  relay->CreateSpikeWave();
  EXPECT_EQ(FloorSpikeManager::GetWavesStarted(), waves) << "no upgrade, no wave";
  // The spike manager was there for the first call as well, so the upgrade is the one thing that
  // changes between the two.
  robot->spikeUpgrade = true;
  relay->CreateSpikeWave();
  EXPECT_EQ(FloorSpikeManager::GetWavesStarted(), waves + 1);

  relay->EngageBussinessFlamethrowers();  // no props: nothing, no fault

  GameObject* propsObject = GameObject::Create("Props", model->transform());
  auto* props = propsObject->AddComponent<ConstructionProps>();
  GameObject* jetObject = GameObject::Create("Jet", propsObject->transform());
  auto* jet = jetObject->AddComponent<RepairIncinerator>();
  // The incinerator gets its flame before it joins the props, and the props get their incinerator
  // before the relay is asked to light it.
  jet->FlameJetParticleSystem =
      GameObject::Create("Flame", jetObject->transform())->AddComponent<engine::ParticleSystem>();
  props->Incinerators.emplace_back(jet);
  model->ConstructionProps = props;
  relay->EngageBussinessFlamethrowers();
  EXPECT_TRUE(jet->IsIncinerating());
  // Checked after 1.0 s and again after 1.7 s, on either side of the burning time.
  stepSeconds(1.0);
  EXPECT_TRUE(jet->IsIncinerating());
  stepSeconds(0.7);
  EXPECT_FALSE(jet->IsIncinerating()) << "the jets burn 1.5 s";
}

// A finished controller of one empty state, to tell animators' controllers apart.
std::shared_ptr<const engine::AnimatorController> NamedController(const char* name) {
  auto controller = std::make_shared<engine::AnimatorController>(name);
  engine::AnimatorControllerLayer layer;
  layer.name = "Base Layer";
  engine::AnimatorState state;
  state.name = name;
  layer.stateMachine.states.push_back(state);
  controller->layers().push_back(layer);
  // Finalised last, when the layer and its state are in, and returned as const so that it does not
  // change afterwards.
  controller->Finalize(name);
  return controller;
}

// While a robot is built its model plays the props' construction controllers;
// the push out gives the legs their own controller back and lets the model
// choose its upper controller again, unless the robot has left the game.
TEST_F(CharacterModelTest, ConstructionPropsLendTheAnimatorsTheirControllersAndGiveThemBack) {
  for (const bool detached : {false, true}) {
    SCOPED_TRACE(detached ? "robot not in the network game" : "robot in the game");
    // The detached case uses a robot that was never attached, made without MakeRobot because
    // MakeRobot would attach it.
    ModelRobot* built = detached ? GameObject::Create("OffTheNetwork")->AddComponent<ModelRobot>() : MakeRobot("Built");
    CharacterModel* model = MakeModel(built, true);
    // Kept in a variable so the same controller can be recognised by its address when the legs get
    // it back.
    auto walk = NamedController("Walk");
    model->LegsAnimator = GameObject::Create("Legs", model->transform())->AddComponent<engine::Animator>(walk);
    auto* props = GameObject::Create("Props", model->transform())->AddComponent<ConstructionProps>();
    props->UpperConstructionController = NamedController("BuildUpper");
    props->LowerConstructionController = NamedController("BuildLegs");

    props->OverrideAnimationControllers(built);
    EXPECT_EQ(model->GetUpperAnimationController(), props->UpperConstructionController.get());
    EXPECT_EQ(model->LegsAnimator->runtimeAnimatorController(), props->LowerConstructionController.get());
    const auto other = NamedController("Other");
    // A request made during construction must not take effect, or the robot would drop out of its
    // building animation half way.
    model->SetUpperAnimator(other);
    EXPECT_EQ(model->GetUpperAnimationController(), props->UpperConstructionController.get())
        << "the model does not change its upper controller while it is built";

    // The legs get their own controller back in both cases, as the check on walk shows. Whether
    // the robot is in the network game matters for the upper body alone.
    props->RestoreLegsAnimator();
    props->RestoreUpperAnimator();
    EXPECT_EQ(model->LegsAnimator->runtimeAnimatorController(), walk.get());
    model->SetUpperAnimator(other);
    // For the attached robot the model may choose again and takes the new controller. For the
    // other one the request still has no effect, so the comparison has to come out false.
    EXPECT_EQ(model->GetUpperAnimationController() == other.get(), !detached);
  }
}

}  // namespace
