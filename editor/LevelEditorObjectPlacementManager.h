#pragma once
// Places catalogue objects in a level and keeps the level's placed objects,
// their running unique index and the editor's selection.
//
// What is here so far: placing an entry's template under a level root (used
// by the editor and by every level load), the list of placed objects and the
// running maximum unique index, the selection with its look, and the few
// queries the level objects make; dragging, the tools and the editor's own
// placement come with the level editor.

#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/LevelObjectEntry.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine
class ObjectPlacedInLevel;

class LevelEditorObjectPlacementManager {
 public:
  // The template of the selection look (set on the editor's object).
  static inline std::shared_ptr<engine::Material> SelectedMaterialTemplate;
  // The editor's level root, under which it places objects (none outside the editor).
  static inline engine::Ref<engine::Transform> LevelRoot;
  // Whether the editor hides its special objects now.
  static inline bool IsHidingSpecialObjects = false;

  // Instantiates the entry's template (by its path, else by its renamed
  // path) under the root, keeping the template's local pose; adds a
  // SectionMember unless it is the section template; gets or adds the
  // placed-object component, gives it the entry, initialises it with the root
  // and lists it. Logs and returns none when no template is found.
  static ObjectPlacedInLevel* PlaceObjectInLevelRoot(const std::shared_ptr<LevelObjectEntry>& entry,
                                                     engine::Transform* levelRoot);
  // Places the catalogue entry with that path under the editor's level root
  // and gives it a new unique index.
  static ObjectPlacedInLevel* CreateObjectFromTemplatePath(const std::string& resourcePath);

  static int GetNextUniqueIndex() { return ++_maxUniqueIndex; }
  static void OnExistingUniqueIndexLoaded(int index) {
    if (index > _maxUniqueIndex) _maxUniqueIndex = index;
  }
  static void ResetLevelObjectCount() {
    _allObjects.clear();
    _maxUniqueIndex = 0;
  }
  static int GetRunningMaximumUniqueIndex() { return _maxUniqueIndex; }

  static void RemoveObjectfromAllObjectList(ObjectPlacedInLevel* placedObject);
  // The placed objects still there, in the order they were placed.
  static std::vector<ObjectPlacedInLevel*> GetAllObjects();
  static bool HasExistingObjectInLevel(const LevelObjectEntry& entry);
  // The placed objects that are not enemy spawners, or whose spawner belongs
  // to the current difficulty configuration.
  static std::vector<ObjectPlacedInLevel*> GetAllObjectsInLevelSameDifficultyGroup();

  // ---- selection
  static void Select(ObjectPlacedInLevel* placedObject, bool deselectAnimationTracks = true);
  static void Deselect(ObjectPlacedInLevel* placedObject);
  static void DeselectEverything();
  static void TemporarilyDeselectEverything();
  static std::vector<ObjectPlacedInLevel*> GetSelection();
  static bool HasSelectionThatCanBeAssignedToSections();
  // Deletes the selected objects (each delete listener told first); the
  // confirmation dialog comes with the level editor.
  static void DeleteCurrentSelection();

 private:
  static inline std::vector<engine::Ref<ObjectPlacedInLevel>> _allObjects;
  static inline std::vector<engine::Ref<ObjectPlacedInLevel>> _selection;
  static inline int _maxUniqueIndex = 0;
};
