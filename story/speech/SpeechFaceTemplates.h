#pragma once
// The story's faces as templates, with their designer values in
// data/templates/Story/<name>.json: the emperor's floating head, the ghost's
// face, a speaker's portrait on the interface, a voxel speaker that glows and
// a screen that pulses. Each comes with the registration that makes it its
// speaker's face (the "Speaker" value) when the scene that shows it starts;
// without one, whoever places it makes it a speaker's face.

#include "engine/core/Template.h"

class SpeechFaceTemplates {
 public:
  static engine::Template EmperorFloatingHead();
  static engine::Template GhostFace();
  static engine::Template SpeakerPortrait();
  static engine::Template GlowingVoxelSpeaker();
  static engine::Template PulsingScreen();
};
