/*
 * Trigger zones, animation calls and the editor's buttons all end in OpenDoorWithAnimation or
 * CloseDoor, which share the _isOpen flag. The closer and the quick opener keep no open state of
 * their own and act on the SlidingDoor found on their object. The door and the closer each
 * register for their own zones in Start.
 */
#include "arena/props/SlidingDoor.h"

#include "ai/controllers/AIManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/StringUtils.h"
#include "engine/animation/Animator.h"
#include "flow/GameFlowManager.h"
#include "story/cutscenes/CutSceneManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SlidingDoor, void,
                                  ({VORNAK_FIELD(SlidingDoor, OpenTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(SlidingDoor, PlayOpenSound, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(SlidingDoor, PlayCloseSounds, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_INSPECTOR_METHOD(SlidingDoor, TestOpen, IncludeInLevelEditor::Plain()),
                                    VORNAK_INSPECTOR_METHOD(SlidingDoor, TestClose, IncludeInLevelEditor::Plain()),
                                    VORNAK_ANIMATION_METHOD(SlidingDoor, OpenDoor, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(SlidingDoor, CloseDoor, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SlidingDoorCloser, void,
                                  ({VORNAK_FIELD(SlidingDoorCloser, CloseTriggers, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SlidingDoorQuickOpener, void, ({}),
                                  ({VORNAK_ANIMATION_METHOD(SlidingDoorQuickOpener, OpenQuickly, CallFromAnimation{})}))

namespace {

// Called from Start, so the zone text is read once and later changes to it register nothing. In
// editor mode no zones are registered, and doors there move only through the other callers.
void registerWithZones(ITriggerActivationReceiver* receiver, const std::string& zones) {
  if (GameFlowManager::IsInEditorMode()) return;
  AIManager::AddReceiverToTriggerZones(receiver, StringUtils::GetNonEmptySplitOfCommaSeparatedString(zones));
}

}  // namespace

std::vector<ToggleListOption> SlidingDoorZoneList::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool SlidingDoorZoneList::isListed(const std::string& zones, const std::string& option) {
  return IsCommaSeparatedEntry(zones, option);
}

// ---- the door -----------------------------------------------------------------------------

void SlidingDoor::Start() { registerWithZones(this, OpenTriggers); }

engine::Animator* SlidingDoor::animator() const { return GetComponent<engine::Animator>(); }

void SlidingDoor::playAtDoor(bool opening) const {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  // Sound is optional: without the manager or the library the door still moves, silently.
  if (audio == nullptr || library == nullptr) return;
  audio->PlayClipAtPosition(opening ? library->DoorOpen : library->DoorClose, transform()->position());
}

// The guard covers everything below, so a second request neither replays the sound nor reports the
// door again. It also means OpenQuickly has no effect on a door that is already opening normally.
void SlidingDoor::OpenDoorWithAnimation(const std::string& state) {
  if (_isOpen) return;
  _isOpen = true;
  if (engine::Animator* doorAnimator = animator()) doorAnimator->Play(state, 0, 0.0f);
  // The doorway is free as soon as opening starts, not when the animation ends. This and the state
  // change happen even without an animator.
  if (engine::GameObject* blocker = DoorCollider.get()) blocker->SetActive(false);
  if (PlayOpenSound) playAtDoor(true);
  // Only opening is reported to the cutscenes; CloseDoor leaves the last reported object in place.
  CutSceneManager::SetLastObjectOpenedFromTrigger(transform());
}

// A door starts out as shut, so a call before the first opening does nothing and leaves the
// blocker as the scene set it.
void SlidingDoor::CloseDoor() {
  if (!_isOpen) return;
  _isOpen = false;
  if (engine::Animator* doorAnimator = animator()) doorAnimator->Play("Close", 0, 0.0f);
  // Blocks the doorway at once, while the closing animation is still playing.
  if (engine::GameObject* blocker = DoorCollider.get()) blocker->SetActive(true);
  if (PlayCloseSounds) playAtDoor(false);
}

// ---- the closer -----------------------------------------------------------------------------

void SlidingDoorCloser::Start() { registerWithZones(this, CloseTriggers); }

// The zone id is ignored, since any zone this closer is registered with means shut. The door is
// looked up at each activation, and an object without one is left alone.
void SlidingDoorCloser::ActivateFromTrigger(const std::string&) {
  if (SlidingDoor* door = GetComponent<SlidingDoor>()) door->CloseDoor();
}
