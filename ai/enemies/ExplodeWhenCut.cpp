/*
 * Makes a body part explode once and carries out what follows from it. Damage to the part, its
 * disconnection and its owner's death are subscribed to in Start and all end in Explode, where
 * _hasExploded lets only the first through. Explode settles whether the owner dies, then does the
 * effect, sound, hiding and burning at once and leaves the voxel blast to a static routine over
 * later frames. Components that form a set read each other's _hasExploded, so the last one to go
 * off does the killing.
 */
#include "ai/enemies/ExplodeWhenCut.h"

#include "core/StaticRoutineRunner.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/Character.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/BodyPartConnection.h"

using engine::Ref;
using engine::Vector3;

namespace {

using DamageListener = engine::Event<int, Vector3, Character*, DamageSourceType>::Listener;

// Sets every voxel of `positions` in `part` on fire.
void SetOnFire(MechBodyPart* part, const std::vector<int>& positions, const FireSpreadDefinition& fire,
               DamageSourceType damageSourceType) {
  if (part == nullptr) return;
  for (const int position : positions) part->TrySetOnFire(position, &fire, damageSourceType);
}

}  // namespace

void ExplodeWhenCut::Start() {
  if (MechBodyPart* part = gameObject()->GetComponent<MechBodyPart>()) {
    // Kept as a Ref so that unsubscribe can reach the part later and skip it if it is gone.
    _bodyPart = part;
    part->BodyPartDamaged.AddListener(DamageListener::Bind(this, &ExplodeWhenCut::onDamaged));
    part->BodyPartDisconnected.AddListener(engine::Delegate<void()>::Bind(this, &ExplodeWhenCut::onDisconnected));
  }
  // An owner named on the template is only killed by the explosion; its own
  // death does not set the part off.
  if (!OwnerCharacter) {
    if (Character* owner = gameObject()->GetComponentInParent<Character>()) {
      OwnerCharacter = owner;
      owner->AddDeathListener(Character::DeathListener::Bind(this, &ExplodeWhenCut::onOwnerDied));
      // Remembers that the listener was really added. An owner set on the template also fills
      // OwnerCharacter, but there is no listener to remove from it in OnDestroy.
      _listensToOwnerDeath = true;
    }
  }
}

void ExplodeWhenCut::OnDestroy() {
  unsubscribe();
  if (Character* owner = OwnerCharacter.get(); owner != nullptr && _listensToOwnerDeath)
    owner->RemoveDeathListener(Character::DeathListener::Bind(this, &ExplodeWhenCut::onOwnerDied));
}

void ExplodeWhenCut::unsubscribe() {
  if (MechBodyPart* part = _bodyPart.get()) {
    // Removal names the same object and method as Start did; a change to either binding has to be
    // made in both places.
    part->BodyPartDamaged.RemoveListener(DamageListener::Bind(this, &ExplodeWhenCut::onDamaged));
    part->BodyPartDisconnected.RemoveListener(engine::Delegate<void()>::Bind(this, &ExplodeWhenCut::onDisconnected));
  }
}

void ExplodeWhenCut::onDamaged(int attackID, Vector3 impactDirection, Character* damageOrigin,
                               DamageSourceType damageSourceType) {
  Explode(attackID, impactDirection, damageOrigin, damageSourceType);
}

// Nobody struck this blow, so there is no origin or damage type, the attack ID is -1 and the
// direction is simply up. The owner's death below uses the same values.
void ExplodeWhenCut::onDisconnected() { Explode(-1, Vector3::up(), nullptr, DamageSourceType::None); }

void ExplodeWhenCut::onOwnerDied() { Explode(-1, Vector3::up(), nullptr, DamageSourceType::None); }

void ExplodeWhenCut::Explode(int attackID, const Vector3& impactDirection, Character* damageOrigin,
                             DamageSourceType damageSourceType) {
  if (_hasExploded) return;
  // Set before anything else happens: Kill below can raise the owner's death event, which leads
  // back here through onOwnerDied and must find the flag set. Other members of the set also read
  // it.
  _hasExploded = true;
  unsubscribe();

  // Stays true with an empty list, and members that no longer exist do not hold the kill back.
  // With three parts listing one another, the first and second to explode find one still whole and
  // spare the owner; the third kills.
  bool killed = true;
  for (const Ref<ExplodeWhenCut>& other : OthersRequiredToKill)
    if (const ExplodeWhenCut* o = other.get(); o != nullptr && !o->_hasExploded) killed = false;
  if (killed) {
    if (Character* owner = OwnerCharacter.get())
      owner->Kill(damageOrigin, damageSourceType, attackID);
    else
      engine::Debug::LogWarning("{}: exploded with no robot to kill", gameObject()->name());
  }

  // Taken once, before any part is hidden, and shared by the effect, the sound and the centre of
  // the blast.
  const Vector3 position = ExplosionSpawnPoint ? ExplosionSpawnPoint.get()->position() : transform()->position();
  if (ExplosionVFXTemplate.valid()) {
    // Placed under the level's root and not under this part, so hiding the part does not switch
    // the effect off with it.
    engine::GameObject* effect = engine::Instantiate(ExplosionVFXTemplate, LevelSpecificWorldRoot::GetTransform(),
                                                     position, engine::Quaternion::identity());
    // A particle effect waits to be played; start its burst here.
    if (auto* particles = effect != nullptr ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
        particles != nullptr && !particles->isPlaying())
      particles->Play();
  }
  if (AudioManager* audio = AudioManager::Instance())
    if (const AudioLibrary* library = AudioLibrary::Instance())
      audio->PlayClipAtPosition(&library->MortarWalkerExplosion, position, 0.0f, false, 1.0f, 1.0f);

  for (const Ref<MechBodyPart>& ref : BodyPartsToHide)
    if (MechBodyPart* part = ref.get()) hidePart(*part, damageSourceType);

  // Without DetachOnlyWhenKilled the joints burn at every explosion; with it, only at the one that
  // completes the set.
  if (killed || !DetachOnlyWhenKilled) {
    for (const Ref<MechBodyPart>& ref : BodyPartsToDetach) {
      MechBodyPart* part = ref.get();
      if (part == nullptr || !part->ParentConnection) continue;
      const BodyPartConnection& joint = *part->ParentConnection;
      // A joint already cut has nothing left to burn through. This also passes over a part that
      // was hidden just above, since hidePart marks its joint severed.
      if (joint.ParentBodyPart == nullptr || joint.HasBeenSevered()) continue;
      SetOnFire(joint.ParentBodyPart, joint.PositionsInParent, DetachedFireDefinition, damageSourceType);
      SetOnFire(part, joint.PositionsInChild, DetachedFireDefinition, damageSourceType);
    }
  }

  if (!BodyPartsToExplode.empty()) {
    // The killing radius needs both a kill and a positive value. With ExplosionRadius 2 and
    // KillingExplosionRadius 5, the last part of a set blasts with 5 and the earlier ones with 2;
    // the default of -1 leaves it at 2 throughout.
    const float radius = killed && KillingExplosionRadius > 0.0f ? KillingExplosionRadius : ExplosionRadius;
    // The routine gets its own copy of the list and a Ref to the damage's origin, because this
    // component and that character may be gone before it finishes.
    StaticRoutineRunner::StartStaticRoutine(blast(BodyPartsToExplode, radius, position, attackID, impactDirection,
                                                  Ref<Character>(damageOrigin), damageSourceType));
  }
}

// Switches the part off; its joint to the parent burns (when asked) and is
// severed, and the joints of its children burn on their side.
void ExplodeWhenCut::hidePart(MechBodyPart& part, DamageSourceType damageSourceType) {
  part.gameObject()->SetActive(false);
  if (part.ParentConnection && part.ParentConnection->ParentBodyPart != nullptr &&
      !part.ParentConnection->HasBeenSevered()) {
    if (SetFireToHiddenConnectionPoints)
      SetOnFire(part.ParentConnection->ParentBodyPart, part.ParentConnection->PositionsInParent, HiddenFireDefinition,
                damageSourceType);
    // Done whether or not fire was asked for, as the part is no longer there to be held.
    part.ParentConnection->MarkSevered();
  }
  if (!SetFireToHiddenConnectionPoints) return;
  // Only the children's side burns, as the other side belongs to the part just switched off. These
  // joints are not marked severed here.
  for (const auto& child : part.GetChildrenBodyPartConnections())
    if (child && !child->HasBeenSevered())
      SetOnFire(child->ChildBodyPart, child->PositionsInChild, HiddenFireDefinition, damageSourceType);
}

// Runs on the static runner, so it outlives the part, its robot and this
// component; parts gone by then are skipped.
engine::Routine ExplodeWhenCut::blast(std::vector<Ref<MechBodyPart>> parts, float radius, Vector3 effectPosition,
                                      int attackID, Vector3 impactDirection, Ref<Character> damageOrigin,
                                      DamageSourceType damageSourceType) {
  // Lets the rest of Explode and of this frame finish before voxels are removed.
  co_await engine::Wait::EndOfFrame();
  for (const Ref<MechBodyPart>& ref : parts) {
    MechBodyPart* part = ref.get();
    if (part == nullptr || part->GetMyVolume() == nullptr) continue;
    Cubrix::Batch batch = part->GetMyVolume()->Explode(effectPosition, radius, 0,
                                                       Cubrix::ExplodeValueFilterOperation::GreaterThanOrEqualTo);
    co_await engine::Wait::EndOfFrame();
    // A frame has passed since the blast, so the part is looked up again; the earlier pointer may
    // be stale.
    part = ref.get();
    if (part == nullptr || part->GetMyVolume() == nullptr) continue;
    // Every second voxel of the blast is passed on as the cut.
    std::vector<Cubrix::CubrixPoint> cut;
    // Starting at 1, a batch of five voxels passes on numbers 1 and 3, and a batch of one passes
    // on none.
    for (size_t i = 1; i < batch.Voxels.size(); i += 2) cut.push_back(batch.Voxels[i].ArrayPosition);
    part->DisconnectSegmentsAfterCut(cut, attackID, impactDirection, true, damageOrigin.get(), damageSourceType);
    // Released only now, after the positions needed from it were copied into `cut`.
    batch.Dispose();
  }
}
