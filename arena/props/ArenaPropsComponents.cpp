// The small scene components that follow the game's flow: trophy shelves,
// upgrade-room hiders, win-level movers, arena mesh variants and object
// switches.
#include <algorithm>
#include <string>
#include <vector>

#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/props/SetObjectsStateOnEnable.h"
#include "arena/props/ShowHideArenaMesh.h"
#include "arena/props/TrophyShelf.h"
#include "arena/props/UpgradeRoomHider.h"
#include "arena/props/WinLevelMoveTrigger.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TwoPositionMover.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "flow/progression/ChallengeManager.h"
#include "levels/objects/ArenaObjects.h"

namespace {

// Adds or removes one method of the owner for every name in the list. The array is taken by
// reference so that its length is deduced and a list can grow without a count to update. Removal
// binds a fresh delegate from the same owner and method, so an add and its removal must name the
// same method and the same list.
template <class T, std::size_t N>
void listen(T* owner, void (T::*method)(), const char* const (&names)[N], bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto callback = engine::Delegate<void()>::Bind(owner, method);
  for (const char* name : names) {
    if (add)
      events->AddEventListener(name, callback);
    else
      events->RemoveEventListener(name, callback);
  }
}

constexpr const char* kShelfEvents[] = {GlobalEvents::GameRestarted, GlobalEvents::ChallengeCompleted};
constexpr const char* kHideEvents[] = {GlobalEvents::ArenaLiftArrivedAtArena};
constexpr const char* kShowEvents[] = {GlobalEvents::PlayerKilled,
                                       GlobalEvents::ArenaLiftPositionSet,
                                       GlobalEvents::ArenaLiftStarted,
                                       GlobalEvents::GameRestarted,
                                       GlobalEvents::GhostLoweredForcefieldForEscape,
                                       GlobalEvents::LevelSkippedByPlayer};
constexpr const char* kWonEvents[] = {GlobalEvents::LevelDefeated};
constexpr const char* kArenaLookEvents[] = {GlobalEvents::LevelSpawned, GlobalEvents::ArenaSettingsRefreshed};

}  // namespace

// ---- TrophyShelf ----------------------------------------------------------------------------------

void TrophyShelf::Start() {
  // Start only subscribes. The trophies are first built when one of these events arrives or
  // something calls RefreshTrophies directly.
  listen(this, &TrophyShelf::RefreshTrophies, kShelfEvents, true);
  _hasAddedListeners = true;
}

void TrophyShelf::OnDestroy() {
  if (_hasAddedListeners) listen(this, &TrophyShelf::RefreshTrophies, kShelfEvents, false);
  _hasAddedListeners = false;
}

// Rebuilds the shelf from nothing on each call, so repeated events don't pile up trophies.
void TrophyShelf::RefreshTrophies() {
  engine::Transform* holder = TrophyHolder.get();
  if (holder != nullptr) {
    // The child list is copied first, so the loop doesn't walk the holder's own list while its
    // children are being destroyed.
    const std::vector<engine::Transform*> old = holder->children();
    for (engine::Transform* child : old) engine::Destroy(child->gameObject());
  }
  const ChallengeManager* challenges = ChallengeManager::Instance();
  const std::vector<std::string> trophies =
      challenges != nullptr ? challenges->GetTrophyTemplatesForCompletedChallenges() : std::vector<std::string>{};
  const int count = static_cast<int>(trophies.size());
  // The shelf hides only if its first place lies past the last trophy and the flag allows it. With
  // a start index of 5, five trophies (indices 0 to 4) hide it and a sixth shows it.
  const bool shown = !(ShelfTrophyStartIndex >= count && HideShelfIfNoTrophies);
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(shown);
  // Visibility is settled before this exit, so a shelf without a holder or markers still shows and
  // hides.
  if (holder == nullptr || !SpawnStart || !SpawnEnd) return;
  // Both markers are places themselves, hence the division by one less than the number of places:
  // with 5 places the step is a quarter of the distance, and the fifth trophy stands on SpawnEnd.
  const engine::Vector3 start = SpawnStart->position();
  // A shelf of one place has no spacing: its trophy stands at the start.
  const engine::Vector3 step = NumTrophiesPerShelf > 1
                                   ? (SpawnEnd->position() - start) / static_cast<float>(NumTrophiesPerShelf - 1)
                                   : engine::Vector3::zero();
  // With start index 5, 5 places and 7 trophies, end is min(10, 7) = 7, so trophies 5 and 6 are
  // placed.
  const int end = std::min(ShelfTrophyStartIndex + NumTrophiesPerShelf, count);
  // The lower bound keeps a negative start index from reaching in front of the list.
  for (int i = std::max(ShelfTrophyStartIndex, 0); i < end; ++i) {
    const engine::Template* trophy = engine::Template::Find(trophies[static_cast<std::size_t>(i)]);
    if (trophy == nullptr) {
      engine::Debug::LogWarning("TrophyShelf: no trophy template {}", trophies[static_cast<std::size_t>(i)]);
      // The place of a missing trophy stays empty, because positions follow the index and not the
      // number made.
      continue;
    }
    engine::GameObject* made = engine::Instantiate(*trophy, holder);
    made->transform()->SetPosition(start + step * static_cast<float>(i - ShelfTrophyStartIndex));
  }
}

// ---- UpgradeRoomHider -----------------------------------------------------------------------------

void UpgradeRoomHider::Start() {
  // Each list is tied to its own method, and OnDestroy has to remove them in the same pairs.
  listen(this, &UpgradeRoomHider::hide, kHideEvents, true);
  listen(this, &UpgradeRoomHider::show, kShowEvents, true);
  _hasAddedListeners = true;
}

void UpgradeRoomHider::OnDestroy() {
  if (!_hasAddedListeners) return;
  listen(this, &UpgradeRoomHider::hide, kHideEvents, false);
  listen(this, &UpgradeRoomHider::show, kShowEvents, false);
  _hasAddedListeners = false;
}

void UpgradeRoomHider::setShown(bool shown) {
  for (const engine::Ref<engine::GameObject>& object : ObjectsToHide)
    if (object) object->SetActive(shown);
}

// ---- WinLevelMoveTrigger --------------------------------------------------------------------------

void WinLevelMoveTrigger::Start() {
  listen(this, &WinLevelMoveTrigger::onLevelDefeated, kWonEvents, true);
  _hasAddedListener = true;
  // Hidden only after subscribing, because onLevelDefeated is what switches the object on again.
  if (HideInitially) gameObject()->SetActive(false);
}

void WinLevelMoveTrigger::OnDestroy() {
  if (_hasAddedListener) listen(this, &WinLevelMoveTrigger::onLevelDefeated, kWonEvents, false);
  _hasAddedListener = false;
}

void WinLevelMoveTrigger::onLevelDefeated() {
  // Switched on before the move, since HideInitially may have left the object inactive. Without a
  // mover it simply appears.
  gameObject()->SetActive(true);
  if (TwoPositionMover* mover = GetComponent<TwoPositionMover>()) mover->MoveToEndPosition();
}

// ---- ShowHideArenaMesh ----------------------------------------------------------------------------

void ShowHideArenaMesh::Start() {
  listen(this, &ShowHideArenaMesh::Refresh, kArenaLookEvents, true);
  _hasAddedEventListeners = true;
  Refresh();
}

// The listeners stay until destruction, not merely until the object is disabled: Refresh may
// switch off its own object and has to be called again to bring it back.
void ShowHideArenaMesh::OnDestroy() {
  if (_hasAddedEventListeners) listen(this, &ShowHideArenaMesh::Refresh, kArenaLookEvents, false);
  _hasAddedEventListeners = false;
}

// One matching half is enough. With a simple lower and a detailed upper arena, a piece shows if it
// has IsSimpleLower or IsDetailedUpper; one with only IsDetailedLower is hidden. A piece with no
// flag set never shows.
bool ShowHideArenaMesh::ShouldShow(const LevelEditorArenaSettings* settings) const {
  const bool simpleLower = settings != nullptr && settings->SimpleLowerArena;
  const bool simpleUpper = settings != nullptr && settings->SimpleUpperArena;
  return (simpleLower ? IsSimpleLower : IsDetailedLower) || (simpleUpper ? IsSimpleUpper : IsDetailedUpper);
}

void ShowHideArenaMesh::Refresh() {
  ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance();
  gameObject()->SetActive(ShouldShow(arena != nullptr ? arena->GetActiveSettings() : nullptr));
}

// ---- SetObjectsStateOnEnable ----------------------------------------------------------------------

void SetObjectsStateOnEnable::OnEnable() {
  // Entries are applied in list order, so if a target is listed twice the later entry decides.
  for (const ObjectState& entry : Objects)
    if (entry.target) entry.target->SetActive(entry.isActiveState);
}
