/*
 * Turns catalogue entries into placed objects and keeps the class-wide list of them, along with
 * the editor's selection. Everything placed goes through PlaceObjectInLevelRoot, which sends no
 * events; CreateObjectFromTemplatePath wraps it for the editor and adds the new index and the
 * change events. Both lists hold handles rather than owning pointers, so a destroyed object reads
 * as null until RemoveObjectfromAllObjectList takes its handle out. Listeners on the global event
 * bus learn of changes after the lists are updated.
 */
#include "editor/LevelEditorObjectPlacementManager.h"

#include <algorithm>

#include "ai/enemies/LevelEnemySpawner.h"
#include "arena/platforms/MoveGroup.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/LevelEditorDifficultyManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/SectionMember.h"

namespace {

// Without an event manager the event is dropped and the caller carries on.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// The second segment of a "modded/<mod>/..." path.
std::string modName(const std::string& path) {
  // For "modded/coolmod/crate" the slashes are at 6 and 14, so 7 characters from index 7 give
  // "coolmod". With no second slash the rest of the path is taken, and with no slash at all the
  // result is empty.
  const std::size_t first = path.find('/');
  if (first == std::string::npos) return {};
  const std::size_t second = path.find('/', first + 1);
  return path.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::PlaceObjectInLevelRoot(
    const std::shared_ptr<LevelObjectEntry>& entry, engine::Transform* levelRoot) {
  if (entry == nullptr) return nullptr;
  const std::string path(entry->Path());
  const engine::Template* found = engine::Template::Find(path);
  // The renamed path is only a fallback, so a template that still exists under the stored path
  // wins over a rename.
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
  const engine::Vector3 position = levelRoot != nullptr ? levelRoot->position() : engine::Vector3::zero();
  const engine::Quaternion rotation = levelRoot != nullptr ? levelRoot->rotation() : engine::Quaternion::identity();
  engine::GameObject* object = engine::Instantiate(*found, levelRoot, position, rotation);
  if (object == nullptr) return nullptr;
  // The component check keeps a template that already carries a SectionMember from getting a
  // second one.
  if (!entry->IsSection() && object->GetComponent<SectionMember>() == nullptr) object->AddComponent<SectionMember>();
  MoveGroupMember::AddToPlacedObject(*object, entry->IsSection());
  ObjectPlacedInLevel* placed = object->GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) placed = object->AddComponent<ObjectPlacedInLevel>();
  // The entry is assigned before Initialize, so initialisation runs on a component that already
  // knows its entry.
  placed->LevelObjectEntry = entry;
  placed->Initialize(levelRoot);
  _allObjects.emplace_back(placed);
  return placed;
}

ObjectPlacedInLevel* LevelEditorObjectPlacementManager::CreateObjectFromTemplatePath(const std::string& resourcePath) {
  std::shared_ptr<LevelObjectEntry> entry;
  if (LevelObjectsLibraryManager* library = LevelObjectsLibraryManager::Instance()) {
    for (const auto& candidate : library->GetLevelObjectsInLibrary()) {
      if (candidate && candidate->Path() == resourcePath) {
        // The entry is copied, so a change made through the placed object's entry does not reach
        // the library's own.
        entry = std::make_shared<LevelObjectEntry>(*candidate);
        break;
      }
    }
  }
  // A path the library doesn't list still gets an entry built from the path alone: "props/Crate"
  // gives the display name "Crate" and the preview "props/Crate.png". Whether a template exists is
  // decided only in PlaceObjectInLevelRoot.
  if (entry == nullptr) {
    entry = std::make_shared<LevelObjectEntry>();
    entry->PathUnderResources = resourcePath;
    const std::size_t slash = resourcePath.find_last_of('/');
    entry->DisplayName = slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
    entry->PreviewPathUnderResources = resourcePath + ".png";
  }
  ObjectPlacedInLevel* placed = PlaceObjectInLevelRoot(entry, LevelRoot.get());
  // A failed placement ends here, before an index is used up or a change is announced.
  if (placed == nullptr) return nullptr;
  placed->ForceNewUniqueIndex();
  dispatch(GlobalEvents::LevelEditorObjectCountChanged);
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  return placed;
}

void LevelEditorObjectPlacementManager::RemoveObjectfromAllObjectList(ObjectPlacedInLevel* placedObject) {
  if (placedObject == nullptr) return;
  // Called while the object is being destroyed: match it by its slot, since
  // handles to it may already read as null.
  const auto names = [placedObject](const engine::Ref<ObjectPlacedInLevel>& handle) {
    return handle.slot() == placedObject->slot() && handle.generation() == placedObject->generation();
  };
  // The selection is cleaned before the list lookup, so an object that isn't listed still leaves
  // the selection. No selection event is sent for it.
  std::erase_if(_selection, names);
  const auto found = std::find_if(_allObjects.begin(), _allObjects.end(), names);
  // Objects no longer listed, for example after ResetLevelObjectCount, end here, so a second call
  // for the same object announces nothing.
  if (found == _allObjects.end()) return;
  _allObjects.erase(found);
  dispatch(GlobalEvents::LevelEditorObjectCountChanged);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<ObjectPlacedInLevel*>(GlobalEvents::ObjectPlacedInLevelDestroyed, placedObject);
}

std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetAllObjects() {
  std::vector<ObjectPlacedInLevel*> out;
  for (const auto& handle : _allObjects)
    if (ObjectPlacedInLevel* placed = handle.get()) out.push_back(placed);
  return out;
}

bool LevelEditorObjectPlacementManager::HasExistingObjectInLevel(const LevelObjectEntry& entry) {
  // This searches the engine's objects rather than _allObjects, so it also finds placed objects
  // that were never listed here.
  for (ObjectPlacedInLevel* placed : engine::FindObjectsOfType<ObjectPlacedInLevel>(true)) {
    if (placed->IsSameObject(entry)) return true;
  }
  return false;
}

std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetAllObjectsInLevelSameDifficultyGroup() {
  std::vector<ObjectPlacedInLevel*> out;
  const int index = LevelEditorDifficultyManager::GetCurrentDifficultyIndex();
  for (ObjectPlacedInLevel* placed : GetAllObjects()) {
    const LevelEnemySpawner* spawner = placed->GetComponent<LevelEnemySpawner>();
    // An object without a spawner belongs to every difficulty; a spawner counts only when its
    // group includes the current index.
    if (spawner == nullptr || spawner->IsPartOfDifficultyGroup(index)) out.push_back(placed);
  }
  return out;
}

// ---- selection

void LevelEditorObjectPlacementManager::Select(ObjectPlacedInLevel* placedObject, bool) {
  if (placedObject == nullptr) return;
  // Selecting an object twice changes nothing and sends no event, so the selection holds no
  // duplicates.
  for (const auto& handle : _selection)
    if (handle.get() == placedObject) return;
  _selection.emplace_back(placedObject);
  placedObject->ChangeToSelectionVisuals();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

void LevelEditorObjectPlacementManager::Deselect(ObjectPlacedInLevel* placedObject) {
  // A null argument matches the first handle whose object is gone and drops it, which is why the
  // pointer is checked again before its look is changed.
  const auto found = std::find_if(_selection.begin(), _selection.end(),
                                  [placedObject](const auto& handle) { return handle.get() == placedObject; });
  if (found == _selection.end()) return;
  _selection.erase(found);
  if (placedObject != nullptr) placedObject->ChangeToNotSelectedVisuals();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

void LevelEditorObjectPlacementManager::DeselectEverything() {
  // The handles are moved out first, so code run by the look changes already sees an empty
  // selection. The clear makes that certain, since a moved-from vector's content is unspecified.
  const auto selection = std::move(_selection);
  _selection.clear();
  for (const auto& handle : selection)
    if (ObjectPlacedInLevel* placed = handle.get()) placed->ChangeToNotSelectedVisuals();
  dispatch(GlobalEvents::LevelEditorSelectionChanged);
}

void LevelEditorObjectPlacementManager::TemporarilyDeselectEverything() { DeselectEverything(); }

std::vector<ObjectPlacedInLevel*> LevelEditorObjectPlacementManager::GetSelection() {
  std::vector<ObjectPlacedInLevel*> out;
  for (const auto& handle : _selection)
    if (ObjectPlacedInLevel* placed = handle.get()) out.push_back(placed);
  return out;
}

bool LevelEditorObjectPlacementManager::HasSelectionThatCanBeAssignedToSections() {
  const std::vector<ObjectPlacedInLevel*> selection = GetSelection();
  // Two or more objects always qualify, a single one only if it is not itself a section, and an
  // empty selection never does.
  if (selection.size() >= 2) return true;
  return selection.size() == 1 && selection.front()->GetComponent<LevelSection>() == nullptr;
}

void LevelEditorObjectPlacementManager::DeleteCurrentSelection() {
  // The pointers are copied before deselecting, which empties the selection.
  const std::vector<ObjectPlacedInLevel*> selection = GetSelection();
  DeselectEverything();
  for (ObjectPlacedInLevel* placed : selection) {
    // An object that refuses deletion stays in the level but has already been deselected.
    if (!placed->CanBeDeleted()) continue;
    placed->OnObjectAboutToBeDeleted();
    engine::Destroy(placed->gameObject());
  }
  dispatch(GlobalEvents::LevelEditorLevelChanged);
}
