/*
 * Shows and hides the saving icon, with a static flag that carries its state over to the instance
 * built for the next scene.
 */
#include "ui/root/SaveIndicator.h"

#include "engine/core/GameObject.h"
#include "ui/widgets/UIFactory.h"

SaveIndicator* SaveIndicator::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("SaveIndicator", parent);
  root->gameObject()->SetActive(false);
  UIFactory::Panel("Icon", root);
  UIFactory::Label("Label", root, "Saving");
  UIFactory::ApplyLayout(*root, "save_indicator");
  return UIFactory::Make<SaveIndicator>(root, [](SaveIndicator&) {});
}

void SaveIndicator::Show(float duration) {
  gameObject()->SetActive(true);
  _isActive = true;
  // A timed hide already running keeps its deadline: Show(1) followed half a second later by
  // Show(5) still hides after one second.
  if (duration > 0.0f && !_isHiding) StartRoutine(hideAfter(duration));
}

void SaveIndicator::Hide(float duration) {
  if (duration <= 0.0f) {
    gameObject()->SetActive(false);
    _isActive = false;
    return;
  }
  if (!_isHiding) StartRoutine(hideAfter(duration));
}

engine::Routine SaveIndicator::hideAfter(float duration) {
  _isHiding = true;
  co_await engine::Wait::RealSeconds(duration);
  Hide(0.0f);
  _isHiding = false;
}

void SaveIndicator::ShouldShowSaveUIIconOnStart() {
  if (_isActive) {
    // The flag can come from an earlier instance, whose timer does not carry over, so a new one
    // starts here.
    Show(1.0f);
  } else {
    Hide(0.0f);
  }
}
