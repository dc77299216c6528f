#pragma once
// One (upgrade type, level) entry: of start-upgrade lists, challenge settings
// (disabled, removed-from-start and additional start upgrades), enemy upgrade
// arrays, the pending online requests and the replicated upgrade token. The
// type is stored by value.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/UpgradeType.h"

struct UpgradeTypeAndLevel {
  ::UpgradeType UpgradeType = ::UpgradeType::None;
  int Level = 1;

  friend bool operator==(const UpgradeTypeAndLevel&, const UpgradeTypeAndLevel&) = default;

  // Whether the stored type names one this build knows.
  bool HasKnownType() const { return IsKnownUpgradeType(static_cast<std::int64_t>(UpgradeType)); }

  // Drops the entries of unknown types from a list read from a file or the
  // wire; returns how many went, so that the reader can warn.
  static std::size_t RemoveUnknownTypes(std::vector<UpgradeTypeAndLevel>& entries) {
    const auto before = entries.size();
    std::erase_if(entries, [](const UpgradeTypeAndLevel& e) { return !e.HasKnownType(); });
    return before - entries.size();
  }
};

VORNAK_JSON_RECORD(UpgradeTypeAndLevel, UpgradeType, Level)
