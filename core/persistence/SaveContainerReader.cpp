/*
 * Loads a container by letting its JsonRecordTraits list its members to a visitor, which reads
 * each one from the parsed text and hands it to the member's setter. A record that fails is tried
 * again without the field its error names; if that does not help, its text goes to the damaged
 * list and the container does without it. Write takes that list and lays the texts over the
 * container's own values. A load that fails as a whole gives a fresh container with parsed false.
 */
#include "core/persistence/SaveContainerReader.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace {

// Reads each member on its own, and each entry of a map member on its own.
struct TolerantReadVisitor {
  const FastJson& in;
  // The container being filled, without its type. The methods below cast it back to the class of
  // the member pointer, so it must be the Container whose traits drive the visit.
  void* object;
  const JsonSettings& s;
  std::vector<DamagedRecord>& damaged;
  std::vector<std::pair<std::string, DefaultedField>>& defaulted;

  // Reads one record; a field it cannot read takes its default and the rest
  // is kept. False when the record cannot be read at all.
  template <class T>
  bool readRecord(const std::string& key, const FastJson& json, T& value, std::string& error) {
    try {
      jsonmap::Read(json, value, s);
      return true;
    } catch (const JsonReadError& e) {
      error = e.what();
      std::vector<DefaultedField> dropped;
      const bool read = json.is_object() && ReadLeavingOutUnreadableFields(
                                                json.ToTree(), error,
                                                [&](const OrderedJson& tree) {
                                                  // The failed try may have filled part of value, so
                                                  // each new try starts from a default record.
                                                  value = T{};
                                                  jsonmap::Read(tree, value, s);
                                                },
                                                dropped);
      if (!read) return false;
      for (DefaultedField& field : dropped) defaulted.emplace_back(key, std::move(field));
      return true;
    } catch (const std::exception& e) {
      error = e.what();
      return false;
    }
  }

  template <class V>
  void read(const char* name, const FastJson& json, V& value) {
    if constexpr (jsonmap::IsMap<V>::value) {
      if (json.is_object()) {
        for (const auto& [key, item] : json.items()) {
          if (key == "$type") continue;
          typename V::mapped_type element{};
          std::string error;
          if (readRecord(std::string(key), item, element, error)) {
            try {
              // If KeyFrom throws, the entry counts as damaged although its value was read. If a
              // key comes twice, the later value wins.
              value.insert_or_assign(jsonmap::KeyFrom<typename V::key_type>(key), std::move(element));
              continue;
            } catch (const std::exception& e) {
              error = e.what();
            }
          }
          damaged.push_back(DamagedRecord{name, std::string(key), true, std::move(error), item.ToTree()});
        }
        // Damaged entries do not fail the member: the map keeps those that read. A map member that
        // is not an object goes on below and is read, or reported, as one record.
        return;
      }
    }
    std::string error;
    if (readRecord(name, json, value, error)) return;
    // Drops whatever the failed read left in value. The record below has entry false, which tells
    // writeWithHeld to put its text back as the whole member.
    value = V{};
    damaged.push_back(DamagedRecord{name, name, false, std::move(error), json.ToTree()});
  }

  template <class C, class M>
  void field(const char* name, M C::*member) {
    const std::optional<FastJson> found = in.member(name);
    // A member absent from the text keeps what the fresh container gave it and is not reported.
    if (found) read(name, *found, static_cast<C*>(object)->*member);
  }
  template <class C, class G, class A>
  void property(const char* name, G (C::*)() const, void (C::*setter)(A)) {
    const std::optional<FastJson> found = in.member(name);
    if (!found) return;
    // Decay turns the setter's parameter type into a plain object to read into. After a failed
    // read the setter still runs, with the default.
    std::decay_t<A> value{};
    read(name, *found, value);
    (static_cast<C*>(object)->*setter)(std::move(value));
  }
};

template <class Container>
ContainerReadResult<Container> readContainer(std::string_view text, const JsonSettings& settings) noexcept {
  ContainerReadResult<Container> result;
  try {
    // The reader's buffers are kept from one read to the next.
    const KeptJsonDocument document;
    JsonMapping::ParseInto(text, *document);
    const FastJson json = document->Root();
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
    TolerantReadVisitor visitor{json, result.container.get(), settings, result.damaged, result.defaulted};
    JsonRecordTraits<Container>::members(visitor);
    result.parsed = true;
  } catch (const std::exception& e) {
    // Throws away the members read so far, so a failure halfway does not hand out a half-filled
    // container.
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
    // The member may be missing or written as something other than an object; an empty object
    // makes room for the entry. A held entry replaces the container's own entry of the same key.
    if (!member.is_object()) member = OrderedJson::object();
    member[record.key] = record.text;
  }
  return settings.indented ? tree.dump(2) : tree.dump();
}

}  // namespace

bool ReadLeavingOutUnreadableFields(OrderedJson tree, std::string error,
                                    const std::function<void(const OrderedJson&)>& read,
                                    std::vector<DefaultedField>& dropped) {
  if (!tree.is_object()) return false;
  const std::size_t before = dropped.size();
  for (std::size_t tries = 0; tries <= tree.size(); ++tries) {
    // Splits at the first colon and space: "score: not a number" gives the field "score" and the
    // reason "not a number". An error without them names no field to leave out.
    const std::size_t colon = error.find(": ");
    if (colon == std::string::npos) break;
    const std::string field = error.substr(0, colon);
    if (field == "$type" || !tree.contains(field)) break;
    tree.erase(field);
    dropped.push_back(DefaultedField{field, error.substr(colon + 2)});
    try {
      read(tree);
      return true;
    } catch (const JsonReadError& again) {
      error = again.what();
    }
  }
  // Takes back only what this call added; entries the caller already had stay.
  dropped.resize(before);
  return false;
}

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
  // The function is noexcept, so an exception leaving Write would end the process.
  try {
    (void)Write(*save.container, save.damaged);
    (void)Write(*level.container, level.damaged);
  } catch (...) {
    // A held record that cannot be written back is no reader fault.
  }
  return save.parsed;
}
