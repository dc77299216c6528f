#pragma once
// The level record: a tree of saved placed objects under a root record, the
// level's difficulty configurations and a few descriptive fields. Its typed
// JSON text is the level file; the built-in levels ship as text resources of
// the same form, and streamed, exported and challenge levels carry it inside
// their own texts. The operations that read and write the live level are
// defined with the level data code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/CustomInspectorValue.h"
#include "core/persistence/records/DifficultyTier.h"
#include "core/persistence/records/EnemyType.h"
#include "core/persistence/records/LevelObjectEntry.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class ObjectPlacedInLevel;

enum class LevelType : std::int32_t {
  ArenaLevel = 0,
  LastBotStanding = 1,
  Adventure = 2,
};

// A map of texts that keeps its keys in insertion order (the level's modding
// metadata, carried unchanged through load and save).
class OrderedStringMap {
 public:
  using key_type = std::string;
  using mapped_type = std::string;
  using value_type = std::pair<std::string, std::string>;

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  void clear() { _entries.clear(); }
  // Replaces the value of an existing key in place, else appends.
  void insert_or_assign(std::string key, std::string value) {
    for (auto& entry : _entries) {
      if (entry.first == key) {
        entry.second = std::move(value);
        return;
      }
    }
    _entries.emplace_back(std::move(key), std::move(value));
  }
  const std::string* Find(std::string_view key) const {
    for (const auto& entry : _entries)
      if (entry.first == key) return &entry.second;
    return nullptr;
  }
  bool operator==(const OrderedStringMap& other) const = default;

 private:
  std::vector<value_type> _entries;
};

namespace jsonmap {
template <>
struct IsMap<OrderedStringMap> : std::true_type {};
}  // namespace jsonmap

// Where a saved object stands: world position, world rotation (x, y, z, w) and
// local scale. A reader fails a text whose arrays do not hold 3, 4 and 3 numbers.
class LevelEditorTransform {
 public:
  std::vector<float> Position = std::vector<float>(3, 0.0f);
  std::vector<float> Rotation = std::vector<float>(4, 0.0f);
  std::vector<float> Scale = std::vector<float>(3, 0.0f);

  bool HasValidArrays() const { return Position.size() == 3 && Rotation.size() == 4 && Scale.size() == 3; }
  void SerializeFrom(const engine::Transform& transform);
  void DeserializeInto(engine::Transform& transform) const;
};

VORNAK_JSON_RECORD(LevelEditorTransform, Position, Rotation, Scale)

// One saved object: a placed object's name, unique index, catalogue entry,
// pose, editable values by kind and the placed objects found beneath it. The
// root record carries no entry and no values.
class LevelEditorLevelObject {
 public:
  template <class T>
  using ValueList = std::optional<std::vector<std::shared_ptr<T>>>;

  std::optional<std::string> Name;
  std::int32_t UniqueIndex = 0;
  std::shared_ptr<::LevelObjectEntry> LevelObjectEntry;
  LevelEditorTransform Transform;
  ValueList<CustomInspectorFloatValue> CustomInspectorFloatValues;
  ValueList<CustomInspectorIntValue> CustomInspectorIntValues;
  ValueList<CustomInspectorStringValue> CustomInspectorStringValues;
  ValueList<CustomInspectorBoolValue> CustomInspectorBoolValues;
  ValueList<CustomInspectorColorValue> CustomInspectorColorValues;
  std::vector<std::shared_ptr<LevelEditorLevelObject>> Children;

  // Fills the record from any scene object: name, pose and the placed
  // objects beneath it.
  void SerializeFrom(engine::GameObject& sceneObject);
  // Fills the record from a placed object: entry, index and values, then as
  // above. Throws when the object's values were never set up.
  void SerializeFrom(ObjectPlacedInLevel& placedObject);
  // Appends the records of the placed objects beneath the object (not one on
  // the object itself), inactive ones included, in hierarchy order.
  void SerializeChildrenOf(engine::GameObject& sceneObject);
  // Applies the record to a placed object: name, pose, unique index, values.
  void DeserializeInto(ObjectPlacedInLevel& placedObject) const;

  // The values of the five lists that are present, joined in the order
  // float, int, text, bool, colour.
  std::vector<std::shared_ptr<CustomInspectorValue>> GetAllValues() const;

  // The stored pose as the text form reads it: arrays of any other length
  // fail the read, naming the object.
  const LevelEditorTransform& GetTransform() const { return Transform; }
  void SetTransformFromText(LevelEditorTransform transform);
};

template <>
struct JsonRecordTraits<LevelEditorLevelObject> {
  static constexpr std::string_view name = "LevelEditorLevelObject";
  template <class V>
  static void members(V& v) {
    using C = LevelEditorLevelObject;
    v.field("Name", &C::Name);
    v.field("UniqueIndex", &C::UniqueIndex);
    v.field("LevelObjectEntry", &C::LevelObjectEntry);
    v.property("Transform", &C::GetTransform, &C::SetTransformFromText);
    v.field("CustomInspectorFloatValues", &C::CustomInspectorFloatValues);
    v.field("CustomInspectorIntValues", &C::CustomInspectorIntValues);
    v.field("CustomInspectorStringValues", &C::CustomInspectorStringValues);
    v.field("CustomInspectorBoolValues", &C::CustomInspectorBoolValues);
    v.field("CustomInspectorColorValues", &C::CustomInspectorColorValues);
    v.field("Children", &C::Children);
  }
};

namespace jsonmap {
template <>
inline std::string TypeTag<std::shared_ptr<LevelEditorLevelObject>>() {
  return TypeTag<LevelEditorLevelObject>();
}
}  // namespace jsonmap

// One enemy type of a difficulty configuration: how many, how many armoured.
class EnemyCount {
 public:
  ::EnemyType EnemyType = ::EnemyType::None;
  std::int32_t Count = 0;
  std::int32_t CountWithArmor = 0;
};

VORNAK_JSON_RECORD(EnemyCount, EnemyType, Count, CountWithArmor)

// One difficulty configuration of a level, in configuration-index order. It
// is beaten when the author beat its current content version in a playtest.
class LevelEditorDifficultyData {
 public:
  ::DifficultyTier DifficultyTier = ::DifficultyTier::None;
  std::vector<EnemyCount> EnemiesInLevel;
  std::int32_t SavedVersionNumber = 0;
  std::int32_t BeatenVersionNumber = -1;

  LevelEditorDifficultyData() = default;
  explicit LevelEditorDifficultyData(::DifficultyTier tier) : DifficultyTier(tier) {}

  bool IsBeaten() const { return BeatenVersionNumber >= SavedVersionNumber; }
  void SetBeaten() { BeatenVersionNumber = SavedVersionNumber; }
  int GetTotalCount() const {
    int total = 0;
    for (const EnemyCount& count : EnemiesInLevel) total += count.Count;
    return total;
  }
  void AddEnemyToCount(::EnemyType enemyType, bool hasArmor) {
    for (EnemyCount& count : EnemiesInLevel) {
      if (count.EnemyType != enemyType) continue;
      ++count.Count;
      if (hasArmor) ++count.CountWithArmor;
      return;
    }
    EnemiesInLevel.push_back(EnemyCount{enemyType, 1, hasArmor ? 1 : 0});
  }
};

VORNAK_JSON_RECORD(LevelEditorDifficultyData, DifficultyTier, EnemiesInLevel, SavedVersionNumber, BeatenVersionNumber)

class LevelEditorLevelData {
 public:
  std::shared_ptr<LevelEditorLevelObject> RootLevelObject;
  std::optional<std::vector<LevelEditorDifficultyData>> DifficultyConfigurations;
  std::uint64_t WorkshopUploadID = 0;
  std::optional<std::string> Title;
  std::optional<std::string> Description;
  std::optional<std::string> AuthorName;
  std::optional<std::string> DialogueTag;
  std::optional<std::string> ExportedByVersion;
  std::optional<std::string> GeneratedUniqueID;
  bool ArenaIsHidden = false;
  ::LevelType LevelType = ::LevelType::ArenaLevel;
  std::optional<OrderedStringMap> ModdedMetadata;

  // A new GUID in its 36-character text form.
  void AssignNewGeneratedUniqueID();
};

VORNAK_JSON_RECORD(LevelEditorLevelData, RootLevelObject, DifficultyConfigurations, WorkshopUploadID, Title,
                   Description, AuthorName, DialogueTag, ExportedByVersion, GeneratedUniqueID, ArenaIsHidden, LevelType,
                   ModdedMetadata)
