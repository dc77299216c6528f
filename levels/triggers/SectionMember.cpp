/*
 * Switches a placed object on and off to follow the sections that LevelSectionManager reports as
 * showing. Membership is one comma-separated text of GUIDs, and bus events, inspector edits and
 * membership changes all lead to RefreshEnabled, which compares the wanted state with the actual
 * one and switches the object, with a scale animation where one applies. Start records the normal
 * scale and adds the listeners before it schedules the first refresh. Membership edits are also
 * written to the ObjectPlacedInLevel component.
 */
#include "levels/triggers/SectionMember.h"

#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "core/util/TweenMover.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/objects/VisibilityComponents.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SectionMember, void,
                                  ({VORNAK_FIELD(SectionMember, Sections, IncludeInLevelEditor::Plain())}), ({}))

namespace {

// An absolute scale, not a factor: an object with a start scale of 2 also shrinks to 0.05.
constexpr engine::Vector3 kScaledDown{0.05f, 0.05f, 0.05f};

GlobalEventManager* events() { return GlobalEventManager::Instance(); }

// Calls `visit` with each comma-separated part of the text (empty ones kept);
// stops when it returns true. Allocates nothing.
template <class F>
bool anyPart(std::string_view text, F&& visit) {
  // For "A,,B" the parts are "A", an empty one and "B", with start moving from 0 to 2 to 3. An
  // empty text still gives one visit, with an empty part.
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part =
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    // The visit comes before the end test, so the last part, which has no comma after it, is still
    // seen.
    if (visit(part)) return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

}  // namespace

void SectionMember::Awake() {
  // Looked up once and kept, so that RefreshEnabled need not search for the component on every
  // event.
  if (GameFlowManager::IsInEditorMode())
    _shouldHideIfHidingSpecialObjects = GetComponent<LevelEditorHideWithSpecialObjects>() != nullptr;
}

void SectionMember::Start() {
  // Has to be read before any refresh, because the animations change the scale and later return to
  // this value.
  _startScale = transform()->localScale();
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (GameFlowManager::IsInEditorMode() && placed != nullptr) {
    placed->AddValueChangedListener(ObjectPlacedInLevel::FieldNameCallback::Bind(this, &SectionMember::onValueChanged));
    // Only a newly placed object takes the default section; a loaded one keeps the membership it
    // was saved with.
    if (!placed->WasLoadedFromSaveFile()) {
      const LevelSectionManager* manager = LevelSectionManager::Instance();
      // An empty result leaves the object without a section, which means it always passes the
      // section test.
      Sections = manager != nullptr ? manager->GetDefaultSectionGuid() : std::string();
      storeSections();
      if (GlobalEventManager* bus = events()) {
        bus->Dispatch(GlobalEvents::LevelEditorLevelChanged);
        bus->Dispatch(GlobalEvents::LevelEditorSelectionChanged);
      }
    }
  }
  // The flag prevents double registration and tells OnDestroy whether there is anything to remove.
  // It stays false when there is no bus.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* bus = events()) {
      // The listeners have to outlive deactivation, since this event is what brings a hidden
      // object back. That is why they are removed in OnDestroy and not when the object is
      // disabled.
      bus->AddEventListener(GlobalEvents::SectionVisibilityChanged,
                            GlobalEventManager::Callback::Bind(this, &SectionMember::RefreshEnabled));
      bus->AddEventListener(GlobalEvents::LevelEditorHidingSpecialObjectsChanged,
                            GlobalEventManager::Callback::Bind(this, &SectionMember::RefreshEnabled));
      bus->AddEventListener<std::string>(
          GlobalEvents::SectionAboutToBeDeleted,
          GlobalEventManager::TypedCallback<std::string>::Bind(this, &SectionMember::onSectionAboutToBeDeleted));
      _hasAddedEventListeners = true;
    }
  }
  // The first refresh is put off briefly instead of running inside Start; without a scheduler a
  // routine on this object does the same wait.
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &SectionMember::RefreshEnabled), 0.01f);
  } else {
    StartRoutine(refreshLater());
  }
}

engine::Routine SectionMember::refreshLater() {
  co_await engine::Wait::Seconds(0.01f);
  RefreshEnabled();
}

void SectionMember::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* bus = events()) {
    bus->RemoveEventListener(GlobalEvents::SectionVisibilityChanged,
                             GlobalEventManager::Callback::Bind(this, &SectionMember::RefreshEnabled));
    bus->RemoveEventListener(GlobalEvents::LevelEditorHidingSpecialObjectsChanged,
                             GlobalEventManager::Callback::Bind(this, &SectionMember::RefreshEnabled));
    bus->RemoveEventListener<std::string>(
        GlobalEvents::SectionAboutToBeDeleted,
        GlobalEventManager::TypedCallback<std::string>::Bind(this, &SectionMember::onSectionAboutToBeDeleted));
  }
  _hasAddedEventListeners = false;
}

// The field name is ignored: any changed value on the placed object leads to a refresh, which does
// nothing when the state already fits.
void SectionMember::onValueChanged(const std::string&) { RefreshEnabled(); }

void SectionMember::storeSections() {
  // The two names have to match this class and its field in the table above. Without an
  // ObjectPlacedInLevel only the member in memory changes.
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
    placed->SetCustomInspectorStringValue("SectionMember", "Sections", Sections);
}

// Compares whole parts, so "AB" in the list does not make the object a member of "A".
bool SectionMember::IsMemberOf(std::string_view sectionID) const {
  return anyPart(Sections, [sectionID](std::string_view part) { return part == sectionID; });
}

// Drops empty parts, unlike anyPart, which visits them.
std::vector<std::string> SectionMember::GetSectionGUIDs() const {
  return StringUtils::GetNonEmptySplitOfCommaSeparatedString(Sections);
}

// One showing section is enough: "A,B" shows while only B does. Without a manager, an object that
// lists sections is hidden, while one with an empty list still shows.
bool SectionMember::ShouldShowSection() const {
  if (Sections.empty()) return true;
  const LevelSectionManager* manager = LevelSectionManager::Instance();
  if (manager == nullptr) return false;
  return anyPart(Sections, [manager](std::string_view part) { return manager->IsShown(part); });
}

// One listed section with an enable animation is enough. An object without sections also animates,
// for instance when something other than a section switches it.
bool SectionMember::hasShowAnimation() const {
  if (_isScaleTransitionsDisabled || GameModeManager::IsInLevelEditor()) return false;
  if (Sections.empty()) return true;
  const LevelSectionManager* manager = LevelSectionManager::Instance();
  return manager != nullptr &&
         anyPart(Sections, [manager](std::string_view part) { return manager->HasEnableAnimation(part); });
}

// The counterpart for hiding, which asks for disable animations; a section may have one kind
// without the other.
bool SectionMember::hasHideAnimation() const {
  if (_isScaleTransitionsDisabled || GameModeManager::IsInLevelEditor()) return false;
  if (Sections.empty()) return true;
  const LevelSectionManager* manager = LevelSectionManager::Instance();
  return manager != nullptr &&
         anyPart(Sections, [manager](std::string_view part) { return manager->HasDisableAnimation(part); });
}

void SectionMember::RefreshEnabled() {
  engine::GameObject* object = gameObject();
  if (object == nullptr || !alive()) return;
  const bool hiddenWithSpecialObjects = _shouldHideIfHidingSpecialObjects &&
                                        LevelEditorObjectPlacementManager::Instance() != nullptr &&
                                        LevelEditorObjectPlacementManager::Instance()->IsHidingSpecialObjects();
  // Each of the three conditions can hide the object by itself, so temporary hiding wins even
  // while a listed section shows.
  const bool wanted = !_isTemporarilyHidden && ShouldShowSection() && !hiddenWithSpecialObjects;
  // Compares the object's own switch, not the state inherited from its parents, and skips the work
  // when nothing changes, so repeated events do not restart an animation.
  if (object->activeSelf() != wanted) {
    const LevelSectionManager* manager = LevelSectionManager::Instance();
    if (!wanted) {
      // The first refresh hides at once, so objects whose sections start hidden do not visibly
      // shrink when the level begins.
      if (hasHideAnimation() && _hasEverRefreshedVisibility && manager != nullptr) {
        TweenMover* mover = GetComponent<TweenMover>();
        if (mover == nullptr) mover = object->AddComponent<TweenMover>();
        // The object stays active while it shrinks; onScaledDown switches it off at the end of the
        // tween.
        mover->ScaleTo(kScaledDown, manager->DisableAnimationHash,
                       TweenMover::Callback::Bind(this, &SectionMember::onScaledDown));
        // Remembers that the scale is no longer the normal one, for a later showing that has no
        // animation to restore it.
        _isScaledDown = true;
      } else {
        object->SetActive(false);
      }
    } else {
      // Activation comes first, so that the object is active while the tween grows it.
      object->SetActive(true);
      if (hasShowAnimation() && manager != nullptr) {
        // Set explicitly because the object may have been hidden without shrinking and would then
        // still be at full size.
        transform()->SetLocalScale(kScaledDown);
        TweenMover* mover = GetComponent<TweenMover>();
        if (mover == nullptr) mover = object->AddComponent<TweenMover>();
        mover->ScaleTo(_startScale, manager->EnableAnimationHash);
        _isScaledDown = false;
      } else if (_isScaledDown) {
        // Example: hidden by a shrink to 0.05, then shown through a section without an enable
        // animation. Without this line it would come back tiny.
        transform()->SetLocalScale(_startScale);
        _isScaledDown = false;
      }
    }
  }
  // Set even when nothing was switched, so an object that was visible from the start can animate
  // its first hiding.
  _hasEverRefreshedVisibility = true;
}

void SectionMember::onScaledDown() {
  if (engine::GameObject* object = gameObject()) object->SetActive(false);
}

void SectionMember::SetTemporarilyHidden(bool hidden) {
  // Set before the refresh, which reads it. Passing false does not force the object to show; its
  // sections still decide.
  _isTemporarilyHidden = hidden;
  RefreshEnabled();
  if (hidden) {
    if (GlobalEventManager* bus = events())
      bus->AddEventListenerOnce(
          GlobalEvents::LevelEditorUnhideTemporarilyHiddenItems,
          GlobalEventManager::Callback::Bind(this, &SectionMember::onUnhideTemporarilyHiddenItems));
  }
}

void SectionMember::onUnhideTemporarilyHiddenItems() {
  _isTemporarilyHidden = false;
  RefreshEnabled();
}

void SectionMember::onSectionAboutToBeDeleted(std::string sectionGuid) { RemoveSectionMembership(sectionGuid); }

void SectionMember::AddSectionMembership(const std::string& sectionID) {
  if (Sections.find(sectionID) != std::string::npos) return;
  // The comma goes only between entries: adding A to an empty list gives "A", and adding B then
  // gives "A,B".
  if (!Sections.empty()) Sections += ",";
  Sections += sectionID;
  storeSections();
  RefreshEnabled();
}

void SectionMember::RemoveSectionMembership(const std::string& sectionID) {
  if (Sections.find(sectionID) == std::string::npos) return;
  std::string rebuilt;
  // Rebuilds the list from its non-empty parts: removing B from "A,B,C" gives "A,C". Removing the
  // last section leaves an empty text, so the object no longer depends on any section.
  for (const std::string& part : GetSectionGUIDs()) {
    if (part == sectionID) continue;
    if (!rebuilt.empty()) rebuilt += ",";
    rebuilt += part;
  }
  Sections = rebuilt;
  storeSections();
  RefreshEnabled();
}

void SectionMember::CopyTo(engine::GameObject& target) const {
  SectionMember* member = target.GetComponent<SectionMember>();
  if (member == nullptr) member = target.AddComponent<SectionMember>();
  // Copies the membership text alone; temporary hiding and scale state stay with the source, and
  // nothing is stored or refreshed here.
  member->Sections = Sections;
}

std::vector<ToggleListOption> SectionMember::GetOptions(const std::string&) { return GetSectionOptions(); }

bool SectionMember::IsOptionSelected(const std::string& option, const std::string&) {
  // The empty check is needed because find() reports an empty string as found at position 0.
  return !option.empty() && Sections.find(option) != std::string::npos;
}
