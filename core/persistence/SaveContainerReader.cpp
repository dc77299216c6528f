#include "core/persistence/SaveContainerReader.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace {

// Reads each member on its own, and each entry of a map member on its own.
struct TolerantReadVisitor {
  const FastJson& in;
  void* object;
  const JsonSettings& s;
  std::vector<DamagedRecord>& damaged;

  template <class V>
  void read(const char* name, const FastJson& json, V& value) {
    if constexpr (jsonmap::IsMap<V>::value) {
      if (json.is_object()) {
        for (const auto& [key, item] : json.items()) {
          if (key == "$type") continue;
          try {
            typename V::mapped_type element{};
            jsonmap::Read(item, element, s);
            value.insert_or_assign(jsonmap::KeyFrom<typename V::key_type>(key), std::move(element));
          } catch (const std::exception& e) {
            damaged.push_back(DamagedRecord{name, std::string(key), true, e.what(), item.ToTree()});
          }
        }
        return;
      }
    }
    try {
      jsonmap::Read(json, value, s);
    } catch (const std::exception& e) {
      value = V{};
      damaged.push_back(DamagedRecord{name, name, false, e.what(), json.ToTree()});
    }
  }

  template <class C, class M>
  void field(const char* name, M C::*member) {
    const std::optional<FastJson> found = in.member(name);
    if (found) read(name, *found, static_cast<C*>(object)->*member);
  }
  template <class C, class G, class A>
  void property(const char* name, G (C::*)() const, void (C::*setter)(A)) {
    const std::optional<FastJson> found = in.member(name);
    if (!found) return;
    std::decay_t<A> value{};
    read(name, *found, value);
    (static_cast<C*>(object)->*setter)(std::move(value));
  }
};

template <class Container>
ContainerReadResult<Container> readContainer(std::string_view text, const JsonSettings& settings) noexcept {
  ContainerReadResult<Container> result;
  try {
    JsonDocument document;
    JsonMapping::ParseInto(text, document);
    const FastJson json = document.Root();
    if (json.is_null()) {
      result.parsed = true;  // holds no container: a fresh one
      return result;
    }
    if (!json.is_object()) {
      result.error = "the text is not a container";
      return result;
    }
    jsonmap::RegisterRecord<Container>();
    if (settings.typed) {
      const jsonmap::TypeEntry* tagged = jsonmap::CheckTag(json, typeid(Container), JsonRecordTraits<Container>::name);
      if (tagged != nullptr && tagged->type != std::type_index(typeid(Container))) {
        result.error = "the text holds a '" + tagged->tag + "', not a container";
        return result;
      }
    }
    TolerantReadVisitor visitor{json, result.container.get(), settings, result.damaged};
    JsonRecordTraits<Container>::members(visitor);
    result.parsed = true;
  } catch (const std::exception& e) {
    result = ContainerReadResult<Container>{};
    result.error = e.what();
  } catch (...) {
    result = ContainerReadResult<Container>{};
    result.error = "unknown failure";
  }
  return result;
}

template <class Container>
std::string writeWithHeld(const Container& container, const std::vector<DamagedRecord>& held,
                          const JsonSettings& settings) {
  if (held.empty()) return JsonMapping::Serialize(container, settings);
  OrderedJson tree;
  jsonmap::Write(tree, container, settings);
  for (const DamagedRecord& record : held) {
    if (!record.entry) {
      tree[record.member] = record.text;
      continue;
    }
    OrderedJson& member = tree[record.member];
    if (!member.is_object()) member = OrderedJson::object();
    member[record.key] = record.text;
  }
  return settings.indented ? tree.dump(2) : tree.dump();
}

}  // namespace

ContainerReadResult<SaveDataContainer> SaveContainerReader::ReadSaveDataContainer(std::string_view text) noexcept {
  return readContainer<SaveDataContainer>(text, JsonSettings::Untyped());
}

ContainerReadResult<LevelDataContainer> SaveContainerReader::ReadLevelDataContainer(std::string_view text) noexcept {
  return readContainer<LevelDataContainer>(text, JsonSettings::Typed());
}

std::string SaveContainerReader::Write(const SaveDataContainer& container, const std::vector<DamagedRecord>& held) {
  return writeWithHeld(container, held, JsonSettings::Untyped(true));
}

std::string SaveContainerReader::Write(const LevelDataContainer& container, const std::vector<DamagedRecord>& held) {
  return writeWithHeld(container, held, JsonSettings::Typed(true));
}

bool SaveContainerReader::ReadForFuzzing(const std::uint8_t* data, std::size_t size) noexcept {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ContainerReadResult<SaveDataContainer> save = ReadSaveDataContainer(text);
  const ContainerReadResult<LevelDataContainer> level = ReadLevelDataContainer(text);
  try {
    (void)Write(*save.container, save.damaged);
    (void)Write(*level.container, level.damaged);
  } catch (...) {
    // A held record that cannot be written back is no reader fault.
  }
  return save.parsed;
}
