/*
 * Keeps the persisted records in memory and describes them to the JSON code. Callers replace a
 * whole member or one entry of a map, and both ways end in UpdateTimer. JsonRecordTraits pairs
 * each JSON name with a getter and setter, so loading a file fills the container through the same
 * setters the game uses. SaveDataPlace gives code that works by record type and key one set of
 * calls, even for records that are single members and ignore the key. The level container follows
 * the same pattern with a single map.
 */
#pragma once
// The save format of console and phone builds: every persisted record of the
// game as a member of one container, written as indented untyped JSON through
// the platform save controller. Every setter stamps the change time, so any
// change is written by the next save trigger.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/DataContainer.h"
#include "core/persistence/GameData.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/AdsSaveData.h"
#include "core/persistence/records/ChallengeData.h"
#include "core/persistence/records/ChallengeEditorData.h"
#include "core/persistence/records/CoopCustomGameSettings.h"
#include "core/persistence/records/GameplayAchievementsData.h"
#include "core/persistence/records/HighScoreData.h"
#include "core/persistence/records/LevelEditorConfigData.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/persistence/records/MetagameData.h"
#include "core/persistence/records/Multiplayer1v1CustomGameSettings.h"
#include "core/persistence/records/SettingsData.h"
#include "core/persistence/records/TwitchBet.h"
#include "core/persistence/records/TwitchData.h"
#include "core/persistence/records/TwitchWatcherInfo.h"

// A new record needs three things here: a private field, an accessor line and a property line in
// JsonRecordTraits below. Without the property line the reader never asks for it. The getters
// return const references into the container, so changes belong in a setter. The settings are the
// exception to watch: their pointer leads to an object that can be changed in place, and such a
// change does not reach UpdateTimer.
class SaveDataContainer : public DataContainer {
 public:
  using GameDataMap = std::map<std::string, GameData>;
  using HighScoreMap = std::map<std::string, std::vector<HighScoreData>>;
  using TwitchBetMap = std::map<std::string, TwitchBetBook>;
  using WatcherMap = std::map<std::string, TwitchWatcherInfo>;
  using PlayCountMap = std::map<std::string, int>;
  using ChallengeMap = std::map<std::string, ::ChallengeData>;

// Type must be one macro argument, and the comma in std::map<std::string, int> would split it in
// two; the map members therefore go in under their aliases.
#define VORNAK_CONTAINER_MEMBER_(Type, Name)        \
  const Type& Get##Name() const { return _##Name; } \
  void Set##Name(Type value) {                      \
    _##Name = std::move(value);                     \
    UpdateTimer();                                  \
  }
  // The second argument forms the names: this line gives GetTwitchData and SetTwitchData over the
  // field _TwitchData. It may differ from the type, as MetaGameData does from MetagameData.
  VORNAK_CONTAINER_MEMBER_(TwitchData, TwitchData)
  VORNAK_CONTAINER_MEMBER_(std::shared_ptr<::SettingsData>, SettingsData)
  VORNAK_CONTAINER_MEMBER_(Multiplayer1v1CustomGameSettings, MultiPlayerCustomGameSettings)
  VORNAK_CONTAINER_MEMBER_(::CoopCustomGameSettings, CoopCustomGameSettings)
  VORNAK_CONTAINER_MEMBER_(MetagameData, MetaGameData)
  VORNAK_CONTAINER_MEMBER_(PlayCountMap, SequencePlayCount)
  VORNAK_CONTAINER_MEMBER_(ChallengeMap, ChallengeData)
  VORNAK_CONTAINER_MEMBER_(::ChallengeEditorData, ChallengeEditorData)
  VORNAK_CONTAINER_MEMBER_(LevelEditorConfigData, EditorConfigData)
  VORNAK_CONTAINER_MEMBER_(GameDataMap, GameDatas)
  VORNAK_CONTAINER_MEMBER_(HighScoreMap, HighScoreDatas)
  VORNAK_CONTAINER_MEMBER_(TwitchBetMap, TwitchBets)
  VORNAK_CONTAINER_MEMBER_(WatcherMap, WatcherInfo)
  VORNAK_CONTAINER_MEMBER_(::GameplayAchievementsData, GameplayAchievementsData)
  VORNAK_CONTAINER_MEMBER_(::AdsSaveData, AdsSaveData)
#undef VORNAK_CONTAINER_MEMBER_

  bool TryGetGameData(const std::string& key, GameData& value) const {
    return CompareAndTryGetValue(_GameDatas, key, value);
  }
  bool TryGetHighScoreData(const std::string& key, std::vector<HighScoreData>& value) const {
    return CompareAndTryGetValue(_HighScoreDatas, key, value);
  }
  bool TryGetTwitchBets(const std::string& key, TwitchBetBook& value) const {
    return CompareAndTryGetValue(_TwitchBets, key, value);
  }
  bool TryGetTwitchWatcherInfo(const std::string& key, TwitchWatcherInfo& value) const {
    return CompareAndTryGetValue(_WatcherInfo, key, value);
  }
  // Stores the record of one key, where SetGameDatas replaces the whole map.
  void SetGameData(const std::string& key, GameData value) { stamped(_GameDatas, key, std::move(value)); }
  void SetHighScoreData(const std::string& key, std::vector<HighScoreData> value) {
    stamped(_HighScoreDatas, key, std::move(value));
  }
  void SetTwitchBets(const std::string& key, TwitchBetBook value) { stamped(_TwitchBets, key, std::move(value)); }
  void SetTwitchWatcherInfo(const std::string& key, TwitchWatcherInfo value) {
    stamped(_WatcherInfo, key, std::move(value));
  }

 private:
  // The common path of the keyed setters. UpdateTimer runs on every call, even when the new value
  // equals the old one.
  template <class Map>
  void stamped(Map& map, const std::string& key, typename Map::mapped_type value) {
    AddAndOverwrite(map, key, std::move(value));
    UpdateTimer();
  }

  TwitchData _TwitchData;
  // Null until settings are set or loaded, which SaveDataPlace reports as no settings saved.
  std::shared_ptr<::SettingsData> _SettingsData;
  Multiplayer1v1CustomGameSettings _MultiPlayerCustomGameSettings;
  ::CoopCustomGameSettings _CoopCustomGameSettings;
  MetagameData _MetaGameData;
  std::map<std::string, int> _SequencePlayCount;
  std::map<std::string, ::ChallengeData> _ChallengeData;
  ::ChallengeEditorData _ChallengeEditorData;
  LevelEditorConfigData _EditorConfigData;
  GameDataMap _GameDatas;
  HighScoreMap _HighScoreDatas;
  TwitchBetMap _TwitchBets;
  WatcherMap _WatcherInfo;
  ::GameplayAchievementsData _GameplayAchievementsData;
  ::AdsSaveData _AdsSaveData;
};

// The reader calls a setter for each member it finds in the text, so loading calls UpdateTimer as
// well.
template <>
struct JsonRecordTraits<SaveDataContainer> {
  static constexpr std::string_view name = "SaveDataContainer";
  template <class V>
  static void members(V& v) {
    using C = SaveDataContainer;
// The name is also the JSON key: after a rename, the reader no longer finds the member in files
// already written and leaves it at its default. The cast picks the setter that takes the whole
// member, which matters for SetTwitchBets, as it also has a keyed form. Decay strips the const
// reference from the getter's result to match the setter's by-value parameter.
#define VORNAK_CONTAINER_PROPERTY_(Name) \
  v.property(#Name, &C::Get##Name,       \
             static_cast<void (C::*)(std::decay_t<decltype(std::declval<const C&>().Get##Name())>)>(&C::Set##Name));
    VORNAK_CONTAINER_PROPERTY_(TwitchData)
    VORNAK_CONTAINER_PROPERTY_(SettingsData)
    VORNAK_CONTAINER_PROPERTY_(MultiPlayerCustomGameSettings)
    VORNAK_CONTAINER_PROPERTY_(CoopCustomGameSettings)
    VORNAK_CONTAINER_PROPERTY_(MetaGameData)
    VORNAK_CONTAINER_PROPERTY_(SequencePlayCount)
    VORNAK_CONTAINER_PROPERTY_(ChallengeData)
    VORNAK_CONTAINER_PROPERTY_(ChallengeEditorData)
    VORNAK_CONTAINER_PROPERTY_(EditorConfigData)
    VORNAK_CONTAINER_PROPERTY_(GameDatas)
    VORNAK_CONTAINER_PROPERTY_(HighScoreDatas)
    VORNAK_CONTAINER_PROPERTY_(TwitchBets)
    VORNAK_CONTAINER_PROPERTY_(WatcherInfo)
    VORNAK_CONTAINER_PROPERTY_(GameplayAchievementsData)
    VORNAK_CONTAINER_PROPERTY_(AdsSaveData)
#undef VORNAK_CONTAINER_PROPERTY_
  }
};

// Where a record kept under a key lives in the save container: one
// specialisation per kind of record that managers load and store by key.
template <class T>
struct SaveDataPlace;

// Has looks at the map itself, so a caller can ask for a key without supplying a record to fill.
template <>
struct SaveDataPlace<GameData> {
  static bool Get(const SaveDataContainer& c, const std::string& key, GameData& value) {
    return c.TryGetGameData(key, value);
  }
  static void Set(SaveDataContainer& c, const std::string& key, GameData value) {
    c.SetGameData(key, std::move(value));
  }
  static bool Has(const SaveDataContainer& c, const std::string& key) { return c.GetGameDatas().count(key) != 0; }
};

template <>
struct SaveDataPlace<std::vector<HighScoreData>> {
  static bool Get(const SaveDataContainer& c, const std::string& key, std::vector<HighScoreData>& value) {
    return c.TryGetHighScoreData(key, value);
  }
  static void Set(SaveDataContainer& c, const std::string& key, std::vector<HighScoreData> value) {
    c.SetHighScoreData(key, std::move(value));
  }
  static bool Has(const SaveDataContainer& c, const std::string& key) { return c.GetHighScoreDatas().count(key) != 0; }
};

// The settings are one member, whatever the key.
template <>
struct SaveDataPlace<SettingsData> {
  // Copies the settings out, so the caller's edits reach the container only through Set. With none
  // saved, value is left as it was.
  static bool Get(const SaveDataContainer& c, const std::string&, SettingsData& value) {
    if (c.GetSettingsData() == nullptr) return false;
    value = *c.GetSettingsData();
    return true;
  }
  static void Set(SaveDataContainer& c, const std::string&, SettingsData value) {
    // Makes a new object instead of changing the old one; code still holding the earlier pointer
    // keeps the earlier settings.
    c.SetSettingsData(std::make_shared<SettingsData>(std::move(value)));
  }
  static bool Has(const SaveDataContainer& c, const std::string&) { return c.GetSettingsData() != nullptr; }
};

// The host's co-op settings are one member, whatever the key; every
// container holds one (a fresh record in a new container).
template <>
struct SaveDataPlace<::CoopCustomGameSettings> {
  // The result is true even for settings nobody has stored, so it cannot tell a saved record from
  // a fresh one.
  static bool Get(const SaveDataContainer& c, const std::string&, ::CoopCustomGameSettings& value) {
    value = c.GetCoopCustomGameSettings();
    return true;
  }
  static void Set(SaveDataContainer& c, const std::string&, ::CoopCustomGameSettings value) {
    c.SetCoopCustomGameSettings(value);
  }
  static bool Has(const SaveDataContainer&, const std::string&) { return true; }
};

// All levels of the level editor, keyed by the level's path, written as
// indented typed JSON under the sub name "levelData".
class LevelDataContainer : public DataContainer {
 public:
  static constexpr const char* DataContainerLabel = "levelData";
  using LevelMap = std::map<std::string, LevelEditorLevelData>;

  const LevelMap& GetLevelEditorLevelDatas() const { return _levelEditorLevelDatas; }
  void SetLevelEditorLevelDatas(LevelMap value) {
    _levelEditorLevelDatas = std::move(value);
    UpdateTimer();
  }
  bool TryGetLevelEditorLevelData(const std::string& key, LevelEditorLevelData& value) const {
    return CompareAndTryGetValue(_levelEditorLevelDatas, key, value);
  }
  // Stores one level and leaves the others in place; SetLevelEditorLevelDatas drops the levels its
  // argument lacks.
  void SetLevelEditorLevelData(const std::string& key, LevelEditorLevelData value) {
    AddAndOverwrite(_levelEditorLevelDatas, key, std::move(value));
    UpdateTimer();
  }

 private:
  LevelMap _levelEditorLevelDatas;
};

// This container is read with typed settings, so the reader passes the name below to its tag
// check. The one property is a map, so each level is read on its own and a damaged one does not
// take the others with it.
template <>
struct JsonRecordTraits<LevelDataContainer> {
  static constexpr std::string_view name = "LevelDataContainer";
  template <class V>
  static void members(V& v) {
    v.property("LevelEditorLevelDatas", &LevelDataContainer::GetLevelEditorLevelDatas,
               &LevelDataContainer::SetLevelEditorLevelDatas);
  }
};
