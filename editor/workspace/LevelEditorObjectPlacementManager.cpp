/*
 * Turns catalogue entries into placed objects under a level root and keeps two lists of handles to
 * them: the level's registry and the current selection. Update drives the interactive part: it
 * applies a pending keyframe selection, moves a running drag one step, then reads a click.
 * Selection changes are announced through global events whose listeners may call back in, so loops
 * that deselect, destroy or move objects walk a copy. PlaceObjectInLevelRoot leaves the unique
 * index to its caller, and the table that finds objects by root and index is rebuilt only when
 * asked after being marked stale. Initialize comes first, since it creates the level root and
 * subscribes the listeners.
 */
#include "editor/workspace/LevelEditorObjectPlacementManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "ai/enemies/LevelEnemySpawner.h"
#include "arena/platforms/MoveGroup.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/LevelEditorLevelData.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorRaycast.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/SectionMember.h"
#include "levels/triggers/TriggerWorksInLevelEditor.h"
#include "ui/widgets/UIManager.h"

namespace {

// Without an event manager the event is dropped silently, so callers need no check of their own.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// The second segment of a "modded/<mod>/..." path.
std::string modName(const std::string& path) {
  // For "modded/castle/wall" the slashes are at 6 and 13, so the result is the 6 characters from 7
  // on, "castle". With no second slash the rest of the path is taken; with no slash at all the
  // name is empty.
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return {};
  const std::size_t second = path.find('/', first + 1);
  return path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

// A handle whose object is gone reads as null and would match a null argument, so callers rule out
// null before asking.
template <class Handle>
bool holds(const std::vector<Handle>& list, const ObjectPlacedInLevel* placed) {
  return std::any_of(list.begin(), list.end(), [placed](const Handle& handle) { return handle.get() == placed; });
}

// A set of objects met while going through a list: one table for the whole
// set (open addressing), where a node set allocates once an object.
class PointerSet {
 public:
  // The size is a power of two, so that size - 1 works as a bit mask, and at least twice the
  // expected number of objects. For 20 objects it grows 16, 32, 64. At most half the slots then
  // fill up, which guarantees Insert a free slot to stop at; inserting more than `most` objects
  // would break that.
  explicit PointerSet(std::size_t most) {
    std::size_t size = 16;
    while (size < most * 2) size *= 2;
    _slots.assign(size, nullptr);
  }
  // False when the object was in the set already.
  bool Insert(const void* object) {
    // Null marks a free slot and so cannot be a member: callers skip null objects before
    // inserting.
    const std::size_t mask = _slots.size() - 1;
    // The product is formed before the mask is applied, so the result is a slot index within the
    // table.
    std::size_t i = (reinterpret_cast<std::uintptr_t>(object) >> 4) * 0x9E3779B97F4A7C15ull & mask;
    while (_slots[i] != nullptr) {
      if (_slots[i] == object) return false;
      // On a collision the next slot is tried, wrapping from the last one to slot 0.
      i = (i + 1) & mask;
    }
    _slots[i] = object;
    return true;
  }

 private:
  std::vector<const void*> _slots;
};

// Without an editor UI nothing counts as blocking.
bool editorBlockedByDialog() {
  const LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr && ui->AreAnyDialogsOpen();
}

// The nearest placed object under the pointer; triggers count only when
// they work in the editor.
ObjectPlacedInLevel* objectUnderPointer(const engine::Camera& camera, const engine::Vector3& pointer) {
  // The filter refuses a candidate rather than ending the search, so an object behind an ordinary
  // trigger can still be clicked. The collider may sit on a child, hence the look up through the
  // parents.
  const auto hit = NearestLevelHit(camera.ScreenPointToRay(pointer), [](const engine::RaycastHit& candidate) {
    const engine::Collider* collider = candidate.collider();
    if (collider->isTrigger() && collider->GetComponent<TriggerWorksInLevelEditor>() == nullptr) return false;
    return collider->GetComponentInParent<ObjectPlacedInLevel>() != nullptr;
  });
  return hit ? hit->collider()->GetComponentInParent<ObjectPlacedInLevel>() : nullptr;
}

}  // namespace

engine::Camera* LevelEditorObjectPlacementManager::MainCamera() {
  if (const LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance())
    if (engine::Camera* camera = cameras->GetMainCamera()) return camera;
  return engine::Camera::main();
}

engine::Template LevelEditorObjectPlacementManager::MakeTemplate() {
  // Each run of the builder makes a material of its own. The shader name and the tint come from
  // the template's data, with the values given here as fallbacks.
  return engine::Template(
      "editor/LevelEditorObjectPlacementManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
        auto* placement = root.AddComponent<LevelEditorObjectPlacementManager>();
        auto material = std::make_shared<engine::Material>(values.GetString("SelectedMaterialShader", "Unlit"));
        const engine::Vector3 tint = values.GetVector3("SelectedMaterialColor", {1.0f, 0.8f, 0.3f});
        // The tint is read as a three-part vector, so the alpha is fixed at 1.
        material->SetColor(engine::Color(tint.x, tint.y, tint.z, 1.0f));
        placement->SelectedMaterialTemplate = std::move(material);
      });
}

// May run again on the same manager: the state is reset each time, while _hasListeners keeps the
// callbacks from being added twice. The old selection is dropped without restoring looks or
// sending an event.
void LevelEditorObjectPlacementManager::Initialize() {
  ResetLevelObjectCount();
  _levelRoot = engine::GameObject::Create("LevelRoot")->transform();
  _selectedSceneObjects.clear();
  _copiedObjects.clear();
  _groundPlane = engine::Plane(engine::Vector3::up(), engine::Vector3::zero());
  _isDragging = false;
  _hasCreatedObjectsBeingPlaced = false;
  _objectSelectedOnButtonDown = nullptr;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // With no event manager _hasListeners stays false, so a later call can still subscribe.
  if (events == nullptr || _hasListeners) return;
  events->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                           GlobalEventManager::Callback::Bind(this, &LevelEditorObjectPlacementManager::onLevelOpened));
  events->AddEventListener(
      GlobalEvents::LevelEditorAnimationKeyframesAddedToSelection,
      GlobalEventManager::Callback::Bind(this, &LevelEditorObjectPlacementManager::onKeyframeSelectionChanged));
  _hasListeners = true;
}

void LevelEditorObjectPlacementManager::OnDestroy() { removeListeners(); }

void LevelEditorObjectPlacementManager::removeListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || !_hasListeners) return;
  // The callbacks are bound from the same object and methods as in Initialize. A listener added
  // there needs its counterpart here, or the event manager would be left with a callback into a
  // destroyed object.
  events->RemoveEventListener(
      GlobalEvents::LevelEditorLevelOpened,
      GlobalEventManager::Callback::Bind(this, &LevelEditorObjectPlacementManager::onLevelOpened));
  events->RemoveEventListener(
      GlobalEvents::LevelEditorAnimationKeyframesAddedToSelection,
      GlobalEventManager::Callback::Bind(this, &LevelEditorObjectPlacementManager::onKeyframeSelectionChanged));
  _hasListeners = false;
}

// ---- placing

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::PlaceObjectInLevelRoot(
    const std::shared_ptr<LevelObjectEntry>& entry, engine::Transform* levelRoot) {
  if (entry == nullptr) return nullptr;
  const std::string path(entry->Path());
  const engine::Template* found = engine::Template::Find(path);
  // The path as given wins; the renamed path is tried only when no template has that name.
  if (found == nullptr) found = engine::Template::Find(LevelObjectsLibraryManager::GetRenamedPath(path));
  if (found == nullptr) {
    if (path.starts_with("modded/")) {
      engine::Debug::LogError(
          "Looks like this level requires a mod called {}ask around in the discord on how you fix this :)",
          modName(path));
    } else {
      engine::Debug::LogError("PlaceObjectInLevelRoot, Can't find asset: {}", path);
    }
    return nullptr;
  }
  // Without a root the object is placed at the world origin, unrotated.
  const engine::Vector3 position = levelRoot != nullptr ? levelRoot->position() : engine::Vector3::zero();
  const engine::Quaternion rotation = levelRoot != nullptr ? levelRoot->rotation() : engine::Quaternion::identity();
  engine::GameObject* object = engine::Instantiate(*found, levelRoot, position, rotation);
  if (object == nullptr) return nullptr;
  // A section does not become a member of a section, and a template that already carries a
  // SectionMember keeps its own.
  if (!entry->IsSection() && object->GetComponent<SectionMember>() == nullptr) object->AddComponent<SectionMember>();
  MoveGroupMember::AddToPlacedObject(*object, entry->IsSection());
  ObjectPlacedInLevel* placed = object->GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) placed = object->AddComponent<ObjectPlacedInLevel>();
  // The entry is assigned before Initialize runs, so it is already there for that call.
  placed->LevelObjectEntry = entry;
  placed->Initialize(levelRoot);
  // The object is registered and the count event sent before the caller gives it a unique index,
  // so listeners of that event must not rely on the index. Handing out or loading an index marks
  // the lookup stale once more.
  _allObjectsInLevel.emplace_back(placed);
  _isIndexLookupStale = true;
  dispatch(GlobalEvents::LevelEditorObjectCountChanged);
  return placed;
}

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::CreateObjectFromTemplatePath(const std::string& resourcePath) {
  std::shared_ptr<LevelObjectEntry> entry;
  if (LevelObjectsLibraryManager* library = LevelObjectsLibraryManager::Instance()) {
    // The first catalogue entry with the path wins.
    for (const auto& candidate : library->GetLevelObjectsInLibrary()) {
      if (candidate && candidate->Path() == resourcePath) {
        entry = candidate;
        break;
      }
    }
  }
  if (entry == nullptr) {
    // Outside the catalogue (a level made by our tools): an entry for the path.
    entry = std::make_shared<LevelObjectEntry>();
    // For "props/crates/Big" the entry gets the display name "Big" and the preview
    // "props/crates/Big.png"; a path without a slash is its own display name. The entry is not
    // added to the catalogue.
    entry->PathUnderResources = resourcePath;
    const std::size_t slash = resourcePath.find_last_of('/');
    entry->DisplayName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    entry->PreviewPathUnderResources = resourcePath + ".png";
  }
  ObjectPlacedInLevel* placed = PlaceObjectInLevelRoot(entry, _levelRoot.get());
  if (placed == nullptr) return nullptr;
  // The index is given before the level is reported as changed, so listeners of that event find
  // the object complete.
  placed->ForceNewUniqueIndex();
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  return placed;
}

// Only forgets the objects, it destroys none, and it leaves the selection alone. The next index
// handed out is 1 unless loaded objects raise the counter first: after loading indices 3 and 9 it
// stands at 9 and the next new object gets 10.
void LevelEditorObjectPlacementManager::ResetLevelObjectCount() {
  _allObjectsInLevel.clear();
  _isIndexLookupStale = true;
  _currentMaxUniqueIndex = 0;
}

void LevelEditorObjectPlacementManager::RemoveObjectfromAllObjectList(ObjectPlacedInLevel* placedObject) {
  if (placedObject == nullptr) return;
  // Called while the object is being destroyed: match it by its slot, since
  // handles to it may already read as null.
  const auto names = [placedObject](const engine::Ref<ObjectPlacedInLevel>& handle) {
    // The slot alone is not enough, since it can be used again: the generation tells this object
    // from another that had the same slot.
    return handle.slot() == placedObject->slot() && handle.generation() == placedObject->generation();
  };
  // Leaves the selection even if the registry does not know the object, and without a selection
  // event. The events below are sent only for a registered object, so a second call for the same
  // one is silent.
  std::erase_if(_selectedSceneObjects, names);
  const auto found = std::find_if(_allObjectsInLevel.begin(), _allObjectsInLevel.end(), names);
  if (found == _allObjectsInLevel.end()) return;
  _allObjectsInLevel.erase(found);
  _isIndexLookupStale = true;
  // The entry is already out of the registry when listeners are told. The pointer passed with the
  // next event belongs to an object on its way out and must not be kept.
  dispatch(GlobalEvents::LevelEditorObjectCountChanged);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<ObjectPlacedInLevel*>(GlobalEvents::ObjectPlacedInLevelDestroyed, placedObject);
}

void LevelEditorObjectPlacementManager::rebuildIndexLookup() const {
  // The inner tables are emptied but kept for reuse. A root that is gone may remain as a key; it
  // is only compared as an address, never followed.
  for (auto& [root, byIndex] : _objectsByRootAndIndex) byIndex.clear();
  for (const auto& handle : _allObjectsInLevel) {
    ObjectPlacedInLevel* placed = handle.get();
    // try_emplace keeps the first entry, so when two objects under one root share an index, the
    // one placed earlier is found.
    if (placed != nullptr) _objectsByRootAndIndex[placed->GetLevelRoot()].try_emplace(placed->GetUniqueIndex(), placed);
  }
  _isIndexLookupStale = false;
}

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::GetObjectWithID(int uniqueIndex,
                                                                        const engine::Transform* levelRoot) const {
  // The first pass trusts the table, the second runs after a rebuild. If an object cached under 7
  // has since taken 12, the first pass notices the mismatch and the second finds whichever object
  // now holds 7, or none.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (_isIndexLookupStale) rebuildIndexLookup();
    const auto root = _objectsByRootAndIndex.find(levelRoot);
    if (root == _objectsByRootAndIndex.end()) return nullptr;
    const auto found = root->second.find(uniqueIndex);
    // A miss is final and causes no rebuild. That is why GetNextUniqueIndex and
    // OnExistingUniqueIndexLoaded mark the table stale: an object that gained an index unnoticed
    // would not be found.
    if (found == root->second.end()) return nullptr;
    ObjectPlacedInLevel* placed = found->second.get();
    if (placed != nullptr && placed->GetUniqueIndex() == uniqueIndex && placed->GetLevelRoot() == levelRoot)
      return placed;
    // The object went or took another index without telling: look again.
    _isIndexLookupStale = true;
  }
  return nullptr;
}

void LevelEditorObjectPlacementManager::SelectObjectWithID(int uniqueIndex, const engine::Transform* levelRoot,
                                                           bool deselectAllAnimationTracks,
                                                           const std::string& childNameToSelect) {
  ObjectPlacedInLevel* placed = GetObjectWithID(uniqueIndex, levelRoot);
  if (placed == nullptr) return;
  // The child is set before the object joins the selection, so listeners of the selection event
  // find it in place. It is also set when the object was selected already, in which case no
  // selection event follows.
  if (!childNameToSelect.empty()) placed->SetChildTransformSelected(childNameToSelect);
  Select(placed, deselectAllAnimationTracks);
}

// ---- selection

void LevelEditorObjectPlacementManager::Select(ObjectPlacedInLevel* placedObject, bool deselectAllAnimationTracks) {
  // synchSelectionToKeyframes relies on null being accepted, since an animated object may no
  // longer be found.
  if (placedObject == nullptr) return;
  if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
      animations != nullptr && deselectAllAnimationTracks) {
    // Runs even when the object is already selected. Keyframes of this object stay selected, while
    // those of others are dropped.
    animations->DeselectAllTracksOfSelectedAnimation();
    animations->DeselectKeyframesNotBeloningToObject(placedObject->GetUniqueIndex());
  }
  if (holds(_selectedSceneObjects, placedObject)) return;
  _selectedSceneObjects.emplace_back(placedObject);
  // Whatever adds to the selection must raise this counter, or DeselectIncompatibleObjects would
  // take the selection as already checked and skip the new object.
  ++_selectionAdditions;
  placedObject->ChangeToSelectionVisuals();
  if (LevelEditorSelectionManager* panels = LevelEditorSelectionManager::Instance())
    panels->ClearFileAndLibrarySelections();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

// Leaves animation tracks and keyframes as they are, like Select with deselectAllAnimationTracks
// set to false.
void LevelEditorObjectPlacementManager::SelectMany(const std::vector<ObjectPlacedInLevel*>& placedObjects) {
  // As Select for each, with one "LevelEditorSelectionChanged" for all: a
  // band over a big level adds thousands at once.
  PointerSet selected(_selectedSceneObjects.size() + placedObjects.size());
  // Seeding the set with the present selection lets one test below refuse both objects already
  // selected and repeats in the list. With A selected, the list A, B, null, B adds only B.
  for (const auto& handle : _selectedSceneObjects)
    if (const ObjectPlacedInLevel* placed = handle.get()) selected.Insert(placed);
  _selectedSceneObjects.reserve(_selectedSceneObjects.size() + placedObjects.size());
  bool added = false;
  for (ObjectPlacedInLevel* placed : placedObjects) {
    if (placed == nullptr || !selected.Insert(placed)) continue;
    _selectedSceneObjects.emplace_back(placed);
    ++_selectionAdditions;
    placed->ChangeToSelectionVisuals();
    added = true;
  }
  // When nothing new was added, the file and library selections stay and no event is sent.
  if (!added) return;
  if (LevelEditorSelectionManager* panels = LevelEditorSelectionManager::Instance())
    panels->ClearFileAndLibrarySelections();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

// Changes the selection list in place, so a caller going through the selection must walk a copy,
// as GetSelectedSceneObjects gives.
void LevelEditorObjectPlacementManager::Deselect(ObjectPlacedInLevel* placedObject) {
  const auto found = std::find_if(_selectedSceneObjects.begin(), _selectedSceneObjects.end(),
                                  [placedObject](const auto& handle) { return handle.get() == placedObject; });
  if (found == _selectedSceneObjects.end()) return;
  _selectedSceneObjects.erase(found);
  // A null argument can match a handle whose object is gone; that handle is removed, but there is
  // no look to restore.
  if (placedObject != nullptr) placedObject->ChangeToNotSelectedVisuals();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

void LevelEditorObjectPlacementManager::deselectEverything(bool reselecting) {
  // The former value is restored rather than false, because a listener may deselect again during
  // the event. If the outer call is going to reselect and the inner one is not, the flag reads
  // true again once the inner call returns.
  const bool wasReselecting = _isDeselectingButGoingToReselect;
  _isDeselectingButGoingToReselect = reselecting;
  // The list is taken out first, so code called while the looks are restored already sees an empty
  // selection and cannot disturb this loop.
  const auto selection = std::move(_selectedSceneObjects);
  _selectedSceneObjects.clear();
  for (const auto& handle : selection)
    if (ObjectPlacedInLevel* placed = handle.get()) placed->ChangeToNotSelectedVisuals();
  // Sent even when nothing was selected. IsGoingToReselectSomething tells listeners during this
  // event whether a new selection is about to follow.
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
  _isDeselectingButGoingToReselect = wasReselecting;
}

void LevelEditorObjectPlacementManager::DeselectEverything() { deselectEverything(false); }

void LevelEditorObjectPlacementManager::TemporarilyDeselectEverything() { deselectEverything(true); }

void LevelEditorObjectPlacementManager::DeselectEnemiesOfWrongDifficultyIndex() {
  const int index = LevelEditorDifficultyManager::CurrentDifficultyIndexNow();
  for (ObjectPlacedInLevel* placed : GetSelectedSceneObjects()) {
    const LevelEnemySpawner* spawner = placed->GetEnemySpawner();
    if (spawner != nullptr && !spawner->IsPartOfDifficultyGroup(index)) Deselect(placed);
  }
}

void LevelEditorObjectPlacementManager::DeselectIncompatibleObjects() {
  const LevelEditorToolType tool = LevelEditorToolManager::ActiveToolType();
  if (tool == LevelEditorToolType::Scale || tool == LevelEditorToolType::Rotate) return;
  // The counter moves only on additions. After a check at 5 additions, deselecting leaves it at 5
  // and the next call with the same tool returns here; a sixth addition or another tool makes the
  // check run again.
  if (_additionsCheckedForTool == _selectionAdditions && _toolSelectionWasCheckedFor == static_cast<int>(tool)) return;
  // Taken before the pass, because each Deselect sends an event whose listeners may select
  // something.
  const std::uint64_t additions = _selectionAdditions;
  for (ObjectPlacedInLevel* placed : GetSelectedSceneObjects())
    if (LevelEditorToolRestriction::ObjectRestrictsTool(placed, tool)) Deselect(placed);
  // A listener of the deselections may have added objects this pass has not seen.
  if (_selectionAdditions != additions) return;
  _additionsCheckedForTool = additions;
  _toolSelectionWasCheckedFor = static_cast<int>(tool);
}

void LevelEditorObjectPlacementManager::onLevelOpened() {
  // Ends a running drag without sending the event that StopDragging sends.
  _isDragging = false;
  _hasCreatedObjectsBeingPlaced = false;
  // The objects are new: nothing to restore.
  _selectedSceneObjects.clear();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

void LevelEditorObjectPlacementManager::synchSelectionToKeyframes() {
  // Cleared before any event goes out, so a request raised by a listener during this call is kept
  // for the next frame. Several keyframe changes within a frame lead to a single pass.
  _shouldSynchSelectionToKeyframesNextFrame = false;
  DeselectEverything();
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  LevelEditorAnimation* animation = animations != nullptr ? animations->GetSelectedAnimation() : nullptr;
  if (animation == nullptr) return;
  // The animation tracks and keyframes are left alone here, since passing true would deselect
  // keyframes that this selection is being built from.
  for (const int objectID : animations->GetObjectIDsForSelectedKeyframes())
    Select(GetObjectWithID(objectID, animation->GetLevelRoot()), false);
}

// ---- clipboard and keys

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::placeCopy(const LevelEditorLevelObject& record) {
  // Asked again for each copy, so when the entry's limit is reached partway, a paste places some
  // of its records and not the others.
  if (record.LevelObjectEntry == nullptr || !record.LevelObjectEntry->CanPlaceAnotherOfObject()) return nullptr;
  ObjectPlacedInLevel* placed = PlaceObjectInLevelRoot(record.LevelObjectEntry, _levelRoot.get());
  if (placed == nullptr) return nullptr;
  record.DeserializeInto(*placed);
  // Made from a saved record: it keeps the record's sections rather than
  // taking the default ones a new object gets.
  placed->SetLoadedFromSaveFile(true);
  // Comes after DeserializeInto, so nothing read from the record can replace the new index.
  placed->ForceNewUniqueIndex();
  return placed;
}

// The records live only for this call, so what was copied to the clipboard earlier stays there.
// The originals are read before they are deselected.
void LevelEditorObjectPlacementManager::DuplicateCurrentSelection() {
  std::vector<ObjectPlacedInLevel*> copies;
  for (ObjectPlacedInLevel* placed : GetSelectedSceneObjects()) {
    LevelEditorLevelObject record;
    record.SerializeFrom(*placed);
    if (ObjectPlacedInLevel* copy = placeCopy(record)) copies.push_back(copy);
  }
  TemporarilyDeselectEverything();
  selectNewCopies(copies);
}

void LevelEditorObjectPlacementManager::selectNewCopies(const std::vector<ObjectPlacedInLevel*>& copies) {
  // With no copy made, the active tool stays and the level is not reported as changed.
  if (copies.empty()) return;
  for (ObjectPlacedInLevel* copy : copies) Select(copy, true);
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance())
    tools->SetActiveTool(LevelEditorToolType::Move);
  dispatch(GlobalEvents::LevelEditorLevelChanged);
}

void LevelEditorObjectPlacementManager::CopyCurrentSelection() {
  // Objects and keyframes are not held for pasting together: copying objects discards copied
  // keyframes.
  if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance())
    animations->ClearCopiedKeyframes();
  // Copying with nothing selected therefore empties the clipboard. It holds records, not handles,
  // so the originals may be changed or deleted before pasting.
  _copiedObjects.clear();
  for (ObjectPlacedInLevel* placed : GetSelectedSceneObjects()) {
    auto record = std::make_shared<LevelEditorLevelObject>();
    record->SerializeFrom(*placed);
    _copiedObjects.push_back(std::move(record));
  }
}

void LevelEditorObjectPlacementManager::PasteCurrentSelection() {
  if (_copiedObjects.empty()) return;
  TemporarilyDeselectEverything();
  std::vector<ObjectPlacedInLevel*> pasted;
  // The records stay in the clipboard, so the same objects can be pasted repeatedly, each time
  // with new indices.
  for (const auto& record : _copiedObjects)
    if (ObjectPlacedInLevel* placed = placeCopy(*record)) pasted.push_back(placed);
  selectNewCopies(pasted);
}

void LevelEditorObjectPlacementManager::DeleteCurrentSelection() {
  const std::vector<ObjectPlacedInLevel*> selection = GetSelectedSceneObjects();
  // A single object that cannot be deleted brings up no dialog. A larger selection does, even if
  // it contains such objects; confirmDelete leaves those in place.
  if (selection.empty() || (selection.size() == 1 && !selection[0]->CanBeDeleted())) return;
  DeleteConfirmationDialog* dialog = DeleteConfirmationDialog::Current();
  if (dialog == nullptr) return;
  dialog->Show(selection,
               DeleteConfirmationDialog::Action::Bind(this, &LevelEditorObjectPlacementManager::confirmDelete));
}

void LevelEditorObjectPlacementManager::confirmDelete() {
  // Walks a copy, because destroying an object can remove it from the selection through
  // RemoveObjectfromAllObjectList. The selection is read when the user confirms, not taken from
  // the list shown in the dialog.
  for (ObjectPlacedInLevel* placed : GetSelectedSceneObjects()) {
    if (!placed->CanBeDeleted()) continue;
    // Runs while the object is still whole; after the next line the pointer must not be used.
    placed->OnObjectAboutToBeDeleted();
    engine::DestroyImmediate(placed->gameObject());
  }
  // What could not be deleted is deselected (its look restored).
  for (const auto& handle : _selectedSceneObjects)
    if (ObjectPlacedInLevel* placed = handle.get()) placed->ChangeToNotSelectedVisuals();
  _selectedSceneObjects.clear();
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
  dispatch(GlobalEvents::LevelEditorObjectDeleted);
}

// ---- dragging

void LevelEditorObjectPlacementManager::StartDraggingFromLibrary() {
  DeselectEverything();
  _isDragging = true;
  // Nothing is placed yet: the object is created by the first dragStep that finds a spot under the
  // pointer.
  _hasCreatedObjectsBeingPlaced = false;
  // With no offset the new object follows the pointer itself.
  _draggingMouseOffset = engine::Vector3::zero();
}

void LevelEditorObjectPlacementManager::StopDragging() {
  _isDragging = false;
  dispatch(GlobalEvents::LevelEditorSceneDraggingStopped);
}

void LevelEditorObjectPlacementManager::dragStep() {
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  // The offset recorded at the click keeps the object from jumping so that its centre sits under
  // the pointer.
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition() + _draggingMouseOffset);
  const auto hit = NearestLevelHit(ray, [this](const engine::RaycastHit& candidate) {
    const engine::Collider* collider = candidate.collider();
    if (collider->isTrigger()) return false;
    const ObjectPlacedInLevel* placed = collider->GetComponentInParent<ObjectPlacedInLevel>();
    // The dragged objects are left out, or the ray would hit them and the selection would be set
    // on top of itself, step after step.
    return placed != nullptr && !holds(_selectedSceneObjects, placed);
  });
  engine::Vector3 target = engine::Vector3::zero();
  if (hit) {
    target = hit->point();
  } else {
    float enter = 0.0f;
    // A ray that misses the ground plane, or meets it at or behind its start, leaves this frame
    // without a move. The test is written so that a NaN distance is refused too.
    if (!_groundPlane.Raycast(ray, enter) || !(enter > 0.0f)) return;
    target = ray.GetPoint(enter);
  }
  if (!_hasCreatedObjectsBeingPlaced) {
    const LevelEditorSelectionManager* panels = LevelEditorSelectionManager::Instance();
    const std::shared_ptr<LevelObjectEntry> entry = panels != nullptr ? panels->GetSelectedLibraryItem() : nullptr;
    if (entry != nullptr) {
      if (ObjectPlacedInLevel* placed = PlaceObjectInLevelRoot(entry, _levelRoot.get())) {
        // The index must be there before Select, which passes it to the animation manager to
        // decide which keyframes to keep.
        placed->ForceNewUniqueIndex();
        LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
        // The tool is switched before the object is selected, so a restriction check set off by
        // the selection sees DragFreely and not the tool that forbids this object.
        if (tools != nullptr && LevelEditorToolRestriction::ObjectRestrictedWithCurrentTool(placed))
          tools->SetActiveTool(LevelEditorToolType::DragFreely);
        Select(placed, true);
        _objectSelectedOnButtonDown = placed;
      }
    }
    // Set even when nothing was placed, so a failed attempt is not repeated on each frame of the
    // drag.
    _hasCreatedObjectsBeingPlaced = true;
  }
  engine::Vector3 move = engine::Vector3::zero();
  if (const ObjectPlacedInLevel* grabbed = _objectSelectedOnButtonDown.get()) {
    const engine::Vector3 center = grabbed->GetGlobalMoveCenterPosition();
    const engine::Bounds bounds = CalculateSelectedObjectsBounds();
    // Sideways the grabbed object's centre goes to the target; in height the lowest point of the
    // whole selection does, so it rests on the surface. With target (10, 2, 5), centre (4, 3, 1)
    // and lowest point 1.5, the move is (6, 0.5, 4). One move serves the whole selection, which
    // keeps its arrangement.
    move = {target.x - center.x, target.y - bounds.min().y, target.z - center.z};
  } else {
    engine::Debug::LogWarning(
        "Warning: _objectSelect Is somehow null while draging;\nFor some reason we are trying to drag while there is "
        "no object under pointer!");
  }
  // A copy the listeners below cannot change while it is walked, kept between frames.
  _draggedObjects.clear();
  for (const auto& handle : _selectedSceneObjects)
    if (ObjectPlacedInLevel* placed = handle.get()) _draggedObjects.push_back(placed);
  for (ObjectPlacedInLevel* placed : _draggedObjects) {
    // The two position calls must enclose the change, and they run even when the move is zero. The
    // event goes out once for each object, not once for the step.
    placed->OnPositionAboutToChange();
    placed->transform()->SetPosition(placed->transform()->position() + move);
    placed->OnPositionChanged();
    dispatch(GlobalEvents::LevelEditorItemMovedScaledOrRotated);
  }
}

// ---- every frame

void LevelEditorObjectPlacementManager::Update() {
  // A keyframe request that arrives while a dialog is open is not lost: its flag waits until this
  // test passes.
  if (!GameFlowManager::IsInEditorMode() || editorBlockedByDialog()) return;
  if (_shouldSynchSelectionToKeyframesNextFrame) synchSelectionToKeyframes();
  // Dragging comes before the click, so a drag begun by handleClick takes its first step in the
  // next frame.
  if (_isDragging) dragStep();
  handleClick();
}

void LevelEditorObjectPlacementManager::handleClick() {
  if (!engine::Input::GetMouseButtonDown(0) || engine::Input::GetKey(engine::KeyCode::Space)) return;
  // A press on a tool or on the UI must not reach the scene, where it would change the selection
  // behind it.
  if (LevelEditorToolManager::MouseOverAnyToolNow()) return;
  if (const UIManager* ui = UIManager::Instance(); ui != nullptr && ui->IsMouseOverUIElement()) return;
  const engine::Camera* camera = MainCamera();
  if (camera == nullptr) return;
  ObjectPlacedInLevel* hit = objectUnderPointer(*camera, engine::Input::mousePosition());
  // Stored for dragStep, which measures the move from this object; a press on empty space clears
  // it.
  _objectSelectedOnButtonDown = hit;
  const bool multiSelect = InputManager::IsHoldingMultiSelectKey();
  if (hit == nullptr || !holds(_selectedSceneObjects, hit)) {
    if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance())
      animations->DeselectAllTracksOfSelectedAnimation();
    // A plain click replaces the selection, and on empty space just clears it. With the
    // multi-select key held the selection is kept, even when nothing was hit.
    if (!multiSelect) deselectEverything(hit != nullptr);
    if (hit != nullptr) Select(hit, true);
    // The press that selects an object does not start dragging it; that takes another press on the
    // selected object.
    return;
  }
  if (multiSelect) {
    Deselect(hit);
    return;
  }
  LevelEditorToolManager* tools = LevelEditorToolManager::Instance();
  // Reached only for an object that is already selected, and the rest of the selection is kept so
  // that several objects can be dragged together.
  if (tools != nullptr && LevelEditorToolRestriction::ObjectRestrictedWithCurrentTool(hit))
    tools->SetActiveTool(LevelEditorToolType::DragFreely);
  // Read after the possible switch above, so an object that restricts the former tool can be
  // dragged with this same press.
  if (LevelEditorToolManager::ActiveToolType() != LevelEditorToolType::DragFreely) return;
  _isDragging = true;
  const engine::Vector3 screen = camera->WorldToScreenPoint(hit->GetGlobalMoveCenterPosition());
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // With the centre at (420, 300) on screen and the pointer at (400, 310) the offset is (20, -10).
  // When the pointer later reaches (500, 310), dragStep aims through (520, 300).
  _draggingMouseOffset = {screen.x - pointer.x, screen.y - pointer.y, 0.0f};
}

// ---- queries

// Asked every editor frame: looks at the handles without copying them.
bool LevelEditorObjectPlacementManager::HasObjectsSelected() const {
  return std::any_of(_selectedSceneObjects.begin(), _selectedSceneObjects.end(),
                     [](const engine::Ref<ObjectPlacedInLevel>& handle) { return handle.get() != nullptr; });
}

// Gives a snapshot in the order of selection, which later selecting or deselecting does not
// change. Its raw pointers do not notice when an object is destroyed.
std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetSelectedSceneObjects() const {
  std::vector<ObjectPlacedInLevel*> out;
  GetSelectedSceneObjects(out);
  return out;
}

void LevelEditorObjectPlacementManager::GetSelectedSceneObjects(std::vector<ObjectPlacedInLevel*>& out) const {
  out.clear();
  out.reserve(_selectedSceneObjects.size());
  for (const auto& handle : _selectedSceneObjects)
    if (ObjectPlacedInLevel* placed = handle.get()) out.push_back(placed);
}

std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetAllObjectsInLevel() const {
  std::vector<ObjectPlacedInLevel*> out;
  out.reserve(_allObjectsInLevel.size());
  for (const auto& handle : _allObjectsInLevel)
    if (ObjectPlacedInLevel* placed = handle.get()) out.push_back(placed);
  return out;
}

bool LevelEditorObjectPlacementManager::HasEnemySelected() const {
  for (const ObjectPlacedInLevel* placed : GetSelectedSceneObjects())
    if (placed->GetEnemySpawner() != nullptr) return true;
  return false;
}

bool LevelEditorObjectPlacementManager::HasExistingObjectInLevel(const LevelObjectEntry& entry) const {
  // Searches the engine's objects rather than the registry, so placed objects that
  // _allObjectsInLevel does not hold count as well.
  for (ObjectPlacedInLevel* placed : engine::FindObjectsOfType<ObjectPlacedInLevel>(true)) {
    if (placed->IsSameObject(entry)) return true;
  }
  return false;
}

std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetAllObjectsInLevelSameDifficultyGroup() const {
  std::vector<ObjectPlacedInLevel*> out;
  out.reserve(_allObjectsInLevel.size());
  const int index = LevelEditorDifficultyManager::CurrentDifficultyIndexNow();
  for (const auto& handle : _allObjectsInLevel) {
    ObjectPlacedInLevel* placed = handle.get();
    if (placed == nullptr) continue;
    const LevelEnemySpawner* spawner = placed->GetEnemySpawner();
    if (spawner == nullptr || spawner->IsPartOfDifficultyGroup(index)) out.push_back(placed);
  }
  return out;
}

bool LevelEditorObjectPlacementManager::HasSelectionThatCanBeAssignedToSections() const {
  const std::vector<ObjectPlacedInLevel*> selection = GetSelectedSceneObjects();
  // Two or more objects qualify whatever they are, while a single one must not itself be a
  // section.
  if (selection.size() >= 2) return true;
  return selection.size() == 1 && selection.front()->GetComponent<LevelSection>() == nullptr;
}

engine::Bounds LevelEditorObjectPlacementManager::CalculateSelectedObjectsBounds() const {
  bool first = true;
  engine::Bounds bounds;
  for (const auto& handle : _selectedSceneObjects) {
    const ObjectPlacedInLevel* placed = handle.get();
    if (placed == nullptr) continue;
    const engine::Bounds own = placed->CalculateGlobalBounds();
    // The first object's box replaces the default one instead of joining it. Otherwise the origin
    // would be included, and an object spanning 10 to 12 on an axis would give 0 to 12.
    if (first) {
      bounds = own;
      first = false;
    } else {
      bounds.Encapsulate(own);
    }
  }
  return bounds;
}

void LevelEditorObjectPlacementManager::SetIsHidingSpecialObjects(bool hiding) {
  // Setting the present value sends no event, so a listener may set it again without starting a
  // loop.
  if (hiding == _isHidingSpecialObjects) return;
  _isHidingSpecialObjects = hiding;
  dispatch(GlobalEvents::LevelEditorHidingSpecialObjectsChanged);
}
