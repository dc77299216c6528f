#pragma once
// The base of every trigger zone: a placed level object with a stable zone id
// (a GUID text), a short display name (A, Ö, B3) and a rule, told by each
// zone kind, for when it fires. Firing switches on the AI controllers of the
// robots waiting for the zone and activates every receiver that listed the
// zone's id, highest priority first. A zone whose condition only the server
// decides fires there and tells the clients with TriggerActivatedEvent; each
// client's enabled zone with that id then fires locally.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"
#include "net/schema/events/GlobalEventListener.h"
#include "net/schema/events/TriggerActivatedEvent.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
class AIController;
class Character;

class LevelEditorBaseTrigger : public GlobalEventListener, public IHasLevelEditorFields {
 public:
  std::string DisplayName;
  std::string ZoneID;
  bool OnlyTriggerOnce = false;
  // The floating label that shows the display name in the editor.
  const engine::Template* EnableAILetterDisplayTemplate = nullptr;

  LevelEditorBaseTrigger();
  LevelEditorBaseTrigger(const LevelEditorBaseTrigger& other);
  ~LevelEditorBaseTrigger() override;

  void OnEvent(TriggerActivatedEvent& evnt) override;

  // Fires the zone: `allowClientActivation` false when only the server
  // decides the zone's condition, true when every peer decides it.
  void triggerAllReceiversAndEnemies(bool allowClientActivation);
  void AddControllerToActivate(AIController* controller);
  void AddTriggerReceiverToActivate(ITriggerActivationReceiver* receiver);
  // 1 when a's priority is lower than b's, -1 when higher, 0 when equal.
  static int CompareTriggersByPriority(ITriggerActivationReceiver* a, ITriggerActivationReceiver* b);
  void RefreshName();

  bool HasTriggered() const { return _hasTriggered; }
  std::size_t ReceiverCount() const { return _triggerActivationReceivers.size(); }
  std::size_t WaitingControllerCount() const { return _aiControllersToActivate.size(); }
  engine::GameObject* LabelObject() const { return _enableAILetterDisplay.get(); }

  // Every zone that exists, in the order they were made (zones of stored
  // templates included; callers filter by scene).
  static const std::vector<LevelEditorBaseTrigger*>& AllZones();
  // The zones of the active scene, inactive ones included.
  static std::vector<LevelEditorBaseTrigger*> ZonesInActiveScene();

  // The first display name no other zone has: A to Z, Å, Ä, Ö, then A1 to Ö1, ...
  std::string getNextAvailableDisplayName() const;

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorBaseTrigger)

 protected:
  void Awake() override;
  void Start() override;
  virtual void addEventListeners();
  virtual void removeEventListeners();
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The routine form spreads the wake-ups over frames (once-only zones).
  virtual engine::Routine enableAndClearAIControllersRoutine();
  virtual void enableAndClearAIControllers();

  // The placed-object component of this zone's object, or null.
  class ObjectPlacedInLevel* placedObject() const;
  bool wasLoadedFromSaveFile() const;

  struct ReceiverEntry {
    engine::Ref<engine::Object> Owner;  // unset for a receiver that is no engine object
    ITriggerActivationReceiver* Receiver = nullptr;
    int Priority = 0;
    // The receiver, or null once its object is gone.
    ITriggerActivationReceiver* get() const { return !Owner.assigned() || Owner ? Receiver : nullptr; }
  };

  std::vector<engine::Ref<AIController>> _aiControllersToActivate;
  engine::Ref<engine::GameObject> _enableAILetterDisplay;
  std::vector<ReceiverEntry> _triggerActivationReceivers;
  bool _hasAddedEventListeners = false;
  bool _hasTriggered = false;

 private:
  static engine::Routine enableZoneAndTriggers(engine::Ref<LevelEditorBaseTrigger> zone,
                                               std::vector<ReceiverEntry> receivers, std::string zoneID);
  void assignZoneIDAndNameIfEmptyOrNew();
  void createLabelIfMissing();
  void destroyLabel();
  void onConsciousnessTransferStarted(Character* character);
  void onLevelEditorFileChanged();
  bool _listensToFileChanges = false;
};
