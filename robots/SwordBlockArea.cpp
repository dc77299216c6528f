/*
 * Decides what happens when a robot's blade or shield meets the level or another weapon. Level
 * contacts arrive through the trigger callback, weapon contacts through TryProcessBlockCollision,
 * whose true result means the blow was blocked. In a networked game the server settles blocks
 * between weapons and sends an event, and the two event handlers at the end replay the reactions
 * and effects from it. Outside a networked game the same reactions and effects happen directly.
 */
#include "robots/SwordBlockArea.h"

#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/ArrowCutArea.h"
#include "combat/melee/AttackManager.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/MeleeImpactArea.h"
#include "combat/melee/NetworkRole.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "net/schema/events/BlockSwordEvent.h"
#include "net/schema/events/HammerHitShieldEvent.h"
#include "online/MultiplayerDamageManager.h"
#include "robots/CharacterTracker.h"

namespace {

// Takes a pointer to a library member, so callers can name a clip list before knowing whether the
// library exists. Without a manager or library it stays silent.
void playAt(const AudioLibrary::Clips AudioLibrary::*clips, const engine::Vector3& position, float pitch = 1.0f) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(&(library->*clips), position, 0.0f, false, 1.0f, pitch);
}

// The cast gives null for a character that is not a humanoid, so callers must test the result.
FirstPersonMover* humanoidWithNetworkID(engine::net::NetworkId id) {
  return dynamic_cast<FirstPersonMover*>(CharacterTracker::GetCharacterWithNetworkID(id));
}

bool isEmperor(const FirstPersonMover& robot) {
  return robot.CharacterType == EnemyType::EmperorCombat || robot.CharacterType == EnemyType::EmperorNonCombat;
}

}  // namespace

// A blade takes precedence over a shielding part. The result is null when neither is set, or when
// the shield's owner is not a humanoid.
FirstPersonMover* SwordBlockArea::GetOwner() const {
  // The member SwordHitArea hides the class of the same name, so the type needs the leading ::
  // here and below.
  if (const ::SwordHitArea* blade = SwordHitArea.get()) return blade->Owner();
  MechBodyPart* shield = ShieldingBodyPart.get();
  return shield != nullptr ? dynamic_cast<FirstPersonMover*>(shield->GetOwner()) : nullptr;
}

void SwordBlockArea::Awake() {
  // Gives the shield part a way back to this area; an area with only a blade has nothing to
  // register.
  if (MechBodyPart* shield = ShieldingBodyPart.get()) shield->SetSwordBlockArea(this);
}

// ---- the blade against the level --------------------------------------------------

void SwordBlockArea::OnTriggerEnter(engine::Collider& other) {
  // Other triggers are ignored, so only solid level geometry counts as an impact.
  if (other.isTrigger() || !(other.CompareTag("Environment") || other.CompareTag("EnvironmentNoPathfinding"))) return;
  const ::SwordHitArea* blade = SwordHitArea.get();
  if (blade == nullptr || !blade->IsDamageActive() || !BounceWeaponOnEnvironmentImpact) return;
  FirstPersonMover* owner = GetOwner();
  if (owner == nullptr) return;
  // The robot is told of each accepted contact; only the sound and the effect below are held back
  // by the interval.
  owner->OnWeaponCollidedWithEnvironment();
  // Every contact restarts the wait, so a blade grinding along a wall shows
  // one impact however long it grinds.
  const float now = engine::Time::time();
  const bool show = now - _lastEnvironmentImpactTime > kEnvironmentImpactInterval;
  _lastEnvironmentImpactTime = now;
  if (show) playEnvironmentImpact();
}

void SwordBlockArea::playEnvironmentImpact() {
  const FirstPersonMover* owner = GetOwner();
  const ::SwordHitArea* blade = SwordHitArea.get();
  if (owner == nullptr || blade == nullptr) return;
  const engine::Vector3 at = blade->GetEdgePointCenter();
  AttackManager* attacks = AttackManager::Instance();
  const float pitch = owner->WeaponEnvironmentImpactPitch;
  // Fire is tested first, so a burning sword gets the fire impact even in an emperor's hands.
  if (owner->HasUpgrade(UpgradeType::FireSword)) {
    playAt(&AudioLibrary::FireSwordEnvironmentImpacts, at);
    GlobalFireParticleSystem::CreateGroundImpactVFX(at);
  } else if (!isEmperor(*owner)) {
    // Only the sound differs for such a weapon; the visual effect after this choice is shared.
    if (IsMindSpaceWeapon) {
      AudioManager* audio = AudioManager::Instance();
      const AudioLibrary* library = AudioLibrary::Instance();
      if (audio != nullptr && library != nullptr)
        audio->PlayClipAtPosition(library->MindSpaceEnvironmentSwordImpact, at, 0.0f, false, 1.0f, pitch);
    } else {
      playAt(&AudioLibrary::SwordBlocks, at, pitch);
    }
    if (attacks != nullptr) attacks->CreateSwordBlockVFX(at);
  } else {
    if (attacks != nullptr) attacks->CreateEmperorWeaponEnvironmentImpactVFX(at);
    playAt(&AudioLibrary::SwordEnvironmentImpacts_Emperor, at, pitch);
  }
}

// ---- another weapon against this one ----------------------------------------------

bool SwordBlockArea::TryProcessBlockCollision(MeleeImpactArea* other, const engine::Vector3& impactDirection) {
  if (other == nullptr) return false;
  // Arrow and sword areas are both handled as blades, and processBlade tells them apart. A kind
  // that is neither blade nor hammer is not blocked.
  if (dynamic_cast<BladeCutArea*>(other) != nullptr) return processBlade(*other);
  if (dynamic_cast<HammerImpactMeleeArea*>(other) != nullptr) return processHammer(*other, impactDirection);
  return false;
}

// Returning false leaves the hammer blow unblocked, so the conditions are tested before anything
// is sent or played.
bool SwordBlockArea::processHammer(MeleeImpactArea& hammer, const engine::Vector3& impactDirection) {
  if (!BlockHammers || hammer.IgnoreArmor) return false;
  FirstPersonMover* hammerOwner = hammer.Owner();
  FirstPersonMover* owner = GetOwner();
  if (hammerOwner == nullptr || !hammerOwner->IsAlive() || owner == nullptr || !owner->IsAlive()) return false;
  if (NetworkRole::IsNetworkedGame()) {
    // Clients do not decide; they learn of the block from the event.
    if (!engine::net::Network::IsServer()) return false;
    if (hammerOwner->IsPlayer() && owner->IsPlayer() && !MultiplayerDamageManager::IsFriendlyFireEnalbed())
      return false;
    // The event carries the hammer bounce and the effects to everyone, the server included, so
    // neither is run directly here. If no event could be made, the shield's owner is still knocked
    // down.
    if (HammerHitShieldEvent* e = HammerHitShieldEvent::Create(engine::net::GlobalTargets::Everyone)) {
      e->SetProperties(transform()->position(), hammerOwner->GetNetworkID());
      e->engine::net::NetEvent::Send();
    }
  } else {
    hammerOwner->OnWeaponCollidedWithSwordBlockArea();
    if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateArmorBreakVFX(transform()->position());
    playAt(&AudioLibrary::HammerHitShield, transform()->position());
  }
  // Reached on the server and outside networked games: the blocked hammer still knocks over the
  // robot behind the shield, with the hammer's owner passed along.
  owner->SendFalling(impactDirection, 2.0f, 1.0f, 0.5f, hammerOwner);
  return true;
}

bool SwordBlockArea::processBlade(MeleeImpactArea& blade) {
  // This mode comes before the network test, so it also runs on clients. It stops arrows and
  // nothing else: a sword returns false here and is never treated as a block.
  if (DestroyProjectilesOnImpact) {
    auto* arrowBlade = dynamic_cast<ArrowCutArea*>(&blade);
    if (arrowBlade == nullptr || !arrowBlade->ArrowProjectile) return false;
    arrowBlade->ArrowProjectile->OnEnvironmentCollided(true);
    return true;
  }
  if (NetworkRole::IsNetworkedClient()) return false;
  FirstPersonMover* owner = GetOwner();
  FirstPersonMover* bladeOwner = blade.Owner();
  // Both robots have to be alive and standing, otherwise there is no block and neither side
  // reacts.
  if (owner == nullptr || bladeOwner == nullptr || !owner->IsAlive() || !bladeOwner->IsAlive() ||
      owner->HasFallenDown() || bladeOwner->HasFallenDown())
    return false;
  // Stays null outside a server, and also when no event could be made. Below, null means that the
  // effect is played locally.
  BlockSwordEvent* blockEvent = nullptr;
  if (NetworkRole::IsNetworkedServer()) {
    blockEvent = BlockSwordEvent::Create(engine::net::GlobalTargets::AllClients);
    if (blockEvent != nullptr) {
      // Player 1 is the robot that blocks and player 2 the one whose blade came in; the replay
      // relies on this order.
      blockEvent->SetPlayer1ID(owner->GetNetworkID());
      blockEvent->SetPlayer2ID(bladeOwner->GetNetworkID());
    }
  }
  // Each sword gets the opposing robot and the shared event, and the flag is true for this area's
  // own sword. Both calls come before the send, while the event can still be filled in.
  if (auto* sword = dynamic_cast<::SwordHitArea*>(&blade)) sword->OnCollidedWithSword(owner, blockEvent, false);
  if (::SwordHitArea* own = SwordHitArea.get()) own->OnCollidedWithSword(bladeOwner, blockEvent, true);

  // The effect sits between the two blades: the mean of their four edge points.
  engine::Vector3 sum = engine::Vector3::zero();
  int points = 0;
  for (const BladeCutArea* edge : {static_cast<const BladeCutArea*>(dynamic_cast<BladeCutArea*>(&blade)),
                                   static_cast<const BladeCutArea*>(SwordHitArea.get())}) {
    if (edge == nullptr) continue;
    for (const engine::Transform* point : {edge->EdgePoint1.get(), edge->EdgePoint2.get()}) {
      if (point == nullptr) continue;
      sum += point->position();
      ++points;
    }
  }
  // With edge points at x = 1, 3, 2 and 4 the effect lands at 10 / 4 = 2.5. Missing points are not
  // counted, so a shield without a blade uses the incoming blade's points alone; with none at all,
  // this area's own position serves.
  const engine::Vector3 at = points > 0 ? sum / static_cast<float>(points) : transform()->position();
  // The position must be set before sending. The event replaces the local effect, so the two are
  // not both produced here.
  if (blockEvent != nullptr) {
    blockEvent->SetVFXPosition(at);
    blockEvent->engine::net::NetEvent::Send();
  } else if (AttackManager* attacks = AttackManager::Instance()) {
    attacks->CreateSwordBlockVFX(at);
  }
  return true;
}

// ---- replays ----------------------------------------------------------------------

void SwordBlockArea::ProcessBlockSwordEvent(BlockSwordEvent& blockEvent) {
  FirstPersonMover* first = humanoidWithNetworkID(blockEvent.Player1ID());
  FirstPersonMover* second = humanoidWithNetworkID(blockEvent.Player2ID());
  // The flag marks the blocker, matching the order in which processBlade filled in the ids. Either
  // robot may be missing, and the other still reacts.
  if (first != nullptr) first->ProcessBlockEvent(blockEvent, true);
  if (second != nullptr) second->ProcessBlockEvent(blockEvent, false);
  // The sword sound needs both robots present with a sword in hand; otherwise the shield sound
  // plays.
  const bool swords = first != nullptr && second != nullptr && first->GetEquippedWeaponType() == WeaponType::Sword &&
                      second->GetEquippedWeaponType() == WeaponType::Sword;
  playAt(swords ? &AudioLibrary::SwordBlocks : &AudioLibrary::SwordHitShield, blockEvent.VFXPosition());
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateSwordBlockVFX(blockEvent.VFXPosition());
}

void SwordBlockArea::ProcessHammerHitShieldEvent(HammerHitShieldEvent& hammerEvent) {
  if (FirstPersonMover* hammerOwner = humanoidWithNetworkID(hammerEvent.HammerOwnerID());
      hammerOwner != nullptr && hammerOwner->IsAttachedAndAlive())
    hammerOwner->OnWeaponCollidedWithSwordBlockArea();
  // The bounce above has to run on the server too, because the hit itself only sent the event. The
  // effect and the sound are left to the clients.
  if (NetworkRole::IsNetworkedServer()) return;
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateArmorBreakVFX(hammerEvent.ImpactPosition());
  playAt(&AudioLibrary::HammerHitShield, hammerEvent.ImpactPosition());
}
