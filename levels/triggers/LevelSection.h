#pragma once
// A level section: a placed object that names a group of placed objects shown
// and hidden together. Zones listed in EnableOnTriggers show it, zones in
// DisableOnTriggers hide it (hiding wins); animations can do either. As a
// receiver it runs before the other receivers of a zone (priority 1000), so a
// section is shown before the objects in it are activated.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

class LevelSection : public engine::Behaviour,
                     public IStringToggleList,
                     public ITriggerActivationReceiver,
                     public ILevelEditorDeleteListener,
                     public IHasLevelEditorFields {
 public:
  std::string SectionName;
  std::string SectionGuid;
  std::string EnableOnTriggers;
  std::string DisableOnTriggers;
  bool EnabledOnLevelStart = false;
  bool HasEnableAnimation = false;
  bool HasDisableAnimation = false;

  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override;
  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 1000; }
  void OnAboutToBeDeleted() override;

  void EnableFromAnimation();
  void DisableFromAnimation();
  bool HasEnabledForLevelStart() const { return _hasEnabledForLevelSpawn; }
  void MarkEnabledForLevelStart() { _hasEnabledForLevelSpawn = true; }
  void EnsureSectionHasNameAndID();

  VORNAK_LEVEL_EDITOR_FIELDS(LevelSection)

 protected:
  void Start() override;

 private:
  void onValueChanged(const std::string& fieldName);
  std::string nextFreeSectionName() const;

  std::set<std::string, std::less<>> _enableTriggerZoneIDs;
  std::set<std::string, std::less<>> _disableTriggerZoneIDs;
  bool _hasEnabledForLevelSpawn = false;
};

// On a section object: the sections that, when any of them shows after a
// level spawn, make this section give way (hide).
class SectionDisableSelector : public engine::Behaviour, public IStringToggleList, public IHasLevelEditorFields {
 public:
  std::string DisableOnStartIfOtherEnabled;

  std::vector<std::string> GetSectionGUIDs() const;
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  VORNAK_LEVEL_EDITOR_FIELDS(SectionDisableSelector)
};

// The options of every active section: its name as the label, its GUID as the value.
std::vector<ToggleListOption> GetSectionOptions();
