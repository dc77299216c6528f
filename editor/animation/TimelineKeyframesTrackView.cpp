/*
 * Fills one row of the timeline with markers for its track and keeps them in step with it.
 * Initialize binds the row to a track, rebuilds the markers at once and may run again on the same
 * row for another track. Later keyframe events only raise a flag, which Update turns into a
 * refreshKeyFrames call. A rebuild draws its markers through takeMarker, which reuses pooled ones
 * before making more, and _markersOut counts how many are in use. For a closed folder, both the
 * summary markers and the range selection work on the tracks that tracksInFolder finds.
 */
#include "editor/animation/TimelineKeyframesTrackView.h"

#include <algorithm>

#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/animation/TimelineKeyframeView.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Both x anchors sit on the parent's left edge, so the width comes from the size delta alone,
// while the height stretches with the parent. With the pivot on the left too, a wider or scaled
// rect grows to the right and frame 0 stays put.
engine::RectTransform* leftAligned(engine::RectTransform* rect) {
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 0.5f});
  return rect;
}

// The tracks of a closed folder with the animation's own handles on them.
std::vector<std::shared_ptr<AnimatedPropertyTrack>> tracksInFolder(const AnimatedPropertyTrack& folder) {
  std::vector<std::shared_ptr<AnimatedPropertyTrack>> members;
  const LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  const LevelEditorAnimation* animation = folder.GetAnimation();
  // Without a manager or an animation the list is empty, and callers then show or select nothing.
  if (animations == nullptr || animation == nullptr) return members;
  // The manager hands back plain pointers, so each is matched by address to the animation's shared
  // pointer, which a marker can hold on to. The result keeps the manager's order, not that of
  // animation->Tracks.
  for (const AnimatedPropertyTrack* member : animations->GetAllTracksInFolder(&folder))
    for (const auto& track : animation->Tracks)
      if (track.get() == member) members.push_back(track);
  return members;
}

}  // namespace

TimelineKeyframesTrackView* TimelineKeyframesTrackView::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("TimelineKeyframesTrackView", parent);
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* background = UIFactory::Panel("BG", root);
  background->SetRaycastTarget(false);
  leftAligned(background->rectTransform());
  engine::RectTransform* holder = leftAligned(UIFactory::Rect("KeyframeHolder", root));
  engine::Image* top = UIFactory::Panel("HRTop", root);
  engine::Image* bottom = UIFactory::Panel("HRBottom", root);
  for (engine::Image* lineImage : {top, bottom}) lineImage->SetRaycastTarget(false);
  LevelEditorLevelFilesUI::ApplyRowLayout(*root, "animation_keyframe_row");
  return UIFactory::Make<TimelineKeyframesTrackView>(root, [&](TimelineKeyframesTrackView& row) {
    row.BG = background->rectTransform();
    row.KeyframeHolder = holder;
    row.HRTop = top->rectTransform();
    row.HRBottom = bottom->rectTransform();
    // takeMarker makes new markers through this function, so a row without it shows none.
    row.KeyframeViewTemplate = [](engine::RectTransform* at) { return TimelineKeyframeView::Create(at); };
  });
}

// Clears the folder border flags and hides both lines at the end, so SetFirstTrackInFolder and
// SetLastTrackInFolder have to be called after this, again after each new Initialize.
void TimelineKeyframesTrackView::Initialize(const std::shared_ptr<AnimatedPropertyTrack>& track,
                                            LevelEditorAnimationTimeline* timeline) {
  _track = track;
  _timeline = timeline;
  // The rebuild below covers any request still pending, so Update need not repeat it.
  _needsKeyframeRefresh = false;
  _isFirstElementInFolder = false;
  _isLastElementInFolder = false;
  _bgImage = BG ? BG->gameObject()->GetComponent<engine::Image>() : nullptr;
  // An open folder's row is only a gap between its tracks.
  if (engine::Image* background = _bgImage.get())
    background->gameObject()->SetActive(!(track && track->IsFolder() && track->IsFolderOpen()));
  // Listening happens once per row, however often it is initialized. The callbacks read _track
  // when they run, so they serve the new track as well.
  if (!_hasAddedEventListeners) {
    _keyframeChanged.Listen(
        GlobalEvents::LevelEditorAnimationKeyframeChanged,
        GlobalEventManager::Callback::Bind(this, &TimelineKeyframesTrackView::refreshKeyFramesNextFrame));
    _trackSelectionChanged.Listen(
        GlobalEvents::LevelEditorTrackSelectionChanged,
        GlobalEventManager::Callback::Bind(this, &TimelineKeyframesTrackView::refreshTrackSelected));
    _hasAddedEventListeners = true;
  }
  refreshKeyFrames();
  refreshTrackSelected();
  if (HRTop) HRTop->gameObject()->SetActive(false);
  if (HRBottom) HRBottom->gameObject()->SetActive(false);
}

// Both callbacks are bound to this row, so listening ends with it.
void TimelineKeyframesTrackView::OnDestroy() {
  _keyframeChanged.Stop();
  _trackSelectionChanged.Stop();
}

void TimelineKeyframesTrackView::Update() {
  if (!_needsKeyframeRefresh) return;
  // Cleared before the rebuild, so a change reported while it runs is kept for the next Update.
  _needsKeyframeRefresh = false;
  refreshKeyFrames();
}

void TimelineKeyframesTrackView::refreshTrackSelected() {
  if (engine::Image* background = _bgImage.get())
    background->SetColor(_track && _track->IsSelectedInLevelEditor() ? SelectedBGColor : NormalBGColor);
}

void TimelineKeyframesTrackView::refreshKeyFrames() {
  engine::RectTransform* holder = KeyframeHolder.get();
  if (holder == nullptr) return;
  // Markers are handed out again in order; those left over are put away at the end.
  std::erase_if(_markerPool, [](const engine::Ref<TimelineKeyframeView>& marker) { return marker.get() == nullptr; });
  // With dead markers dropped from the pool above, takeMarker can use its entries without a null
  // check.
  _markersOut = 0;
  // A destructor does the hiding so that each return below goes through it. With five pooled
  // markers and three keyframes, _markersOut ends at 3 and the markers at index 3 and 4 are
  // switched off.
  struct PutAwayLeftOvers {
    TimelineKeyframesTrackView& row;
    ~PutAwayLeftOvers() {
      for (std::size_t i = row._markersOut; i < row._markerPool.size(); ++i)
        if (TimelineKeyframeView* view = row._markerPool[i].get(); view->gameObject()->activeSelf())
          view->gameObject()->SetActive(false);
    }
  } putAway{*this};
  // Leaving here has handed out nothing, so the whole pool is hidden.
  if (!_track || !KeyframeViewTemplate) return;
  LevelEditorAnimationTimeline* timeline = _timeline.get();
  if (!_track->IsFolder() || _track->IsFolderOpen()) {
    for (const auto& keyframe : _track->Keyframes)
      if (TimelineKeyframeView* marker = takeMarker()) marker->Initialize(keyframe, _track, timeline);
    return;
  }
  // A closed folder: one summary marker per frame any of its tracks uses.
  const std::vector<std::shared_ptr<AnimatedPropertyTrack>> members = tracksInFolder(*_track);
  if (members.empty()) return;
  std::vector<int> frames;
  for (const auto& member : members)
    for (const auto& keyframe : member->Keyframes) frames.push_back(keyframe->Frame);
  // Sorting comes first because unique only drops neighbouring duplicates. Tracks with keyframes
  // at 0, 10 and at 10, 20 give 0, 10, 10, 20 and then 0, 10, 20: three markers, the middle one
  // holding two keyframes.
  std::sort(frames.begin(), frames.end());
  frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
  // The two lists run in parallel: tracks[i] owns keyframes[i].
  TimelineKeyframeView::KeyframeList keyframes;
  TimelineKeyframeView::TrackList tracks;
  for (const int frame : frames) {
    keyframes.clear();
    tracks.clear();
    for (const auto& member : members) {
      for (const auto& keyframe : member->Keyframes) {
        if (keyframe->Frame != frame) continue;
        keyframes.push_back(keyframe);
        tracks.push_back(member);
        // A track adds at most one keyframe per frame to a marker, the first one found.
        break;
      }
    }
    if (TimelineKeyframeView* marker = takeMarker()) marker->Initialize(keyframes, tracks, timeline);
  }
}

// Expects a live holder and a set template, which refreshKeyFrames checks first. Returns null only
// when the template makes nothing, and the caller then skips that marker.
TimelineKeyframeView* TimelineKeyframesTrackView::takeMarker() {
  if (_markersOut < _markerPool.size()) {
    // Made in order under the holder, so handed out in order they stay in order.
    TimelineKeyframeView* view = _markerPool[_markersOut++].get();
    if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
    return view;
  }
  TimelineKeyframeView* made = KeyframeViewTemplate(KeyframeHolder.get());
  if (made == nullptr) return nullptr;
  _markerPool.emplace_back(made);
  // A new marker counts as handed out at once; otherwise the clean-up after the rebuild would hide
  // it.
  ++_markersOut;
  return made;
}

// Skips hidden markers, which are spares from an earlier, fuller rebuild. The next rebuild may
// give the same marker other keyframes, so don't keep these pointers to identify a keyframe.
std::vector<TimelineKeyframeView*> TimelineKeyframesTrackView::GetKeyframeViews() const {
  std::vector<TimelineKeyframeView*> markers;
  if (const engine::RectTransform* holder = KeyframeHolder.get())
    for (engine::Transform* child : holder->children())
      if (auto* marker = child->gameObject()->GetComponent<TimelineKeyframeView>();
          marker != nullptr && child->gameObject()->activeSelf())
        markers.push_back(marker);
  return markers;
}

// Width and scale multiply: a header size of 1000 at scale 2 covers 2000 units. Only the
// background and border lines are scaled; the holder is left out, so this does not stretch the
// markers.
void TimelineKeyframesTrackView::UpdateBGScale(float headerScaleX, float headerSizeX) {
  for (engine::RectTransform* rect : {BG.get(), HRTop.get(), HRBottom.get()}) {
    if (rect == nullptr) continue;
    rect->SetLocalScale({headerScaleX, 1.0f, 1.0f});
    rect->SetSizeDelta({headerSizeX, rect->sizeDelta().y});
  }
}

void TimelineKeyframesTrackView::setSelectedBetween(int minFrame, int maxFrame, bool selected) {
  if (!_track) return;
  if (!_track->IsFolder()) {
    _track->SetSelectedOnKeyframesBetween(minFrame, maxFrame, selected);
    return;
  }
  // An open folder's row stands for no keyframes of its tracks, so a range selection passes it by.
  // A closed one stands for all its members.
  if (_track->IsFolderOpen()) return;
  for (const auto& member : tracksInFolder(*_track))
    member->SetSelectedOnKeyframesBetween(minFrame, maxFrame, selected);
}

void TimelineKeyframesTrackView::SelectKeyframesBetween(int minFrame, int maxFrame) {
  setSelectedBetween(minFrame, maxFrame, true);
}

void TimelineKeyframesTrackView::DeselectKeyframesBetween(int minFrame, int maxFrame) {
  setSelectedBetween(minFrame, maxFrame, false);
}

// Call after Initialize, which hides the line again.
void TimelineKeyframesTrackView::SetFirstTrackInFolder() {
  _isFirstElementInFolder = true;
  if (HRTop) HRTop->gameObject()->SetActive(true);
}

void TimelineKeyframesTrackView::SetLastTrackInFolder() {
  _isLastElementInFolder = true;
  if (HRBottom) HRBottom->gameObject()->SetActive(true);
}
