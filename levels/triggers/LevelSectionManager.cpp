/*
 * Decides which level sections are shown by keeping a set of their GUIDs and announcing each
 * change through global events. OnLevelSpawned rebuilds the set from saved data, a playtest spawn
 * point or the sections' own start flags, then lets sections with a SectionDisableSelector give
 * way. Later changes come through SetShowing and SetAllShowing. Objects are matched to the set
 * through their SectionMember components. The remaining methods serve the editor: creating,
 * selecting and deleting sections, and hiding selected objects with a key.
 */
#include "levels/triggers/LevelSectionManager.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/TransformUtils.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "input/InputManager.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/SectionMember.h"

namespace {

GlobalEventManager* events() { return GlobalEventManager::Instance(); }

}  // namespace

// Uses the path set on the live manager when there is one and the built-in default otherwise, so
// callers get a path even before a manager exists.
std::string_view LevelSectionManager::SectionTemplatePath() {
  if (const LevelSectionManager* manager = Instance()) return manager->ResourcesPathToLevelSectionTemplate;
  return DefaultSectionTemplatePath;
}

void LevelSectionManager::Awake() {
  Singleton::Awake();
  if (GlobalEventManager* bus = events()) {
    bus->AddEventListener(GlobalEvents::LevelSpawned,
                          GlobalEventManager::Callback::Bind(this, &LevelSectionManager::OnLevelSpawned));
    bus->AddEventListener(GlobalEvents::LevelEditorLevelOpened,
                          GlobalEventManager::Callback::Bind(this, &LevelSectionManager::ShowSectionsOnLevelOpen));
  }
}

// Removes the same two bindings that Awake added. Without this the event manager would keep
// callbacks into a destroyed object.
void LevelSectionManager::OnDestroy() {
  if (GlobalEventManager* bus = events()) {
    bus->RemoveEventListener(GlobalEvents::LevelSpawned,
                             GlobalEventManager::Callback::Bind(this, &LevelSectionManager::OnLevelSpawned));
    bus->RemoveEventListener(GlobalEvents::LevelEditorLevelOpened,
                             GlobalEventManager::Callback::Bind(this, &LevelSectionManager::ShowSectionsOnLevelOpen));
  }
}

std::vector<LevelSection*> LevelSectionManager::GetSections() const {
  return engine::FindObjectsOfType<LevelSection>();
}

bool LevelSectionManager::IsShown(const LevelSection& section) const { return IsShown(section.SectionGuid); }

// SectionVisibilityChanged goes out for showing and hiding alike; SectionMadeVisible follows only
// when something was shown. The set must already be updated before this call, since listeners may
// query it.
void LevelSectionManager::dispatchVisibilityChanged(bool madeVisible) const {
  GlobalEventManager* bus = events();
  if (bus == nullptr) return;
  bus->Dispatch(GlobalEvents::SectionVisibilityChanged);
  if (madeVisible) bus->Dispatch(GlobalEvents::SectionMadeVisible);
}

void LevelSectionManager::SetShowing(const std::string& sectionGuid, bool isOn) {
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // The selection is dropped before the check for a real change, so in the editor even a call that
  // changes nothing clears it.
  if (placement != nullptr && GameFlowManager::IsInEditorMode()) placement->DeselectEverything();
  if (isOn) {
    // Showing a shown section or hiding a hidden one returns here or below, with no event and no
    // save.
    if (IsShown(sectionGuid)) return;
    _showingSections.insert(sectionGuid);
    dispatchVisibilityChanged(true);
  } else {
    const auto found = _showingSections.find(sectionGuid);
    if (found == _showingSections.end()) return;
    _showingSections.erase(found);
    dispatchVisibilityChanged(false);
  }
  if (GameModeManager::ShouldAutoSaveSectionData()) SaveCurrentlyVisibleSections();
}

void LevelSectionManager::SetShowing(LevelSection& section, bool isOn) {
  // The name is recorded even if the section was already shown. The overload that takes a GUID
  // leaves the recorded name alone.
  if (isOn) _lastSectionNameShown = section.SectionName;
  SetShowing(section.SectionGuid, isOn);
}

// Changes the whole set and then sends one round of events, instead of one round per section as
// repeated SetShowing calls would.
void LevelSectionManager::SetAllShowing(bool setAllOn) {
  if (setAllOn) {
    for (const LevelSection* section : GetSections()) _showingSections.insert(section->SectionGuid);
    dispatchVisibilityChanged(true);
  } else {
    _showingSections.clear();
    dispatchVisibilityChanged(false);
  }
}

// True when there are no sections at all, because no section is found hidden.
bool LevelSectionManager::AllSectionsShowing() const {
  for (const LevelSection* section : GetSections())
    if (!IsShown(section->SectionGuid)) return false;
  return true;
}

// Gives a GUID only when exactly one section is shown and at least one other is hidden. With three
// sections, one shown returns its GUID, while none, two or three shown return an empty string. A
// level's only section, when shown, also gives an empty string, as everything is then showing.
std::string LevelSectionManager::GetDefaultSectionGuid() const {
  if (AllSectionsShowing()) return {};
  return _showingSections.size() == 1 ? *_showingSections.begin() : std::string();
}

void LevelSectionManager::CreateSection() {
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->CreateObjectFromTemplatePath(ResourcesPathToLevelSectionTemplate);
}

void LevelSectionManager::DeleteSection(LevelSection& section) {
  // Deletion works on the editor's current selection, so the section has to be selected first.
  InspectSection(section);
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeleteCurrentSelection();
}

void LevelSectionManager::InspectSection(LevelSection& section) {
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance())
    tools->SetActiveTool(LevelEditorToolType::DragFreely);
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  // Clears earlier picks before selecting the section, so that DeleteSection does not remove other
  // objects along with it.
  placement->TemporarilyDeselectEverything();
  placement->Select(section.GetComponent<ObjectPlacedInLevel>());
}

void LevelSectionManager::SaveCurrentlyVisibleSections() {
  if (GameDataManager* data = GameDataManager::Instance())
    data->SetSectionsVisible(std::vector<std::string>(_showingSections.begin(), _showingSections.end()));
}

// An object counts as visible here when at least one of its sections is shown; objects without a
// SectionMember are not returned. The search in the result keeps an object with several
// SectionMember components from being listed twice.
std::vector<ObjectPlacedInLevel*> LevelSectionManager::GetVisibleObjects() const {
  std::vector<ObjectPlacedInLevel*> out;
  for (const SectionMember* member : engine::FindObjectsOfType<SectionMember>()) {
    bool shows = false;
    for (const std::string& guid : _showingSections) {
      if (member->IsMemberOf(guid)) {
        shows = true;
        break;
      }
    }
    if (!shows) continue;
    ObjectPlacedInLevel* placed = member->GetComponent<ObjectPlacedInLevel>();
    if (placed != nullptr && std::find(out.begin(), out.end(), placed) == out.end()) out.push_back(placed);
  }
  return out;
}

// Ignores whether the section is shown, so it also finds the members of a hidden one.
std::vector<ObjectPlacedInLevel*> LevelSectionManager::GetSectionMembers(std::string_view sectionID) const {
  std::vector<ObjectPlacedInLevel*> out;
  for (const SectionMember* member : engine::FindObjectsOfType<SectionMember>()) {
    if (!member->IsMemberOf(sectionID)) continue;
    if (ObjectPlacedInLevel* placed = member->GetComponent<ObjectPlacedInLevel>()) out.push_back(placed);
  }
  return out;
}

// The order matters: saved sections first, then start defaults, then the give-way pass over the
// combined result, and only then the events, so listeners never see a half-built set.
void LevelSectionManager::OnLevelSpawned() {
  _showingSections.clear();
  const std::vector<LevelSection*> sections = TransformUtils::FindObjectsOfTypeAll<LevelSection>();

  if (GameModeManager::ShouldLoadSectionDataOnStartup()) {
    if (GameDataManager* data = GameDataManager::Instance()) {
      for (const std::string& guid : data->GetSectionsVisible()) {
        for (LevelSection* section : sections) {
          // Saved GUIDs are matched against existing sections, so one whose section has since been
          // deleted is dropped instead of staying in the set.
          if (section->SectionGuid != guid) continue;
          _showingSections.insert(guid);
          // Marks the start flag as used, so the defaults below do not show this section again on
          // a later spawn.
          if (section->EnabledOnLevelStart) section->MarkEnabledForLevelStart();
        }
      }
    }
  }

  const LevelManager* levels = LevelManager::Instance();
  // Defaults apply when nothing was restored, or when level roots still await destruction. In the
  // second case they add to the restored sections instead of replacing them.
  if (_showingSections.empty() || (levels != nullptr && levels->HasLevelRootsWaitingForDestruction())) {
    const LevelEditorPlaytestSpawnpoint* spawnPoint = WorkshopLevelManager::GetPlaytestOverrideSpawnPoint();
    const SectionMember* spawnMember = spawnPoint != nullptr ? spawnPoint->GetComponent<SectionMember>() : nullptr;
    for (LevelSection* section : sections) {
      // A playtest spawn point that belongs to sections overrides the start flags: only the
      // sections it lists are added, so play begins with its surroundings shown.
      if (spawnMember != nullptr) {
        // Sections is searched as plain text. The check for an empty GUID is needed because an
        // empty string is found in any text, which would show a section that has no GUID.
        if (spawnMember->Sections.find(section->SectionGuid) != std::string::npos && !section->SectionGuid.empty())
          _showingSections.insert(section->SectionGuid);
      } else if (section->EnabledOnLevelStart && !section->HasEnabledForLevelStart()) {
        _showingSections.insert(section->SectionGuid);
        section->MarkEnabledForLevelStart();
      }
      if (section->HasDisableAnimation) _sectionsWithDisableAnimation.insert(section->SectionGuid);
      if (section->HasEnableAnimation) _sectionsWithEnableAnimation.insert(section->SectionGuid);
    }
  }

  // Works on the live set, so a section hidden earlier in the loop no longer counts as shown for
  // later ones. If A and B are both shown and list each other, the one visited first hides and the
  // other stays.
  for (LevelSection* section : sections) {
    if (!IsShown(section->SectionGuid)) continue;
    if (!LevelManager::IsChildOfPrimaryLevelRoot(section->transform())) continue;
    const SectionDisableSelector* selector = section->GetComponent<SectionDisableSelector>();
    if (selector == nullptr) continue;
    for (const std::string& other : selector->GetSectionGUIDs()) {
      if (IsShown(other)) {
        _showingSections.erase(section->SectionGuid);
        break;
      }
    }
  }
  // Sent even if no section ended up shown, so listeners refresh after every spawn.
  dispatchVisibilityChanged(true);
}

// The editor's temporary hiding: H hides the selected objects, or with
// nothing selected shows every temporarily hidden object again.
void LevelSectionManager::Update() {
  // The key is ignored outside the editor, while paused, while a dialogue is open, when hotkeys
  // are off, and with Control or Apple held, which leaves those combinations to other shortcuts.
  if (!GameFlowManager::IsInEditorMode()) return;
  const TimeManager* time = TimeManager::Instance();
  if (time != nullptr && time->IsGamePaused()) return;
  if (LevelEditorUI::IsAnyDialogueOpen() || !InputManager::HotKeysEnabled() || InputManager::IsControlOrAppleDown())
    return;
  if (!engine::Input::GetKeyDown(engine::KeyCode::H)) return;
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (placement == nullptr) return;
  const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
  if (selection.empty()) {
    if (GlobalEventManager* bus = events()) bus->Dispatch(GlobalEvents::LevelEditorUnhideTemporarilyHiddenItems);
    return;
  }
  for (ObjectPlacedInLevel* placed : selection) {
    // Objects without a SectionMember cannot be hidden this way and are skipped.
    if (SectionMember* member = placed->GetComponent<SectionMember>()) member->SetTemporarilyHidden(true);
  }
  // Hidden objects should not stay selected. It also means that pressing H again finds an empty
  // selection and brings them back.
  placement->DeselectEverything();
}
