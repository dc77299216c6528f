#pragma once
// The placed object that restyles the arena for its level: arena and banner
// style, floor, highlight-strip and light colours, and which audience tiers
// stay empty. On start it becomes the arena's settings for the level; in the
// level editor every edit refreshes the arena's look at once, and an
// animated value asks for a refresh on the next frame.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorArenaSettings : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  std::int32_t ArenaStyle = 0;
  std::int32_t BannerStyle = 0;
  engine::Color FloorColor{0.35f, 0.36f, 0.4f, 1.0f};
  float FloorMetallic = 0.2f;
  float FloorSmoothness = 0.4f;
  engine::Color HighlightColor{0.1f, 0.6f, 1.0f, 1.0f};
  float HighlightEmission = 1.5f;
  engine::Color LightsColor{1.0f, 1.0f, 1.0f, 1.0f};
  float LightsEmission = 1.0f;
  bool HideUpperAudience = false;
  bool HideMiddleAudience = false;
  bool HideLowerAudience = false;

  // Takes the values a settings template names (missing keys keep theirs).
  void ReadValues(const engine::TemplateValues& values);
  // An edit in the inspector: the arena follows at once (with its audience).
  void OnValueEdited();
  // An animation changed a value: the arena follows on the next frame.
  void OnValueAnimated();

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorArenaSettings)

 protected:
  void Start() override;
  void OnDestroy() override;
};
