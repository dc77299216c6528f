#pragma once
// Where the streamer mode's records live in the save container: the
// streamer's settings and the viewers' balance table are one member each,
// whatever the key, and every container holds both; the bet books are kept
// by their key ("KillerBets", "TierBets").

#include <map>
#include <string>
#include <utility>

#include "core/persistence/SaveDataContainer.h"

template <>
struct SaveDataPlace<TwitchData> {
  static bool Get(const SaveDataContainer& c, const std::string&, TwitchData& value) {
    value = c.GetTwitchData();
    return true;
  }
  static void Set(SaveDataContainer& c, const std::string&, TwitchData value) { c.SetTwitchData(std::move(value)); }
  static bool Has(const SaveDataContainer&, const std::string&) { return true; }
};

template <>
struct SaveDataPlace<SaveDataContainer::WatcherMap> {
  static bool Get(const SaveDataContainer& c, const std::string&, SaveDataContainer::WatcherMap& value) {
    value = c.GetWatcherInfo();
    return true;
  }
  static void Set(SaveDataContainer& c, const std::string&, SaveDataContainer::WatcherMap value) {
    c.SetWatcherInfo(std::move(value));
  }
  static bool Has(const SaveDataContainer&, const std::string&) { return true; }
};

template <>
struct SaveDataPlace<TwitchBetBook> {
  static bool Get(const SaveDataContainer& c, const std::string& key, TwitchBetBook& value) {
    return c.TryGetTwitchBets(key, value);
  }
  static void Set(SaveDataContainer& c, const std::string& key, TwitchBetBook value) {
    c.SetTwitchBets(key, std::move(value));
  }
  static bool Has(const SaveDataContainer& c, const std::string& key) { return c.GetTwitchBets().count(key) != 0; }
};
