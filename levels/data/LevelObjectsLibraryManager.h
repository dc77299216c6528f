#pragma once
// The catalogue of placeable level objects: read from the text resource
// "Data/LevelObjects/LevelObjectManifest" when the level editor starts (and by
// play to check the templates a level names), filtered for the library,
// resolving template paths that moved, and building the rider dropdown of
// enemy spawners.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "levels/objects/InspectorOptions.h"

// One rename of template paths.
class RenamePair {
 public:
  std::string From;
  std::string To;
};

class LevelObjectsLibraryManager : public Singleton<LevelObjectsLibraryManager> {
 public:
  static constexpr const char* ManifestResourcePath = "Data/LevelObjects/LevelObjectManifest";

  // Set on the manager's object; applied in play as in the editor.
  std::vector<RenamePair> RenamedLibraryPaths;
  // The renames of the game's own catalogue: the receivers once had a folder
  // of their own and now sit in the library's trigger folder beside the
  // trigger areas; a level saved before still finds them.
  static std::vector<RenamePair> ShippedRenamedLibraryPaths();

  // Reads and parses the catalogue; throws when it is missing or not valid
  // typed JSON.
  void Initialize();
  const std::vector<std::shared_ptr<LevelObjectEntry>>& GetVisibleLevelEditorObjects() const;
  const std::vector<std::shared_ptr<LevelObjectEntry>>& GetLevelObjectsInLibrary() const { return _levelObjects; }
  std::vector<std::shared_ptr<LevelObjectEntry>> GetAllEnemyLevelObjects() const;
  // The path after every rename pair, in list order (the scene's manager;
  // unchanged without one).
  static std::string GetRenamedPath(const std::string& path);
  const std::vector<std::shared_ptr<DropdownOptionData>>& GetRaptorRiderDropdownOptions();

  // The catalogue as the text resource holds it (entries migrated as read);
  // read once per process and kept. Throws on a missing or unreadable text.
  static const std::vector<std::shared_ptr<LevelObjectEntry>>& ReadManifest();
  // Whether the catalogue lists a template at that path.
  static bool IsInManifest(std::string_view path);

 private:
  std::vector<std::shared_ptr<LevelObjectEntry>> _levelObjects;
  std::vector<std::shared_ptr<LevelObjectEntry>> _visibleLevelObjects;
  std::vector<std::shared_ptr<DropdownOptionData>> _raptorRiderDropdownOptions;
  bool _hasRiderOptions = false;
};
