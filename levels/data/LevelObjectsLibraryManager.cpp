/*
 * Parses the catalogue text in two independent ways: Initialize fills an instance's own full and
 * filtered lists, while ReadManifest keeps a static copy that IsInManifest searches without
 * needing an instance. The two copies do not share entry objects. GetRenamedPath works apart from
 * both, using the rename pairs set on the current instance.
 */
#include "levels/data/LevelObjectsLibraryManager.h"

#include <algorithm>
#include <cctype>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "levels/data/LevelJsonText.h"

using EntryList = std::vector<std::shared_ptr<LevelObjectEntry>>;

// Read once per content folder (tools and tests may point the game at another).
const EntryList& LevelObjectsLibraryManager::ReadManifest() {
  static std::string readFrom;
  static EntryList manifest;
  static bool read = false;
  const std::string content = engine::Paths::contentPath();
  // The flag is set after a successful parse, so a load that throws is tried again on the next
  // call.
  if (!read || readFrom != content) {
    manifest = LevelJsonText::Deserialize<EntryList>(engine::Resources::LoadText(ManifestResourcePath));
    readFrom = content;
    read = true;
  }
  return manifest;
}

bool LevelObjectsLibraryManager::IsInManifest(std::string_view path) {
  for (const auto& entry : ReadManifest())
    if (entry && entry->PathUnderResources && entry->Path() == path) return true;
  return false;
}

void LevelObjectsLibraryManager::Initialize() {
  const std::string text = engine::Resources::LoadText(ManifestResourcePath);
  _levelObjects = LevelJsonText::Deserialize<EntryList>(text);
  // Cleared after the parse has succeeded, so a throw leaves both lists as they were; the visible
  // list shares its entries with the full one.
  _visibleLevelObjects.clear();
  for (const auto& entry : _levelObjects)
    if (entry && !entry->IsEngineEditorOnly()) _visibleLevelObjects.push_back(entry);
}

const EntryList& LevelObjectsLibraryManager::GetVisibleLevelEditorObjects() const { return _visibleLevelObjects; }

EntryList LevelObjectsLibraryManager::GetAllEnemyLevelObjects() const {
  EntryList out;
  for (const auto& entry : _levelObjects)
    if (entry && entry->IsEnemy()) out.push_back(entry);
  return out;
}

std::vector<RenamePair> LevelObjectsLibraryManager::ShippedRenamedLibraryPaths() {
  return {{"Prefabs/LevelObjects/Receivers/", "Prefabs/LevelObjects/Triggers/"}};
}

std::string LevelObjectsLibraryManager::GetRenamedPath(const std::string& path) {
  std::string renamed = path;
  const LevelObjectsLibraryManager* manager = Instance();
  if (manager == nullptr) return renamed;
  for (const RenamePair& pair : manager->RenamedLibraryPaths) {
    // An empty From would match at every position and the loop below would not end.
    if (pair.From.empty()) continue;
    // The search resumes after the inserted text, so a To that contains its own From is not
    // replaced again. "Prefabs/LevelObjects/Receivers/A" matches at 0 and the search goes on from
    // 30, the length of the new prefix.
    for (std::size_t at = renamed.find(pair.From); at != std::string::npos;
         at = renamed.find(pair.From, at + pair.To.size()))
      renamed.replace(at, pair.From.size(), pair.To);
  }
  return renamed;
}
