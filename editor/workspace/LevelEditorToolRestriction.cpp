/*
 * Decides whether a placed object forbids a tool: its list of disallowed tools counts, unless an
 * override component lifts the ban on rotation.
 */
#include "editor/workspace/LevelEditorToolRestriction.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "levels/objects/ObjectPlacedInLevel.h"

void LevelEditorToolRestriction::Awake() { _override = GetComponent<LevelEditorToolRestrictionOverride>(); }

bool LevelEditorToolRestriction::IsToolRestricted(LevelEditorToolType tool) const {
  // Looked up again while nothing is cached, which covers a call before Awake and an override
  // added later.
  const LevelEditorToolRestrictionOverride* found =
      _override ? _override.get() : GetComponent<LevelEditorToolRestrictionOverride>();
  // Weighed before the list: with Rotate and Scale both disallowed and AllowCustomRotation set,
  // Rotate is permitted and Scale stays forbidden.
  if (found != nullptr && tool == LevelEditorToolType::Rotate && found->AllowCustomRotation) return false;
  return std::find(DisallowedTools.begin(), DisallowedTools.end(), tool) != DisallowedTools.end();
}

bool LevelEditorToolRestriction::ObjectRestrictsTool(const ObjectPlacedInLevel* placedObject,
                                                     LevelEditorToolType tool) {
  if (placedObject == nullptr) return false;
  const LevelEditorToolRestriction* restriction = placedObject->GetToolRestriction();
  return restriction != nullptr && restriction->IsToolRestricted(tool);
}

bool LevelEditorToolRestriction::ObjectRestrictedWithCurrentTool(const ObjectPlacedInLevel* placedObject) {
  return ObjectRestrictsTool(placedObject, LevelEditorToolManager::ActiveToolType());
}
