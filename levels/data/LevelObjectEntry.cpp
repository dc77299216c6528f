// The kind tests, folder tests and path migrations of catalogue entries.

#include "core/persistence/records/LevelObjectEntry.h"

#include <array>
#include <string>
#include <string_view>

#include "core/util/SubstringReplacementsSet.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/triggers/LevelSectionManager.h"

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Each thread builds its own set on first use, so callers on different threads do not share the
// mutable object returned here.
SubstringReplacementsSet& pathMigrations() {
  thread_local SubstringReplacementsSet migrations = [] {
    SubstringReplacementsSet set;
    set.Entries = {{"EnemySpawns/TwitchSpawnArea", "Twitch/TwitchSpawnArea"},
                   {"StoryMode/LevelLoader", "Adventures/LevelLoader"},
                   {"StoryMode/LevelUnLoader", "Adventures/LevelUnLoader"},
                   {"StoryMode/UpgradeStation", "Adventures/UpgradeBot"}};
    return set;
  }();
  return migrations;
}

// Our sword and bow robots' spawners were once named after the robots' kinds
// ("EnemySpawns/Swordsman3", "EnemySpawns/Bowman4_Stationary"); a level saved
// then is read with the names they go by now ("EnemySpawns/Sword3",
// "EnemySpawns/Bow4_Stationary").
SubstringReplacementsSet& spawnerRenames() {
  thread_local SubstringReplacementsSet renames = [] {
    SubstringReplacementsSet set;
    for (const char* number : {"1", "2", "3", "4", "5"}) {
      set.Entries.push_back({std::string("EnemySpawns/Swordsman") + number, std::string("EnemySpawns/Sword") + number});
      set.Entries.push_back({std::string("EnemySpawns/Bowman") + number, std::string("EnemySpawns/Bow") + number});
    }
    return set;
  }();
  return renames;
}

// The result is a view into the caller's text, which must outlive it; a path without a slash comes
// back whole.
std::string_view lastSegment(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// A path holding both words counts as a trigger area, so no entry is an enemy and a trigger at
// once.
bool LevelObjectEntry::IsEnemy() const { return contains(Path(), "EnemySpawns") && !contains(Path(), "AITriggerArea"); }
bool LevelObjectEntry::IsTrigger() const { return contains(Path(), "AITriggerArea"); }
// Compares the whole path, not a part of it, and an entry without a path is no section.
bool LevelObjectEntry::IsSection() const {
  return PathUnderResources.has_value() && Path() == LevelSectionManager::SectionTemplatePath();
}
bool LevelObjectEntry::IsPreviewCamera() const { return contains(Path(), "LevelPreviewCamera"); }
bool LevelObjectEntry::IsAnimation() const {
  return contains(Path(), "LevelEditorAnimation") || contains(Path(), "Animation/LevelAnimation");
}

bool LevelObjectEntry::CanOnlyPlaceOne() const {
  const std::string_view path = Path();
  return contains(path, "CommentatorBox") || contains(path, "CommentatorCamera") || contains(path, "EmperorThrone") ||
         contains(path, "LevelLightSettings");
}

bool LevelObjectEntry::IsEngineEditorOnly() const {
  static constexpr std::array<std::string_view, 11> kParts = {"StoryMode",
                                                              "FleetOverseerJumpTarget",
                                                              "Elevator",
                                                              "ArmorStation",
                                                              "MovingPillar",
                                                              "_Legacy",
                                                              "BRWaitingRoomTransportAnchor",
                                                              "BRTransportBotPathfindingHint",
                                                              "SpacewalkActivator",
                                                              "StoryDifficultyTrigger",
                                                              "SpaceCombat/HumanBattleCruiser"};
  const std::string_view path = Path();
  for (std::string_view part : kParts)
    if (contains(path, part)) return true;
  // Only the end of the path counts for this word; a path that goes on after it is not caught by
  // this test.
  return path.ends_with("AnalysisBot");
}

bool LevelObjectEntry::CanPlaceAnotherOfObject() const {
  // The limit and the game mode are asked about only for enemies, and either one is enough to
  // block them.
  const bool enemyBlocked = IsEnemy() && (LevelEditorDifficultyManager::IsAtEnemyLimitNow() ||
                                          LevelEditorDataManager::IsCurrentLevelLastBotStandingNow());
  // Without a placement manager there is nothing to look the object up in, so the one-per-level
  // rule does not block.
  const bool onlyOneBlocked = CanOnlyPlaceOne() && LevelEditorObjectPlacementManager::Instance() != nullptr &&
                              LevelEditorObjectPlacementManager::Instance()->HasExistingObjectInLevel(*this);
  return !enemyBlocked && !onlyOneBlocked;
}

// Gives "A/B" for "A/B/C", and an empty string for a path without a slash.
std::string LevelObjectEntry::GetParentFolderPath() const {
  const std::string_view path = Path();
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Accepts direct children only. With folder "A", the path "A/C" is cut to "C" and passes, while
// "A/B/C" is cut to "B/C" and fails on the slash left over. Trigger areas ignore their own path
// and appear in folders whose path contains "Triggers".
bool LevelObjectEntry::IsVisuallyInFolder(std::string_view folderPath) const {
  if (IsTrigger()) return contains(folderPath, "Triggers");
  std::string path(Path());
  if (!contains(path, folderPath)) return false;
  const std::string needle = std::string(folderPath) + "/";
  // The search resumes where the cut was made, and each pass shortens the path, so the loop ends.
  for (std::size_t at = path.find(needle); at != std::string::npos; at = path.find(needle, at))
    path.erase(at, needle.size());
  return path.find('/') == std::string::npos;
}

bool LevelObjectEntry::IsSomewhereUnderneathFolder(std::string_view folderPath) const {
  if (IsTrigger()) return contains(folderPath, "Triggers");
  return contains(Path(), folderPath);
}

// Folder moves run first and spawner renames work on their result; a path that matches neither set
// comes back unchanged.
std::string LevelObjectEntry::MigratePathsOnDeserialize(const std::string& path) {
  return spawnerRenames().ReplaceFirstCached(pathMigrations().ReplaceFirstCached(path));
}

void LevelObjectEntry::SetPathUnderResourcesFromText(std::optional<std::string> path) {
  if (path) {
    const std::string migrated = MigratePathsOnDeserialize(*path);
    // A renamed spawner's entry was named after the last part of its old path (the name is read first); the
    // name follows the path.
    const std::string beforeRename = pathMigrations().ReplaceFirstCached(*path);
    // Only a name equal to the old last part follows the path: "Bowman2" becomes "Bow2", while a
    // name of another wording stays. Comparing with the path after the folder moves means that a
    // move alone, such as UpgradeStation to UpgradeBot, leaves the name as it was.
    if (DisplayName && migrated != beforeRename && *DisplayName == lastSegment(beforeRename))
      DisplayName = std::string(lastSegment(migrated));
    path = migrated;
  }
  PathUnderResources = std::move(path);
}

void LevelObjectEntry::SetPreviewPathUnderResourcesFromText(std::optional<std::string> path) {
  if (path) path = MigratePathsOnDeserialize(*path);
  PreviewPathUnderResources = std::move(path);
}
