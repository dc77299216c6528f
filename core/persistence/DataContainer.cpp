/*
 * Stamps a container from the game clock; changing its maps does not.
 */
#include "core/persistence/DataContainer.h"

#include "engine/core/Time.h"

void DataContainer::UpdateTimer() { _lastUpdate = engine::Time::time(); }
