#include "platform/GooglePlayCloudSave.h"

#include <set>
#include <string>

#include "core/persistence/JsonMapping.h"
#include "platform/BinaryObjectStream.h"

namespace {

constexpr std::string_view kRootClass = "GooglePlayCloudSave";

template <class T>
void put(OrderedJson& root, const char* name, const T& value) {
  OrderedJson member;
  jsonmap::Write(member, value, JsonSettings::Typed());
  root[name] = std::move(member);
}

template <class T>
void take(const OrderedJson& root, const char* name, T& value) {
  const auto member = root.find(name);
  if (member == root.end()) return;
  jsonmap::Read(*member, value, JsonSettings::Typed());
}

// The classes a payload may hold: the root and the game's own records.
bool allowedClass(std::string_view name) {
  if (name == kRootClass) return true;
  return jsonmap::TypeRegistry::Get().FindByTag(jsonmap::ModuleTag(name)) != nullptr;
}

void registerRecords() {
  static const bool once = [] {
    JsonMapping::Register<GameData>();
    JsonMapping::Register<HighScoreData>();
    JsonMapping::Register<::ChallengeData>();
    JsonMapping::Register<::SettingsData>();
    JsonMapping::Register<Multiplayer1v1CustomGameSettings>();
    JsonMapping::Register<::CoopCustomGameSettings>();
    JsonMapping::Register<MetagameData>();
    JsonMapping::Register<::GameplayAchievementsData>();
    JsonMapping::Register<::TouchControlsLayoutData>();
    return true;
  }();
  (void)once;
}

}  // namespace

GooglePlayCloudSave::GooglePlayCloudSave(const SaveDataContainer& container)
    : GamesData(container.GetGameDatas()),
      HighScoresData(container.GetHighScoreDatas()),
      ChallengesData(container.GetChallengeData()),
      SettingsData(container.GetSettingsData()),
      MultiPlayerCustomGameSettings(container.GetMultiPlayerCustomGameSettings()),
      CoopCustomGameSettings(container.GetCoopCustomGameSettings()),
      MetaGameData(container.GetMetaGameData()),
      GameplayAchievementsData(container.GetGameplayAchievementsData()) {}

std::shared_ptr<SaveDataContainer> GooglePlayCloudSave::CreateSaveDataContainer() const {
  auto container = std::make_shared<SaveDataContainer>();
  container->SetGameDatas(GamesData);
  container->SetHighScoreDatas(HighScoresData);
  container->SetChallengeData(ChallengesData);
  container->SetSettingsData(SettingsData);
  container->SetMultiPlayerCustomGameSettings(MultiPlayerCustomGameSettings);
  container->SetCoopCustomGameSettings(CoopCustomGameSettings);
  container->SetMetaGameData(MetaGameData);
  container->SetGameplayAchievementsData(GameplayAchievementsData);
  return container;
}

std::optional<std::vector<std::uint8_t>> GooglePlayCloudSave::ToByteArray(const GooglePlayCloudSave* payload) {
  if (payload == nullptr) return std::nullopt;
  registerRecords();
  OrderedJson root = OrderedJson::object();
  root["$type"] = jsonmap::ModuleTag(kRootClass);
  put(root, "GamesData", payload->GamesData);
  put(root, "HighScoresData", payload->HighScoresData);
  put(root, "ChallengesData", payload->ChallengesData);
  put(root, "SettingsData", payload->SettingsData);
  put(root, "MultiPlayerCustomGameSettings", payload->MultiPlayerCustomGameSettings);
  put(root, "CoopCustomGameSettings", payload->CoopCustomGameSettings);
  put(root, "MetaGameData", payload->MetaGameData);
  put(root, "GameplayAchievementsData", payload->GameplayAchievementsData);
  root["TouchControlsLayoutData"] = nullptr;  // the layout travels inside the settings
  return BinaryObjectStream::Write(root);
}

std::optional<GooglePlayCloudSave> GooglePlayCloudSave::FromByteArray(const std::vector<std::uint8_t>* bytes) {
  if (bytes == nullptr) return std::nullopt;
  registerRecords();
  const OrderedJson root = BinaryObjectStream::Read(*bytes, allowedClass);
  static const std::set<std::string> members = {"GamesData",
                                                "HighScoresData",
                                                "ChallengesData",
                                                "SettingsData",
                                                "MultiPlayerCustomGameSettings",
                                                "CoopCustomGameSettings",
                                                "MetaGameData",
                                                "GameplayAchievementsData",
                                                "TouchControlsLayoutData"};
  if (!root.is_object() || root.value("$type", std::string()) != jsonmap::ModuleTag(kRootClass))
    throw BinaryObjectStreamError("Cloud payload refused: the root is not the cloud save");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "$type" && members.count(it.key()) == 0)
      throw BinaryObjectStreamError("Cloud payload refused: the unknown member \"" + it.key() + "\"");
  GooglePlayCloudSave payload;
  take(root, "GamesData", payload.GamesData);
  take(root, "HighScoresData", payload.HighScoresData);
  take(root, "ChallengesData", payload.ChallengesData);
  take(root, "SettingsData", payload.SettingsData);
  take(root, "MultiPlayerCustomGameSettings", payload.MultiPlayerCustomGameSettings);
  take(root, "CoopCustomGameSettings", payload.CoopCustomGameSettings);
  take(root, "MetaGameData", payload.MetaGameData);
  take(root, "GameplayAchievementsData", payload.GameplayAchievementsData);
  return payload;
}
