#pragma once
// Reads the upgrade catalogue file (data/upgrades/UpgradeDescriptions.json)
// into an upgrade manager: one UpgradeDescription component of the entry's
// class per (type, level), on its own child object under the manager, in file
// order; the start upgrades, skill points per level, close delays, the
// chapter-3 points and the last-bot-standing drop groups.
//
// A faulty entry (unknown class or type, a duplicate type and level, a
// requirement naming no entry, a value of the wrong kind) is reported with
// the file and the entry and left out; the other entries load. A requirement
// is written "Type" (level 1) or "Type:Level".

#include <string>
#include <string_view>
#include <vector>

class UpgradeManager;

class UpgradeCatalogue {
 public:
  static constexpr const char* DefaultPath = "upgrades/UpgradeDescriptions.json";

  // Reads the file under the content folder; every problem is logged and
  // returned. False when the file could not be read at all. The abilities'
  // templates the file's ability upgrades name are registered first.
  static bool Load(UpgradeManager& manager, const std::string& path, std::vector<std::string>& errors);
  // The same from text (`source` names it in the messages).
  static bool LoadFromText(UpgradeManager& manager, std::string_view json, const std::string& source,
                           std::vector<std::string>& errors);
};
