#pragma once
// A door that slides open and shut: trigger zones, the level's keyframe
// animation or the editor's test buttons open it, a closer on the same object
// shuts it again from its own zones, and a quick opener plays the fast
// opening. While shut its collider blocks the doorway. Asking for the state
// the door is already in does nothing.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

namespace engine {
class Animator;
}

// The zone picker both door receivers show: every trigger zone of the level,
// an option selected when it is one of the comma-separated ids of `zones`.
class SlidingDoorZoneList : public ITriggerActivationReceiver, public IStringToggleList {
 public:
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override { return true; }

 protected:
  static bool isListed(const std::string& zones, const std::string& option);
};

class SlidingDoor : public engine::Behaviour, public SlidingDoorZoneList, public IHasLevelEditorFields {
 public:
  std::string OpenTriggers;
  bool PlayOpenSound = true;
  bool PlayCloseSounds = false;
  engine::Ref<engine::GameObject> DoorCollider;

  void ActivateFromTrigger(const std::string& zoneID) override { OpenDoor(); }
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override {
    return isListed(OpenTriggers, option);
  }

  void OpenDoor() { OpenDoorWithAnimation("Open"); }
  void CloseDoor();
  void OpenDoorWithAnimation(const std::string& state);
  void OnCloseTriggerActivated() { CloseDoor(); }
  void TestOpen() { OpenDoor(); }
  void TestClose() { CloseDoor(); }
  bool IsOpen() const { return _isOpen; }

  VORNAK_LEVEL_EDITOR_FIELDS(SlidingDoor)

 protected:
  void Start() override;

 private:
  engine::Animator* animator() const;
  void playAtDoor(bool opening) const;

  bool _isOpen = false;
};

// Shuts the door on its object when one of its zones fires.
class SlidingDoorCloser : public engine::Behaviour, public SlidingDoorZoneList, public IHasLevelEditorFields {
 public:
  std::string CloseTriggers;

  void ActivateFromTrigger(const std::string& zoneID) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override {
    return isListed(CloseTriggers, option);
  }

  VORNAK_LEVEL_EDITOR_FIELDS(SlidingDoorCloser)

 protected:
  void Start() override;
};

// The fast opening of the door on its object, called from animation.
class SlidingDoorQuickOpener : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  void OpenQuickly() {
    if (SlidingDoor* door = _slidingDoor.get()) door->OpenDoorWithAnimation("OpenQuickly");
  }

  VORNAK_LEVEL_EDITOR_FIELDS(SlidingDoorQuickOpener)

 protected:
  void Awake() override { _slidingDoor = GetComponent<SlidingDoor>(); }

 private:
  engine::Ref<SlidingDoor> _slidingDoor;
};
