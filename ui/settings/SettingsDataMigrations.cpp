/*
 * Repairs and upgrades a settings record in place. The table steps write fixed entries into two
 * optional maps, a cap per enemy id and a lowest tier per enemy id, through small helpers that
 * create a missing map. NewSpawnTables replays the steps on empty maps for a new record, while
 * RunVersionCascade runs just the rows an older record has yet to get and then stamps its version.
 */
#include "ui/settings/SettingsDataMigrations.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

// Creates the table only when it is missing, so existing entries survive a step.
std::map<std::string, int>& maxTable(SettingsData& data) {
  if (!data.MaxTwitchEnemiesPerRound) data.MaxTwitchEnemiesPerRound.emplace();
  return *data.MaxTwitchEnemiesPerRound;
}

std::map<std::string, DifficultyTier>& minTable(SettingsData& data) {
  if (!data.MinTierForTwitchEnemySpawns) data.MinTierForTwitchEnemySpawns.emplace();
  return *data.MinTierForTwitchEnemySpawns;
}

// Indexing inserts a missing id and overwrites an existing one, so a step replaces a value the
// player chose for that id.
void setMax(SettingsData& data, std::initializer_list<const char*> ids, int value) {
  for (const char* id : ids) maxTable(data)[id] = value;
}

void setMin(SettingsData& data, std::initializer_list<const char*> ids, DifficultyTier tier) {
  for (const char* id : ids) minTable(data)[id] = tier;
}

// Tables::Both passes this test and the next, so a step given it writes both tables.
bool writesMax(SettingsDataMigrations::Tables t) { return t != SettingsDataMigrations::Tables::MinTier; }
bool writesMin(SettingsDataMigrations::Tables t) { return t != SettingsDataMigrations::Tables::MaxPerRound; }

}  // namespace

void SettingsDataMigrations::ClampSensitivities(SettingsData& data, const DefaultSettingsData& d) {
  data.MouseSensitivity = std::clamp(data.MouseSensitivity, d.MinMouseSensitivity, d.MaxMouseSensitivity);
  data.ControllerSensitivity =
      std::clamp(data.ControllerSensitivity, d.MinControllerSensitivity, d.MaxControllerSensitivity);
  data.TouchScreenSensitivity =
      std::clamp(data.TouchScreenSensitivity, d.MinTouchScreenSensitivity, d.MaxTouchScreenSensitivity);
  // With the initial defaults, 0 becomes 0.7, while 0.05 is above the threshold and is merely
  // clamped up to 0.1.
  if (data.TouchScreenBowAimSensitivity <= 0.001f) {
    data.TouchScreenBowAimSensitivity = d.DefaultTouchScreenBowAimSensitivity;
  }
  data.TouchScreenBowAimSensitivity = std::clamp(data.TouchScreenBowAimSensitivity, d.MinTouchScreenBowAimSensitivity,
                                                 d.MaxTouchScreenBowAimSensitivity);
}

// Only one id gets a cap here, while three get a lowest tier.
void SettingsDataMigrations::BaseEntries(SettingsData& data, Tables tables) {
  if (writesMax(tables)) setMax(data, {"spidertron6000"}, 1);
  if (writesMin(tables)) setMin(data, {"spidertron6000", "jetpack2", "hammer3"}, DifficultyTier::Gold);
}

void SettingsDataMigrations::FlameRaptorStep(SettingsData& data) {
  setMin(data, {"flameraptor"}, DifficultyTier::Silver);
}

void SettingsDataMigrations::TableStep1(SettingsData& data, Tables tables) {
  if (writesMin(tables)) {
    setMin(data, {"jetpackhammer", "fleetoverseer", "sword4", "bjetpack", "bow4"}, DifficultyTier::Gold);
    setMin(data, {"bhammer", "hammer2", "jetpack1", "jetpackarcher", "kickbot"}, DifficultyTier::Silver);
  }
  if (writesMax(tables)) {
    // The lowest tier for this id is not set here but in FlameRaptorStep.
    setMax(data, {"flameraptor"}, 3);
    setMax(data, {"fleetoverseer"}, 1);
  }
}

void SettingsDataMigrations::TableStep3(SettingsData& data) {
  setMax(data, {"fleetcaptain"}, 1);
  setMax(data, {"fleetanalysisbot1", "fleetanalysisbot2", "fleetanalysisbot3", "fleetanalysisbot4"}, 3);
  setMin(data, {"fleetcaptain", "fleetanalysisbot1", "fleetanalysisbot2", "fleetanalysisbot3", "fleetanalysisbot4"},
         DifficultyTier::Gold);
  // These spear ids, and the one below, get a tier but no cap.
  setMin(data, {"spear3", "spear4", "jetpackspear1"}, DifficultyTier::Silver);
  setMin(data, {"jetpackspear2"}, DifficultyTier::Diamond);
}

void SettingsDataMigrations::TableStep5(SettingsData& data) {
  setMax(data, {"laserraptor"}, 3);
  setMin(data, {"laserraptor", "sword5", "bow5", "hammer5"}, DifficultyTier::Diamond);
  setMin(data, {"kickbot2"}, DifficultyTier::Gold);
}

void SettingsDataMigrations::TableStep13(SettingsData& data) {
  setMax(data, {"emperor1", "emperor2", "spidertron7000"}, 1);
  setMin(data, {"emperor1", "emperor2"}, DifficultyTier::Diamond);
  setMin(data, {"spidertron7000"}, DifficultyTier::Gold);
}

void SettingsDataMigrations::NewSpawnTables(SettingsData& data) {
  // Emplacing replaces any table already present, so nothing from earlier contents remains.
  data.MaxTwitchEnemiesPerRound.emplace();
  BaseEntries(data, Tables::MaxPerRound);
  TableStep1(data, Tables::MaxPerRound);
  data.MinTierForTwitchEnemySpawns.emplace();
  BaseEntries(data, Tables::MinTier);
  FlameRaptorStep(data);
  TableStep1(data, Tables::MinTier);
  // From here on the steps take no table choice and write both, so both tables must have been
  // reset by now.
  TableStep3(data);
  TableStep5(data);
  TableStep13(data);
}

void SettingsDataMigrations::RunVersionCascade(SettingsData& data, const Context& c) {
  // The stored version is read once and every row tests that value. A record at 12 runs the rows
  // bounded by 12, 13 and 14 and ends at 15; one at 15 runs none. A new row therefore needs the
  // present CurrentVersion as its bound and the constant raised by one, or up-to-date records
  // would miss it.
  const int v = data.HasMigratedUpTo;
  const DefaultSettingsData& d = c.defaults;
  // Adds this step's entries only; a record without tables does not get the base entries here.
  if (v <= 0) TableStep1(data);
  if (v <= 1) {
    data.ControllerSensitivity = d.DefaultControllerSensitivity;
    data.InvertController = d.DefaultInvertController;
  }
  if (v <= 2) TableStep3(data);
  if (v <= 3) data.GarbageSettings = GarbageSettings::KeepAllGarbage;
  if (v <= 4) TableStep5(data);
  if (v <= 5) {
    data.TwitchSpawnsAddedPerDifficultyTier = d.DefaultTwitchSpawnsAddedPerDifficultyTier;
    data.TwitchSpawnsStartNumber = d.DefaultTwitchSpawnsStartNumber;
  }
  if (v <= 6) data.CustomCoopChallengesUseFriendlyFire = true;
  if (v <= 8) data.PlayerPushesGarbage = true;
  // A phone record skips this row for good, because the stamp below still moves it past version 9.
  if (v <= 9 && !c.isPhone) data.VsyncOn = true;
  // The callback is optional; calling an empty std::function would throw.
  if (v <= 10 && c.clearPlayCounts) c.clearPlayCounts();
  if (v <= 11) data.GyroSensitivity = d.DefaultGyroSensitivity;
  if (v <= 12) TableStep13(data);
  if (v <= 13) {
    data.IsGyroInverted = false;
    data.GyroscopeWorkMode = GyroscopeWorkMode::WhenAimingBow;
  }
  if (v <= 14) {
    data.TapToLockOnEnabled = true;
    data.ShowAutoAimToggle = true;
  }
  // Stamped last. The rows overwrite player settings, so without the stamp they would do so at
  // every run; the maximum leaves a record at 20 at 20.
  data.HasMigratedUpTo = std::max(v, CurrentVersion);
}
