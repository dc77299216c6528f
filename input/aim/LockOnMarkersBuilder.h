#pragma once
// Builds the aim assist's screen markers and labels under the in-game
// interface: the crosshair on the locked target, the bow crosshair, the
// camera-aiming preview, the lock-on state label and the locked-target
// indicator, each with its image (data/ui/icons/lock_on/) and appear clip,
// and the bow laser line in the world. Where they sit and how they look is
// data/ui/lock_on_markers.json. Every marker stays hidden until the aim
// assist announces what it marks.

namespace engine {
class RectTransform;
}
class AutoAimController;

class LockOnMarkersBuilder {
 public:
  static constexpr const char* LayoutName = "lock_on_markers";
  static constexpr const char* ImageFolder = "ui/icons/lock_on/";

  // The markers under the parent; the controller (may be null) is the one
  // the laser and the labels ask, else the first that announces a lock.
  static engine::RectTransform* Build(engine::RectTransform* parent, AutoAimController* controller);
};
