#pragma once
// Builds the gameplay scene's interface: one overlay canvas with the UI root,
// the event system, and every screen the root holds, each made in code with
// its look from data/ui/. Screens of other parts of the game that have no
// look of their own yet are made as empty objects carrying their component.

class GameUIRoot;

class GameUIRootBuilder {
 public:
  // The reference size layouts are written for; the canvas scales to the screen.
  static constexpr float ReferenceWidth = 1280.0f;
  static constexpr float ReferenceHeight = 720.0f;

  static GameUIRoot* Build();
};
