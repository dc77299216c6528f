/*
 * Small trees of pieces, linked through ParentBodyPart, are damaged, burnt or left under a robot
 * that dies, and the tests then check what fell off and how fast it moves. Damage, fire and
 * DetachSelfAndChildrenFromParent act on a piece directly, while the detach after a robot's death
 * and the removal of a loose piece are driven by UpdateMe. The tests call UpdateMe themselves,
 * after moving the clock with stepSeconds, so the order of ticks, death and waiting is part of
 * what they check. A piece must be ticked under its robot before the robot is killed if it is to
 * fall off later.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/melee/AttackManager.h"
#include "core/PooledObject.h"
#include "core/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "robots/Character.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::Vector3;

namespace {

class MindSpaceBodyPartTest : public engine::testing::EngineFixture {
 protected:
  // A given parent wins over `under`, which only places a root piece in the scene. The component
  // is added and linked while the object is inactive, so ParentBodyPart is already set when the
  // piece becomes active.
  MindSpaceBodyPart* MakePiece(const char* name, MindSpaceBodyPart* parent, engine::Transform* under = nullptr) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent->transform() : under);
    object->SetActive(false);
    auto* piece = object->AddComponent<MindSpaceBodyPart>();
    piece->ParentBodyPart = parent;
    object->SetActive(true);
    return piece;
  }
};

TEST_F(MindSpaceBodyPartTest, KnockingOffAMiddlePieceTakesItsSubtreeOnce) {
  MindSpaceBodyPart* torso = MakePiece("Torso", nullptr);
  MindSpaceBodyPart* arm = MakePiece("Arm", torso);
  MindSpaceBodyPart* hand = MakePiece("Hand", arm);
  int raised = 0;
  // The listener sits on the arm alone, so the count shows that taking the hand along does not
  // raise the arm's event a second time.
  arm->BodyPartDamaged.AddListener([&raised](int, Vector3, Character*, DamageSourceType) { ++raised; });
  const Vector3 p(0, 0, 0);
  // All four corners are the same point, so the cut has no movement to give the piece a direction.
  // The 3 is the attack ID that GetLastDamageByAttackID returns below.
  EXPECT_TRUE(arm->TryCutVolume(p, p, p, p, 3, true, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_TRUE(arm->IsDisconnectedFromBody());
  EXPECT_TRUE(hand->IsDisconnectedFromBody());
  EXPECT_FALSE(torso->IsDisconnectedFromBody());
  // The hand hung on the torso only through the arm, so losing the arm leaves the torso with no
  // child connection at all.
  EXPECT_FALSE(torso->HasAnyConnectionToChildBodyParts());
  EXPECT_EQ(raised, 1);
  // Zero summed movement: straight up at 5.
  EXPECT_EQ(arm->gameObject()->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 5, 0));
  // Already off: answers false; a would-cut test is still true.
  EXPECT_FALSE(arm->TryCutVolume(p, p, p, p, 4, true, nullptr, DamageSourceType::Sword, nullptr, false));
  EXPECT_TRUE(arm->WouldCutVolume(p, p, p, p));
  // The refused second cut carried ID 4, and a refused cut must not overwrite the ID of the one
  // that took the piece off.
  EXPECT_EQ(arm->GetLastDamageByAttackID(), 3);
}

// After its robot dies an attached piece waits DeathDetachWaitTime, then
// falls off gently: a sideways drift of at most 0.2 and a lift of 0.2.
TEST_F(MindSpaceBodyPartTest, PieceFallsOffItsDeadRobotAfterTheWait) {
  auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  MindSpaceBodyPart* torso = MakePiece("Torso", nullptr, robot->transform());
  MindSpaceBodyPart* arm = MakePiece("Arm", torso);
  torso->DeathDetachWaitTime = 0.5f;
  torso->UpdateMe();  // the first tick with an owner subscribes
  torso->UpdateMe();
  robot->Kill(nullptr, DamageSourceType::Sword, 1);
  // Only 0.25 of the 0.5 seconds have passed, so this tick must leave the torso attached. The next
  // step brings the total to 0.75.
  stepSeconds(0.25);
  torso->UpdateMe();
  EXPECT_FALSE(torso->IsDisconnectedFromBody());
  stepSeconds(0.5);
  torso->UpdateMe();
  EXPECT_TRUE(torso->IsDisconnectedFromBody());
  EXPECT_TRUE(arm->IsDisconnectedFromBody());  // it takes its subtree along
  const Vector3 v = torso->gameObject()->GetComponent<engine::Rigidbody>()->velocity();
  // The lift is 5 plus 0.2 times a force between 5 and 15, so y lies between 6 and 8, and the
  // drift on x and z stays within 3 either way. The 1e-4 absorbs float rounding.
  EXPECT_GE(v.y, 5.0f + 0.2f * 5.0f - 1e-4f);
  EXPECT_LE(v.y, 5.0f + 0.2f * 15.0f + 1e-4f);
  EXPECT_LE(std::abs(v.x), 0.2f * 15.0f + 1e-4f);
  EXPECT_LE(std::abs(v.z), 0.2f * 15.0f + 1e-4f);
}

// The robot stands beside the pieces instead of above them, so its death must not reach them. Both
// are ticked before and after it, which would have started and finished a wait had either found an
// owner.
TEST_F(MindSpaceBodyPartTest, PieceWithoutAnOwnerNeverFallsOffByItself) {
  auto* bystander = engine::GameObject::Create("Robot")->AddComponent<Character>();
  MindSpaceBodyPart* loose = MakePiece("Piece", nullptr);
  MindSpaceBodyPart* child = MakePiece("Child", loose);
  loose->UpdateMe();
  child->UpdateMe();
  bystander->Kill(nullptr, DamageSourceType::Sword, 1);
  stepSeconds(3.0);
  loose->UpdateMe();
  child->UpdateMe();
  EXPECT_FALSE(loose->IsDisconnectedFromBody());
  EXPECT_FALSE(child->IsDisconnectedFromBody());
}

TEST_F(MindSpaceBodyPartTest, PieceListensFromTheFirstTickItHasAnOwner) {
  // The piece hangs under a plain holder, so its first tick finds no owner and a later one has to
  // look again.
  MindSpaceBodyPart* piece = MakePiece("Piece", nullptr, engine::GameObject::Create("Holder")->transform());
  piece->DeathDetachWaitTime = 0.25f;
  piece->UpdateMe();  // no owner yet
  auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  // Moving the holder puts the robot two levels above the piece, so the owner is found through an
  // ancestor and not just the direct parent. The tick that follows must come before Kill, since
  // that is when the piece starts to listen.
  piece->transform()->parent()->SetParent(robot->transform(), false);
  piece->UpdateMe();
  robot->Kill(nullptr, DamageSourceType::Sword, 1);
  stepSeconds(0.5);
  piece->UpdateMe();
  EXPECT_TRUE(piece->IsDisconnectedFromBody());
}

TEST_F(MindSpaceBodyPartTest, LowestPointIsTheMinimumCornerOfTheColliderBounds) {
  engine::GameObject* object = engine::GameObject::Create("Piece");
  object->transform()->SetPosition(Vector3(1, 2, 3));
  object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 2));
  auto* piece = object->AddComponent<MindSpaceBodyPart>();
  step();
  const auto world = piece->GetWorldPositionOfMinLocalY();
  const auto local = piece->GetLocalPositionOfMinLocalY();
  ASSERT_TRUE(world && local);
  // A box of size 2 centred on (1, 2, 3) reaches 1 to each side, so its lowest corner is (0, 1, 2)
  // in the world and (-1, -1, -1) seen from the piece.
  EXPECT_NEAR((*world - Vector3(0, 1, 2)).magnitude(), 0.0f, 0.1f);
  EXPECT_NEAR((*local - Vector3(-1, -1, -1)).magnitude(), 0.0f, 0.1f);
  // With no collider there are no bounds, and the answer is empty instead of a zero position.
  EXPECT_FALSE(MakePiece("Bare", nullptr)->GetWorldPositionOfMinLocalY());
}

TEST_F(MindSpaceBodyPartTest, FireKnocksThePieceAwayAndAnUndamageablePieceStays) {
  MindSpaceBodyPart* burnt = MakePiece("Burnt", nullptr);
  // The fire burns at the origin and the piece stands at x = 2, so being pushed away from it means
  // a positive x velocity.
  burnt->transform()->SetPosition(Vector3(2, 0, 0));
  burnt->TrySetOnFire(Vector3(0, 0, 0), nullptr, DamageSourceType::EnvironmentFire);
  EXPECT_TRUE(burnt->IsDisconnectedFromBody());
  EXPECT_GE(burnt->gameObject()->GetComponent<engine::Rigidbody>()->velocity().x, 5.0f);
  // TrySetOnFire takes no attack ID, so the last ID reads -1 even though the fire knocked the
  // piece off.
  EXPECT_EQ(burnt->GetLastDamageByAttackID(), -1);

  MindSpaceBodyPart* sturdy = MakePiece("Sturdy", nullptr);
  sturdy->CanBeDamaged = false;
  const Vector3 p(0, 0, 0);
  EXPECT_FALSE(
      sturdy->TryStabVolume(p, Vector3(1, 0, 0), 2, 1, nullptr, FireType::None, true, DamageSourceType::Spear));
  EXPECT_FALSE(sturdy->IsDisconnectedFromBody());
}

TEST_F(MindSpaceBodyPartTest, KnockedOffPieceVanishesAfterItsWait) {
  MindSpaceBodyPart* piece = MakePiece("Piece", nullptr);
  // Equal ends turn the random wait into exactly 0.5 seconds, so the checks at 0.25 and 0.75
  // seconds fall clearly on either side of it.
  piece->WaitBeforeDestroy = MinMaxRange{0.5f, 0.5f};
  // The reference turns false once the object is destroyed, so it can be tested after the piece
  // itself may no longer be touched.
  engine::Ref<engine::GameObject> object = piece->gameObject();
  piece->DetachSelfAndChildrenFromParent(Vector3(1, 0, 0), nullptr);
  stepSeconds(0.25);
  piece->UpdateMe();
  step();
  ASSERT_TRUE(object);
  // The piece goes in a burst of cubes drawn in its own material.
  auto* attacks = engine::GameObject::Create("Attacks")->AddComponent<AttackManager>();
  // The burst needs both a ParticleSystem to show and a PooledObject to find its way back to the
  // pool.
  attacks->MindSpaceCubeDestroyedPool.Template =
      engine::Template("Cubes", [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<engine::ParticleSystem>();
        root.AddComponent<PooledObject>();
      });
  auto material = std::make_shared<engine::Material>();
  piece->gameObject()->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  stepSeconds(0.5);
  // The position is read before the tick that destroys the piece, as the pointer is not usable
  // afterwards.
  const Vector3 lastPosition = piece->transform()->position();
  piece->UpdateMe();
  step();
  EXPECT_FALSE(object);
  const auto bursts = engine::FindObjectsOfType<engine::ParticleSystem>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->sharedMaterial(), material.get());
  EXPECT_EQ(bursts[0]->transform()->position(), lastPosition);
  stepSeconds(3.1);  // back in its pool after three seconds
  EXPECT_TRUE(engine::FindObjectsOfType<engine::ParticleSystem>().empty());
}

// Weapons ask any part for its hit sounds: a voxel part keeps the weapon's
// own, a mind-space piece answers with the library's mind-space impacts.
TEST_F(MindSpaceBodyPartTest, HitSoundOverridesThroughTheBasePart) {
  auto* library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
  // Both parts are held as BaseBodyPart pointers, so the calls go through the interface the
  // weapons use.
  const BaseBodyPart* piece = MakePiece("Piece", nullptr);
  const BaseBodyPart* voxelPart = engine::GameObject::Create("Part")->AddComponent<MechBodyPart>();
  // Addresses are compared: the piece hands out the library's own member and not a copy.
  EXPECT_EQ(piece->GetSwordHitSoundOverrides(), &library->MindSpaceSwordImpact);
  EXPECT_EQ(piece->GetHammerHitSoundOverrides(), &library->MindSpaceHammerImpact);
  EXPECT_EQ(voxelPart->GetSwordHitSoundOverrides(), nullptr);
  EXPECT_EQ(voxelPart->GetHammerHitSoundOverrides(), nullptr);
}

TEST_F(MindSpaceBodyPartTest, RobotsDeathMakesItsAttachedPiecesSolid) {
  auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
  std::vector<engine::BoxCollider*> colliders;
  // Like MakePiece, but a trigger collider is added before the piece, so it is already there when
  // the object becomes active.
  const auto makeTriggerPiece = [&colliders](const char* name, MindSpaceBodyPart* parent, engine::Transform* under) {
    engine::GameObject* object = engine::GameObject::Create(name, parent ? parent->transform() : under);
    object->SetActive(false);
    colliders.push_back(object->AddComponent<engine::BoxCollider>());
    colliders.back()->SetIsTrigger(true);
    auto* piece = object->AddComponent<MindSpaceBodyPart>();
    piece->ParentBodyPart = parent;
    object->SetActive(true);
    return piece;
  };
  MindSpaceBodyPart* torso = makeTriggerPiece("Torso", nullptr, robot->transform());
  MindSpaceBodyPart* arm = makeTriggerPiece("Arm", torso, nullptr);
  // Neither UpdateMe nor a step runs in this test, so the colliders turn solid within Kill itself,
  // for the torso and for the arm below it.
  robot->Kill(nullptr, DamageSourceType::Sword, 1);
  for (const engine::BoxCollider* collider : colliders) EXPECT_FALSE(collider->isTrigger());
  EXPECT_FALSE(arm->IsDisconnectedFromBody());
  EXPECT_FALSE(torso->IsDisconnectedFromBody());  // solid, but attached until its wait has passed
}

}  // namespace
