#pragma once
// Places catalogue objects in a level and keeps the registry of placed
// objects with the counter of their unique indices; owns the selection of
// scene objects, free and library dragging of the selection, and the object
// clipboard (duplicate, copy, paste, delete). Every level load places its
// objects through here, in and out of the editor.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Material;
class Transform;
}  // namespace engine
class LevelEditorLevelObject;
class ObjectPlacedInLevel;

class LevelEditorObjectPlacementManager : public Singleton<LevelEditorObjectPlacementManager> {
 public:
  // The template of the selection look (its texture slot is "_MainTex").
  std::shared_ptr<engine::Material> SelectedMaterialTemplate;

  // The scene's manager, its selection look tuned by
  // data/templates/editor/LevelEditorObjectPlacementManager.json.
  static engine::Template MakeTemplate();

  // The editor's start: counter and registry reset, a new "LevelRoot", empty
  // selection and clipboard, the ground plane, and the level-open and
  // keyframe-selection listeners.
  void Initialize();

  // Instantiates the entry's template (by its path, else by its renamed
  // path) under the root, keeping the template's local pose; adds a
  // SectionMember unless it is a section; gets or adds the placed-object
  // component, gives it the entry, initialises it with the root and
  // registers it. Logs and returns none when no template is found. Gives no
  // unique index (callers do).
  ObjectPlacedInLevel* PlaceObjectInLevelRoot(const std::shared_ptr<LevelObjectEntry>& entry,
                                              engine::Transform* levelRoot);
  // Places the catalogue entry with that path under the editor's level root
  // and gives it a new unique index.
  ObjectPlacedInLevel* CreateObjectFromTemplatePath(const std::string& resourcePath);

  void ResetLevelObjectCount();
  int GetNextUniqueIndex() {
    _isIndexLookupStale = true;
    return ++_currentMaxUniqueIndex;
  }
  void OnExistingUniqueIndexLoaded(int index) {
    _isIndexLookupStale = true;
    if (index > _currentMaxUniqueIndex) _currentMaxUniqueIndex = index;
  }
  int GetRunningMaximumUniqueIndex() const { return _currentMaxUniqueIndex; }

  // Unregisters an object that is being destroyed.
  void RemoveObjectfromAllObjectList(ObjectPlacedInLevel* placedObject);
  // The first registered object with that index under that root; looked up
  // by index (animations ask for their targets every frame).
  ObjectPlacedInLevel* GetObjectWithID(int uniqueIndex, const engine::Transform* levelRoot) const;
  void SelectObjectWithID(int uniqueIndex, const engine::Transform* levelRoot, bool deselectAllAnimationTracks,
                          const std::string& childNameToSelect);

  // ---- selection
  void Select(ObjectPlacedInLevel* placedObject, bool deselectAllAnimationTracks = true);
  // Selects each object as Select does, telling of the change once.
  void SelectMany(const std::vector<ObjectPlacedInLevel*>& placedObjects);
  void Deselect(ObjectPlacedInLevel* placedObject);
  void DeselectEverything();
  void TemporarilyDeselectEverything();
  bool IsGoingToReselectSomething() const { return _isDeselectingButGoingToReselect; }
  void DeselectEnemiesOfWrongDifficultyIndex();
  // Unless the active tool is Scale or Rotate, deselects the selected objects
  // whose restriction forbids the active tool.
  void DeselectIncompatibleObjects();

  // ---- clipboard and keys
  void DuplicateCurrentSelection();
  void CopyCurrentSelection();
  void PasteCurrentSelection();
  void ClearCopiedObjects() { _copiedObjects.clear(); }
  std::size_t CopiedObjectCount() const { return _copiedObjects.size(); }
  // Asks the delete confirmation for the selection; on yes, deletes what can be deleted.
  void DeleteCurrentSelection();

  // ---- dragging
  void StartDraggingFromLibrary();
  void StopDragging();
  bool IsDraggingObjectsFreely() const { return _isDragging; }

  // ---- queries
  bool HasObjectsSelected() const;
  std::vector<ObjectPlacedInLevel*> GetSelectedSceneObjects() const;
  // The same into `out` (emptied first), which keeps its room: for frames that allocate nothing.
  void GetSelectedSceneObjects(std::vector<ObjectPlacedInLevel*>& out) const;
  // The placed objects still there, in the order they were placed.
  std::vector<ObjectPlacedInLevel*> GetAllObjectsInLevel() const;
  engine::Transform* GetLevelRoot() const { return _levelRoot.get(); }
  void SetLevelRoot(engine::Transform* levelRoot) { _levelRoot = levelRoot; }
  bool HasEnemySelected() const;
  bool HasExistingObjectInLevel(const LevelObjectEntry& entry) const;
  // The placed objects that are not enemy spawners, or whose spawner belongs
  // to the current difficulty configuration.
  std::vector<ObjectPlacedInLevel*> GetAllObjectsInLevelSameDifficultyGroup() const;
  bool HasSelectionThatCanBeAssignedToSections() const;
  // The union of the selected objects' world bounds; all zero with none.
  engine::Bounds CalculateSelectedObjectsBounds() const;

  bool IsHidingSpecialObjects() const { return _isHidingSpecialObjects; }
  void SetIsHidingSpecialObjects(bool hiding);

  // The camera the editor looks and clicks through: the editor rig's camera,
  // else the scene's main camera.
  static engine::Camera* MainCamera();

 protected:
  void OnDestroy() override;
  void Update() override;

 private:
  void onLevelOpened();
  void onKeyframeSelectionChanged() { _shouldSynchSelectionToKeyframesNextFrame = true; }
  void synchSelectionToKeyframes();
  void handleClick();
  void dragStep();
  void deselectEverything(bool reselecting);
  void confirmDelete();
  // Places a saved record as a new object under the level root with a new
  // unique index; none when its entry may not be placed again.
  ObjectPlacedInLevel* placeCopy(const LevelEditorLevelObject& record);
  // Selects duplicated or pasted objects, switches to Move and marks the level changed.
  void selectNewCopies(const std::vector<ObjectPlacedInLevel*>& copies);
  void removeListeners();
  void rebuildIndexLookup() const;

  std::vector<engine::Ref<ObjectPlacedInLevel>> _allObjectsInLevel;
  std::vector<engine::Ref<ObjectPlacedInLevel>> _selectedSceneObjects;
  std::vector<ObjectPlacedInLevel*> _draggedObjects;
  std::vector<std::shared_ptr<LevelEditorLevelObject>> _copiedObjects;
  engine::Ref<engine::Transform> _levelRoot;
  engine::Plane _groundPlane{engine::Vector3::up(), engine::Vector3::zero()};
  bool _isDragging = false;
  bool _hasCreatedObjectsBeingPlaced = false;
  engine::Vector3 _draggingMouseOffset = engine::Vector3::zero();
  bool _isHidingSpecialObjects = false;
  bool _isDeselectingButGoingToReselect = false;
  int _currentMaxUniqueIndex = 0;
  bool _shouldSynchSelectionToKeyframesNextFrame = false;
  // Counts the objects ever added to the selection; with the tool the
  // selection was last checked against, every tool's refresh after one change
  // checks the selection once (removing objects never makes it incompatible).
  std::uint64_t _selectionAdditions = 0;
  std::uint64_t _additionsCheckedForTool = ~std::uint64_t{0};
  int _toolSelectionWasCheckedFor = -1;
  engine::Ref<ObjectPlacedInLevel> _objectSelectedOnButtonDown;
  bool _hasListeners = false;
  // By level root, then by unique index: rebuilt after objects come, go or
  // take indices.
  mutable std::unordered_map<const engine::Transform*, std::unordered_map<int, engine::Ref<ObjectPlacedInLevel>>>
      _objectsByRootAndIndex;
  mutable bool _isIndexLookupStale = true;
};
