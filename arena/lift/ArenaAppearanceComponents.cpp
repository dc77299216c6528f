// The small scene components that follow the arena's look.
#include <algorithm>

#include "arena/lift/ArenaBannerSwapper.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaMaterialSwapper.h"
#include "arena/lift/HideIfLevelHidesArena.h"
#include "arena/lift/InnerMaterialSwapper.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/objects/ArenaObjects.h"

namespace {

// Adds or removes one parameterless member function as the listener for the first count names. The
// delegate is bound anew on every call, so a removal has to pass the same owner and method as the
// add it undoes. Without an event manager the call does nothing.
template <class T>
void listen(T* owner, void (T::*method)(), const char* const* names, std::size_t count, bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto callback = engine::Delegate<void()>::Bind(owner, method);
  for (std::size_t i = 0; i < count; ++i) {
    if (add)
      events->AddEventListener(names[i], callback);
    else
      events->RemoveEventListener(names[i], callback);
  }
}

constexpr const char* kRefreshed[] = {GlobalEvents::ArenaSettingsRefreshed};
constexpr const char* kArenaShownChanged[] = {GlobalEvents::LevelEditorStarted, GlobalEvents::LevelEditorLevelOpened,
                                              GlobalEvents::HideArenaToggleChanged, GlobalEvents::LevelSpawned};

}  // namespace

// ---- ArenaMaterialSwapper -------------------------------------------------------------------------

void ArenaMaterialSwapper::Awake() { _renderer = gameObject()->GetComponent<engine::Renderer>(); }

void ArenaMaterialSwapper::Start() {
  listen(this, &ArenaMaterialSwapper::onSettingsRefreshed, kRefreshed, 1, true);
  _hasAddedListener = true;
}

// The flag is set in Start, so a component destroyed before it started has nothing to remove.
void ArenaMaterialSwapper::OnDestroy() {
  if (_hasAddedListener) listen(this, &ArenaMaterialSwapper::onSettingsRefreshed, kRefreshed, 1, false);
  _hasAddedListener = false;
}

// The manager hands out a raw pointer while the renderer takes a shared one, so the matching list
// is searched for the entry that owns the wanted material. With an empty list the manager returns
// null, the loop finds nothing and the renderer keeps what it has.
void ArenaMaterialSwapper::onSettingsRefreshed() {
  engine::Renderer* renderer = _renderer.get();
  ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance();
  if (renderer == nullptr || arena == nullptr) return;
  const auto& materials = IsUpgradeRoom ? arena->SharedUpgradeRoomMaterials : arena->SharedArenaMaterials;
  const engine::Material* wanted =
      IsUpgradeRoom ? arena->GetUpgradeRoomSharedMaterial() : arena->GetArenaSharedMaterial();
  for (const std::shared_ptr<engine::Material>& material : materials)
    if (material.get() == wanted) {
      renderer->SetSharedMaterial(material);
      return;
    }
}

// ---- ArenaBannerSwapper ---------------------------------------------------------------------------

void ArenaBannerSwapper::Start() {
  listen(this, &ArenaBannerSwapper::onSettingsRefreshed, kRefreshed, 1, true);
  _hasAddedListener = true;
}

void ArenaBannerSwapper::OnDestroy() {
  if (_hasAddedListener) listen(this, &ArenaBannerSwapper::onSettingsRefreshed, kRefreshed, 1, false);
  _hasAddedListener = false;
}

void ArenaBannerSwapper::onSettingsRefreshed() {
  ArenaCustomizationManager* arena = ArenaCustomizationManager::Instance();
  engine::MeshFilter* filter = BannerMeshFilter.get();
  if (arena == nullptr || filter == nullptr) return;
  const LevelEditorArenaSettings* settings = arena->GetActiveSettings();
  if (settings == nullptr) return;
  const int style = settings->BannerStyle;
  // With three meshes, styles 0 to 2 pick a mesh, while 3 or -1 change nothing. The arena
  // materials differ here: they fall back to their first entry.
  if (style >= 0 && static_cast<std::size_t>(style) < MeshAlternatives.size())
    filter->SetSharedMesh(MeshAlternatives[static_cast<std::size_t>(style)]);
}

// ---- InnerMaterialSwapper -------------------------------------------------------------------------

void InnerMaterialSwapper::OnMaterialChanged() {
  const auto* own = gameObject()->GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* inner = InnerObject.get();
  if (own == nullptr || inner == nullptr || own->sharedMaterial() == nullptr) return;
  const engine::Texture* texture = own->sharedMaterial()->mainTexture();
  // Only the indices both lists have.
  const std::size_t count = std::min(OuterMaterials.size(), InnerMaterials.size());
  // Matching goes by main texture, not by material identity, so two different materials with the
  // same texture count as equal. The loop does not stop at a match: if entries 0 and 2 both fit,
  // the inner object ends with InnerMaterials[2].
  for (std::size_t i = 0; i < count; ++i) {
    const engine::Material* outer = OuterMaterials[i].get();
    if (outer != nullptr && outer->mainTexture() == texture) inner->SetSharedMaterial(InnerMaterials[i]);
  }
}

// ---- HideIfLevelHidesArena ------------------------------------------------------------------------

void HideIfLevelHidesArena::Start() {
  listen(this, &HideIfLevelHidesArena::Refresh, kArenaShownChanged, std::size(kArenaShownChanged), true);
  _hasAddedListeners = true;
}

void HideIfLevelHidesArena::OnDestroy() {
  if (_hasAddedListeners)
    listen(this, &HideIfLevelHidesArena::Refresh, kArenaShownChanged, std::size(kArenaShownChanged), false);
  _hasAddedListeners = false;
}

// The level editor is asked first, so there HideOnlyInMultiplayer has no effect. Outside it, that
// flag replaces the level's own hide setting instead of adding to it: a single-player level that
// hides the arena still shows this object when the flag is set.
void HideIfLevelHidesArena::Refresh() {
  bool shown;
  if (GameModeManager::IsInLevelEditor()) {
    const LevelEditorDataManager* editor = LevelEditorDataManager::Instance();
    shown = editor == nullptr || !editor->IsCurrentLevelHidingTheArena();
  } else if (HideOnlyInMultiplayer) {
    shown = !GameModeManager::IsMultiplayer();
  } else {
    shown = !GameModeManager::IsCurrentLevelHidingTheArena();
  }
  // This may switch off the component's own object. The listeners stay registered until OnDestroy,
  // not just while the object is active, so a later event can switch it on again.
  gameObject()->SetActive(shown);
}
