#pragma once
// The on-screen input debug overlay of the experimental branch on Android.
// What is here so far: the hand-over of the player's robot, which does
// nothing while no scene has the overlay.

class Character;

class CharacterInputDebug {
 public:
  static void SetUp(Character* /*character*/) {}
};
