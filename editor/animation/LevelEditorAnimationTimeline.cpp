/*
 * Builds and runs the timeline: name rows on the left, a time ruler on top, keyframe rows below
 * it, and the playhead, zoom and scroll controls. A rebuild needs DestroyAllTracks first, then
 * AddTrack once per row, then OnTracksRefreshed, since the two row lists are paired by index. The
 * view rests on a zoom multiplier and a scroll start in seconds; the measures turn frames into
 * content positions and back through them. Presses just record where and when a gesture began;
 * Update follows it frame by frame and, on release, hands the result to the animation manager.
 */
#include "editor/animation/LevelEditorAnimationTimeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/TimelineKeyframesTrackView.h"
#include "editor/animation/TimelinePropertyNameView.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "ui/widgets/UIFactory.h"
#include "ui/widgets/UIManager.h"

namespace {

// GetAnchoredPositionX, the ideal window and the tick scale divide by this rate, so it has to be
// above zero.
int framesPerSecond() { return LevelEditorAnimationManager::CurrentSamplesPerSecond(); }

LevelEditorAnimationManager* manager() { return LevelEditorAnimationManager::Instance(); }

// Null without a manager. The zoom measures take null as "no animation" and fall back to the
// default window.
LevelEditorAnimation* selectedAnimation() {
  const LevelEditorAnimationManager* animations = manager();
  return animations != nullptr ? animations->GetSelectedAnimation() : nullptr;
}

// With no event manager the event is dropped silently, so nothing here may depend on a listener
// having run.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// The shortest decimal form that reads back as the same float.
std::string shortest(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Shortest form keeps ruler labels tidy: 0.5 reads "0.5", where the std::to_string fallback
  // would give "0.500000".
  return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

// Gestures compare this point with results of rootPoint and rootCorners, so it has to be in the
// same UI root coordinates.
engine::Vector2 mouse() {
  const UIManager* ui = UIManager::Instance();
  return ui != nullptr ? ui->GetUIRootAnchoredPositionFromMousePosition() : engine::Vector2::zero();
}

// A point of the world in the UI root's anchored coordinates (the root's
// lower-left corner at 0, its size in canvas units).
engine::Vector2 rootPoint(const engine::Vector3& world) {
  // Scales the point's share of the root's world span to canvas units. If the root runs from world
  // x 100 to 2020 and is 960 units wide, world x 580 becomes 480 / 1920 * 960 = 240. A root with
  // no span on an axis gives the plain offset instead of dividing by zero.
  const UIManager* ui = UIManager::Instance();
  const engine::RectTransform* root = ui != nullptr ? ui->UIRoot.get() : nullptr;
  if (root == nullptr) return {world.x, world.y};
  engine::Vector3 corners[4];
  root->GetWorldCorners(corners);
  const engine::Rect size = root->rect();
  const float spanX = corners[2].x - corners[0].x;
  const float spanY = corners[2].y - corners[0].y;
  return {spanX != 0.0f ? (world.x - corners[0].x) / spanX * size.width() : world.x - corners[0].x,
          spanY != 0.0f ? (world.y - corners[0].y) / spanY * size.height() : world.y - corners[0].y};
}

// The lower-left and upper-right corners of a rectangle in the UI root's coordinates.
std::pair<engine::Vector2, engine::Vector2> rootCorners(const engine::RectTransform* rect) {
  // A missing rectangle gives two zero points, so the gesture code can subtract the result without
  // a check of its own.
  if (rect == nullptr) return {};
  engine::Vector3 corners[4];
  rect->GetWorldCorners(corners);
  return {rootPoint(corners[0]), rootPoint(corners[2])};
}

float width(const engine::RectTransform* rect) { return rect != nullptr ? rect->rect().width() : 0.0f; }
float height(const engine::RectTransform* rect) { return rect != nullptr ? rect->rect().height() : 0.0f; }

// Scrolled content hangs from its parent's top-left corner; its size is its own.
engine::RectTransform* topLeftContent(const char* name, engine::RectTransform* parent) {
  // With anchors and pivot at the top left, anchored position (0, 0) is the unscrolled state. A
  // negative x moves the content left and a positive y moves it up; both scroll setters rely on
  // these signs.
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  return rect;
}

// A holder of rows as wide as its content.
engine::RectTransform* rowHolder(const char* name, engine::RectTransform* parent) {
  // The anchors span the parent's width, so a size delta x of 0 means "as wide as the parent". The
  // height starts at 0 and is set by fitContentToRows.
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetSizeDelta({0.0f, 0.0f});
  // Rows must keep their own height instead of stretching to fill the holder: hit tests and
  // scrolling compute a row's place as its index times rowHeight().
  rect->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  return rect;
}

engine::Scrollbar* makeScrollbar(const char* name, engine::RectTransform* parent, engine::Scrollbar::Direction way) {
  engine::Image* track = UIFactory::Panel(name, parent);
  engine::Image* handle = UIFactory::Panel("Handle", track->rectTransform());
  // The handle lets presses through to the track, which is the bar's target graphic.
  handle->SetRaycastTarget(false);
  auto* bar = track->gameObject()->AddComponent<engine::Scrollbar>();
  bar->SetTargetGraphic(track);
  bar->SetDirection(way);
  bar->SetHandleRect(handle->rectTransform());
  return bar;
}

void buildRulerLabel(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  // Anchors and pivot sit at the left edge, so the x that refreshTimeLabels sets is where the text
  // begins, exactly at the label's time.
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
  rect->SetPivot({0.0f, 0.5f});
  rect->SetSizeDelta({60.0f, 0.0f});
  root.AddComponent<PooledObject>();
  engine::Text* label = root.AddComponent<engine::Text>();
  label->SetFontSize(11);
  label->SetAlignment(engine::TextAnchor::MiddleLeft);
  label->SetRaycastTarget(false);
  label->SetSupportRichText(false);
}

}  // namespace

// ---------------------------------------------------------------- building

LevelEditorAnimationTimeline* LevelEditorAnimationTimeline::Create(engine::RectTransform* parent,
                                                                   engine::RectTransform* panel) {
  engine::RectTransform* root = UIFactory::Rect("Timeline", parent);
  // Name rows on the left.
  engine::RectTransform* nameViewport = UIFactory::Panel("TrackNameViewport", root)->rectTransform();
  nameViewport->gameObject()->AddComponent<engine::RectMask2D>();
  engine::RectTransform* nameContent = topLeftContent("TrackNameContent", nameViewport);
  engine::RectTransform* nameHolder = rowHolder("PropertyNameViewHolder", nameContent);
  // The ruler.
  engine::RectTransform* header = UIFactory::Panel("TimeHeader", root)->rectTransform();
  header->gameObject()->AddComponent<engine::RectMask2D>();
  auto* headerPress = header->gameObject()->AddComponent<TimelinePressArea>();
  engine::RectTransform* headerContent = topLeftContent("HeaderScrollContent", header);
  engine::Image* ticks = UIFactory::Panel("TimeHeaderBG", headerContent);
  ticks->SetRaycastTarget(false);
  ticks->SetSprite(engine::Sprite::LoadFromResource("ui/icons/timeline/TimelineTicks.png"));
  ticks->SetType(engine::Image::Type::Tiled);
  // The labels are siblings of the ticks, not children: RenderHeaderAndTrackBG scales the tick
  // image sideways and would stretch the text along with it.
  engine::RectTransform* labels = UIFactory::Rect("TimeHeaderContainer", headerContent);
  // The keyframe rows, their visible area behind them.
  engine::RectTransform* viewport = UIFactory::Rect("KeyframeViewport", root);
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  // The area belongs to the viewport, not to the scrolled content, so its size is the visible
  // size. The zoom window, the vertical scroll range and the mouse wheel test all use it for that.
  engine::Image* area = UIFactory::Panel("KeyframeTrackHolderBG", viewport);
  auto* areaPress = area->gameObject()->AddComponent<TimelinePressArea>();
  engine::RectTransform* content = topLeftContent("KeyframeScrollAreaContent", viewport);
  engine::RectTransform* rows = rowHolder("KeyframeTrackHolder", content);
  engine::RectTransform* markerHolder = UIFactory::Rect("TimelinePositionMarkerHolder", content);
  engine::Image* marker = UIFactory::Panel("TimelinePositionMarker", markerHolder);
  marker->SetRaycastTarget(false);
  // Controls.
  engine::Scrollbar* vertical = makeScrollbar("VerticalScrollbar", root, engine::Scrollbar::Direction::TopToBottom);
  engine::Scrollbar* horizontal = makeScrollbar("HorizontalScrollbar", root, engine::Scrollbar::Direction::LeftToRight);
  // The slider's value is the number of seconds in view. These limits are a starting range;
  // refreshZoomSliderAndScrollbarValues replaces them with ones that fit the selected animation.
  engine::Slider* zoom = UIFactory::MakeSlider("ZoomSlider", root, 0.5f, 30.0f);
  // Gesture feedback, in the panel's own coordinates.
  engine::Image* box = UIFactory::Panel("DragSelectArea", panel);
  box->SetRaycastTarget(false);
  engine::Image* dragLabel = UIFactory::Panel("TrackDragLabel", panel);
  // The label follows the cursor during a drag, so it must not catch the mouse itself.
  dragLabel->SetRaycastTarget(false);
  UIFactory::Label("Text", dragLabel->rectTransform())->SetRaycastTarget(false);

  // The callback fills in the parts; the press and value handlers are wired afterwards because
  // they capture the finished timeline.
  auto* timeline = UIFactory::Make<LevelEditorAnimationTimeline>(root, [&](LevelEditorAnimationTimeline& t) {
    t.AnimationPanelTransform = panel;
    t.PropertyNameViewTemplate = [](engine::RectTransform* at) { return TimelinePropertyNameView::Create(at); };
    t.FolderViewTemplate = [](engine::RectTransform* at) { return TimelineFolderView::Create(at); };
    t.KeyframesViewTemplate = [](engine::RectTransform* at) { return TimelineKeyframesTrackView::Create(at); };
    t.TimeHeaderContainer = labels;
    t.TimeHeaderBG = ticks->rectTransform();
    t.TimeHeaderLabelTemplatePool.Template = engine::Template("UI/TimelineRulerLabel", buildRulerLabel);
    t.KeyframeScrollAreaContent = content;
    t.HeaderScrollContent = headerContent;
    t.TrackNameContent = nameContent;
    t.PropertyNameViewHolder = nameHolder;
    t.KeyframeTrackHolder = rows;
    t.KeyframeTrackHolderBG = area->rectTransform();
    t.TimelinePositionMarker = marker->rectTransform();
    t.TimelinePositionMarkerHolder = markerHolder;
    t.VerticalScrollbar = vertical;
    t.HorizontalScrollbar = horizontal;
    t.ZoomSlider = zoom;
    t.DragSelectArea = box->rectTransform();
    t.TrackDragLabel = dragLabel->rectTransform();
  });
  headerPress->Pressed =
      engine::Delegate<void()>::Bind(timeline, [timeline]() { timeline->OnMouseDownOnTimelineHeader(); });
  areaPress->Pressed =
      engine::Delegate<void()>::Bind(timeline, [timeline]() { timeline->OnKeyframeTimelineClicked(); });
  // The value passed by the control is ignored here and for both scrollbars; the handlers read the
  // control themselves.
  zoom->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(timeline, [timeline](float) { timeline->OnZoomSliderChanged(); }));
  horizontal->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(timeline, [timeline](float) { timeline->OnHorizontalScrollbarChanged(); }));
  vertical->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(timeline, [timeline](float) { timeline->OnVerticalScrollbarChanged(); }));
  return timeline;
}

// Returns the timeline to a state without rows and at base zoom. The row lists are emptied but the
// row pools are left alone, so their objects can be used again. It can be called repeatedly, as
// listen does nothing when already subscribed.
void LevelEditorAnimationTimeline::Initialize() {
  _trackViews.clear();
  _trackPropertyNameViews.clear();
  _timeHeaders.clear();
  _pixelsPerSecondMultiplier = 1.0f;
  if (DragSelectArea) DragSelectArea->gameObject()->SetActive(false);
  if (TrackDragLabel) TrackDragLabel->gameObject()->SetActive(false);
  TimeHeaderLabelTemplatePool.DestroyAllObjects();
  if (TimeHeaderContainer) {
    // Pooled labels are only returned: they stay the pool's to hand out again.
    for (engine::Transform* child : TimeHeaderContainer->children())
      if (child->gameObject()->activeSelf()) child->gameObject()->SetActive(false);
  }
  listen(true);
}

// Subscribes or unsubscribes once per change of state; the flag stops a second Initialize from
// registering twice. Without an event manager the flag stays as it was, so a later call can try
// again. Adding and removing must cover the same names with the same callbacks.
void LevelEditorAnimationTimeline::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || on == _hasAddedEventListeners) return;
  // A zoom change updates the slider and bars at once. The events in the list below go to the
  // next-frame callback instead, which leaves the work to Update.
  const auto zoomChanged =
      GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationTimeline::refreshZoomSliderAndScrollbarValues);
  const auto nextFrame =
      GlobalEventManager::Callback::Bind(this, &LevelEditorAnimationTimeline::refreshZoomAndScrollbarNextFrame);
  const char* later[] = {GlobalEvents::LevelEditorAnimationKeyframeChanged,
                         GlobalEvents::LevelEditorAnimationSelectionChanged,
                         GlobalEvents::LevelEditorAnimationTrackOrderChanged};
  if (on) {
    events->AddEventListener(GlobalEvents::LevelEditorTimelineZoomLevelChanged, zoomChanged);
    for (const char* name : later) events->AddEventListener(name, nextFrame);
  } else {
    events->RemoveEventListener(GlobalEvents::LevelEditorTimelineZoomLevelChanged, zoomChanged);
    for (const char* name : later) events->RemoveEventListener(name, nextFrame);
  }
  _hasAddedEventListeners = on;
}

// Without this the event manager would keep callbacks bound to a destroyed timeline.
void LevelEditorAnimationTimeline::OnDestroy() { listen(false); }

// ---------------------------------------------------------------- rows

void LevelEditorAnimationTimeline::DestroyAllTracks() {
  // Rows of the pools wait for the rows of the rebuild; anything else under
  // the holders goes.
  const auto pooled = [this](const engine::GameObject* object) {
    const auto in = [object](const auto& pool) {
      return std::any_of(pool.begin(), pool.end(),
                         [object](const auto& row) { return row.get() != nullptr && row->gameObject() == object; });
    };
    return in(_propertyRowPool) || in(_folderRowPool) || in(_keyframeRowPool);
  };
  for (engine::RectTransform* holder : {PropertyNameViewHolder.get(), KeyframeTrackHolder.get()}) {
    if (holder == nullptr) continue;
    // The loop walks its own copy, so destroying children cannot disturb the list it is reading.
    const std::vector<engine::Transform*> children = holder->children();
    for (engine::Transform* child : children) {
      engine::GameObject* object = child->gameObject();
      if (pooled(object)) continue;
      // Hidden first, so the object is out of view and inactive whenever Destroy actually removes
      // it.
      object->SetActive(false);
      engine::Destroy(object);
    }
  }
  // Setting the counts to zero is what frees the pooled rows. They stay active for now, so a
  // rebuild that takes them again need not switch them off and on; OnTracksRefreshed hides those
  // left over.
  _propertyRowsOut = 0;
  _folderRowsOut = 0;
  _keyframeRowsOut = 0;
  _trackViews.clear();
  _trackPropertyNameViews.clear();
}

// Hands out pool rows in order and makes a new one when they run out. With 4 rows pooled and 2
// handed out, the call returns the row at index 2 and the count becomes 3; with all 4 out, a fifth
// is made and pooled. Returns null, with the count unchanged, if the template makes nothing.
template <class View, class Template>
View* LevelEditorAnimationTimeline::takeRow(std::vector<engine::Ref<View>>& pool, std::size_t& handedOut,
                                            const Template& make, engine::RectTransform* parent) {
  // Rows destroyed elsewhere leave null references; dropping them first means the row picked below
  // exists.
  std::erase_if(pool, [](const engine::Ref<View>& row) { return row.get() == nullptr; });
  View* view = nullptr;
  if (handedOut < pool.size()) {
    view = pool[handedOut].get();
    if (!view->gameObject()->activeSelf()) view->gameObject()->SetActive(true);
  } else {
    view = make(parent);
    if (view == nullptr) return nullptr;
    pool.emplace_back(view);
  }
  ++handedOut;
  // Layout follows sibling order. Moving each taken row to the end puts the rows in the order of
  // the AddTrack calls, even though folder and property rows come from separate pools.
  view->transform()->SetAsLastSibling();
  return view;
}

// Rows below the handed-out count are in use; those from it on are hidden. If 5 are pooled and the
// rebuild took 3, the rows at index 3 and 4 go.
void LevelEditorAnimationTimeline::putAwayUnusedRows() {
  const auto putAway = [](auto& pool, std::size_t handedOut) {
    for (std::size_t i = handedOut; i < pool.size(); ++i)
      if (auto* row = pool[i].get(); row != nullptr && row->gameObject()->activeSelf())
        row->gameObject()->SetActive(false);
  };
  putAway(_propertyRowPool, _propertyRowsOut);
  putAway(_folderRowPool, _folderRowsOut);
  putAway(_keyframeRowPool, _keyframeRowsOut);
}

// Adds one track as a pair: a name row on the left and a keyframe row on the right, which must end
// up at the same index in their lists. Folders get their own kind of name row but share the
// keyframe row pool with other tracks.
void LevelEditorAnimationTimeline::AddTrack(const std::shared_ptr<AnimatedPropertyTrack>& track,
                                            LevelEditorAnimation* selectedAnimation,
                                            LevelEditorAnimationTimeline* timeline) {
  if (!track) return;
  const bool folder = track->IsFolder();
  const NameRowTemplate& nameRow = folder ? FolderViewTemplate : PropertyNameViewTemplate;
  // Both templates are checked before either row is taken, so a missing one cannot leave half a
  // pair.
  if (!nameRow || !KeyframesViewTemplate) return;
  TimelinePropertyNameView* name =
      takeRow(folder ? _folderRowPool : _propertyRowPool, folder ? _folderRowsOut : _propertyRowsOut, nameRow,
              PropertyNameViewHolder.get());
  TimelineKeyframesTrackView* keys =
      takeRow(_keyframeRowPool, _keyframeRowsOut, KeyframesViewTemplate, KeyframeTrackHolder.get());
  if (name != nullptr) {
    name->Initialize(selectedAnimation, track, timeline);
    _trackPropertyNameViews.emplace_back(name);
  }
  if (keys != nullptr) {
    keys->Initialize(track, timeline);
    _trackViews.emplace_back(keys);
  }
}

void LevelEditorAnimationTimeline::fitContentToRows() {
  // Once per rebuild: resizing the content lays out every marker under it.
  const float contentHeight = rowHeight() * static_cast<float>(_trackViews.size());
  // Both columns and their contents get the same height, which keeps names level with their
  // keyframes when scrolled. Holders already at that height are skipped to spare a layout pass.
  for (engine::RectTransform* holder : {KeyframeTrackHolder.get(), PropertyNameViewHolder.get(),
                                        KeyframeScrollAreaContent.get(), TrackNameContent.get()})
    if (holder != nullptr && holder->sizeDelta().y != contentHeight)
      holder->SetSizeDelta({holder->sizeDelta().x, contentHeight});
}

// Closes a rebuild and has to follow the last AddTrack: until then it is not known which pooled
// rows are unused, how high the content is, or which row follows a folder's last one.
void LevelEditorAnimationTimeline::OnTracksRefreshed() {
  putAwayUnusedRows();
  fitContentToRows();
  // Pairing by index would style the wrong rows if the lists differed, so folder edges are left
  // unmarked.
  if (_trackViews.size() != _trackPropertyNameViews.size()) {
    engine::Debug::LogError("OnTracksRefreshed, counts don't match! _trackViews.Count " +
                            std::to_string(_trackViews.size()) + ", _trackPropertyNameViews.Count " +
                            std::to_string(_trackPropertyNameViews.size()));
    return;
  }
  const std::size_t count = _trackViews.size();
  for (std::size_t i = 0; i < count; ++i) {
    TimelinePropertyNameView* name = _trackPropertyNameViews[i].get();
    TimelineKeyframesTrackView* keys = _trackViews[i].get();
    if (name == nullptr || keys == nullptr) continue;
    const TimelinePropertyNameView* before = i > 0 ? _trackPropertyNameViews[i - 1].get() : nullptr;
    const TimelinePropertyNameView* after = i + 1 < count ? _trackPropertyNameViews[i + 1].get() : nullptr;
    // A closed folder is a block of its own and gets both edges. In an open folder with tracks A
    // and B followed by an outside track C, A is first because the row before it is the folder,
    // and B is last because C is not in a folder.
    const bool closedFolder = name->IsFolder() && !name->GetTrack()->IsFolderOpen();
    const bool first = closedFolder || (before != nullptr && before->IsFolder() && name->IsInFolder());
    const bool last = closedFolder || (name->IsInFolder() && (after == nullptr || !after->IsInFolder()));
    if (first) {
      name->SetFirstTrackInFolder();
      keys->SetFirstTrackInFolder();
    }
    if (last) {
      name->SetLastTrackInFolder();
      keys->SetLastTrackInFolder();
    }
  }
}

// ---------------------------------------------------------------- measures

float LevelEditorAnimationTimeline::GetAnchoredPositionX(int targetFrame) const {
  // Content position of a frame at the current zoom: frame 45 at 30 frames and 100 units per
  // second gives 45 / 30 * 100 = 150. The casts matter, as integer division would drop the part of
  // a second.
  return static_cast<float>(targetFrame) / static_cast<float>(framesPerSecond()) * GetPixelsPerSecond();
}

// Seconds in view: an area 600 wide at 100 units per second shows 6. It is 0 when there is no
// scale to divide by.
float LevelEditorAnimationTimeline::GetCurrentZoomWindowInSeconds() const {
  const float pps = GetPixelsPerSecond();
  return pps > 0.0f ? width(KeyframeTrackHolderBG.get()) / pps : 0.0f;
}

float LevelEditorAnimationTimeline::visibleHeight() const { return height(KeyframeTrackHolderBG.get()); }

// The inverse of GetAnchoredPositionX, rounded to the nearest frame. At 100 units and 30 frames
// per second, x 152 is 45.6 frames, so 46. Positions left of frame 0 give 0.
int LevelEditorAnimationTimeline::GetFrameForContentX(float x) const {
  const float pps = GetPixelsPerSecond();
  if (pps <= 0.0f) return 0;
  const double frames = static_cast<double>(x) / static_cast<double>(pps) * framesPerSecond();
  // Halves go to the even frame (the default rounding mode).
  return std::max(static_cast<int>(std::nearbyint(frames)), 0);
}

int LevelEditorAnimationTimeline::getTargetFrameForMousePosition() const {
  return getTargetFrameForMousePosition(mouse());
}

// Scrolling needs no correction here because the holder moves with the content. Scrolled by 200
// units, its left edge lies 200 left of the visible area, so a mouse 50 units into that area gives
// x 250.
int LevelEditorAnimationTimeline::getTargetFrameForMousePosition(const engine::Vector2& position) const {
  // The playhead's holder spans the scrolled content from frame 0 on.
  const float left = rootCorners(TimelinePositionMarkerHolder.get()).first.x;
  return GetFrameForContentX(position.x - left);
}

// The top edge as it is now, scroll included. Callers find the centre of row i by going down from
// it by half a row plus i rows, as y grows upwards.
float LevelEditorAnimationTimeline::contentTopY(const engine::RectTransform* content) const {
  return rootCorners(content).second.y;
}

// Time to show so that the whole animation fits with some room after its last keyframe, but not
// less than the minimum. With a minimum of 5 s and a buffer of 1 s, a last frame of 150 at 30 per
// second gives max(5, 1 + 5) = 6 s.
float LevelEditorAnimationTimeline::getIdealZoomWindowInSecondsForCurrentAnimation() const {
  const LevelEditorAnimation* selected = selectedAnimation();
  if (selected == nullptr) return DefaultMinSecondsToDisplay;
  const float fitted =
      DefaultZoomSecondsBuffer + static_cast<float>(selected->GetMaxFrame()) / static_cast<float>(framesPerSecond());
  return std::max(DefaultMinSecondsToDisplay, fitted);
}

// The widest zoom, which is also the length of the scrollable range: an ideal window of 6 s allows
// 30 s unless the duration limit is lower.
float LevelEditorAnimationTimeline::getMaxSecondsToZoomOutTo() const {
  return std::min(5.0f * getIdealZoomWindowInSecondsForCurrentAnimation(), MaxAnimationDurationSeconds);
}

// Picks the first step whose labels lie far enough apart, so the list must be in ascending order
// to give the finest one. With steps 0.5, 1 and 5, a distance of 50 and 40 units per second, the
// gaps are 20, 40 and 200, so the step is 5. If none is wide enough the last is used.
float LevelEditorAnimationTimeline::GetHeaderLabelSpacingSeconds() const {
  for (const float increment : HeaderSecondIncrements)
    if (increment * GetPixelsPerSecond() > HeaderLabelMinDistance) return increment;
  return HeaderSecondIncrements.empty() ? 1.0f : HeaderSecondIncrements.back();
}

// Splits seconds into hours, minutes and the rest, leaving out parts that are zero. 3725.5 gives
// 62 minutes with 5.5 left, then 1 hour and 2 minutes: "1h 2m 5.5s". 3600 gives "1h", and 0 gives
// an empty text.
std::string LevelEditorAnimationTimeline::getTimeHeaderText(float seconds) {
  int minutes = static_cast<int>(std::floor(seconds / 60.0f));
  const float rest = seconds - 60.0f * static_cast<float>(minutes);
  const int hours = static_cast<int>(std::floor(static_cast<float>(minutes) / 60.0f));
  minutes -= 60 * hours;
  std::string text;
  const auto part = [&text](const std::string& piece) { text += (text.empty() ? "" : " ") + piece; };
  if (hours >= 1) part(std::to_string(hours) + "h");
  if (minutes > 0) part(std::to_string(minutes) + "m");
  if (rest > 0.0f) part(shortest(rest) + "s");
  return text;
}

// ---------------------------------------------------------------- drawing

void LevelEditorAnimationTimeline::refreshTimeLabels() {
  // The old labels go back to the pool before new ones are drawn from it, so scrolling can use the
  // same objects again.
  TimeHeaderLabelTemplatePool.DestroyAllObjects();
  _timeHeaders.clear();
  const float pps = GetPixelsPerSecond();
  const float spacing = GetHeaderLabelSpacingSeconds();
  if (pps <= 0.0f || spacing <= 0.0f) return;
  // Labels are made for the visible stretch plus a few steps on either side. Scrolled to 10 s with
  // a 12 s window and steps of 2 s, first is 5 - 3 = 2 and count is 6 + 6 = 12, so the labels run
  // from 4 s to 26 s.
  const int first = static_cast<int>(std::floor(_horizontalScrollStartSeconds / spacing - 3.0f));
  const int count = static_cast<int>(std::ceil(GetCurrentZoomWindowInSeconds() / spacing + 6.0f));
  for (int k = first; k < first + count; ++k) {
    engine::Transform* made = TimeHeaderLabelTemplatePool.InstantiateNewObject();
    if (made == nullptr) continue;
    made->SetParent(TimeHeaderContainer.get(), false);
    // Multiplying by the index, instead of adding the step each time, keeps rounding errors from
    // building up along the ruler.
    const float seconds = spacing * static_cast<float>(k);
    auto* label = made->gameObject()->GetComponent<engine::Text>();
    if (label != nullptr) label->SetText(getTimeHeaderText(seconds));
    if (auto* rect = engine::RectTransform::Of(made)) rect->SetAnchoredPosition({seconds * pps, 0.0f});
    _timeHeaders.emplace_back(label);
  }
}

// Redraws what depends on the zoom: labels, ruler ticks and the rows' backgrounds. It must run
// after the multiplier has changed, as it reads the scale from there.
void LevelEditorAnimationTimeline::RenderHeaderAndTrackBG() {
  refreshTimeLabels();
  const float pps = GetPixelsPerSecond();
  const float fullWidth = getMaxSecondsToZoomOutTo() * pps;
  // The scale that makes one frame of the tick image as wide as a frame on the timeline. At 100
  // units per second, 25 frames per second and 10 image pixels per frame it is 100 / 250 = 0.4.
  float scale =
      HeaderBGPixelsPerFrame > 0.0f ? pps / (static_cast<float>(framesPerSecond()) * HeaderBGPixelsPerFrame) : 1.0f;
  // Far zoomed out, the ticks would crowd together, so the image is enlarged by tens: 0.04 becomes
  // 0.4 and each tick then covers ten times as many frames. The check above zero is essential,
  // because zero times ten stays zero and the loop would not end.
  if (scale > 0.0f)
    while (scale < 0.1f) scale *= 10.0f;
  if (scale <= 0.0f) return;
  if (engine::RectTransform* bg = TimeHeaderBG.get()) {
    bg->SetLocalScale({scale, 1.0f, 1.0f});
    // The width is divided by the scale so that it comes out right once scaled: 3000 units at 0.4
    // need a size of 7500, which more tiles then fill.
    bg->SetSizeDelta({fullWidth / scale, bg->sizeDelta().y});
  }
  // The rows take the same scale and width as the ruler, so their background lines up with its
  // ticks.
  for (const auto& row : _trackViews)
    if (TimelineKeyframesTrackView* view = row.get()) view->UpdateBGScale(scale, fullWidth / scale);
  // Only the ruler's content follows the width: resizing the keyframe
  // content would lay out every marker again (it is wide enough as laid out).
  if (engine::RectTransform* header = HeaderScrollContent.get())
    header->SetSizeDelta({fullWidth, header->sizeDelta().y});
}

// The marker sits inside the scrolled content and moves along with scrolling. Its x depends on the
// scale, though, so it has to be placed again after a zoom change.
void LevelEditorAnimationTimeline::UpdateTimeLineMarkerToFrame(int targetFrame) {
  engine::RectTransform* marker = TimelinePositionMarker.get();
  if (marker == nullptr) return;
  marker->SetAnchoredPosition({GetAnchoredPositionX(targetFrame), marker->anchoredPosition().y});
}

// ---------------------------------------------------------------- zoom and scroll

void LevelEditorAnimationTimeline::setZoomMultiplierToDisplaySeconds(float seconds) {
  const float visible = width(KeyframeTrackHolderBG.get());
  // Before layout the visible width can be zero; the zoom then stays as it was instead of
  // collapsing to a multiplier of 0.
  if (seconds <= 0.0f || PixelsPerSecond <= 0.0f || visible <= 0.0f) return;
  // Chosen so that the given time fills the visible width: 600 units at a base of 100 per second
  // showing 3 s needs 600 / 300 = 2.
  _pixelsPerSecondMultiplier = visible / (PixelsPerSecond * seconds);
  // The scroll start is kept in seconds, but the content's offset is in units and is stale once
  // the scale changes. Applying the same start again keeps that moment at the left edge.
  setHorizontalScrollLocation(_horizontalScrollStartSeconds);
  RenderHeaderAndTrackBG();
  // Sent last, so listeners read the new scale. One of them is this timeline, which then brings
  // its slider and scrollbars into line.
  dispatch(GlobalEvents::LevelEditorTimelineZoomLevelChanged);
}

// Goes back to the top left before zooming, so the animation is shown from frame 0. With nothing
// selected the zoom is left alone.
void LevelEditorAnimationTimeline::matchZoomLevelToFitSelectedAnimation() {
  setHorizontalScrollLocation(0.0f);
  setVerticalScrollLocation(0.0f);
  if (selectedAnimation() != nullptr)
    setZoomMultiplierToDisplaySeconds(getIdealZoomWindowInSecondsForCurrentAnimation());
}

// Takes the time at the left edge: 4 s at 100 units per second puts the content at x -400. Ruler
// and keyframes get the same x, so they stay aligned.
void LevelEditorAnimationTimeline::setHorizontalScrollLocation(float seconds) {
  _horizontalScrollStartSeconds = seconds;
  const float x = -seconds * GetPixelsPerSecond();
  if (engine::RectTransform* content = KeyframeScrollAreaContent.get())
    content->SetAnchoredPosition({x, content->anchoredPosition().y});
  if (engine::RectTransform* header = HeaderScrollContent.get()) header->SetAnchoredPosition({x, 0.0f});
  // Labels exist just for the surroundings of the visible stretch, so a scroll has to lay them out
  // anew.
  refreshTimeLabels();
}

// Takes a share of the hidden height, 0 at the top and 1 at the bottom. Ten rows of 30 in a
// visible height of 200 leave 100 hidden, so 0.5 gives y 50. Names and keyframes move together.
void LevelEditorAnimationTimeline::setVerticalScrollLocation(float value) {
  const float y = (rowHeight() * static_cast<float>(_trackViews.size()) - visibleHeight()) * value;
  if (engine::RectTransform* content = KeyframeScrollAreaContent.get())
    content->SetAnchoredPosition({content->anchoredPosition().x, y});
  if (engine::RectTransform* names = TrackNameContent.get())
    names->SetAnchoredPosition({names->anchoredPosition().x, y});
}

void LevelEditorAnimationTimeline::OnZoomSliderChanged() {
  // While the controls are being refreshed their values follow the view, so a change must not
  // drive the view in turn.
  if (_isRefreshingZoomSliderAndScrollbars || !ZoomSlider) return;
  setZoomMultiplierToDisplaySeconds(ZoomSlider->value());
}

void LevelEditorAnimationTimeline::OnHorizontalScrollbarChanged() {
  if (_isRefreshingZoomSliderAndScrollbars || !HorizontalScrollbar) return;
  // The bar covers the range less one window, so that its end shows the last stretch in full. With
  // a range of 30 s and a window of 6 s, 0.5 starts at 12 s.
  setHorizontalScrollLocation((getMaxSecondsToZoomOutTo() - GetCurrentZoomWindowInSeconds()) *
                              HorizontalScrollbar->value());
}

void LevelEditorAnimationTimeline::OnVerticalScrollbarChanged() {
  if (_isRefreshingZoomSliderAndScrollbars || !VerticalScrollbar) return;
  setVerticalScrollLocation(VerticalScrollbar->value());
}

// Sets the controls from the current view, the reverse of the three change handlers. The flag
// makes those handlers return at once; otherwise an adjusted limit could set a new zoom, whose
// event would call this method again.
void LevelEditorAnimationTimeline::refreshZoomSliderAndScrollbarValues() {
  _isRefreshingZoomSliderAndScrollbars = true;
  const float window = GetCurrentZoomWindowInSeconds();
  const float widest = getMaxSecondsToZoomOutTo();
  if (engine::Slider* slider = ZoomSlider.get()) {
    // Limits go in before the value, so the value is judged against the new range and not the old
    // one.
    slider->SetMinValue(MinSecondsToZoomDownTo);
    slider->SetMaxValue(widest);
    slider->SetValueWithoutNotify(window);
  }
  if (engine::Scrollbar* bar = HorizontalScrollbar.get()) {
    // The handle shows the visible share of the range and keeps at least a hundredth of the bar,
    // so it can still be grabbed.
    bar->SetSize(widest > 0.0f ? std::max(0.01f, window / widest) : 1.0f);
    const float room = widest - window;
    bar->SetValueWithoutNotify(room > 0.0f ? _horizontalScrollStartSeconds / room : 0.0f);
  }
  const float rowsHeight = rowHeight() * static_cast<float>(_trackViews.size());
  const float visible = visibleHeight();
  // When the rows fit with room to spare, the bar is hidden and the content returns to the top;
  // the wheel code in Update takes the hidden bar as "nothing to scroll".
  if (visible > rowsHeight) {
    if (VerticalScrollbar) VerticalScrollbar->gameObject()->SetActive(false);
    setVerticalScrollLocation(0.0f);
  } else if (engine::Scrollbar* bar = VerticalScrollbar.get()) {
    bar->gameObject()->SetActive(true);
    bar->SetSize(rowsHeight > 0.0f ? visible / rowsHeight : 1.0f);
    const float room = rowsHeight - visible;
    // The vertical scroll is not stored in a field but read back from the content: y 50 with 100
    // hidden gives 0.5. The clamp keeps the bar in range when the number of rows has shrunk.
    const float y = KeyframeScrollAreaContent ? KeyframeScrollAreaContent->anchoredPosition().y : 0.0f;
    bar->SetValueWithoutNotify(room > 0.0f ? std::clamp(y / room, 0.0f, 1.0f) : 0.0f);
  }
  _isRefreshingZoomSliderAndScrollbars = false;
}

// ---------------------------------------------------------------- gestures

void LevelEditorAnimationTimeline::OnKeyframeTimelineClicked() {
  // A start time of 0 or more is what tells Update that a press is under way; Update sets it to -1
  // on release.
  _mouseDownOnTimelineStartTime = engine::Time::time();
  _mouseDownOnTimelineStartPosition = mouse();
}

// Remembers the frame where the drag began and how far left it may go. Grabbed at frame 20 with
// the earliest selected keyframe at 5, the limit is 15: Update then gives an offset of at least 15
// - 20 = -5, which puts that keyframe on frame 0 and no lower.
void LevelEditorAnimationTimeline::StartDraggingSelectedKeyFrames() {
  _isDraggingSelectedKeyframes = true;
  _keyframeDragStartFrame = getTargetFrameForMousePosition();
  const LevelEditorAnimationManager* animations = manager();
  _minKeyframeDragFrame =
      _keyframeDragStartFrame - (animations != nullptr ? animations->GetMinFrameOfSelectedKeyFrames() : 0);
  _keyframeDragCurentOffset = 0;
}

// A press alone is not a drag yet; updateTrackDragging turns it into one after enough time and
// movement.
void LevelEditorAnimationTimeline::OnMouseDownOnTrackPropertyView() {
  _isMouseDownOnTrackPropertyView = true;
  _timeOfMouseDownOnTrackPropertyView = engine::Time::time();
  _mouseDownOnTrackPropertyViewStartPosition = mouse();
  _isDraggingTrackPropertyView = false;
}

// Stays true for a tenth of a second after a drag, because Update clears the flag on the release
// itself. Code handling the same release later in the frame can still tell it from a plain click.
bool LevelEditorAnimationTimeline::IsDraggingTracksOrJustStopped() const {
  return _isDraggingTrackPropertyView || engine::Time::time() - _timeOfMouseUpOnTrackPropertyView < 0.1f;
}

void LevelEditorAnimationTimeline::updateDragSelectArea() {
  engine::RectTransform* box = DragSelectArea.get();
  if (box == nullptr) return;
  const engine::Vector2 now = mouse();
  const engine::Vector2 panelCorner = rootCorners(AnimationPanelTransform.get()).first;
  const engine::Vector2 press = _mouseDownOnTimelineStartPosition;
  box->gameObject()->SetActive(true);
  box->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  box->SetPivot({0.0f, 0.0f});
  // The smaller x and y give the lower-left corner whichever way the mouse was dragged. From (300,
  // 200) to (250, 260), with the panel's corner at (10, 0), the box lies at (240, 200) and
  // measures 50 by 60.
  box->SetAnchoredPosition({std::min(press.x, now.x) - panelCorner.x, std::min(press.y, now.y) - panelCorner.y});
  box->SetSizeDelta({std::fabs(now.x - press.x), std::fabs(now.y - press.y)});
}

// Applies the dragged box to the keyframes when the button is released. Alt removes the keyframes
// in it, the multi-select key adds them to the selection, and with neither key they replace it.
void LevelEditorAnimationTimeline::changeKeyFrameSelectionBasedOnDragSelect() {
  const engine::Vector2 now = mouse();
  const engine::Vector2 press = _mouseDownOnTimelineStartPosition;
  const int f0 = getTargetFrameForMousePosition(press);
  const int f1 = getTargetFrameForMousePosition(now);
  const bool alt = InputManager::IsAltKeyDown();
  LevelEditorAnimationManager* animations = manager();
  if (!InputManager::IsHoldingMultiSelectKey() && !alt && animations != nullptr)
    animations->DeselectAllKeyframesForSelectedAnimation();
  const float h = rowHeight();
  const float top = contentTopY(KeyframeScrollAreaContent.get());
  const float low = std::min(press.y, now.y);
  const float high = std::max(press.y, now.y);
  for (std::size_t i = 0; i < _trackViews.size(); ++i) {
    TimelineKeyframesTrackView* row = _trackViews[i].get();
    if (row == nullptr) continue;
    // A row counts when its centre is inside the box, so brushing its edge is not enough. With the
    // top at 500 and rows 30 high, the centres are 485 and 455; a drag from 490 to 460 takes just
    // the first row.
    const float centre = top - h / 2.0f - h * static_cast<float>(i);
    if (centre < low || centre > high) continue;
    if (alt)
      row->DeselectKeyframesBetween(std::min(f0, f1), std::max(f0, f1));
    else
      row->SelectKeyframesBetween(std::min(f0, f1), std::max(f0, f1));
  }
}

void LevelEditorAnimationTimeline::resetDragIndicators() {
  for (const auto& row : _trackPropertyNameViews)
    if (TimelinePropertyNameView* view = row.get()) view->SetDragIndicatorsVisible(false, false);
}

// Runs on every release of the left button, with or without a track drag. The drop uses the target
// found in the last frame of dragging, so the commit has to come before the fields are cleared.
// Without a target, nothing is committed.
void LevelEditorAnimationTimeline::onTrackDragRelease() {
  if (_isDraggingTrackPropertyView) {
    _timeOfMouseUpOnTrackPropertyView = engine::Time::time();
    if (_dragTargetTrack != nullptr && _dragTargetRow.get() != nullptr)
      if (LevelEditorAnimationManager* animations = manager())
        animations->TryCommitTrackDragging(_dragTargetTrack, _isDragPropertyViewTargetPlacementAbove, _dragIntoFolder);
  }
  resetDragIndicators();
  _isMouseDownOnTrackPropertyView = false;
  _isDraggingTrackPropertyView = false;
  _dragTargetTrack = nullptr;
  _dragTargetRow = nullptr;
  if (TrackDragLabel) TrackDragLabel->gameObject()->SetActive(false);
}

// Finds where the dragged tracks would land and marks the place. The old target is cleared first,
// so a mouse away from the rows leaves none and a release there changes nothing.
void LevelEditorAnimationTimeline::findTrackDropTarget(float mouseY) {
  _dragTargetTrack = nullptr;
  _dragTargetRow = nullptr;
  const float h = rowHeight();
  const float top = contentTopY(TrackNameContent.get());
  const int count = static_cast<int>(_trackPropertyNameViews.size());
  const auto rowY = [&](float index) { return top - h / 2.0f - h * index; };
  const auto setTarget = [this](TimelinePropertyNameView* row, bool above, bool intoFolder) {
    _dragTargetRow = row;
    _dragTargetTrack = row->GetTrack();
    _isDragPropertyViewTargetPlacementAbove = above;
    _dragIntoFolder = intoFolder;
  };
  for (int i = 0; i < count; ++i) {
    TimelinePropertyNameView* row = _trackPropertyNameViews[static_cast<std::size_t>(i)].get();
    if (row == nullptr) continue;
    const float y = rowY(static_cast<float>(i));
    if (!(mouseY > y - h / 2.0f && mouseY < y + h / 2.0f)) continue;
    if (row->GetTargetObjectID() == -1) {
      // For rows without an object the top third means "above", since h / 6 over the centre leaves
      // a third of the row. The rest means "below", or "into" on a folder. With a height of 30 and
      // the centre at 100, the line is at 105.
      const bool above = mouseY > y + h / 6.0f;
      setTarget(row, above, !above && row->IsFolder());
      row->SetDragIndicatorsVisible(above, !above);
      return;
    }
    // The object's rows around this one move as one block.
    const int object = row->GetTargetObjectID();
    // Returns false beyond either end of the list, which is what stops the two searches below.
    const auto sameObject = [&](int j) {
      const TimelinePropertyNameView* other =
          j >= 0 && j < count ? _trackPropertyNameViews[static_cast<std::size_t>(j)].get() : nullptr;
      return other != nullptr && other->GetTargetObjectID() == object;
    };
    int first = i;
    int last = i;
    while (sameObject(first - 1)) --first;
    while (sameObject(last + 1)) ++last;
    // The middle of the block decides, not the middle of the row under the mouse. For rows 3 to 5
    // that is the centre of row 4: above it the target is row 3, below it row 5. Rows 3 and 4 give
    // 3.5, the border between them.
    const bool above = mouseY > rowY(static_cast<float>(first + last) / 2.0f);
    TimelinePropertyNameView* chosen = _trackPropertyNameViews[static_cast<std::size_t>(above ? first : last)].get();
    setTarget(chosen, above, chosen->IsInFolder());
    chosen->SetDragIndicatorsVisible(above, !above);
    return;
  }
  // Just below the last row: after it, outside any folder.
  if (count > 0) {
    const float lastY = rowY(static_cast<float>(count - 1));
    // This zone is one row high. Farther down there is no target.
    if (mouseY <= lastY - h / 2.0f && mouseY > lastY - h * 1.5f)
      if (TimelinePropertyNameView* row = _trackPropertyNameViews.back().get()) setTarget(row, false, false);
  }
}

void LevelEditorAnimationTimeline::updateTrackDragging() {
  if (!_isMouseDownOnTrackPropertyView) return;
  const engine::Vector2 now = mouse();
  if (!_isDraggingTrackPropertyView) {
    const engine::Vector2 from = _mouseDownOnTrackPropertyViewStartPosition;
    const float moved = std::hypot(now.x - from.x, now.y - from.y);
    // Both conditions must be met, more than 0.25 s and more than 10 units, so a quick or slightly
    // shaky click on a name row does not start a drag.
    if (engine::Time::time() - _timeOfMouseDownOnTrackPropertyView <= 0.25f || moved <= 10.0f) return;
    _isDraggingTrackPropertyView = true;
    if (engine::RectTransform* label = TrackDragLabel.get()) {
      label->gameObject()->SetActive(true);
      const LevelEditorAnimationManager* animations = manager();
      const std::vector<AnimatedPropertyTrack*> tracks =
          animations != nullptr ? animations->GetSelectedPropertyTracks() : std::vector<AnimatedPropertyTrack*>{};
      if (engine::Text* text = UIFactory::FindLabel(label->gameObject()))
        text->SetText(tracks.size() == 1 ? tracks.front()->GetObjectDisplayName()
                                         : std::to_string(tracks.size()) + " tracks");
    }
  }
  if (engine::RectTransform* label = TrackDragLabel.get()) {
    const engine::Vector2 panelCorner = rootCorners(AnimationPanelTransform.get()).first;
    label->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    label->SetAnchoredPosition({now.x - panelCorner.x, now.y - panelCorner.y});
  }
  if (!InputManager::IsHoldingMultiSelectKey() && !InputManager::IsAltKeyDown())
    if (LevelEditorAnimationManager* animations = manager()) animations->DeselectAllKeyframesForSelectedAnimation();
  // Indicators from the previous frame go before the new target is marked, or they would pile up
  // along the mouse's path.
  resetDragIndicators();
  findTrackDropTarget(now.y);
}

// The order matters: releases are handled first, so a finished gesture is not carried on in the
// same frame. The box, playhead and keyframe drags then each return early, which keeps them from
// running together and stops the wheel from zooming or scrolling under them.
void LevelEditorAnimationTimeline::Update() {
  // However many requests came in since the last frame, one refresh answers them all.
  if (_needsRefreshOfZoomAndScrollbar) {
    refreshZoomSliderAndScrollbarValues();
    _needsRefreshOfZoomAndScrollbar = false;
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    onTrackDragRelease();
    if (_mouseDownOnTimelineStartTime >= 0.0f) {
      const engine::Vector2 now = mouse();
      const engine::Vector2 press = _mouseDownOnTimelineStartPosition;
      // A short press that barely moved is a click on empty space. It clears the selection even
      // with Alt or the multi-select key held, which the box selection after it would not do.
      const bool quick = engine::Time::time() - _mouseDownOnTimelineStartTime < 0.25f;
      if (quick && std::hypot(now.x - press.x, now.y - press.y) < 2.0f)
        if (LevelEditorAnimationManager* animations = manager()) animations->DeselectAllKeyframesForSelectedAnimation();
      changeKeyFrameSelectionBasedOnDragSelect();
      if (DragSelectArea) DragSelectArea->gameObject()->SetActive(false);
      _mouseDownOnTimelineStartTime = -1.0f;
    }
    _isDraggingPositionMarker = false;
    if (_isDraggingSelectedKeyframes) {
      _isDraggingSelectedKeyframes = false;
      const int offset = _keyframeDragCurentOffset;
      // The offset is copied and the drag state reset before the commit, so anything that reads
      // them during the commit sees the drag as over.
      _keyframeDragCurentOffset = 0;
      if (LevelEditorAnimationManager* animations = manager()) animations->CommitDraggedKeyframeValues(offset);
    }
  }
  updateTrackDragging();
  if (_mouseDownOnTimelineStartTime >= 0.0f) {
    updateDragSelectArea();
    return;
  }
  if (_isDraggingPositionMarker) {
    const int frame = getTargetFrameForMousePosition();
    if (LevelEditorAnimationManager* animations = manager()) animations->SetCurrentFrameForSelectedAnimation(frame);
    // The marker is moved here directly, so it follows the mouse in the same frame.
    UpdateTimeLineMarkerToFrame(frame);
    return;
  }
  if (_isDraggingSelectedKeyframes) {
    // The limit is applied to the mouse's frame before the start is subtracted. Nothing is changed
    // in the keyframes yet; the offset is committed on release.
    _keyframeDragCurentOffset =
        std::max(getTargetFrameForMousePosition(), _minKeyframeDragFrame) - _keyframeDragStartFrame;
    return;
  }
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel == 0.0f || !KeyframeTrackHolderBG) return;
  const UIManager* ui = UIManager::Instance();
  if (ui == nullptr || !ui->IsMouseOverUIElement(KeyframeTrackHolderBG->gameObject())) return;
  if (InputManager::IsAltKeyDown()) {
    // Alt with the wheel scales the time in view: with a fraction of 0.1, one step turns 10 s into
    // 11 s and a step back turns 10 s into 9 s. The clamp also catches a large negative step that
    // would make the window zero or less.
    const float window = GetCurrentZoomWindowInSeconds() * (1.0f + wheel * ZoomChangeFractionPerScrollDelta);
    setZoomMultiplierToDisplaySeconds(std::clamp(window, MinSecondsToZoomDownTo, MaxAnimationDurationSeconds));
  } else if (engine::Scrollbar* bar = VerticalScrollbar.get(); bar != nullptr && bar->gameObject()->activeSelf()) {
    // Unlike the refresh, this sets the value with notification: OnVerticalScrollbarChanged is
    // what actually moves the rows.
    bar->SetValue(std::clamp(bar->value() + wheel * ScrollYPerMouseDelta, 0.0f, 1.0f));
  }
}
