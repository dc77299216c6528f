/*
 * Plays the death effects of a robot from one of its body parts. Start subscribes to the owner's
 * death and damage, and OnDestroy unsubscribes. Death triggers the single explosion, while each
 * damage report starts a short routine that adds sparks to the cut parts if the owner is dead by
 * then.
 */
#include "arena/hazards/CreateParticlesOnDeath.h"

#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "voxels/bodyparts/MechBodyPart.h"

// The part must already have an owner here; without one nothing is subscribed and no effect ever
// plays.
void CreateParticlesOnDeath::Start() {
  _bodyPart = GetComponent<MechBodyPart>();
  MechBodyPart* part = _bodyPart.get();
  Character* owner = part != nullptr ? part->GetOwner() : nullptr;
  if (owner == nullptr) return;
  _owner = owner;
  owner->AddDeathListener(Character::DeathListener::Bind(this, &CreateParticlesOnDeath::onOwnerDied));
  owner->AddDamagedListener(Character::DamagedListener::Bind(this, &CreateParticlesOnDeath::onOwnerDamaged));
}

void CreateParticlesOnDeath::OnDestroy() {
  Character* owner = _owner.get();
  if (owner == nullptr) return;
  // Removal binds the same object and method as Start did, so that the listener can be matched.
  owner->RemoveDeathListener(Character::DeathListener::Bind(this, &CreateParticlesOnDeath::onOwnerDied));
  owner->RemoveDamagedListener(Character::DamagedListener::Bind(this, &CreateParticlesOnDeath::onOwnerDamaged));
  _owner = nullptr;
}

engine::Vector3 CreateParticlesOnDeath::particlePosition() const {
  const engine::Transform* at = ParticleLocation.get();
  return at != nullptr ? at->position() : transform()->position();
}

void CreateParticlesOnDeath::onOwnerDied() {
  // Keeps a repeated death report from playing the explosion twice.
  if (_hasExploded) return;
  addSparks(_bodyPart.get());
  const engine::Vector3 at = particlePosition();
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEmperorHeadExplosionVFX(at);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) {
    audio->PlayClipAtPosition(library->EmperorExplosion, at);
    audio->PlayClipAtPosition(library->EmperorSparks, at, kSparksSoundDelay);
  }
  _hasExploded = true;
}

void CreateParticlesOnDeath::onOwnerDamaged(const std::vector<BaseBodyPart*>& cutOff) {
  // The routine outlives this call, so it gets its own list of references instead of the caller's
  // vector and raw pointers.
  std::vector<engine::Ref<MechBodyPart>> parts;
  for (BaseBodyPart* part : cutOff)
    if (auto* mech = dynamic_cast<MechBodyPart*>(part)) parts.emplace_back(mech);
  StartRoutine(sparkCutPartsOfDeadOwner(std::move(parts)));
}

engine::Routine CreateParticlesOnDeath::sparkCutPartsOfDeadOwner(std::vector<engine::Ref<MechBodyPart>> parts) {
  co_await engine::Wait::Seconds(kWaitAfterDamage);
  MechBodyPart* own = _bodyPart.get();
  Character* owner = own != nullptr ? own->GetOwner() : nullptr;
  // Tested after the wait so the killing hit counts too: a cut at 10.0 that kills the owner is
  // judged at 10.2, and its parts spark. A part without an owner is treated like one whose owner
  // is dead.
  if (own == nullptr || (owner != nullptr && owner->IsAlive())) co_return;
  for (const engine::Ref<MechBodyPart>& part : parts) addSparks(part.get());
}

void CreateParticlesOnDeath::addSparks(MechBodyPart* part) const {
  if (part == nullptr) return;
  AttackManager* attacks = AttackManager::Instance();
  engine::Transform* sparks = attacks != nullptr ? attacks->CreateEmperorHeadSparksVFX(particlePosition()) : nullptr;
  if (sparks == nullptr) return;
  // The effect is created at the particle position, then moved to the middle of the given part and
  // attached with its world placement kept, so it travels with the part.
  sparks->SetPosition(part->GetVolumeWorldCenterPosition());
  sparks->SetParent(part->transform(), true);
}
