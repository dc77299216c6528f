/*
 * Builds the editor's sliding animation panel and keeps its dropdown and timeline in step with the
 * animation manager, which holds the selection. Button clicks go to the manager or the selected
 * animation, and changes come back as global events whose handlers redraw the dropdown, the tracks
 * or the frame marker. Two flags tell those handlers where a selection change began: one is set
 * while a dropdown pick is processed, the other while the panel selects the first animation
 * itself. Initialize has to run before events reach the panel, and OnDestroy ends the listening.
 */
#include "editor/animation/LevelEditorAnimationPanel.h"

#include <iterator>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenMover.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/dialogs/DifficultyConfigurationPanel.h"
#include "editor/dialogs/ResizablePanel.h"
#include "editor/dialogs/ResizeHandle.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorToolManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Can be null, so callers test the result before using it.
LevelEditorAnimationManager* manager() { return LevelEditorAnimationManager::Instance(); }

// Null both without a manager and without a selection, so one test covers the two cases.
LevelEditorAnimation* selectedAnimation() {
  const LevelEditorAnimationManager* animations = manager();
  return animations != nullptr ? animations->GetSelectedAnimation() : nullptr;
}

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// An empty key gives an empty label and skips the translation lookup. The key itself must not be
// null, since its first character is read.
engine::Button* button(const char* name, engine::RectTransform* parent, const char* key) {
  return UIFactory::MakeButton(name, parent,
                               key[0] == '\0' ? std::string() : LocalizationManager::GetTranslatedString(key));
}

// A flag set for the length of one call.
class Scoped {
 public:
  explicit Scoped(bool& flag) : _flag(flag) { _flag = true; }
  // Clears the flag on every way out of the scope, early returns included. It writes false instead
  // of the earlier value, so two of these must not nest on one flag: the inner one's end would
  // clear it for the outer.
  ~Scoped() { _flag = false; }
  // A copy would clear the flag at its own end while the first object is still in scope.
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  bool& _flag;
};

}  // namespace

// ---------------------------------------------------------------- building

LevelEditorAnimationPanel* LevelEditorAnimationPanel::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("LevelEditorAnimationPanel", parent)->rectTransform();
  // Added before the panel component, because Awake looks for the mover on this same object and
  // keeps what it finds.
  root->gameObject()->AddComponent<TweenMover>();
  auto* resizable = root->gameObject()->AddComponent<ResizablePanel>();
  engine::Image* handle = UIFactory::Panel("ResizeHandle", root);
  // The leading colons are needed: inside this class the plain name means the panel's ResizeHandle
  // field, which hides the component type.
  auto* grip = handle->gameObject()->AddComponent<::ResizeHandle>();
  engine::RectTransform* toolbar = UIFactory::Rect("Toolbar", root);
  engine::Button* toggle = button("ToggleButton", toolbar, "Animation");
  engine::Image* arrows = UIFactory::Panel("ExpandButtonArrows", toggle->rectTransform());
  // Lets clicks on the arrows fall through to the toggle button they lie on.
  arrows->SetRaycastTarget(false);
  engine::Dropdown* dropdown = UIFactory::MakeDropdown("AnimationDropDown", toolbar);
  engine::Button* create = button("NewAnimationButton", toolbar, "New animation");
  engine::Button* play = button("PlayButton", toolbar, "Play");
  engine::Button* keyframe = button("PlaceKeyframeButton", toolbar, "Place keyframe");
  engine::Button* folder = button("NewFolderButton", toolbar, "New track folder");
  engine::Button* remove = button("DeleteButton", toolbar, "Delete");
  LevelEditorAnimationTimeline* timeline = LevelEditorAnimationTimeline::Create(root, root);
  // Comes after the children are made and before the grip reads the handle's colour below, which
  // has to be the laid-out one.
  UIFactory::ApplyLayout(*root, "animation_panel");

  auto* panel = UIFactory::Make<LevelEditorAnimationPanel>(root, [&](LevelEditorAnimationPanel& p) {
    // Opening slows down into place and takes a little longer (0.25 against 0.2) than closing,
    // which speeds up as it leaves.
    p.ShowHash.EaseType = EaseType::easeOutQuad;
    p.ShowHash.TimeToTravel = 0.25f;
    p.HideHash.EaseType = EaseType::easeInQuad;
    p.HideHash.TimeToTravel = 0.2f;
    p.ExpandButtonArrows = arrows->rectTransform();
    p.AnimationDropDown = dropdown;
    p.Timeline = timeline;
    p.ResizeHandle = handle->gameObject();
  });
  resizable->MaxHeight = 600.0f;
  resizable->CanResizeViewport = true;
  resizable->ResizedCallback =
      engine::Delegate<void()>::Bind(timeline, &LevelEditorAnimationTimeline::OnTimelineResized);
  // The top edge's grip: its laid-out colour, lighter under the pointer.
  grip->TargetPanel = resizable;
  grip->DragY = true;
  grip->DragUp = true;
  grip->MouseOverImage = handle;
  grip->MouseOutColor = handle->color();
  grip->MouseOverColor = engine::Color(0.45f, 0.62f, 0.82f, 1.0f);
  using Click = engine::Delegate<void()>;
  toggle->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::OnToggleButtonClicked));
  create->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::CreateNewAnimation));
  play->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::OnPlayButtonClicked));
  keyframe->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::OnPlaceKeyframeButtonClicked));
  folder->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::OnNewFolderButtonClicked));
  remove->onClick.AddListener(Click::Bind(panel, &LevelEditorAnimationPanel::OnDeleteButtonClicked));
  // The index passed in is dropped; the handler reads the dropdown's value itself and checks its
  // range there.
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(panel, [panel](int) { panel->OnSelectedAnimationDropdownChanged(); }));
  return panel;
}

// ---------------------------------------------------------------- lifecycle

void LevelEditorAnimationPanel::Awake() {
  _rectTransform = engine::RectTransform::Of(gameObject());
  _mover = gameObject()->GetComponent<TweenMover>();
}

void LevelEditorAnimationPanel::Start() {
  // Parks the panel in its hidden place, one panel height down with x kept: a height of 300 gives
  // y = -300. Opening later moves y to 0.
  if (engine::RectTransform* rect = _rectTransform.get())
    rect->SetAnchoredPosition({rect->anchoredPosition().x, -GetHeight()});
  _isShowing = false;
  if (engine::GameObject* handle = ResizeHandle.get()) handle->SetActive(false);
}

// May be called again: the listeners are added once, while the timeline's own Initialize runs on
// each call.
void LevelEditorAnimationPanel::Initialize() {
  if (!_hasAddedEventListeners) {
    using Callback = GlobalEventManager::Callback;
    // Changes to tracks or keyframe deletions rebuild the whole timeline content; a new current
    // frame or zoom level just moves the marker.
    const struct {
      const char* event;
      Callback callback;
    } listeners[] = {
        {GlobalEvents::LevelEditorAnimationSelectionChanged,
         Callback::Bind(this, &LevelEditorAnimationPanel::onSelectedAnimationChanged)},
        {GlobalEvents::LevelEditorAnimationValuesChanged,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshAnimationDropdown)},
        {GlobalEvents::LevelEditorLevelOpened, Callback::Bind(this, &LevelEditorAnimationPanel::onLevelOpened)},
        {GlobalEvents::LevelEditorObjectDeleted, Callback::Bind(this, &LevelEditorAnimationPanel::onObjectDeleted)},
        {GlobalEvents::LevelEditorAnimationTrackCreated,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineContent)},
        {GlobalEvents::LevelEditorAnimationTrackDeleted,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineContent)},
        {GlobalEvents::LevelEditorAnimationTrackOrderChanged,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineContent)},
        {GlobalEvents::LevelEditorAnimationKeyframesDeleted,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineContent)},
        {GlobalEvents::LevelEditorAnimationCurrentFrameChanged,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineMarker)},
        {GlobalEvents::LevelEditorTimelineZoomLevelChanged,
         Callback::Bind(this, &LevelEditorAnimationPanel::refreshTimelineMarker)},
    };
    // A row added here without raising kListenerCount stops the build, which keeps the table and
    // the count in step for the loop below.
    static_assert(std::size(listeners) == kListenerCount);
    for (std::size_t i = 0; i < std::size(listeners); ++i)
      _listeners[i].Listen(listeners[i].event, listeners[i].callback);
    // The first listener's state stands for the whole set. If it did not take hold, the flag stays
    // false and the next Initialize tries again.
    _hasAddedEventListeners = _listeners[0].IsListening();
  }
  if (LevelEditorAnimationTimeline* timeline = Timeline.get()) timeline->Initialize();
}

void LevelEditorAnimationPanel::OnDestroy() {
  // The callbacks are bound to this panel, so they must stop before it is gone.
  for (LevelEditorEventListener& listener : _listeners) listener.Stop();
}

void LevelEditorAnimationPanel::Update() {
  // A negative time means nothing is pending. With a level opened at 12.00 the work waits for the
  // first frame at 12.05 or later, then the reset to -1 makes it run once.
  if (_refreshAfterLevelOpenedAt < 0.0f || engine::Time::time() < _refreshAfterLevelOpenedAt) return;
  _refreshAfterLevelOpenedAt = -1.0f;
  // The options are rebuilt before the selection, so the index of the selected animation refers to
  // the new level's list.
  refreshAnimationDropdown();
  selectFirstAnimationAsOnOpening();
}

float LevelEditorAnimationPanel::GetHeight() const {
  // Gives 0 without a rect transform, in which case there is nothing to move either.
  const engine::RectTransform* rect = _rectTransform.get();
  return rect != nullptr ? rect->rect().height() : 0.0f;
}

// ---------------------------------------------------------------- showing and hiding

void LevelEditorAnimationPanel::OnToggleButtonClicked() {
  // Flipped first; the rest of the method reads the new state.
  _isShowing = !_isShowing;
  if (engine::GameObject* handle = ResizeHandle.get()) handle->SetActive(_isShowing);
  engine::RectTransform* rect = _rectTransform.get();
  const float x = rect != nullptr ? rect->anchoredPosition().x : 0.0f;
  // The height is read at the click, so a panel that was resized from 300 to 450 hides at -450 and
  // still goes fully out of place.
  const engine::Vector2 target(x, _isShowing ? 0.0f : -GetHeight());
  if (_isShowing) {
    // Without a mover the panel jumps straight to the target.
    if (TweenMover* mover = _mover.get())
      mover->AnchoredPositionTo(target, ShowHash);
    else if (rect != nullptr)
      rect->SetAnchoredPosition(target);
    if (ExpandButtonArrows) ExpandButtonArrows->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, -90.0f));
    // The list comes before the selection, since setting the dropdown's index needs the current
    // options.
    refreshAnimationsInDropdown();
    selectFirstAnimationAsOnOpening();
    if (auto* difficulties = engine::FindObjectOfType<DifficultyConfigurationPanel>()) difficulties->HideIfOpen();
  } else {
    // Playback is stopped while the animation is still selected; the selection is dropped further
    // down.
    if (LevelEditorAnimationManager* animations = manager()) animations->StopAllAnimations();
    if (TweenMover* mover = _mover.get())
      mover->AnchoredPositionTo(target, HideHash);
    else if (rect != nullptr)
      rect->SetAnchoredPosition(target);
    if (ExpandButtonArrows) ExpandButtonArrows->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 90.0f));
    // With nothing selected, the manager's record calls do nothing, so edits made while the panel
    // is closed create no keyframes. The change of selection also puts the unanimated values back.
    selectNoAnimation();
  }
  // Sent last, so listeners find the visibility and the selection already updated.
  dispatch(GlobalEvents::LevelEditorAnimationPanelVisibilityChanged);
}

void LevelEditorAnimationPanel::HideIfOpen() {
  // The test matters because the click handler toggles: called on a hidden panel, it would open
  // it.
  if (_isShowing) OnToggleButtonClicked();
}

void LevelEditorAnimationPanel::selectFirstAnimationAsOnOpening() {
  // While this is set, a selection change does not replace the user's object selection with the
  // animation's own object, and dropdown changes are ignored.
  const Scoped loading(_isProcessingLevelLoadChange);
  if (LevelEditorAnimationManager* animations = manager()) animations->SelectFirstAnimation();
}

void LevelEditorAnimationPanel::selectNoAnimation() {
  if (LevelEditorAnimationManager* animations = manager()) animations->SelectAnimation(nullptr);
}

// ---------------------------------------------------------------- dropdown

void LevelEditorAnimationPanel::refreshAnimationsInDropdown() {
  engine::Dropdown* dropdown = AnimationDropDown.get();
  if (dropdown == nullptr) return;
  // Options follow the order of GetAnimationsInLevel. The pick handler uses the dropdown's value
  // as an index into that same list, so entries must not be sorted or skipped here. Without a
  // manager the dropdown is emptied.
  std::vector<engine::Dropdown::OptionData> options;
  if (const LevelEditorAnimationManager* animations = manager())
    for (const LevelEditorAnimation* animation : animations->GetAnimationsInLevel())
      options.emplace_back(animation->AnimationName);
  dropdown->SetOptions(std::move(options));
  dropdown->RefreshShownValue();
}

void LevelEditorAnimationPanel::refreshDropdownSelectedIndex() {
  engine::Dropdown* dropdown = AnimationDropDown.get();
  const LevelEditorAnimationManager* animations = manager();
  if (dropdown == nullptr || animations == nullptr) return;
  const int index = animations->GetSelectedAnimationIndex();
  // A negative index means no animation of the list is selected; the dropdown then keeps the entry
  // it shows.
  if (index < 0) return;
  // A notification would come back through OnSelectedAnimationDropdownChanged and select the
  // animation a second time.
  dropdown->SetValueWithoutNotify(index);
  dropdown->RefreshShownValue();
}

void LevelEditorAnimationPanel::refreshAnimationDropdown() {
  refreshAnimationsInDropdown();
  // During a pick the dropdown already shows the user's choice, so just the names are refreshed.
  if (!_isProcessingDropdownSelectionChange) refreshDropdownSelectedIndex();
}

void LevelEditorAnimationPanel::OnSelectedAnimationDropdownChanged() {
  // Ignores value changes that arise while the panel is already changing the selection.
  if (_isProcessingDropdownSelectionChange || _isProcessingLevelLoadChange) return;
  LevelEditorAnimationManager* animations = manager();
  const engine::Dropdown* dropdown = AnimationDropDown.get();
  if (animations == nullptr || dropdown == nullptr) return;
  // Fetched afresh, since the level may have changed after the options were filled. With two
  // animations, values 0 and 1 pass and 2 is refused.
  const std::vector<LevelEditorAnimation*> inLevel = animations->GetAnimationsInLevel();
  const int index = dropdown->value();
  if (inLevel.empty() || index < 0 || index >= static_cast<int>(inLevel.size())) return;
  const Scoped choosing(_isProcessingDropdownSelectionChange);
  animations->SelectAnimation(inLevel[static_cast<std::size_t>(index)]);
}

// ---------------------------------------------------------------- buttons

void LevelEditorAnimationPanel::CreateNewAnimation() {
  LevelEditorAnimationManager* animations = manager();
  if (animations == nullptr) return;
  LevelEditorAnimation* made = animations->CreateNewAnimation();
  // Rebuilt before the new animation is selected, so its entry exists by the time the dropdown is
  // set to its index.
  refreshAnimationsInDropdown();
  if (made != nullptr) animations->SelectAnimation(made);
}

void LevelEditorAnimationPanel::OnPlayButtonClicked() {
  LevelEditorAnimation* animation = selectedAnimation();
  if (animation == nullptr) return;
  if (animation->IsPlaying())
    animation->StopPlaying();
  else
    animation->Play();
}

void LevelEditorAnimationPanel::OnPlaceKeyframeButtonClicked() {
  if (LevelEditorAnimationManager* animations = manager()) animations->TryPlaceKeyframesForSelectedTracks();
}

void LevelEditorAnimationPanel::OnNewFolderButtonClicked() {
  if (LevelEditorAnimationManager* animations = manager()) animations->TryCreateNewFolderForCurrentAnimation();
}

void LevelEditorAnimationPanel::OnDeleteButtonClicked() {
  // Without this test, the delete below would remove whatever objects the user has selected in the
  // level.
  if (selectedAnimation() == nullptr) return;
  // An animation is deleted through its own placed object. This call makes that object the current
  // selection, replacing the user's, so DeleteCurrentSelection acts on the animation.
  ViewSettingsForSelectedAnimation();
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeleteCurrentSelection();
}

void LevelEditorAnimationPanel::ViewSettingsForSelectedAnimation() {
  LevelEditorAnimation* animation = selectedAnimation();
  if (animation == nullptr) return;
  LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  // Cleared first, so the animation's object does not join objects that were selected before.
  if (placement != nullptr) placement->DeselectEverything();
  if (LevelEditorToolManager* tools = LevelEditorToolManager::Instance())
    tools->SetActiveTool(LevelEditorToolType::DragFreely);
  if (placement != nullptr)
    if (ObjectPlacedInLevel* own = animation->GetObjectPlacedInLevel()) placement->Select(own, true);
}

// ---------------------------------------------------------------- events

void LevelEditorAnimationPanel::onSelectedAnimationChanged() {
  refreshDropdownSelectedIndex();
  // Skipped when the panel chose the animation itself, so opening the panel or a level leaves the
  // object selection alone.
  if (!_isProcessingLevelLoadChange) ViewSettingsForSelectedAnimation();
  LevelEditorAnimation* animation = selectedAnimation();
  // A newly selected animation starts at frame 0, but not while the panel is hidden.
  if (_isShowing && animation != nullptr) animation->SetCurrentFrame(0);
  if (LevelEditorAnimationTimeline* timeline = Timeline.get()) timeline->matchZoomLevelToFitSelectedAnimation();
  // Redrawn last, after the frame and the zoom level are set. With no animation selected this
  // clears the old tracks.
  refreshTimelineContent();
}

void LevelEditorAnimationPanel::refreshTimelineContent() {
  LevelEditorAnimationTimeline* timeline = Timeline.get();
  if (timeline == nullptr) return;
  // Rows are rebuilt from nothing each time; the header and background are drawn even when there
  // is no animation.
  timeline->DestroyAllTracks();
  timeline->RenderHeaderAndTrackBG();
  LevelEditorAnimation* animation = selectedAnimation();
  if (animation != nullptr && animation->HasTracks()) {
    // Tracks is a flat list in which a folder's tracks come after the folder itself, so
    // remembering the latest folder is enough. For a folder A, its tracks a1 and a2, and an
    // outside track b, a closed A gives the rows A and b; an open A gives all four.
    const AnimatedPropertyTrack* folder = nullptr;
    for (const std::shared_ptr<AnimatedPropertyTrack>& track : animation->Tracks) {
      if (!track) continue;
      if (track->IsFolder()) {
        folder = track.get();
      } else if (!track->IsInFolder) {
        // A track outside any folder ends the current one, so the folder's open state no longer
        // applies to what follows.
        folder = nullptr;
      } else if (folder == nullptr || !folder->IsFolderOpen()) {
        // No row for tracks of a closed folder, nor for a track marked as in a folder when no
        // folder precedes it.
        continue;
      }
      timeline->AddTrack(track, animation, timeline);
    }
  }
  timeline->OnTracksRefreshed();
  // The marker is placed again after the rebuild, and goes to frame 0 when nothing is selected.
  refreshTimelineMarker();
}

void LevelEditorAnimationPanel::refreshTimelineMarker() {
  LevelEditorAnimationTimeline* timeline = Timeline.get();
  if (timeline == nullptr) return;
  const LevelEditorAnimation* animation = selectedAnimation();
  timeline->UpdateTimeLineMarkerToFrame(animation != nullptr ? animation->GetCurrentFrame() : 0);
}

void LevelEditorAnimationPanel::onLevelOpened() {
  if (_isShowing) {
    // An open panel leaves the refresh to Update, a short moment later. Another level opened
    // within that time moves the moment back. A hidden panel just drops the selection at once.
    _refreshAfterLevelOpenedAt = engine::Time::time() + 0.05f;
    return;
  }
  selectNoAnimation();
}

void LevelEditorAnimationPanel::onObjectDeleted() {
  // A hidden panel can skip this, since opening it rebuilds the dropdown.
  if (!_isShowing) return;
  refreshAnimationDropdown();
  // The deleted object may have been the selected animation; the first one left then takes its
  // place. If the selected one still exists, it stays selected.
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) selectFirstAnimationAsOnOpening();
}
