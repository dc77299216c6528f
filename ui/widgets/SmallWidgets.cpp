/*
 * Implements small, independent UI components, most of them driven by the engine's lifecycle
 * calls. The timed ones prepare their state in Start or from field defaults and advance it in
 * Update, either by adding up frame time or by comparing the clock with a stored moment. Missing
 * references, managers or empty lists generally make a component skip its work. The others react
 * to a settings change, an animation event, a click or being enabled.
 */
#include "ui/widgets/SmallWidgets.h"

#include <cmath>

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "platform/AnalyticsManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/SafeUrlOpener.h"

void ChangeUIScale::ApplyUIScaleChange(float value) { transform()->SetLocalScale({value, value, value}); }

float ChangeUIScale::GetUIScaleFromSettings() const {
  SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr ? settings->GetUIScale() : 1.0f;
}

void ChangeUIScale::OnEnable() {
  SettingsManager* settings = SettingsManager::Instance();
  if (settings == nullptr) return;
  settings->OnUIScaleChanged.AddListener(
      engine::Delegate<void(float)>::Bind(this, &ChangeUIScale::Instance_OnUIScaleChanged));
  // Applied at once as well as on change, since the scale may have changed while this panel was
  // disabled and not listening.
  ApplyUIScaleChange(settings->GetUIScale());
}

void ChangeUIScale::OnDisable() {
  if (SettingsManager* settings = SettingsManager::Instance()) {
    settings->OnUIScaleChanged.RemoveListener(
        engine::Delegate<void(float)>::Bind(this, &ChangeUIScale::Instance_OnUIScaleChanged));
  }
}

void AnimatorBoolSaver::SetBool(const std::string& name, bool value) {
  // Stored even when no animator is known yet; OnEnable replays the stored values, so the last
  // value set for each name wins.
  _values[name] = value;
  if (_animator) _animator->SetBool(name, value);
}

void AnimatorBoolSaver::OnEnable() {
  if (!_animator) return;
  for (const auto& [name, value] : _values) _animator->SetBool(name, value);
}

void SetAnimatorRandomValue::Start() {
  _animator = GetComponent<engine::Animator>();
  // The first random value comes after one second, the later ones 0.2 seconds apart.
  _nextUpdate = engine::Time::time() + 1.0f;
}

void SetAnimatorRandomValue::Update() {
  if (!_animator || !_animator->isActiveAndEnabled() || engine::Time::time() <= _nextUpdate) return;
  _animator->SetFloat("RandomValue", engine::Random::Range(0.0f, 1.0f));
  _nextUpdate = engine::Time::time() + 0.2f;
}

void HideObjectAnimatorCallback::HideThis() { gameObject()->SetActive(false); }

void GenericKeyboardHint::Show(const std::string& descriptionText) {
  const LocalizationManager* loc = LocalizationManager::Instance();
  // The argument is tried as a localisation key first. Without a translation, or without a
  // localised field assigned, it is logged and shown literally in DescriptionLabel.
  if (loc != nullptr && loc->HasTranslatedString(descriptionText) && LocalizedTextField) {
    LocalizedTextField->ChangeIDAndTryLocalize(descriptionText);
    return;
  }
  engine::Debug::Log("<color=red>Keyboard key description text is not localized: " + descriptionText + ".</color>");
  if (DescriptionLabel) DescriptionLabel->SetText(descriptionText);
}

void ImageSpriteAnimation::Start() {
  _playHead = 0.0f;
  // Length of one loop in seconds: 8 sprites at 10 frames per second give 0.8. Zero marks an
  // unusable frame rate, and Update then does nothing, which also avoids dividing by it.
  _totalPlayTime = FramesPerSecond > 0.0f ? static_cast<float>(Sprites.size()) / FramesPerSecond : 0.0f;
}

void ImageSpriteAnimation::Update() {
  if (Sprites.empty() || _totalPlayTime <= 0.0f) return;
  _playHead += engine::Time::deltaTime();
  if (_playHead > _totalPlayTime) _playHead -= _totalPlayTime;
  // With 8 sprites over 0.8 seconds, a play head of 0.25 gives 2.5 and so index 2. A play head
  // exactly at the end gives 8, which the range check below rejects.
  const int index = static_cast<int>(std::floor(_playHead * static_cast<float>(Sprites.size()) / _totalPlayTime));
  if (index < static_cast<int>(Sprites.size()) && index != _lastShownIndex && Image) Image->SetSprite(Sprites[index]);
  _lastShownIndex = index;
}

void LineByLineTextWriter::Start() {
  if (TextField) {
    _text = TextField->text();
    TextField->SetText("");
  }
  _next = 0;
  _interval = CharatersPerSecond > 0.0f ? 1.0f / CharatersPerSecond : 0.0f;
}

void LineByLineTextWriter::Update() {
  if (_next >= _text.size()) {
    SetEnabled(false);
    return;
  }
  const float dt = engine::Time::deltaTime();
  // Time spent in the pause is not added to _sinceLast, so typing does not catch up in a burst
  // afterwards.
  if (_newLinePause > 0.0f) {
    _newLinePause -= dt;
    return;
  }
  _sinceLast += dt;
  // Characters due this frame: at 30 per second, 0.1 seconds gives 3. The small addition keeps
  // rounding from turning an exact 1.0 into 0. A zero interval means no typing delay, so a huge
  // count is used and only newlines or the end stop the loop.
  const int n = _interval > 0.0f ? static_cast<int>(std::floor(_sinceLast / _interval + 1e-3f)) : 1 << 20;
  if (n < 1) return;
  // Keeps the fraction of a character for the next frame, so the average speed does not depend on
  // the frame rate.
  _sinceLast -= static_cast<float>(n) * _interval;
  std::string written = TextField ? TextField->text() : std::string();
  for (int i = 0; i < n && _next < _text.size(); ++i) {
    // A whole UTF-8 character at a time.
    std::size_t end = _next + 1;
    while (end < _text.size() && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) ++end;
    const std::string piece = _text.substr(_next, end - _next);
    _next = end;
    written += piece;
    if (piece == "\n") {
      _newLinePause = WaitForNewLines;
      break;
    }
  }
  if (TextField) TextField->SetText(written);
  if (_next >= _text.size()) SetEnabled(false);
}

void FallingUIElement::Start() {
  _velocity = {StartVelocityX.GetRandomValue(), StartVelocityY.GetRandomValue()};
  _angularVelocity = StartAngularVelocity.GetRandomValue();
}

void FallingUIElement::Update() {
  auto* rect = GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const float dt = engine::Time::deltaTime();
  // Velocity changes before position: from rest, with gravity -900 and a 0.02 second frame, it
  // becomes -18 and the element moves -0.36.
  _velocity.y += Gravity * dt;
  rect->SetAnchoredPosition(rect->anchoredPosition() + _velocity * dt);
  const engine::Vector3 angles = rect->transform()->localEulerAngles();
  rect->transform()->SetLocalEulerAngles({angles.x, angles.y, angles.z + _angularVelocity * dt});
}

void TimedTextSwapper::Update() {
  if (TextFrames.empty() || engine::Time::time() < _lastSwap + WaitBetweenSwaps) return;
  if (TargetLabel) TargetLabel->SetText(TextFrames[_nextIndex]);
  // Wraps to the first text after the last; with 3 frames the order is 0, 1, 2, 0.
  _nextIndex = (_nextIndex + 1) % TextFrames.size();
  _lastSwap = engine::Time::time();
}

void WebLinkButton::OnButtonClicked() {
  // Logged before opening, so the click is recorded whatever the opener does with the address.
  AnalyticsManager::LogWebLinkButtonClickedEvent(URL);
  SafeUrlOpener::Open(URL);
}

void XboxGamerInfo::hideOffXbox() {
  // The editor counts as off Xbox, even when the Xbox flavour is selected.
  if (GameVersionManager::IsXboxOneBuild() && !GameVersionManager::IsEngineEditor()) return;
  for (engine::CanvasGroup* group : gameObject()->GetComponentsInChildren<engine::CanvasGroup>(true)) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  gameObject()->SetActive(false);
}
