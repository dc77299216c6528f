/*
 * Builds and runs the name rows of the timeline, one kind for property tracks and one for folders.
 * Both are put together by buildRow; Initialize then binds a row to its track, and
 * refreshAppearance redraws label, background and divider. Selection takes two steps: OnMouseDown
 * settles what a drag would move, and OnMouseClick makes the final choice, carries it over to the
 * scene objects and announces it. The strong lines at a row's edges serve both as folder borders
 * and as drop marks during a drag. Folder rows add renaming on a double press and an arrow that
 * opens or closes the folder.
 */
#include "editor/animation/TimelinePropertyNameView.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/files/LevelEditorLevelFilesUI.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextEscape.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Without an event manager the event is dropped.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// "#RRGGBBAA".
std::string hexRGBA(const engine::Color& color) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    // Clamping keeps the value within 0 to 255, so it always fits two hex digits. A channel of 0.5
    // becomes 127.5, rounds to 128 and is written as "80".
    const int value = static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    text += digits[value / 16];
    text += digits[value % 16];
  }
  return text;
}

// A strip two units high across the parent's full width. Anchors and pivot share the same edge, so
// the strip lies inside the row, at its top or its bottom.
engine::Image* line(const char* name, engine::RectTransform* parent, bool top) {
  engine::Image* image = UIFactory::Panel(name, parent);
  image->SetRaycastTarget(false);
  engine::RectTransform* rect = image->rectTransform();
  rect->SetAnchors({0.0f, top ? 1.0f : 0.0f}, {1.0f, top ? 1.0f : 0.0f});
  rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
  rect->SetSizeDelta({0.0f, 2.0f});
  rect->SetAnchoredPosition({0.0f, 0.0f});
  return image;
}

// The parts every name row has, its look from the layout file.
template <class Row, class Extra>
Row* buildRow(engine::RectTransform* parent, const char* layout, Extra extra) {
  engine::RectTransform* root = UIFactory::Rect("TimelinePropertyNameView", parent);
  root->gameObject()->AddComponent<engine::LayoutElement>();
  engine::Image* background = UIFactory::Panel("BGImage", root);
  engine::Text* label = UIFactory::Label("TrackNameLabel", root);
  // The label texts carry colour tags, which would show as plain characters without this.
  label->SetSupportRichText(true);
  label->SetRaycastTarget(false);
  engine::Image* divider = line("HRDivider", root, false);
  engine::Image* top = line("StongTopLine", root, true);
  engine::Image* bottom = line("StrongBottomLine", root, false);
  // Adds the children only one kind of row has, before the layout is applied and the row component
  // is made.
  extra(root);
  LevelEditorLevelFilesUI::ApplyRowLayout(*root, layout);
  // The row's own object takes the presses: the background only shows.
  root->gameObject()->AddComponent<engine::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
  return UIFactory::Make<Row>(root, [&](Row& row) {
    row.TrackNameLabel = label;
    row.BGImage = background;
    row.HRDivider = divider;
    row.StongTopLine = top;
    row.StrongBottomLine = bottom;
  });
}

}  // namespace

// ---------------------------------------------------------------- track rows

TimelinePropertyNameView* TimelinePropertyNameView::Create(engine::RectTransform* parent) {
  return buildRow<TimelinePropertyNameView>(parent, "animation_track_name_row", [](engine::RectTransform*) {});
}

// May run again on the same row for another track. It clears the folder border flags, so
// SetFirstTrackInFolder and SetLastTrackInFolder belong after it.
void TimelinePropertyNameView::Initialize(LevelEditorAnimation* levelEditorAnimation,
                                          const std::shared_ptr<AnimatedPropertyTrack>& track,
                                          LevelEditorAnimationTimeline* timeline) {
  _animation = levelEditorAnimation;
  _track = track;
  _timeline = timeline;
  // The target is looked up once here and then kept; later refreshes only read the reference.
  _targetObject = track ? track->GetTargetObject() : nullptr;
  _isFirstElementInFolder = false;
  _isLastElementInFolder = false;
  setLine(StongTopLine.get(), false, false);
  setLine(StrongBottomLine.get(), false, false);
  if (!_hasAddedEventListeners) {
    // One callback serves three events, since each can change what the row shows: the track's
    // selection, the object's selection or the object's name.
    const auto refresh = GlobalEventManager::Callback::Bind(this, &TimelinePropertyNameView::onShownStateChanged);
    _trackSelectionChanged.Listen(GlobalEvents::LevelEditorTrackSelectionChanged, refresh);
    _selectionChanged.Listen(GlobalEvents::LevelEditorSelectionChanged, refresh);
    _displayNameChanged.Listen(GlobalEvents::LevelEditorDisplayNameChanged, refresh);
    _hasAddedEventListeners = true;
  }
  refreshAppearance();
}

void TimelinePropertyNameView::OnDestroy() {
  _trackSelectionChanged.Stop();
  _selectionChanged.Stop();
  _displayNameChanged.Stop();
}

bool TimelinePropertyNameView::isTrackSelected() const { return _track && _track->IsSelectedInLevelEditor(); }

void TimelinePropertyNameView::refreshAppearance() {
  refreshTextLabel();
  if (BGImage) BGImage->SetColor(isTrackSelected() ? SelectedColor : DeselectedColor);
  refreshHRDivider();
}

// Only an object's first track in the animation carries the object's name; the others show the
// property alone. For an object called Door with an unselected first track, the text is "Door : "
// in objectColor followed by the property in grey. A null target is handled first and gives the
// stored object ID and the property type instead.
std::string TimelinePropertyNameView::TrackNameText(LevelEditorAnimation& animation, AnimatedPropertyTrack& track,
                                                    ObjectPlacedInLevel* target, const engine::Color& objectColor) {
  if (target == nullptr)
    return "<color=red>Missing Object: " + std::to_string(track.TargetObjectID) + "</color> : <color=grey>" +
           std::string(AnimatedPropertyTypeName(track.PropertyType)) + "</color>";
  const std::string shade = track.IsSelectedInLevelEditor() ? "white" : "grey";
  const std::string property = "<color=" + shade + ">" + track.GetPropertyTypeString() + "</color>";
  if (!animation.IsFirstTrackForObject(&track)) return property;
  // The name is escaped so that tags typed into it show as text and don't restyle the label.
  return "<color=" + hexRGBA(objectColor) + ">" + engine::EscapeRichText(target->GetDisplayName()) + " : </color>" +
         property;
}

void TimelinePropertyNameView::refreshTextLabel() {
  engine::Text* label = TrackNameLabel.get();
  LevelEditorAnimation* animation = _animation.get();
  if (label == nullptr || animation == nullptr || !_track) return;
  // A deleted object stays missing; a hit is kept.
  ObjectPlacedInLevel* target = _targetObject.get();
  // The object's selection in the scene picks the colour of its name, while the track's own
  // selection picks the shade of the property. The two can differ.
  const bool shown = target != nullptr && target->IsCurrentlySelected();
  label->SetText(
      TrackNameText(*animation, *_track, target, shown ? SceneObjectSelectedColor : SceneObjectNotSelectedColor));
}

// The divider closes an object's group of tracks, so it shows only under the last of them, and not
// at all without a track or an animation.
void TimelinePropertyNameView::refreshHRDivider() {
  LevelEditorAnimation* animation = _animation.get();
  if (HRDivider)
    HRDivider->gameObject()->SetActive(animation != nullptr && _track && animation->IsLastTrackForObject(_track.get()));
}

// Pressing an unselected track makes it the only selected one before the timeline hears of the
// press. Pressing a selected track leaves the others selected, so a drag can take them all. With
// the multi-select key held nothing changes yet: the click does the toggling, and changing it here
// too would undo that.
void TimelinePropertyNameView::OnMouseDown() {
  LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  if (!InputManager::IsHoldingMultiSelectKey() && !isTrackSelected() && _track) {
    if (animations != nullptr) animations->DeselectAllTracksOfSelectedAnimation();
    _track->SetSelectedInLevelEditor(true);
  }
  if (LevelEditorAnimationTimeline* timeline = _timeline.get()) timeline->OnMouseDownOnTrackPropertyView();
}

void TimelinePropertyNameView::OnMouseClick() {
  LevelEditorAnimationTimeline* timeline = _timeline.get();
  // A click that ends a drag must not count as a selection, or it would reduce the dragged tracks
  // to this one.
  if (timeline != nullptr && timeline->IsDraggingTracksOrJustStopped()) return;
  // Scene objects are deselected first, and the selection is then brought in line with the tracks
  // further down, once their state is final.
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->DeselectEverything();
  LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance();
  if (_track) {
    if (InputManager::IsHoldingMultiSelectKey()) {
      _track->SetSelectedInLevelEditor(!_track->IsSelectedInLevelEditor());
    } else {
      // Needed even after OnMouseDown, which leaves the other tracks selected when this one
      // already was.
      if (animations != nullptr) animations->DeselectAllTracksOfSelectedAnimation();
      _track->SetSelectedInLevelEditor(true);
    }
  }
  if (animations != nullptr) animations->SynchSceneObjectSelectionToSelectedTracks();
  // Sent last, so listeners see the finished selection of both tracks and objects.
  dispatch(GlobalEvents::LevelEditorTrackSelectionChanged);
}

void TimelinePropertyNameView::setLine(engine::Image* image, bool visible, bool forDrag) {
  if (image == nullptr) return;
  image->gameObject()->SetActive(visible);
  image->SetColor(forDrag ? DragTargetLineColor : FolderBorderColor);
}

// A drop mark takes precedence in colour, and a folder border keeps its line visible without one.
// On a folder's first track, passing true for top paints the line in DragTargetLineColor, and
// passing false brings back FolderBorderColor instead of hiding it.
void TimelinePropertyNameView::SetDragIndicatorsVisible(bool top, bool bottom) {
  setLine(StongTopLine.get(), top || _isFirstElementInFolder, top);
  setLine(StrongBottomLine.get(), bottom || _isLastElementInFolder, bottom);
}

// Gives -1 when the row has no track.
int TimelinePropertyNameView::GetTargetObjectID() const { return _track ? _track->TargetObjectID : -1; }
bool TimelinePropertyNameView::IsFolder() const {
  return _track && _track->PropertyType == AnimatedPropertyType::Folder;
}
bool TimelinePropertyNameView::IsInFolder() const { return _track && _track->IsInFolder; }

void TimelinePropertyNameView::SetFirstTrackInFolder() {
  _isFirstElementInFolder = true;
  // Redraws both edges without drop marks, which now shows the border just flagged.
  SetDragIndicatorsVisible(false, false);
}

void TimelinePropertyNameView::SetLastTrackInFolder() {
  _isLastElementInFolder = true;
  SetDragIndicatorsVisible(false, false);
}

// ---------------------------------------------------------------- folder rows

TimelineFolderView* TimelineFolderView::Create(engine::RectTransform* parent) {
  // buildRow runs the lambda before it returns, so both pointers are set by the time they are used
  // below.
  engine::Button* arrow = nullptr;
  engine::InputField* input = nullptr;
  TimelineFolderView* row =
      buildRow<TimelineFolderView>(parent, "animation_folder_row", [&arrow, &input](engine::RectTransform* root) {
        arrow = UIFactory::MakeButton("OpenArrow", root, ">");
        input = LevelEditorLevelFilesUI::MakeNameInput("NameChangeInput", root);
        input->gameObject()->AddComponent<engine::Image>();
      });
  row->OpenArrow = arrow->rectTransform();
  row->NameChangeInput = input;
  arrow->onClick.AddListener(engine::Delegate<void()>::Bind(row, &TimelineFolderView::OnOpenArrowClicked));
  // The text passed along is ignored; OnNameChangeEditingDone reads it from the input itself.
  input->onEndEdit.AddListener(
      engine::Delegate<void(std::string)>::Bind(row, [row](std::string) { row->OnNameChangeEditingDone(); }));
  return row;
}

void TimelineFolderView::Initialize(LevelEditorAnimation* levelEditorAnimation,
                                    const std::shared_ptr<AnimatedPropertyTrack>& track,
                                    LevelEditorAnimationTimeline* timeline) {
  // Set before the base Initialize, whose refresh already needs it for the name and the arrow. It
  // is a plain pointer, kept valid by the base's hold on the same track, and null when the track
  // is no folder, in which case the folder actions do nothing.
  _folder = dynamic_cast<AnimatedTracksFolder*>(track.get());
  TimelinePropertyNameView::Initialize(levelEditorAnimation, track, timeline);
  if (NameChangeInput) NameChangeInput->gameObject()->SetActive(false);
}

void TimelineFolderView::refreshAppearance() {
  TimelinePropertyNameView::refreshAppearance();
  // The arrow is a ">" and points right while closed; a turn of -90 degrees points it down.
  if (OpenArrow) OpenArrow->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, IsFolderOpen() ? -90.0f : 0.0f));
}

void TimelineFolderView::refreshTextLabel() {
  if (TrackNameLabel && _folder != nullptr)
    TrackNameLabel->SetText("<color=yellow>" + engine::EscapeRichText(_folder->FolderName) + "</color>");
}

// Folder rows keep their divider at all times, as they belong to no object's group of tracks.
void TimelineFolderView::refreshHRDivider() {
  if (HRDivider) HRDivider->gameObject()->SetActive(true);
}

// Each press first acts as a normal one for selection and dragging. A second press within
// DoubleClickThreshold also opens the name input.
void TimelineFolderView::OnMouseDown() {
  TimelinePropertyNameView::OnMouseDown();
  const float now = engine::Time::time();
  if (now - _timeOfLastMouseDown < DoubleClickThreshold && NameChangeInput && _folder != nullptr) {
    // The input has to be active before it can take focus, and its text is filled in without
    // notifying listeners, since showing the current name is not an edit.
    NameChangeInput->gameObject()->SetActive(true);
    NameChangeInput->SetTextWithoutNotify(_folder->FolderName);
    NameChangeInput->ActivateInputField();
  }
  // Stored on each press, so the next one is measured from here.
  _timeOfLastMouseDown = now;
}

void TimelineFolderView::OnOpenArrowClicked() {
  if (_folder == nullptr) return;
  _folder->IsOpen = !_folder->IsOpen;
  // Opening or closing changes which tracks have visible rows, so it is announced as a change of
  // track order. Nothing is redrawn here directly.
  dispatch(GlobalEvents::LevelEditorAnimationTrackOrderChanged);
}

void TimelineFolderView::OnNameChangeEditingDone() {
  // Hiding the input ends its edit once more.
  if (_folder == nullptr || !NameChangeInput || !NameChangeInput->gameObject()->activeSelf()) return;
  _folder->FolderName = NameChangeInput->text();
  dispatch(GlobalEvents::LevelEditorLevelChanged);
  // Hidden only after the name is stored. The second end of edit this causes finds the input
  // inactive and returns at the check above.
  NameChangeInput->gameObject()->SetActive(false);
  // Called directly because the row does not listen to the level change event sent above.
  refreshTextLabel();
}

// A row without a folder counts as closed.
bool TimelineFolderView::IsFolderOpen() const { return _folder != nullptr && _folder->IsOpen; }
