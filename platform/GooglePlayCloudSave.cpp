/*
 * Converts the game's save container to the bytes of a cloud save and back. On the way out the
 * constructor gathers the parts of a SaveDataContainer and ToByteArray turns them into a typed
 * JSON document for BinaryObjectStream; on the way in FromByteArray checks and reads such a
 * document and CreateSaveDataContainer rebuilds the container. Both directions register the record
 * types first, since the class check depends on that registry. The member names are spelled out in
 * the writer, in the reader's accepted set and in its reads, and these have to stay in step.
 */
#include "platform/GooglePlayCloudSave.h"

#include <set>
#include <string>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/JsonTextWriter.h"
#include "platform/BinaryObjectStream.h"

namespace {

// Written as the root's "$type" and compared on reading, so changing it makes existing payloads
// unreadable.
constexpr std::string_view kRootClass = "GooglePlayCloudSave";

// The two put overloads share one call shape, which lets putMembers fill either a tree or a text
// writer.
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
  // A member absent from the payload leaves the value at its default, so a payload lacking one
  // part still loads.
  const std::optional<FastJson> member = root.member(name);
  if (!member) return;
  jsonmap::Read(*member, value, settings);
}

// The classes a payload may hold: the root and the game's own records.
bool allowedClass(std::string_view name) {
  // The root is accepted by name because registerRecords does not register it; other names must
  // already be in the registry.
  if (name == kRootClass) return true;
  return jsonmap::TypeRegistry::Get().FindByTag(jsonmap::ModuleTag(name)) != nullptr;
}

// Declared ahead because RegisterMembers and registerType call each other.
template <class T>
void registerType();

// Registers the record type of every member of a record.
struct RegisterMembers {
  // Only the member's type is used and the pointer is never followed, so the walk needs no record
  // instance.
  template <class C, class M>
  void field(const char*, M C::*) {
    registerType<std::decay_t<M>>();
  }
  // The type comes from the getter's return; decay strips const and reference, so a getter
  // returning const T& registers T.
  template <class C, class G, class S>
  void property(const char*, G (C::*)() const, S) {
    registerType<std::decay_t<G>>();
  }
  template <class C>
  void unknownMembers(OrderedJson C::*) {}
};

// A record type and every record type inside it, through lists, maps and
// pointers: a payload read before anything of a kind was written in this
// process must find its classes known, or a valid slot is refused.
template <class T>
void registerType() {
  // Each branch peels one layer: a vector of shared pointers to R goes to the shared pointer, then
  // to R, which is registered. A type matching no branch, such as int, ends the walk.
  if constexpr (jsonmap::IsVector<T>::value || jsonmap::IsArray<T>::value || jsonmap::IsOptional<T>::value) {
    registerType<typename T::value_type>();
  } else if constexpr (jsonmap::IsMap<T>::value) {
    registerType<typename T::key_type>();
    registerType<typename T::mapped_type>();
  } else if constexpr (jsonmap::IsShared<T>::value || jsonmap::IsUnique<T>::value) {
    registerType<typename T::element_type>();
  } else if constexpr (jsonmap::IsRecord<T>::value) {
    // Each record type has its own flag, as the static belongs to one instantiation of the
    // template.
    static bool visited = false;  // set before the members, so a record inside itself ends the walk
    if (visited) return;
    visited = true;
    JsonMapping::Register<T>();
    RegisterMembers members;
    JsonRecordTraits<T>::members(members);
  }
}

void registerRecords() {
  // The static's initialiser runs once per process, even with concurrent callers, which also keeps
  // the plain visited flags above to a single thread.
  static const bool once = [] {
    // One line for each payload member type. A new member that holds records needs its line here,
    // or its classes may be refused on reading.
    registerType<SaveDataContainer::GameDataMap>();
    registerType<SaveDataContainer::HighScoreMap>();
    registerType<SaveDataContainer::ChallengeMap>();
    registerType<std::shared_ptr<::SettingsData>>();
    registerType<Multiplayer1v1CustomGameSettings>();
    registerType<::CoopCustomGameSettings>();
    registerType<MetagameData>();
    registerType<::GameplayAchievementsData>();
    registerType<std::shared_ptr<::TouchControlsLayoutData>>();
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

// Mirrors the constructor: a part gathered there but not set here would be lost when a cloud save
// is loaded.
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
  // A name added here must also go into the accepted set and the reads of FromByteArray; otherwise
  // the reader throws on a payload this code wrote.
  put(root, "GamesData", payload.GamesData, settings);
  put(root, "HighScoresData", payload.HighScoresData, settings);
  put(root, "ChallengesData", payload.ChallengesData, settings);
  put(root, "SettingsData", payload.SettingsData, settings);
  put(root, "MultiPlayerCustomGameSettings", payload.MultiPlayerCustomGameSettings, settings);
  put(root, "CoopCustomGameSettings", payload.CoopCustomGameSettings, settings);
  put(root, "MetaGameData", payload.MetaGameData, settings);
  put(root, "GameplayAchievementsData", payload.GameplayAchievementsData, settings);
}

// The payload as typed JSON text, written straight; none for the few
// records a tree would merge.
std::optional<std::string> payloadText(const GooglePlayCloudSave& payload, const JsonSettings& settings) {
  JsonTextWriter writer(false);
  writer.BeginObject();
  writer.Key("$type");
  writer.String(jsonmap::ModuleTag(kRootClass));
  putMembers(writer, payload, settings);
  writer.Key("TouchControlsLayoutData");
  writer.Null();  // the layout travels inside the settings
  writer.EndObject();
  // Asked only after the whole payload is written, since any nested record may turn out
  // unsupported; the partial text is then discarded.
  if (writer.Unsupported()) return std::nullopt;
  return writer.Take();
}

// A tree's value as a document value: the same kinds of number, texts byte
// for byte (a text that is not UTF-8 included), members in their order.
rapidjson::Value documentValue(const OrderedJson& tree, rapidjson::Document::AllocatorType& allocator) {
  switch (tree.type()) {
    case OrderedJson::value_t::boolean: return rapidjson::Value(tree.get<bool>());
    // Signed, unsigned and floating numbers keep separate cases so that 1.0 stays a double and
    // does not turn into the integer 1.
    case OrderedJson::value_t::number_integer: return rapidjson::Value(tree.get<std::int64_t>());
    case OrderedJson::value_t::number_unsigned: return rapidjson::Value(tree.get<std::uint64_t>());
    case OrderedJson::value_t::number_float: return rapidjson::Value(tree.get<double>());
    case OrderedJson::value_t::string: {
      const std::string& text = tree.get_ref<const std::string&>();
      // Passing the length and the allocator copies the bytes into the document, so embedded zero
      // bytes survive and the tree may be destroyed afterwards.
      return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), allocator);
    }
    case OrderedJson::value_t::array: {
      rapidjson::Value items(rapidjson::kArrayType);
      for (const OrderedJson& item : tree) items.PushBack(documentValue(item, allocator), allocator);
      return items;
    }
    case OrderedJson::value_t::object: {
      rapidjson::Value object(rapidjson::kObjectType);
      for (auto it = tree.begin(); it != tree.end(); ++it)
        object.AddMember(
            rapidjson::Value(it.key().data(), static_cast<rapidjson::SizeType>(it.key().size()), allocator),
            documentValue(it.value(), allocator), allocator);
      return object;
    }
    // Null ends up here, as a default-constructed value is null.
    default: return rapidjson::Value();
  }
}

}  // namespace

// A null payload gives no value, which differs from an empty byte list.
std::optional<std::vector<std::uint8_t>> GooglePlayCloudSave::ToByteArray(const GooglePlayCloudSave* payload) {
  if (payload == nullptr) return std::nullopt;
  registerRecords();
  const JsonSettings settings = JsonSettings::Typed();
  // Straight as text and parsed once; a text holding bytes that are not
  // UTF-8 (which JSON text cannot carry) goes through the tree instead.
  try {
    // No text, or either of the two exceptions caught below, leads on to the tree; exceptions of
    // other types leave the function.
    if (const std::optional<std::string> text = payloadText(*payload, settings)) {
      const KeptJsonDocument document;
      JsonMapping::ParseInto(*text, *document);
      return BinaryObjectStream::Write(document->document());
    }
  } catch (const nlohmann::json::exception&) {
  } catch (const JsonReadError&) {
  }
  // Has to produce the same root as payloadText: the tag, the shared members and the null layout.
  OrderedJson root = OrderedJson::object();
  root["$type"] = jsonmap::ModuleTag(kRootClass);
  putMembers(root, *payload, settings);
  root["TouchControlsLayoutData"] = nullptr;
  rapidjson::Document document;
  // Assigning through the Value base fills the document's root with values made by its own
  // allocator, so they live exactly as long as the document.
  static_cast<rapidjson::Value&>(document) = documentValue(root, document.GetAllocator());
  return BinaryObjectStream::Write(document);
}

// Null input gives no value, while a payload that fails the checks below throws, so callers must
// handle both.
std::optional<GooglePlayCloudSave> GooglePlayCloudSave::FromByteArray(const std::vector<std::uint8_t>* bytes) {
  if (bytes == nullptr) return std::nullopt;
  registerRecords();
  rapidjson::Document document;
  // The registry has to be filled before this call, because allowedClass consults it for the class
  // names met in the stream.
  BinaryObjectStream::Read(*bytes, allowedClass, document);
  // The transparent comparator allows lookups by a key that is not a std::string without building
  // one.
  static const std::set<std::string, std::less<>> members = {"GamesData",
                                                             "HighScoresData",
                                                             "ChallengesData",
                                                             "SettingsData",
                                                             "MultiPlayerCustomGameSettings",
                                                             "CoopCustomGameSettings",
                                                             "MetaGameData",
                                                             "GameplayAchievementsData",
                                                             "TouchControlsLayoutData"};
  // Wraps a pointer to the local document, so the document must stay alive until the last take.
  const FastJson root(&document);
  // The member is asked for only on an object; a root that is an array or a number has no tag and
  // gets the same refusal.
  const std::optional<FastJson> tag = root.is_object() ? root.member("$type") : std::nullopt;
  if (!tag || !tag->is_string() || tag->string_view() != jsonmap::ModuleTag(kRootClass))
    throw BinaryObjectStreamError("Cloud payload refused: the root is not the cloud save");
  // Refuses the payload on an unknown name instead of silently dropping data.
  // "TouchControlsLayoutData" is accepted but not read, matching the null written for it.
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
