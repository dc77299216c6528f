#pragma once
// Per-template tool restrictions: the tools a placed object forbids, and the
// override that allows custom rotation (or, for enemy spawners, the full
// rotation rather than only the yaw).

#include <vector>

#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class ObjectPlacedInLevel;

class LevelEditorToolRestrictionOverride : public engine::Behaviour {
 public:
  bool AllowCustomRotation = false;
  bool AllowXZRotation = false;
};

class LevelEditorToolRestriction : public engine::Behaviour {
 public:
  std::vector<LevelEditorToolType> DisallowedTools;

  bool IsToolRestricted(LevelEditorToolType tool) const;
  bool CurrentToolIsRestricted() const { return IsToolRestricted(LevelEditorToolManager::ActiveToolType()); }
  // False for an object without restrictions.
  static bool ObjectRestrictedWithCurrentTool(const ObjectPlacedInLevel* placedObject);
  static bool ObjectRestrictsTool(const ObjectPlacedInLevel* placedObject, LevelEditorToolType tool);

 protected:
  void Awake() override;

 private:
  engine::Ref<LevelEditorToolRestrictionOverride> _override;
};
