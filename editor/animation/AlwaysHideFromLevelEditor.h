#pragma once
// Hides its object when the level editor starts (a level's play-only prop);
// it stays visible in every other mode.

#include "engine/core/Behaviour.h"

class AlwaysHideFromLevelEditor : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLevelEditorStarted();
  bool _isListening = false;
};

// Shows its object only once the level editor starts (an editor-only
// helper); hidden in every other mode.
class AlwaysShowWhenLevelEditorActive : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLevelEditorStarted();
  bool _isListening = false;
};
