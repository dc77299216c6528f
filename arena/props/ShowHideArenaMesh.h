#pragma once
// A piece of the arena that belongs to some of its variants (the simple or
// detailed lower and upper arena): shown exactly when the active arena
// settings pick a variant it belongs to, checked when a level is spawned and
// when the arena's look is refreshed. Without settings both halves count as
// detailed.

#include "engine/core/Behaviour.h"

class LevelEditorArenaSettings;

class ShowHideArenaMesh : public engine::Behaviour {
 public:
  bool IsSimpleLower = false;
  bool IsSimpleUpper = false;
  bool IsDetailedLower = false;
  bool IsDetailedUpper = false;

  // Whether a piece with these flags shows under the settings (none: detailed halves).
  bool ShouldShow(const LevelEditorArenaSettings* settings) const;
  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _hasAddedEventListeners = false;
};
