#pragma once
// Photo mode: a free camera over the paused game for screenshots. What is
// here so far: whether it is on and leaving it; the camera and the captures
// come with photo mode.

#include "core/Singleton.h"

class PhotoManager : public Singleton<PhotoManager> {
 public:
  bool _isPhotoModeActivatable = true;

  static bool IsInPhotoMode() {
    const PhotoManager* photo = Instance();
    return photo != nullptr && photo->_isInPhotoMode;
  }
  // Switches photo mode on or off (force: also when it may not be activated now).
  void TriggerPhotoModeOnOff(bool on, bool force);
  // Leaves photo mode when it is on.
  static void TryExitPhotoMode() {
    if (PhotoManager* photo = Instance(); photo != nullptr && photo->_isInPhotoMode)
      photo->TriggerPhotoModeOnOff(false, true);
  }

 private:
  bool _isInPhotoMode = false;
};
