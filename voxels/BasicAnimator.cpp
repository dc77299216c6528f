/*
 * Steps a frame index on a timer and shows that frame, either through a Volume or by activating
 * one of the "frame" children. Awake picks the source and counts its frames, Update feeds elapsed
 * time to Advance, and Advance ends in ShowFrame.
 */
#include "voxels/BasicAnimator.h"

#include <cctype>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "voxels/Volume.h"

namespace Cubrix {

namespace {

bool IsFrameChild(const engine::Transform& child) {
  const std::string& name = child.gameObject()->name();
  if (name.size() < 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    // The cast matters because std::tolower is undefined for negative char values. "Frame_2"
    // matches, as case is ignored.
    if (std::tolower(static_cast<unsigned char>(name[i])) != "frame"[i]) return false;
  }
  return true;
}

}  // namespace

void BasicAnimator::Awake() {
  voxelObject = GetComponent<Volume>();
  if (!voxelObject) {
    NumFrames = 0;
    for (int i = 0; i < transform()->childCount(); ++i) {
      if (IsFrameChild(*transform()->GetChild(i))) ++NumFrames;
    }
    isBakedVolume = NumFrames > 0;
  } else {
    NumFrames = voxelObject->NumFrames();
  }
  IsPlaying = false;
  CurrentFrame = StartFrame();
  currentFrameTime = 0.0f;
  if (PlayOnAwake) IsPlaying = true;
}

int BasicAnimator::StartFrame() const {
  if (!RandomStartFrame || NumFrames <= 1) return 0;
  return engine::Random::Range(0, NumFrames - 1);  // 0 .. NumFrames - 2
}

void BasicAnimator::Reset() {
  IsPlaying = false;
  currentFrameTime = 0.0f;
  CurrentFrame = StartFrame();
}

void BasicAnimator::Update() { Advance(engine::Time::deltaTime()); }

void BasicAnimator::Advance(float deltaTime) {
  if (!(voxelObject || isBakedVolume) || NumFrames < 1 || !IsPlaying) return;
  currentFrameTime += deltaTime;
  if (currentFrameTime >= Interval) {
    // Surplus time is dropped, so one call moves at most one frame however long the delta.
    currentFrameTime = 0.0f;
    CurrentFrame += dir;
    if (dir == -1) {
      if (CurrentFrame <= 0) {
        CurrentFrame = 0;
        dir = 1;
        if (!Loop) Reset();
      }
    } else if (CurrentFrame >= NumFrames) {
      if (PingPong) {
        dir = -1;
        // The last frame is held for a second interval at the turn: three looping frames run 0, 1,
        // 2, 2, 1, 0, 1.
        CurrentFrame = NumFrames - 1;
      } else {
        CurrentFrame = 0;
      }
      if (!Loop) Reset();
    }
  }
  ShowFrame();
}

void BasicAnimator::ShowFrame() {
  if (voxelObject) {
    voxelObject->SetFrame(CurrentFrame);
    return;
  }
  int index = 0;
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::Transform* child = transform()->GetChild(i);
    // Skipped children do not advance the index, which keeps it in step with the count made in
    // Awake by the same test.
    if (!IsFrameChild(*child)) continue;
    child->gameObject()->SetActive(index == CurrentFrame);
    ++index;
  }
}

}  // namespace Cubrix
