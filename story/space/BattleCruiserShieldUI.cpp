/*
 * Reads the shield and the pool of lock indicators afresh each frame, so nothing has to notify the
 * gauge of a change. Its only lasting state is the shield it shows and the beep it started.
 */
#include "story/space/BattleCruiserShieldUI.h"

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "story/space/BattleCruiserShields.h"
#include "story/space/SpaceCombatManager.h"
#include "ui/widgets/FollowWorldPosition.h"

void BattleCruiserShieldUI::Initialize(BattleCruiserShields* shields) {
  _ownerShields = shields;
  if (auto* follow = GetComponent<FollowWorldTransform>(); follow != nullptr && shields != nullptr)
    follow->SetTargetTransform(shields->transform());
}

void BattleCruiserShieldUI::Update() {
  const BattleCruiserShields* shields = _ownerShields.get();
  // A null shield also removes the gauge, so Initialize has to be called with a shield before the
  // first Update.
  if (shields == nullptr || shields->OwnerHasDied()) {
    engine::Destroy(gameObject());
    return;
  }
  const float power = shields->GetShieldPower();
  if (engine::Image* fill = RightFill.get()) fill->SetFillAmount(power);
  if (engine::Image* fill = LeftFill.get()) fill->SetFillAmount(power);
  const SpaceCombatManager* manager = SpaceCombatManager::Instance();
  const bool locked = manager != nullptr && manager->BattleCruiserMissileLockIndicatorPool.GetNumActiveObjects() > 0;
  if (engine::GameObject* indicator = MissileLockIndicator.get()) indicator->SetActive(locked);
  // The held source marks the beep as running, so it starts once per warning. If the audio objects
  // are not there yet, the reference stays empty and the next frame tries again.
  if (locked && !_missileLockBeepingSource) {
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    if (audio != nullptr && library != nullptr)
      _missileLockBeepingSource = audio->PlayClipGlobal(library->BattleCruiserMissileLock, 0.0f, true, 1.0f);
  } else if (!locked) {
    stopBeeping();
  }
}

// The beep loops and was started through AudioManager, so it is ended explicitly when the gauge
// goes during a lock.
void BattleCruiserShieldUI::OnDestroy() { stopBeeping(); }

void BattleCruiserShieldUI::stopBeeping() {
  if (WorldAudioSource* source = _missileLockBeepingSource.get()) source->StopPlaying();
  _missileLockBeepingSource = nullptr;
}
