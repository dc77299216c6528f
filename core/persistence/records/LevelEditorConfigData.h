#pragma once
// The level editor's own settings, one record per installation: the level
// being edited (its path under the levels folder, without extension), the
// folders of the level-file tree shown open, the developer switch that keeps
// levels in the application's resources folder, and the editor camera at the
// last save of these settings.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "engine/math/Vector3.h"

class LevelEditorConfigData {
 public:
  std::optional<std::string> LastEditedLevelPathUnderLevelsFolder;
  // A set: each path at most once, in the order added.
  std::optional<std::vector<std::string>> ToggledOpenFolderPaths = std::vector<std::string>();
  bool IsUsingResourcesFolder = false;
  engine::Vector3 LastCameraPosition = engine::Vector3::zero();
  engine::Vector3 LastCameraEulerAngles = engine::Vector3::zero();
  float LastCameraOrtographicSize = 0.0f;

  bool HasToggledOpenFolder(const std::string& path) const {
    return ToggledOpenFolderPaths && std::find(ToggledOpenFolderPaths->begin(), ToggledOpenFolderPaths->end(), path) !=
                                         ToggledOpenFolderPaths->end();
  }
  void SetFolderToggledOpen(const std::string& path, bool open) {
    if (!ToggledOpenFolderPaths) ToggledOpenFolderPaths.emplace();
    auto& paths = *ToggledOpenFolderPaths;
    const auto found = std::find(paths.begin(), paths.end(), path);
    if (open && found == paths.end()) paths.push_back(path);
    if (!open && found != paths.end()) paths.erase(found);
  }
};

VORNAK_JSON_RECORD(LevelEditorConfigData, LastEditedLevelPathUnderLevelsFolder, ToggledOpenFolderPaths,
                   IsUsingResourcesFolder, LastCameraPosition, LastCameraEulerAngles, LastCameraOrtographicSize)
