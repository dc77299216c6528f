#pragma once
// The player's saved settings. What is here so far: the flags the
// persistence code reads; the rest comes with the settings menu.

#include "core/persistence/JsonMapping.h"

struct SettingsData {
  bool HasMigratedFrom05 = false;
  bool ForceRelayConnection = false;
};

VORNAK_JSON_RECORD(SettingsData, HasMigratedFrom05, ForceRelayConnection)
