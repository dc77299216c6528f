/*
 * Runs a stored method on its component, unless editor mode forbids it or either is missing.
 */
#include "levels/objects/LevelEditorMethod.h"

#include "flow/GameFlowManager.h"

void LevelEditorMethod::TryCallMethod() const {
  if (!AllowCallingInLevelEditor && GameFlowManager::IsInEditorMode()) return;
  engine::Behaviour* target = _targetBehaviour.get();
  if (target != nullptr && MethodInfo != nullptr) MethodInfo(*target);
}
