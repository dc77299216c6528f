#pragma once
// The animation panel's timeline. On the left a name row per track of the
// selected animation, on the right a keyframe row per track in the same
// order, above them a time ruler and the playhead. It maps between pixels
// and animation frames, zooms and scrolls both ways, and runs the pointer
// gestures that start on it: dragging the playhead, dragging the selected
// keyframes in time, a selection box over the keyframes, and reordering
// tracks by dragging their name rows. The animation data and every edit are
// the animation manager's; the timeline reads the selected animation and
// calls the manager.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/PooledTemplate.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
class Scrollbar;
class Slider;
class Text;
}  // namespace engine
class AnimatedPropertyTrack;
class LevelEditorAnimation;
class TimelineKeyframesTrackView;
class TimelinePropertyNameView;

// A rectangle of the timeline that reports a press on it (the ruler, the
// keyframe area's background).
class TimelinePressArea : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  engine::Delegate<void()> Pressed;
  void OnPointerDown(engine::PointerEventData&) override {
    if (Pressed) Pressed();
  }
};

class LevelEditorAnimationTimeline : public engine::Behaviour {
 public:
  using NameRowTemplate = std::function<TimelinePropertyNameView*(engine::RectTransform* parent)>;
  using KeyframeRowTemplate = std::function<TimelineKeyframesTrackView*(engine::RectTransform* parent)>;

  engine::Ref<engine::RectTransform> AnimationPanelTransform;
  NameRowTemplate PropertyNameViewTemplate;
  NameRowTemplate FolderViewTemplate;
  KeyframeRowTemplate KeyframesViewTemplate;
  // The minimum layout height of the keyframe-row template: every row's height.
  float KeyframesViewMinHeight = 24.0f;

  // Tuning (positive; increments ascending; the narrowest window below the widest).
  float PixelsPerSecond = 64.0f;
  float HeaderBGPixelsPerSecond = 64.0f;
  float HeaderBGPixelsPerFrame = 4.0f;
  float MinSecondsToZoomDownTo = 0.5f;
  float MaxAnimationDurationSeconds = 600.0f;
  float DefaultMinSecondsToDisplay = 5.0f;
  float DefaultZoomSecondsBuffer = 1.0f;
  float ZoomChangeFractionPerScrollDelta = 0.1f;
  float ScrollYPerMouseDelta = 0.1f;
  std::vector<float> HeaderSecondIncrements = {0.1f, 0.25f, 0.5f, 1.0f, 2.0f, 5.0f, 10.0f, 30.0f, 60.0f};
  float HeaderLabelMinDistance = 40.0f;

  engine::Ref<engine::RectTransform> TimeHeaderContainer;
  engine::Ref<engine::RectTransform> TimeHeaderBG;
  PooledTemplate TimeHeaderLabelTemplatePool;
  engine::Ref<engine::RectTransform> KeyframeScrollAreaContent;
  engine::Ref<engine::RectTransform> HeaderScrollContent;
  engine::Ref<engine::RectTransform> TrackNameContent;
  engine::Ref<engine::RectTransform> PropertyNameViewHolder;
  engine::Ref<engine::RectTransform> KeyframeTrackHolder;
  engine::Ref<engine::RectTransform> KeyframeTrackHolderBG;
  engine::Ref<engine::RectTransform> TimelinePositionMarker;
  engine::Ref<engine::RectTransform> TimelinePositionMarkerHolder;
  engine::Ref<engine::Scrollbar> VerticalScrollbar;
  engine::Ref<engine::Scrollbar> HorizontalScrollbar;
  engine::Ref<engine::Slider> ZoomSlider;
  engine::Ref<engine::RectTransform> DragSelectArea;
  engine::Ref<engine::RectTransform> TrackDragLabel;

  // The timeline of the panel's layout (data/ui/animation_panel.json),
  // under the panel's "Timeline" rectangle.
  static LevelEditorAnimationTimeline* Create(engine::RectTransform* parent, engine::RectTransform* panel);

  // Each time the editor screen is shown: no rows, no ruler labels, zoom 1.
  void Initialize();

  // ---- rows, in this order on every rebuild (rows go back to the
  // timeline's pools and come out again)
  void DestroyAllTracks();
  void AddTrack(const std::shared_ptr<AnimatedPropertyTrack>& track, LevelEditorAnimation* selectedAnimation,
                LevelEditorAnimationTimeline* timeline);
  void OnTracksRefreshed();
  const std::vector<engine::Ref<TimelineKeyframesTrackView>>& GetTrackViews() const { return _trackViews; }
  const std::vector<engine::Ref<TimelinePropertyNameView>>& GetTrackPropertyNameViews() const {
    return _trackPropertyNameViews;
  }

  // ---- drawing
  void RenderHeaderAndTrackBG();
  void UpdateTimeLineMarkerToFrame(int targetFrame);
  float GetAnchoredPositionX(int targetFrame) const;
  float GetPixelsPerSecond() const { return PixelsPerSecond * _pixelsPerSecondMultiplier; }
  float GetHeaderBGPixelsPerSecond() const { return HeaderBGPixelsPerSecond * _pixelsPerSecondMultiplier; }
  float GetCurrentZoomWindowInSeconds() const;
  // The frame under a point `x` pixels right of the content's left edge:
  // rounded halves to even, never below 0.
  int GetFrameForContentX(float x) const;
  // The ruler's label spacing: the first increment whose labels stand far
  // enough apart, else the last.
  float GetHeaderLabelSpacingSeconds() const;
  // "1h 2m 5.5s"; the empty text for 0.
  static std::string getTimeHeaderText(float seconds);
  const std::vector<engine::Ref<engine::Text>>& GetTimeHeaders() const { return _timeHeaders; }

  // ---- zoom and scroll
  void matchZoomLevelToFitSelectedAnimation();
  void OnSelectedAnimationChanged() { matchZoomLevelToFitSelectedAnimation(); }
  float getIdealZoomWindowInSecondsForCurrentAnimation() const;
  float getMaxSecondsToZoomOutTo() const;
  void setZoomMultiplierToDisplaySeconds(float seconds);
  void setHorizontalScrollLocation(float seconds);
  void setVerticalScrollLocation(float value);
  float GetHorizontalScrollStartSeconds() const { return _horizontalScrollStartSeconds; }
  void OnZoomSliderChanged();
  void OnHorizontalScrollbarChanged();
  void OnVerticalScrollbarChanged();
  void OnTimelineResized() { refreshZoomSliderAndScrollbarValues(); }
  void refreshZoomSliderAndScrollbarValues();

  // ---- pointer entry points
  void OnMouseDownOnTimelineHeader() { _isDraggingPositionMarker = true; }
  void OnKeyframeTimelineClicked();
  void StartDraggingSelectedKeyFrames();
  void OnMouseDownOnTrackPropertyView();

  bool IsDraggingKeyframes() const { return _isDraggingSelectedKeyframes; }
  int GetCurrentKeyframeDragOffset() const { return _keyframeDragCurentOffset; }
  bool IsDraggingTracksOrJustStopped() const;
  bool IsDraggingPositionMarker() const { return _isDraggingPositionMarker; }

  // The frame under the pointer (or a position in the UI root's coordinates).
  int getTargetFrameForMousePosition() const;
  int getTargetFrameForMousePosition(const engine::Vector2& position) const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void refreshZoomAndScrollbarNextFrame() { _needsRefreshOfZoomAndScrollbar = true; }
  void refreshTimeLabels();
  float rowHeight() const { return KeyframesViewMinHeight; }
  float visibleHeight() const;
  float contentTopY(const engine::RectTransform* content) const;
  void updateDragSelectArea();
  void changeKeyFrameSelectionBasedOnDragSelect();
  void onTrackDragRelease();
  void updateTrackDragging();
  void findTrackDropTarget(float mouseY);
  void resetDragIndicators();
  void listen(bool on);
  void fitContentToRows();
  template <class View, class Template>
  View* takeRow(std::vector<engine::Ref<View>>& pool, std::size_t& handedOut, const Template& make,
                engine::RectTransform* parent);
  void putAwayUnusedRows();

  std::vector<engine::Ref<TimelineKeyframesTrackView>> _trackViews;
  std::vector<engine::Ref<TimelinePropertyNameView>> _trackPropertyNameViews;
  // Every row made so far, by template: a rebuild hands them out again, so
  // big animations do not make and unmake thousands of rows and listeners.
  std::vector<engine::Ref<TimelinePropertyNameView>> _propertyRowPool;
  std::vector<engine::Ref<TimelinePropertyNameView>> _folderRowPool;
  std::vector<engine::Ref<TimelineKeyframesTrackView>> _keyframeRowPool;
  // How many rows of each pool the rebuild under way has handed out; the
  // rest are put away when it ends (rows kept on stay active, so their
  // markers are not switched off and on again).
  std::size_t _propertyRowsOut = 0;
  std::size_t _folderRowsOut = 0;
  std::size_t _keyframeRowsOut = 0;
  float _pixelsPerSecondMultiplier = 1.0f;
  float _horizontalScrollStartSeconds = 0.0f;
  std::vector<engine::Ref<engine::Text>> _timeHeaders;
  bool _isDraggingPositionMarker = false;
  bool _isDraggingSelectedKeyframes = false;
  int _keyframeDragStartFrame = 0;
  int _keyframeDragCurentOffset = 0;
  int _minKeyframeDragFrame = 0;
  float _mouseDownOnTimelineStartTime = -1.0f;
  engine::Vector2 _mouseDownOnTimelineStartPosition;
  bool _isMouseDownOnTrackPropertyView = false;
  float _timeOfMouseDownOnTrackPropertyView = -1.0f;
  float _timeOfMouseUpOnTrackPropertyView = -1000.0f;
  bool _isDraggingTrackPropertyView = false;
  engine::Vector2 _mouseDownOnTrackPropertyViewStartPosition;
  engine::Ref<TimelinePropertyNameView> _dragTargetRow;
  AnimatedPropertyTrack* _dragTargetTrack = nullptr;
  bool _isDragPropertyViewTargetPlacementAbove = false;
  bool _dragIntoFolder = false;
  bool _isRefreshingZoomSliderAndScrollbars = false;
  bool _needsRefreshOfZoomAndScrollbar = false;
  bool _hasAddedEventListeners = false;
};
