#pragma once
// The rules that bring a settings record into shape: the clamp of the look
// sensitivities, the audience spawn tables and their later additions, and the
// version cascade that moves an older record up to the current version. The
// settings manager runs them at start-up; they only change the record.

#include <functional>

#include "core/persistence/records/SettingsData.h"
#include "ui/settings/DefaultSettingsData.h"

class SettingsDataMigrations {
 public:
  // Which of the two audience spawn tables a table step writes.
  enum class Tables { MaxPerRound, MinTier, Both };

  // The version every record is brought up to.
  static constexpr int CurrentVersion = 15;

  // The mouse, controller and touch sensitivities into their ranges; a bow-aim
  // sensitivity at or below 0.001 first takes its default. Gyro is never clamped.
  static void ClampSensitivities(SettingsData& data, const DefaultSettingsData& defaults);

  // The base entries of the spawn tables and the steps that added to them
  // (each adds or overwrites its entries, making a missing table first).
  static void BaseEntries(SettingsData& data, Tables tables);
  static void FlameRaptorStep(SettingsData& data);
  static void TableStep1(SettingsData& data, Tables tables = Tables::Both);
  static void TableStep3(SettingsData& data);
  static void TableStep5(SettingsData& data);
  static void TableStep13(SettingsData& data);

  // The spawn tables of a new record.
  static void NewSpawnTables(SettingsData& data);

  // What the cascade needs from outside the record.
  struct Context {
    const DefaultSettingsData& defaults;
    // Phone flavours keep vertical sync off.
    bool isPhone = true;
    // Clears the speech play counts and saves them.
    std::function<void()> clearPlayCounts;
  };

  // Runs every row whose bound is at least the stored version, then stamps
  // the current version. A record from a newer build keeps its own version.
  static void RunVersionCascade(SettingsData& data, const Context& context);
};
