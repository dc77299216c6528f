/*
 * Enabling puts the object on the shared updater's list; disabling removes it.
 */
#include "core/ManagedBehaviour.h"

#include "core/BehaviourUpdateManager.h"

void ManagedBehaviour::OnEnable() { BehaviourUpdateManager::AddBehaviour(this); }

void ManagedBehaviour::OnDisable() { BehaviourUpdateManager::RemoveBehaviour(this); }
