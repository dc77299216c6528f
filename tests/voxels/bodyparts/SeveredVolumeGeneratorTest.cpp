// Severed copies: what a cut-off island becomes, the pool behind the copies,
// the pre-fill and the return of pieces that fell out of the world.
#include <vector>

#include "ArmorFixture.h"
#include "BodyPartFixture.h"
#include "JoinParts.h"
#include "core/audio/PlaySoundOnHitGround.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/GarbageTarget.h"
#include "voxels/bodyparts/SeveredBodyPart.h"
#include "voxels/bodyparts/SeveredVolumeGenerator.h"

namespace {

using bodypartstest::BodyPartFixture;
using Cubrix::CubrixPoint;

// Shared set-up for the cut tests. The bar is one voxel high and deep, so a voxel's flat index
// equals its x, and the loops below can pass x straight to HasVoxelAtPosition.
class SeveredVolumeGeneratorTest : public BodyPartFixture {
 protected:
  // The speed of 2 is chosen so that expected velocities can be worked out by hand: a cut along
  // (1, 0, 0) gives 2 along x. maxCount matters to the pre-fill test, which reaches that limit.
  SeveredVolumeGenerator* MakeGenerator(int maxCount = 4) {
    auto* generator = engine::GameObject::Create("Generator")->AddComponent<SeveredVolumeGenerator>();
    generator->SeveredBodyPartTemplate.MaxCount = maxCount;
    generator->SeveredPartVelocity = 2.0f;
    return generator;
  }
  // A bar of `length` along x joined to a torso at its first voxel; its last voxel holds
  // the joint of a one-voxel hand.
  MechBodyPart* MakeArmWithHand(int length, MechBodyPart** hand) {
    MechBodyPart* torso = MakePart(1, 1, 1, "Torso", MechBodyPartType::Torso);
    MechBodyPart* arm = MakePart(length, 1, 1, "Arm", MechBodyPartType::LeftArm);
    *hand = MakePart(1, 1, 1, "Hand", MechBodyPartType::Weapon);
    bodypartstest::JoinParts(torso, arm, 0);
    // The joint sits on the last voxel, so for any keep below length the hand's joint lies in the
    // part that falls, while voxel 0 with the shoulder stays.
    bodypartstest::JoinParts(arm, *hand, length - 1);
    return arm;
  }
  // Cuts the bar into [0, keep), which holds the shoulder and stays, and [keep, length).
  static std::vector<BaseBodyPart*> Cut(MechBodyPart* arm, int keep, int length, engine::Vector3 direction) {
    // Group 0 must be the piece with the shoulder. Cut(arm, 4, 8, ...) puts x 0 to 3 in group 0
    // and x 4 to 7 in group 1.
    std::vector<BodyPartVoxelGroup> groups(2);
    for (int x = 0; x < length; ++x) (x < keep ? groups[0] : groups[1]).Positions.emplace_back(x, 0, 0);
    // The 9 is the attack ID, which the first test reads back from the copy.
    return arm->DisconnectSegmentsAfterCut(groups, 9, direction, false, nullptr, DamageSourceType::Sword);
  }
};

// Follows one cut from end to end: the list it returns, the pooled root object, the copied voxels,
// and the hand's move from the arm to the copy.
TEST_F(SeveredVolumeGeneratorTest, CutIslandBecomesPooledCopyCarryingTheHand) {
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
  SeveredVolumeGenerator* generator = MakeGenerator();
  MechBodyPart* hand = nullptr;
  MechBodyPart* arm = MakeArmWithHand(8, &hand);
  // One voxel inside the falling range 4 to 7 gets a colour of its own, so the check on the copy
  // can tell copied colours from a uniform fill.
  FrameOf(arm).SetVoxelAtArrayPosition(6, 0, 0,
                                       Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(1, 2, 3, 255)));

  const auto off = Cut(arm, 4, 8, {1, 0, 0});

  ASSERT_EQ(off.size(), 2u);  // the hand, then the copy
  EXPECT_EQ(off[0], hand);
  auto* copy = dynamic_cast<MechBodyPart*>(off[1]);
  ASSERT_NE(copy, nullptr);
  engine::GameObject* root = copy->transform()->parent()->gameObject();
  EXPECT_EQ(root->name(), "SeveredBodyPart(Clone)Part");
  EXPECT_EQ(root->transform()->parent(), level->transform());  // goes away with the level
  EXPECT_EQ(root->GetComponent<SeveredBodyPart>()->RootBodyPart.get(), copy);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects().size(), 1u);

  const GarbageTarget* garbage = root->GetComponent<GarbageTarget>();
  ASSERT_NE(garbage, nullptr);
  EXPECT_EQ(garbage->State, GarbageState::ReadyToCollect);
  EXPECT_EQ(garbage->SortingBodyPartType, MechBodyPartType::LeftArm);
  const auto* body = root->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  // The cut direction (1, 0, 0) times the generator's speed of 2 gives the x part. The 7 upwards
  // is added on top and does not depend on that speed, as the test without a generator shows.
  EXPECT_EQ(body->velocity(), engine::Vector3(2.0f, 7.0f, 0.0f));

  // The copy holds exactly the fallen island, in place and in its colours.
  for (int x = 0; x < 8; ++x) EXPECT_EQ(copy->HasVoxelAtPosition(x), x >= 4) << x;
  EXPECT_EQ(FrameOf(copy).GetVoxelAtArrayPosition(6, 0, 0)->Color, engine::Color32(1, 2, 3, 255));
  EXPECT_EQ(copy->GetLastDamageByAttackID(), 9);
  // The copy has no voxels at x 0 to 3, yet these do not count as destroyed in it. The arm,
  // checked last, counts the four it lost.
  EXPECT_EQ(copy->GetNumDestroyedVoxels(), 0);

  // The hand now hangs from the copy, under the copy's root.
  EXPECT_EQ(hand->ParentConnection->ParentBodyPart, copy);
  EXPECT_TRUE(copy->HasConnectionToChildBodyPart(hand));
  EXPECT_FALSE(arm->HasConnectionToChildBodyPart(hand));
  // The hand is a sibling of the copy in the hierarchy. Only the connection makes the copy its
  // parent body part.
  EXPECT_EQ(hand->transform()->parent(), root->transform());
  EXPECT_EQ(arm->GetNumDestroyedVoxels(), 4);
}

TEST_F(SeveredVolumeGeneratorTest, CancelledImpactVelocityLeavesCopyAtRest) {
  SeveredVolumeGenerator* generator = MakeGenerator();
  // Must be set before the cut, since the velocity is given when the copy is made. It removes the
  // upward 7 as well as the push along the cut.
  generator->SetImpactVelocityCancelled(true);
  MechBodyPart* hand = nullptr;
  MechBodyPart* arm = MakeArmWithHand(8, &hand);
  const auto off = Cut(arm, 4, 8, {1, 0, 0});
  ASSERT_EQ(off.size(), 2u);
  EXPECT_EQ(off[1]->transform()->parent()->gameObject()->GetComponent<engine::Rigidbody>()->velocity(),
            engine::Vector3::zero());
}

TEST_F(SeveredVolumeGeneratorTest, PieceBelowTheWorldReturnsToPoolAndIsReusedClean) {
  SeveredVolumeGenerator* generator = MakeGenerator();
  MechBodyPart* hand = nullptr;
  MechBodyPart* arm = MakeArmWithHand(8, &hand);
  // Index 1 is the copy, because the carried hand comes first in the returned list.
  auto* first = dynamic_cast<MechBodyPart*>(Cut(arm, 4, 8, {1, 0, 0})[1]);
  // A Ref turns false once its object is destroyed, so it can still be asked about the hand after
  // the reuse, when a raw pointer could not.
  const engine::Ref<MechBodyPart> carriedHand = hand;
  engine::GameObject* root = first->transform()->parent()->gameObject();
  // Strikes voxel 4, the first one the copy holds, so that the zero count expected after the reuse
  // is checked on a part that has taken damage.
  first->ProcessDamage(std::vector<std::int32_t>{4}, FireType::None, {0, 1, 0}, 2, false, true, nullptr,
                       DamageSourceType::Sword);

  // The two heights enclose the limit: at -199 the piece stays active, at -201 it goes back to the
  // pool. Each needs a step, as the height is looked at during the update.
  root->transform()->SetPosition({0.0f, -199.0f, 0.0f});
  step();
  EXPECT_TRUE(root->activeSelf());
  root->transform()->SetPosition({0.0f, -201.0f, 0.0f});
  step();
  EXPECT_FALSE(root->activeSelf());

  // The next copy reuses that object: the hand it carried is gone, the counts start over.
  MechBodyPart* hand2 = nullptr;
  // Length and cut differ from the first arm, so leftovers would show: the reused frame must be 6
  // wide, not 8, and filled from x 2, not from x 4.
  MechBodyPart* arm2 = MakeArmWithHand(6, &hand2);
  auto* second = dynamic_cast<MechBodyPart*>(Cut(arm2, 2, 6, {0, 0, 1})[1]);
  step();
  EXPECT_EQ(second->transform()->parent()->gameObject(), root);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects().size(), 1u);
  // Each use appends "Part" to the object's name, so the second "Part" is a further sign that this
  // is the same object on its second use.
  EXPECT_EQ(root->name(), "SeveredBodyPart(Clone)PartPart");
  EXPECT_FALSE(carriedHand);
  EXPECT_EQ(second->GetNumDestroyedVoxels(), 0);
  EXPECT_EQ(FrameOf(second).XSize, 6);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(second->HasVoxelAtPosition(x), x >= 2) << x;
}

TEST_F(SeveredVolumeGeneratorTest, UnpooledPieceBelowTheWorldIsDestroyed) {
  MechBodyPart* hand = nullptr;
  MechBodyPart* arm = MakeArmWithHand(8, &hand);
  auto* copy = dynamic_cast<MechBodyPart*>(Cut(arm, 4, 8, {1, 0, 0})[1]);  // no generator in the scene
  ASSERT_NE(copy, nullptr);
  // Held as a Ref because the object is destroyed below, after which get() gives null.
  engine::Ref<engine::GameObject> root = copy->transform()->parent()->gameObject();
  EXPECT_EQ(root->GetComponent<engine::Rigidbody>()->velocity(),
            engine::Vector3(SeveredVolumeGenerator::DefaultSeveredPartVelocity, 7.0f, 0.0f));
  root->transform()->SetPosition({0.0f, -300.0f, 0.0f});
  step(2);
  EXPECT_EQ(root.get(), nullptr);
}

// With a limit of 3, copies are due at 0.5, 0.6 and 0.7 seconds. So there are none at 0.45, one at
// 0.55 and three at 1.05, where the limit has stopped the filling although time for more has
// passed.
TEST_F(SeveredVolumeGeneratorTest, PoolIsPrefilledAfterHalfASecondAtOnePerTenthUnderTheLevel) {
  auto* level = engine::GameObject::Create("Level")->AddComponent<LevelSpecificWorldRoot>();
  SeveredVolumeGenerator* generator = MakeGenerator(3);
  // Starts the timed filling. The tests that leave this call out get their object from the pool at
  // the moment of the cut.
  generator->Initialize();
  stepSeconds(0.45);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects().size(), 0u);
  stepSeconds(0.1);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects().size(), 1u);
  stepSeconds(0.5);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects().size(), 3u);
  EXPECT_EQ(generator->SeveredBodyPartTemplate.GetNumActiveObjects(), 0);
  // The pool destroys what it cannot keep; the ones it keeps wait under the level.
  for (const auto& made : generator->SeveredBodyPartTemplate.GetAllInstantiatedObjects()) {
    if (made) {
      EXPECT_EQ(made->parent(), level->transform());
    }
  }
}

// Pool templates that cannot carry the hand away: a copy without a body part,
// and an object without a volume to copy into.
TEST_F(SeveredVolumeGeneratorTest, ChildPartsOfAnIslandWithoutACarryingCopyAreHidden) {
  struct Case {
    const char* name;
    bool withVolume;
  };
  for (const Case& c : {Case{"no body part", true}, Case{"no volume", false}}) {
    SCOPED_TRACE(c.name);
    SeveredVolumeGenerator* generator = MakeGenerator();
    // The lambda is stored in the template and runs later, so it captures this copy by value and
    // does not depend on the loop variable.
    const bool withVolume = c.withVolume;
    generator->SeveredBodyPartTemplate.Template =
        engine::Template("Broken", [withVolume](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<PooledObject>();
          root.AddComponent<engine::Rigidbody>();
          root.AddComponent<GarbageTarget>();
          root.AddComponent<SeveredBodyPart>();
          if (withVolume) engine::GameObject::Create("Volume", root.transform())->AddComponent<Cubrix::Volume>();
        });
    MechBodyPart* hand = nullptr;
    MechBodyPart* arm = MakeArmWithHand(8, &hand);

    const auto off = Cut(arm, 4, 8, {1, 0, 0});

    // A normal cut returns the hand and the copy. Here there is no body part to return, so the
    // hand stands alone, and it is deactivated, not destroyed.
    EXPECT_EQ(off, std::vector<BaseBodyPart*>{hand});
    EXPECT_FALSE(hand->gameObject()->activeSelf());
    EXPECT_TRUE(hand->HasParentConnectionBeenSevered());
    EXPECT_FALSE(arm->HasConnectionToChildBodyPart(hand));
    for (int x = 0; x < 8; ++x) EXPECT_EQ(arm->HasVoxelAtPosition(x), x < 4) << x;
    step();
    // An object that could hold no copy does not stay out of the pool.
    EXPECT_EQ(generator->SeveredBodyPartTemplate.GetNumActiveObjects(), withVolume ? 1 : 0);
    // Removed at once, so that the next case's cut cannot pick up this generator and its template.
    engine::DestroyImmediate(generator->gameObject());
  }
}

TEST_F(SeveredVolumeGeneratorTest, ChildWhoseJointIsDestroyedLeavesAsCollectableObject) {
  MechBodyPart* hand = nullptr;
  MechBodyPart* arm = MakeArmWithHand(4, &hand);
  // The joint voxel, x 3, is hidden before the call, and the single group holds only x 0 to 2. No
  // island falls, so the hand leaves because its joint is gone and becomes the root body part
  // itself.
  FrameOf(arm).SetVoxelStateAtArrayPosition(3, 0, 0, Cubrix::VoxelState::Hidden);
  std::vector<BodyPartVoxelGroup> groups(1);
  for (int x = 0; x < 3; ++x) groups[0].Positions.emplace_back(x, 0, 0);
  const auto off = arm->DisconnectSegmentsAfterCut(groups, 4, {1, 0, 0}, false, nullptr, DamageSourceType::Sword);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0], hand);
  engine::GameObject* root = hand->transform()->parent()->gameObject();
  EXPECT_EQ(root->name(), "SeveredBodyPartChildConnections");
  EXPECT_EQ(root->GetComponent<SeveredBodyPart>()->RootBodyPart.get(), hand);
  EXPECT_EQ(root->GetComponent<GarbageTarget>()->State, GarbageState::ReadyToCollect);
  EXPECT_EQ(root->GetComponent<GarbageTarget>()->SortingBodyPartType, MechBodyPartType::Weapon);
  EXPECT_NE(root->GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace

namespace {

class SeveredCopySoundTest : public bodypartstest::ArmorFixture {};

TEST_F(SeveredCopySoundTest, CopyLandingOnTheLevelPlaysTheBodyPartHitGroundClips) {
  const int rate = 8000;
  // 8000 samples at a rate of 8000 last one second, so the clip is still playing when the sounds
  // are counted right after the contact.
  auto clip = engine::AudioClip::Create("thud", rate, 1, rate);
  clip->SetData(std::vector<float>(static_cast<std::size_t>(clip->samples()), 0.25f), 0);
  library->BodyPartsHitGround = {AudioClipDefinition{clip, nullptr, 0.0f}};
  engine::GameObject::Create("Generator")->AddComponent<SeveredVolumeGenerator>();
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetTag("Environment");
  // The bar has no joints and carries nothing, so the returned list holds just the copy, at index
  // 0.
  MechBodyPart* bar = MakePart(8, 1, 1, "Bar", MechBodyPartType::Tail);
  std::vector<BodyPartVoxelGroup> groups(2);
  for (int x = 0; x < 8; ++x) groups[x < 4 ? 0 : 1].Positions.emplace_back(x, 0, 0);
  const auto off = bar->DisconnectSegmentsAfterCut(groups, 1, {0, 1, 0}, false, nullptr, DamageSourceType::Sword);
  ASSERT_EQ(off.size(), 1u);
  stepSeconds(1.0);

  auto* sound = off[0]->transform()->parent()->gameObject()->GetComponent<PlaySoundOnHitGround>();
  ASSERT_NE(sound, nullptr);
  // The contact is handed over directly, as the floor has no collider to land on.
  sound->HandleContact(*floor);
  EXPECT_EQ(SoundsPlaying(), 1);
}

}  // namespace
