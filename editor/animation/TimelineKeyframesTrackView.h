#pragma once
// The keyframe row of one track in the animation timeline: its background
// (coloured while the track is selected, scaled with the ruler), folder
// border lines, and one marker per keyframe, or for a closed folder one
// summary marker per frame any of its tracks uses. Any number of keyframe
// changes in one frame rebuild the markers once, on the next frame.

#include <functional>
#include <memory>
#include <vector>

#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine
class AnimatedPropertyTrack;
class LevelEditorAnimationTimeline;
class TimelineKeyframeView;

class TimelineKeyframesTrackView : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> BG;
  engine::Ref<engine::RectTransform> KeyframeHolder;
  engine::Ref<engine::RectTransform> HRTop;
  engine::Ref<engine::RectTransform> HRBottom;
  std::function<TimelineKeyframeView*(engine::RectTransform* parent)> KeyframeViewTemplate;
  engine::Color SelectedBGColor = engine::Color(0.2f, 0.28f, 0.4f, 1.0f);
  engine::Color NormalBGColor = engine::Color(0.12f, 0.15f, 0.2f, 1.0f);

  // A row, its look from data/ui/animation_keyframe_row.json.
  static TimelineKeyframesTrackView* Create(engine::RectTransform* parent);

  void Initialize(const std::shared_ptr<AnimatedPropertyTrack>& track, LevelEditorAnimationTimeline* timeline);
  void refreshTrackSelected();
  void refreshKeyFramesNextFrame() { _needsKeyframeRefresh = true; }
  void refreshKeyFrames();
  void UpdateBGScale(float headerScaleX, float headerSizeX);
  void SelectKeyframesBetween(int minFrame, int maxFrame);
  void DeselectKeyframesBetween(int minFrame, int maxFrame);
  void SetFirstTrackInFolder();
  void SetLastTrackInFolder();
  AnimatedPropertyTrack* GetTrack() const { return _track.get(); }
  // The markers now under the holder, in order.
  std::vector<TimelineKeyframeView*> GetKeyframeViews() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void setSelectedBetween(int minFrame, int maxFrame, bool selected);
  TimelineKeyframeView* takeMarker();

  std::shared_ptr<AnimatedPropertyTrack> _track;
  engine::Ref<LevelEditorAnimationTimeline> _timeline;
  engine::Ref<engine::Image> _bgImage;
  bool _needsKeyframeRefresh = false;
  bool _hasAddedEventListeners = false;
  bool _isFirstElementInFolder = false;
  bool _isLastElementInFolder = false;
  // Every marker made so far: a refresh hands them out again.
  std::vector<engine::Ref<TimelineKeyframeView>> _markerPool;
  // Markers of the pool the refresh under way has handed out, in order.
  std::size_t _markersOut = 0;
  LevelEditorEventListener _keyframeChanged;
  LevelEditorEventListener _trackSelectionChanged;
};
