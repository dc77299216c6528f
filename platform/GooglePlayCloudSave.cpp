#include "platform/GooglePlayCloudSave.h"

#include <set>
#include <string>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/JsonTextWriter.h"
#include "platform/BinaryObjectStream.h"

namespace {

constexpr std::string_view kRootClass = "GooglePlayCloudSave";

template <class T>
void put(OrderedJson& root, const char* name, const T& value, const JsonSettings& settings) {
  OrderedJson member;
  jsonmap::Write(member, value, settings);
  root[name] = std::move(member);
}

template <class T>
void put(JsonTextWriter& root, const char* name, const T& value, const JsonSettings& settings) {
  root.Key(name);
  jsonmap::WriteText(root, value, settings);
}

template <class T>
void take(const FastJson& root, const char* name, T& value, const JsonSettings& settings) {
  const std::optional<FastJson> member = root.member(name);
  if (!member) return;
  jsonmap::Read(*member, value, settings);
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

namespace {

// The payload's typed members, into a tree or straight as text.
template <class Out>
void putMembers(Out& root, const GooglePlayCloudSave& payload, const JsonSettings& settings) {
  put(root, "GamesData", payload.GamesData, settings);
  put(root, "HighScoresData", payload.HighScoresData, settings);
  put(root, "ChallengesData", payload.ChallengesData, settings);
  put(root, "SettingsData", payload.SettingsData, settings);
  put(root, "MultiPlayerCustomGameSettings", payload.MultiPlayerCustomGameSettings, settings);
  put(root, "CoopCustomGameSettings", payload.CoopCustomGameSettings, settings);
  put(root, "MetaGameData", payload.MetaGameData, settings);
  put(root, "GameplayAchievementsData", payload.GameplayAchievementsData, settings);
}

// The payload as typed JSON text: written straight, or through the tree for
// the few records a tree would merge (the text is the same either way).
std::string payloadText(const GooglePlayCloudSave& payload) {
  const JsonSettings settings = JsonSettings::Typed();
  const std::string tag = jsonmap::ModuleTag(kRootClass);
  JsonTextWriter writer(false);
  writer.BeginObject();
  writer.Key("$type");
  writer.String(tag);
  putMembers(writer, payload, settings);
  writer.Key("TouchControlsLayoutData");
  writer.Null();  // the layout travels inside the settings
  writer.EndObject();
  if (!writer.Unsupported()) return writer.Take();
  OrderedJson root = OrderedJson::object();
  root["$type"] = tag;
  putMembers(root, payload, settings);
  root["TouchControlsLayoutData"] = nullptr;
  return root.dump();
}

}  // namespace

std::optional<std::vector<std::uint8_t>> GooglePlayCloudSave::ToByteArray(const GooglePlayCloudSave* payload) {
  if (payload == nullptr) return std::nullopt;
  registerRecords();
  const std::string text = payloadText(*payload);
  const KeptJsonDocument document;
  JsonMapping::ParseInto(text, *document);
  return BinaryObjectStream::Write(document->document());
}

std::optional<GooglePlayCloudSave> GooglePlayCloudSave::FromByteArray(const std::vector<std::uint8_t>* bytes) {
  if (bytes == nullptr) return std::nullopt;
  registerRecords();
  rapidjson::Document document;
  BinaryObjectStream::Read(*bytes, allowedClass, document);
  static const std::set<std::string, std::less<>> members = {"GamesData",
                                                "HighScoresData",
                                                "ChallengesData",
                                                "SettingsData",
                                                "MultiPlayerCustomGameSettings",
                                                "CoopCustomGameSettings",
                                                "MetaGameData",
                                                "GameplayAchievementsData",
                                                "TouchControlsLayoutData"};
  const FastJson root(&document);
  const std::optional<FastJson> tag = root.is_object() ? root.member("$type") : std::nullopt;
  if (!tag || !tag->is_string() || tag->string_view() != jsonmap::ModuleTag(kRootClass))
    throw BinaryObjectStreamError("Cloud payload refused: the root is not the cloud save");
  for (const auto& [key, value] : root.items())
    if (key != "$type" && members.count(key) == 0)
      throw BinaryObjectStreamError("Cloud payload refused: the unknown member \"" + std::string(key) + "\"");
  const JsonSettings settings = JsonSettings::Typed();
  GooglePlayCloudSave payload;
  take(root, "GamesData", payload.GamesData, settings);
  take(root, "HighScoresData", payload.HighScoresData, settings);
  take(root, "ChallengesData", payload.ChallengesData, settings);
  take(root, "SettingsData", payload.SettingsData, settings);
  take(root, "MultiPlayerCustomGameSettings", payload.MultiPlayerCustomGameSettings, settings);
  take(root, "CoopCustomGameSettings", payload.CoopCustomGameSettings, settings);
  take(root, "MetaGameData", payload.MetaGameData, settings);
  take(root, "GameplayAchievementsData", payload.GameplayAchievementsData, settings);
  return payload;
}
