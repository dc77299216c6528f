#pragma once
// The base of simple receivers: it names the zones that activate it in
// ActivationTriggers, registers with them on its first frame outside the
// level editor, and runs activateFromTrigger when one of them fires. The
// inspector edits ActivationTriggers with a picker of the level's zones.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

class SimpleTriggerReceiver : public engine::Behaviour,
                              public ITriggerActivationReceiver,
                              public IStringToggleList,
                              public IHasLevelEditorFields {
 public:
  std::string ActivationTriggers;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override;

  VORNAK_LEVEL_EDITOR_FIELDS(SimpleTriggerReceiver)

 protected:
  void Start() override;
  virtual void activateFromTrigger() {}
};

// Registers a receiver with the zones named in a zone-id list (outside the
// editor only; the callers test the mode).
void RegisterReceiverWithZones(ITriggerActivationReceiver* receiver, const std::string& zoneIDList);
