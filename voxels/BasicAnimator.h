#pragma once
// Plays a voxel object's frames one after another at a fixed interval:
// looping or once, forward or ping-pong. Without a volume it plays a baked
// object instead: its children whose names start with "frame", one shown at a
// time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Cubrix {

class Volume;

class BasicAnimator : public engine::Behaviour {
 public:
  float Interval = 0.1f;
  bool PingPong = false;
  bool Loop = true;
  bool RandomStartFrame = false;
  bool PlayOnAwake = true;
  bool IsPlaying = false;
  int CurrentFrame = 0;
  int NumFrames = 0;
  engine::Ref<Volume> voxelObject;
  float currentFrameTime = 0.0f;
  int dir = 1;
  bool isBakedVolume = false;

  void Play() { IsPlaying = true; }
  void Pause() { IsPlaying = false; }
  void Reset();
  // One frame of play of `deltaTime` seconds.
  void Advance(float deltaTime);

 protected:
  void Awake() override;
  void Update() override;

 private:
  int StartFrame() const;
  void ShowFrame();
};

}  // namespace Cubrix
