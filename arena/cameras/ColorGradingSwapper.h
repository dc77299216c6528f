#pragma once
// Beside a camera's colour-grading effect: applies the level's grading (its
// lookup texture, exposure and blend) after every light-settings refresh,
// and lets a story cutscene lay a look of its own over it until it hands the
// camera back to the level's grading.

#include "arena/cameras/ColorGradingLutTextureDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ColorGrading.h"

class ColorGradingSwapper : public engine::Behaviour {
 public:
  // Gives a camera's object the grading effect and a swapper beside it.
  static ColorGradingSwapper* AddTo(engine::GameObject& cameraObject);

  void SwapColorToGhostBlue() { swapTo(ColorGradingLutTextureID::GhostBlue); }
  void SwapColorToTimeSlowed() { swapTo(ColorGradingLutTextureID::TimeSlowed); }
  void SwapColorToDefault();

  bool HasLutOverride() const { return _hasLutOverride; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void refreshLutValues();
  void swapTo(ColorGradingLutTextureID look);

  engine::Ref<engine::ColorGrading> _colorGradingEffect;
  bool _hasLutOverride = false;
  bool _hasAddedListener = false;
};
