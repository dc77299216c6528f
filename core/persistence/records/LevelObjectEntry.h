#pragma once
// One placeable object of the level catalogue: the name the editor's library
// shows, the template's resource path and the path of its preview picture.
// Every saved object of a level carries a copy, which is how play finds the
// template again. The path answers what kind of object it is; the tests and
// the migration of old paths are defined with the level data code.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/persistence/JsonMapping.h"

class LevelObjectEntry {
 public:
  std::optional<std::string> DisplayName;
  std::optional<std::string> PathUnderResources;
  std::optional<std::string> PreviewPathUnderResources;

  // The path, or the empty text for a null one.
  std::string_view Path() const {
    return PathUnderResources ? std::string_view(*PathUnderResources) : std::string_view();
  }

  bool IsEnemy() const;
  bool IsTrigger() const;
  bool IsSection() const;
  bool IsPreviewCamera() const;
  bool IsAnimation() const;
  bool CanOnlyPlaceOne() const;
  bool IsEngineEditorOnly() const;
  bool CanPlaceAnotherOfObject() const;

  std::string GetParentFolderPath() const;
  bool IsVisuallyInFolder(std::string_view folderPath) const;
  bool IsSomewhereUnderneathFolder(std::string_view folderPath) const;

  // The migration of a path just read from a text: the first pair of the
  // migration table that changes it gives the result. Results are cached per
  // input text (one cache per thread, shared by all entries).
  static std::string MigratePathsOnDeserialize(const std::string& path);

  // The stored paths as the text form reads and writes them: reading
  // migrates both paths at once.
  const std::optional<std::string>& GetPathUnderResources() const { return PathUnderResources; }
  void SetPathUnderResourcesFromText(std::optional<std::string> path);
  const std::optional<std::string>& GetPreviewPathUnderResources() const { return PreviewPathUnderResources; }
  void SetPreviewPathUnderResourcesFromText(std::optional<std::string> path);
};

template <>
struct JsonRecordTraits<LevelObjectEntry> {
  static constexpr std::string_view name = "LevelObjectEntry";
  template <class V>
  static void members(V& v) {
    using C = LevelObjectEntry;
    v.field("DisplayName", &C::DisplayName);
    v.property("PathUnderResources", &C::GetPathUnderResources, &C::SetPathUnderResourcesFromText);
    v.property("PreviewPathUnderResources", &C::GetPreviewPathUnderResources, &C::SetPreviewPathUnderResourcesFromText);
  }
};

// The catalogue, a list of entries, is tagged as a list of LevelObjectEntry.
namespace jsonmap {
template <>
inline std::string TypeTag<std::shared_ptr<LevelObjectEntry>>() {
  return TypeTag<LevelObjectEntry>();
}
}  // namespace jsonmap
