// A swordsman's swings at a robot that stands still, on the single-player
// server: each swing that lands damages the target once ("CharacterDamaged"
// once per swing, however many of its parts the blade passes), the chops come
// down along the seam between the target's left arm and its torso until the
// arm comes off, the arm falls to the floor as a loose part, and an arrow
// shot through the target's torso cuts it on the way. Each beat is printed.
#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessScenario.h"
#include "SwordsmenScene.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/ProjectileManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Prelude.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "voxels/bodyparts/MechBodyPart.h"
#include "voxels/bodyparts/SeveredBodyPart.h"

namespace vornak::headless {
namespace {

struct SwingLog {
  int swings = 0;
  int damagedThisSwing = 0;
  int swingsThatLanded = 0;
  int mostDamagedInOneSwing = 0;
  bool armSevered = false;
  float armHeightWhenSevered = 0.0f;
  Ref<MechBodyPart> severedArm;
  bool armFell = false;
  int arrowCuts = 0;
};
SwingLog g_swing;

// Metres between the two: the target's shoulder lies where the blade's
// striking part passes, not under its guard.
constexpr float kTargetDistance = 3.2f;
// For the chops the target stands on a low block, a little nearer and to the
// side, so the swordsman's downward chop runs along the seam where the left
// arm meets the torso, from the shoulder to the seam's lowest voxels.
constexpr float kBlockHeight = 0.25f;
constexpr float kSeamX = 0.155f;
constexpr float kChopDistances[] = {2.2f, 2.3f, 2.4f};

// A robot that says which of its limbs come off and what an arrow does to it.
class SwingTarget : public FirstPersonMover {
 public:
  void OnBodyPartsDamaged(BaseBodyPart* damagedBodyPart, const std::vector<BaseBodyPart*>& disconnectedBodyParts,
                          const Vector3& impactDirection, int attackID, bool knockbackOnImpact, Character* damageOrigin,
                          DamageSourceType damageSourceType) override {
    const std::string partName = damagedBodyPart != nullptr ? damagedBodyPart->gameObject()->name() : "body";
    if (damageSourceType == DamageSourceType::Arrow) {
      ++g_swing.arrowCuts;
      Debug::Log("[SwordSwing] the arrow cuts {}'s {}", CharacterName, partName);
    } else {
      Debug::Log("[SwordSwing] the blade cuts {}'s {}", CharacterName, partName);
    }
    for (BaseBodyPart* part : disconnectedBodyParts) {
      const auto* mech = dynamic_cast<MechBodyPart*>(part);
      if (mech == nullptr || g_swing.armSevered ||
          (mech->PartType != MechBodyPartType::LeftArm && mech->PartType != MechBodyPartType::RightArm))
        continue;
      g_swing.armSevered = true;
      g_swing.armHeightWhenSevered = part->transform()->position().y;
      g_swing.severedArm = const_cast<MechBodyPart*>(mech);
      Debug::Log("[SwordSwing] {}'s arm is severed at {:.2f} m", CharacterName, g_swing.armHeightWhenSevered);
    }
    FirstPersonMover::OnBodyPartsDamaged(damagedBodyPart, disconnectedBodyParts, impactDirection, attackID,
                                         knockbackOnImpact, damageOrigin, damageSourceType);
  }
};

const engine::Template& TargetTemplate() {
  static const engine::Template robot = RobotTemplates::MakeHumanoid(
      "Mech_Swordsman1", [](GameObject& root) -> FirstPersonMover* { return root.AddComponent<SwingTarget>(); });
  return robot;
}

class SwingDirector : public Behaviour {
 public:
  Ref<FirstPersonMover> Swordsman, Target;
  Ref<GameObject> Block;

  void OnCharacterDamaged(Character* damaged) {
    if (damaged != Target.get() || _arrowFlying) return;
    ++g_swing.damagedThisSwing;
    Debug::Log("[SwordSwing] CharacterDamaged {}", damaged->CharacterName);
  }

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  void endSwing() {
    if (g_swing.damagedThisSwing > 0) ++g_swing.swingsThatLanded;
    g_swing.mostDamagedInOneSwing = std::max(g_swing.mostDamagedInOneSwing, g_swing.damagedThisSwing);
    g_swing.damagedThisSwing = 0;
  }

  Routine swing() {
    if (Swordsman->IsAlive()) Swordsman->SetAttackKeyDown(true);
    ++g_swing.swings;
    Debug::Log("[SwordSwing] swing {}", g_swing.swings);
    co_await Wait::Seconds(1.2f);
    endSwing();
  }

  Routine Run() {
    co_await Wait::Seconds(1.0f);
    if (GameFlowManager* flow = GameFlowManager::Instance()) flow->SetHasRoundStarted(true);
    // The swordsman's chop comes down in the plane of its right arm, which is
    // where the target's left arm meets its torso; each chop cuts that seam a
    // little lower (the target steps back a little between them) until the
    // arm hangs by nothing.
    for (int i = 0; i < 9 && !g_swing.armSevered && Target->IsAlive(); ++i) {
      const float z = kChopDistances[i % 3];
      Swordsman->transform()->SetPosition(Vector3::zero());
      Swordsman->transform()->SetEulerAngles(Vector3::zero());
      Block->transform()->SetPosition(Vector3(kSeamX, kBlockHeight - 0.5f, z));
      Target->transform()->SetPosition(Vector3(kSeamX, kBlockHeight, z));
      co_await Wait::Seconds(0.2f);
      co_await swing();
    }
    // The arm falls to the floor as a loose part under gravity.
    co_await Wait::Seconds(2.0f);
    if (const MechBodyPart* arm = g_swing.severedArm.get()) {
      const auto* body = arm->GetComponentInParent<engine::Rigidbody>();
      const float height = arm->transform()->position().y;
      const bool loose = body != nullptr && !body->isKinematic() && body->useGravity() &&
                         arm->GetComponentInParent<SeveredBodyPart>() != nullptr;
      g_swing.armFell = loose && height < g_swing.armHeightWhenSevered - 1.5f && height > -0.5f;
      Debug::Log("[SwordSwing] the severed arm is at {:.2f} m, {}", height,
                 g_swing.armFell ? "lying on the floor" : "not on the floor");
    }
    // An arrow from the side flies through the target's torso.
    Block->transform()->SetPosition(Vector3(0.0f, -10.0f, 0.0f));
    if (!Target->IsAlive()) co_return;
    Target->transform()->SetPosition(Vector3(0.1f, 0.0f, kTargetDistance));
    co_await Wait::Seconds(0.5f);
    ProjectileManager* projectiles = ProjectileManager::Instance();
    ArrowProjectile* arrow = projectiles != nullptr ? projectiles->CreateInactiveArrow(false) : nullptr;
    if (arrow == nullptr) co_return;
    const Vector3 chest = Target->transform()->position() + Vector3(0.0f, 3.2f, 0.0f);
    _arrowFlying = true;
    Debug::Log("[SwordSwing] an arrow is shot at {}'s torso", Target->CharacterName);
    arrow->StartFlying(chest + Vector3(-6.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), false, Swordsman.get(), false,
                       Projectile::GetCurrentFrame(), 0.0f);
  }

  bool _arrowFlying = false;
};

SwingDirector* g_director = nullptr;

void onCharacterDamaged(Character* damaged) {
  if (g_director != nullptr) g_director->OnCharacterDamaged(damaged);
}

void BuildScene(Scene&) {
  g_swing = SwingLog{};
  GlobalEventManager* events = BuildSwordsmenScene("SwordSwing");
  events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                       GlobalEventManager::TypedCallback<Character*>(&onCharacterDamaged));
  FirstPersonMover* swordsman = BuildScriptedSwordsman(TargetTemplate(), "Swordsman", Vector3::zero(), 0.0f, true,
                                                       {{UpgradeType::SwordUnlock, 1}});
  // The target holds no weapon that could block the blade; as a kicker it
  // lives on without its arm.
  FirstPersonMover* target = BuildScriptedSwordsman(TargetTemplate(), "Target", Vector3(0.1f, 0.0f, kTargetDistance),
                                                    180.0f, false, {{UpgradeType::KickUnlock, 1}});
  if (swordsman == nullptr || target == nullptr) {
    Debug::LogError("[SwordSwing] the robots could not be built");
    return;
  }
  // The block the target stands on for the chops (on the environment layer, as the floor).
  GameObject* block = GameObject::Create("Block");
  block->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  block->transform()->SetPosition(Vector3(0.0f, -10.0f, 0.0f));
  block->AddComponent<engine::BoxCollider>()->SetSize(Vector3(1.0f, 1.0f, 1.0f));
  g_director = GameObject::Create("Director")->AddComponent<SwingDirector>();
  g_director->Block = block;
  g_director->Swordsman = swordsman;
  g_director->Target = target;
}

void ShutDown() {
  g_director = nullptr;
  ShutDownSwordsmenScene();
}

bool Succeeded() {
  Debug::Log(
      "[SwordSwing] swings {}, landed {}, most CharacterDamaged in one swing {}, arm severed {}, arm fell {}, "
      "arrow cuts {}",
      g_swing.swings, g_swing.swingsThatLanded, g_swing.mostDamagedInOneSwing, g_swing.armSevered, g_swing.armFell,
      g_swing.arrowCuts);
  return g_swing.swingsThatLanded > 0 && g_swing.mostDamagedInOneSwing == 1 && g_swing.armSevered && g_swing.armFell &&
         g_swing.arrowCuts > 0;
}

const HeadlessScenarioRegistration kScenario({
    "sword-swing",
    "a swordsman's swings at a robot that stands still: one CharacterDamaged per swing, chops along its left "
    "shoulder sever the arm, which falls to the floor, then an arrow shot through the torso cuts it (30 seconds)",
    30.0,
    nullptr,
    [] {
      SceneManager::RegisterScene("SwordSwing", BuildScene);
      SceneManager::LoadScene("SwordSwing");
    },
    &Succeeded,
    &ShutDown,
    "the swings did not damage the target once each, sever an arm that falls to the floor, and let an arrow cut it",
});

}  // namespace
}  // namespace vornak::headless
