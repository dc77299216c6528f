#pragma once
// Reads the text of a save or level container record by record, so that a
// record holding a bad value loses only itself: every other record loads. A
// record that fails to read is handed back with its text as it stands in the
// file, so the repository can keep it (write it back unchanged) until the
// player has answered the reset offer. Nothing here throws.
//
//   ContainerReadResult<SaveDataContainer> read = SaveContainerReader::ReadSaveDataContainer(text);
//   if (!read.parsed) ...;                      // not a container: try the backup
//   for (const DamagedRecord& r : read.damaged) ...;  // list and hold these
//
// ReadForFuzzing is the entry point for a fuzzer: any bytes, both readers and
// the writer over what they read, never an exception past it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/SaveDataContainer.h"

// One record of a container that could not be read.
struct DamagedRecord {
  std::string member;  // the container's member
  std::string key;     // the entry's key in a map member; the member's name otherwise
  bool entry = false;  // an entry of a map member
  std::string error;   // what failed, naming the field
  OrderedJson text;    // the record as it stands in the file
};

// A field of a record that could not be read and took its default.
struct DefaultedField {
  std::string field;
  std::string why;
};

// Reads `tree` (a record's object) with `read` again and again, each time
// without the field the last failure named ("<field>: <why>"), until it
// reads. False when a failure names no field of the record (a wrong type
// tag, a record that is not an object): the record fails whole. The fields
// left out are added to `dropped`.
bool ReadLeavingOutUnreadableFields(OrderedJson tree, std::string error,
                                    const std::function<void(const OrderedJson&)>& read,
                                    std::vector<DefaultedField>& dropped);

template <class Container>
struct ContainerReadResult {
  std::shared_ptr<Container> container = std::make_shared<Container>();  // never null
  bool parsed = false;  // false: the text is not a container (fresh container)
  std::string error;    // why not
  std::vector<DamagedRecord> damaged;
  // Records read without the fields they could not hold: "<record>: <field>"
  // (the key of a map member's entry, else the member), with why.
  std::vector<std::pair<std::string, DefaultedField>> defaulted;
};

class SaveContainerReader {
 public:
  // Untyped, as the save container is written.
  static ContainerReadResult<SaveDataContainer> ReadSaveDataContainer(std::string_view text) noexcept;
  // Typed, as the level container is written.
  static ContainerReadResult<LevelDataContainer> ReadLevelDataContainer(std::string_view text) noexcept;

  // The container's text with the held records as they stood in the file in
  // place of the container's own values.
  static std::string Write(const SaveDataContainer& container, const std::vector<DamagedRecord>& held);
  static std::string Write(const LevelDataContainer& container, const std::vector<DamagedRecord>& held);

  // Fuzzing: reads the bytes as both containers and writes what was read.
  // Returns whether the bytes were a save container. Never throws.
  static bool ReadForFuzzing(const std::uint8_t* data, std::size_t size) noexcept;
};
