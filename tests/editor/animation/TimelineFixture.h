#pragma once
// The animation panel on a 1000 x 800 interface root, shown along its
// bottom: its timeline's keyframe area spans x 240..984 and y 16..200 of
// the root, row i's centre line lies at y 188 - 24 i, and the pointer moves
// in the root's own units. Two props stand in the level.

#include <string>
#include <vector>

#include "editor/animation/LevelEditorAnimationPanel.h"
#include "editor/animation/LevelEditorAnimationTimeline.h"
#include "editor/animation/TimelineKeyframeView.h"
#include "editor/animation/TimelineKeyframesTrackView.h"
#include "editor/animation/TimelinePropertyNameView.h"
#include "engine/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "tests/editor/animation/AnimationFixture.h"
#include "ui/widgets/UIManager.h"

class TimelineFixture : public AnimationFixture {
 protected:
  static constexpr float kAreaLeft = 240.0f;
  static constexpr float kContentTop = 200.0f;
  static constexpr float kRowHeight = 24.0f;

  void SetUp() override {
    AnimationFixture::SetUp();
    engine::Device::SetScreenSize(1000, 800);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    root = engine::RectTransform::Create("Canvas");
    root->SetSizeDelta({1000.0f, 800.0f});
    root->gameObject()->AddComponent<engine::Canvas>();
    root->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("UIManager")->AddComponent<UIManager>()->UIRoot = root;
    a = NewProp({-3, 0, 0});
    b = NewProp({3, 0, 0});
    a->SetDisplayName("Door");
    b->SetDisplayName("Lift");
    panel = LevelEditorAnimationPanel::Create(root);
    step(1);
    panel->Initialize();
    timeline = panel->Timeline.get();
  }

  // Shows the panel and lets it slide all the way in.
  void Show() {
    if (!panel->IsShowing()) panel->OnToggleButtonClicked();
    Wait(0.5);
  }
  void MoveTo(float x, float y) {
    Push(engine::MouseMoveEvent(x, y));
    Frame();
  }
  void Wheel(float y) {
    engine::InputEvent event;
    event.type = engine::InputEventType::MouseWheel;
    event.dy = y;
    Push(event);
  }
  // A press of the left button there, as the pointer delivers it to what lies under it.
  void PressAt(float x, float y) {
    MoveTo(x, y);
    Button(true);
    Frame();
  }
  void Release() {
    Button(false);
    Frame();
  }
  // Frames of input and play for that long.
  void Wait(double seconds) {
    for (int i = static_cast<int>(seconds / frameSeconds) + 1; i > 0; --i) Frame();
  }
  float RowCentre(int row) const { return kContentTop - kRowHeight / 2.0f - kRowHeight * static_cast<float>(row); }
  // The x of a frame on screen at the timeline's zoom and scroll.
  float XOf(int frame) const {
    return kAreaLeft + timeline->GetAnchoredPositionX(frame) -
           timeline->GetHorizontalScrollStartSeconds() * timeline->GetPixelsPerSecond();
  }
  void KeyAt(ObjectPlacedInLevel* target, AnimatedPropertyType type, int frame) {
    animation->AddOrUpdateVector3Keyframe(target->GetUniqueIndex(), type,
                                          engine::Vector3{static_cast<float>(frame), 0, 0}, frame);
  }
  // An animation selected with the panel showing, none of its keyframes
  // selected (recording selects what it keys); the rows rebuilt.
  void Select(LevelEditorAnimation* chosen) {
    manager->SelectAnimation(chosen);
    manager->DeselectAllKeyframesForSelectedAnimation();
    panel->refreshTimelineContent();
    Frame();
  }
  TimelinePropertyNameView* NameRow(std::size_t i) const { return timeline->GetTrackPropertyNameViews().at(i).get(); }
  TimelineKeyframesTrackView* KeyRow(std::size_t i) const { return timeline->GetTrackViews().at(i).get(); }
  static std::vector<int> Frames(const AnimatedPropertyTrack* track, bool selectedOnly = false) {
    std::vector<int> frames;
    for (const auto& k : track->Keyframes)
      if (!selectedOnly || k->IsSelected()) frames.push_back(k->Frame);
    return frames;
  }
  std::vector<AnimatedPropertyTrack*> TrackOrder() const {
    std::vector<AnimatedPropertyTrack*> order;
    for (const auto& t : animation->Tracks) order.push_back(t.get());
    return order;
  }

  engine::RectTransform* root = nullptr;
  LevelEditorAnimationPanel* panel = nullptr;
  LevelEditorAnimationTimeline* timeline = nullptr;
  LevelEditorAnimation* animation = nullptr;
  ObjectPlacedInLevel* a = nullptr;
  ObjectPlacedInLevel* b = nullptr;
};
