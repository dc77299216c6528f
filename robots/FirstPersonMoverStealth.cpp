// A stealth robot's search state as every peer sees it: the replicated state
// and spotted meter, the suspicion marker floating over the robot while it
// may have seen something or investigates, and the flash and sound when its
// combat AI switches on.
#include "ai/behaviours/StealthAIManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/StealthCharacterStateUIIndicator.h"

// A robot that is dead or detached keeps the state it last had. The marker and sounds are not
// touched here but in onLookForPlayerStateChanged, which reads the state back through the getter.
void FirstPersonMover::SetLookForPlayerState(LookForPlayerState state) {
  if (!IsAttachedAndAlive()) return;
  if (IFirstPersonMoverState* moverState = GetState()) moverState->SetLookForPlayerState(static_cast<int>(state));
}

// A detached robot, or one without state, reads as Inactive, which makes
// onLookForPlayerStateChanged take its marker down.
LookForPlayerState FirstPersonMover::GetLookForPlayerState() const {
  const IFirstPersonMoverState* moverState = IsDetached() ? nullptr : GetState();
  return moverState != nullptr ? static_cast<LookForPlayerState>(moverState->LookForPlayerState())
                               : LookForPlayerState::Inactive;
}

void FirstPersonMover::SetLookForPlayerSpottedFillAmount(float fillAmount) {
  if (IsDetached()) return;
  if (IFirstPersonMoverState* moverState = GetState()) moverState->SetLookForPlayerFillAmount(fillAmount);
}

void FirstPersonMover::onLookForPlayerStateChanged() {
  const LookForPlayerState state = GetLookForPlayerState();
  const auto removeSuspicion = [this] {
    // A marker without the indicator component is only hidden. The reference is dropped in both
    // cases, so the next suspicion creates a new marker.
    if (const engine::Transform* marker = _stealthSuspiciousIndicator.get()) {
      if (auto* indicator = marker->gameObject()->GetComponent<StealthCharacterStateUIIndicator>())
        indicator->DestroySelf();
      else
        marker->gameObject()->SetActive(false);
    }
    _stealthSuspiciousIndicator = nullptr;
  };
  const auto play = [this](const AudioClipDefinition& clip) {
    if (AudioManager* audio = AudioManager::Instance())
      audio->PlayClipAtPosition(clip, GetPositionForAIToAimAt(_currentWeapon == WeaponType::Bow));
  };
  StealthAIManager* stealth = StealthAIManager::Instance();
  const AudioLibrary* clips = AudioLibrary::Instance();
  switch (state) {
    case LookForPlayerState::Inactive: removeSuspicion(); break;
    case LookForPlayerState::MaybeSawSomething:
    case LookForPlayerState::Investigating: {
      // A marker already up stays, and the robot says nothing again.
      const engine::Transform* marker = _stealthSuspiciousIndicator.get();
      // Going from MaybeSawSomething to Investigating with the marker still up therefore plays no
      // second clip. A marker that exists but is inactive does not count and is replaced.
      if (marker != nullptr && marker->gameObject()->activeSelf()) break;
      if (stealth != nullptr) _stealthSuspiciousIndicator = stealth->ShowBecomingSuspicious(this);
      if (clips != nullptr)
        play(state == LookForPlayerState::MaybeSawSomething ? clips->StealthMaybeSawSomething
                                                            : clips->StealthInvestigating);
      break;
    }
    // The suspicion marker goes before the activation effect starts, so the two are not shown
    // together.
    case LookForPlayerState::Active:
      removeSuspicion();
      if (stealth != nullptr) stealth->ShowCombatAIActivation(this);
      if (clips != nullptr) play(clips->StealthActivated);
      break;
    // Whatever marker is up stays during the walk back; a later Inactive or Active removes it.
    case LookForPlayerState::WalkingBackAfterInvestigation: break;
  }
}
