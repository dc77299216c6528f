/*
 * Fills in the steps that EnemyLeapAbility leaves to its subclasses. Falling arms the feet,
 * landing plays sound, camera shake and dust, settling knocks robots down, and setting the landed
 * flag disarms the feet. These step hooks use the owner without a check, so they may run only
 * while it exists.
 */
#include "combat/abilities/SmashJumpAbility.h"

#include "arena/PlayerCameraManager.h"
#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {
constexpr float kFallPower = 2.0f;
constexpr float kFallStayDown = 0.7f;
constexpr float kFallVertical = 1.0f;
}  // namespace

void SmashJumpAbility::OnStartedUsingAbility(int serverFrame) {
  EnemyLeapAbility::OnStartedUsingAbility(serverFrame);
  const FirstPersonMover* owner = _owner.get();
  // Cleared for each leap, so that whileFalling arms the feet again, once.
  if (owner != nullptr && owner->IsAttachedAndAlive() && owner->GetCharacterModel() != nullptr)
    _hasActivatedFootDamage = false;
}

void SmashJumpAbility::OnStoppedUsingAbility() {
  EnemyLeapAbility::OnStoppedUsingAbility();
  const FirstPersonMover* owner = _owner.get();
  // Covers a leap that stops before setLandedFlag has run; the feet would otherwise stay armed.
  if (CharacterModel* model = owner != nullptr ? owner->GetCharacterModel() : nullptr)
    model->DisableFeetShatterProbes();
}

void SmashJumpAbility::onLanded() {
  FirstPersonMover* owner = _owner.get();
  const engine::Vector3 position = owner->transform()->position();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipAtPosition(library->EmperorLand, position);
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(0.2f, 0.7f);
  if (AttackManager* attacks = AttackManager::Instance()) attacks->CreateEmperorJumpLandingDust(position);
}

void SmashJumpAbility::whileFalling() {
  if (_hasActivatedFootDamage) return;
  if (CharacterModel* model = _owner->GetCharacterModel()) model->EnableFeetShatterProbes();
  _hasActivatedFootDamage = true;
}

void SmashJumpAbility::onSettled() {
  FirstPersonMover* owner = _owner.get();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  const engine::Vector3 position = owner->transform()->position();
  // A copy: a fall may change the registry.
  const std::vector<engine::Ref<Character>> living = tracker->GetAllLivingCharacters();
  for (const engine::Ref<Character>& robot : living) {
    // Checked again on each pass, because an earlier fall in this loop may have killed or removed
    // a robot from the copy.
    Character* character = robot.get();
    if (character == nullptr || !character->IsAlive()) continue;
    const engine::Vector3 offset = character->transform()->position() - position;
    // Height counts too, and the limit itself is outside. With a range of 5, an offset of (3, 0,
    // 4) is skipped, while (3, 0, 3), about 4.24 long, falls along (0.71, 0, 0.71).
    if (offset.magnitude() >= FallDownRange) continue;
    character->SendFalling(offset.normalized(), kFallPower, kFallStayDown, kFallVertical, owner);
  }
}

void SmashJumpAbility::setLandedFlag() {
  _hasSentCharactersFlying = true;
  if (CharacterModel* model = _owner->GetCharacterModel()) model->DisableFeetShatterProbes();
}
