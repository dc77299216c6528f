#pragma once
// Small components designers put on UI objects: the player's UI scale on a
// panel, animator helpers, a keyboard hint, a sprite flip-book, a text that
// types itself, a falling element, a text that cycles, a web link, the
// display-name filter, and the console components that phones only hide.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/MinMaxRange.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class LocalizedTextField;

// Scales a panel by the player's UI scale, following every change.
class ChangeUIScale : public engine::Behaviour {
 public:
  void ApplyUIScaleChange(float value);
  float GetUIScaleFromSettings() const;
  void Instance_OnUIScaleChanged(float value) { ApplyUIScaleChange(value); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Keeps animator bools across the object's deactivation.
class AnimatorBoolSaver : public engine::Behaviour {
 public:
  void SetBool(const std::string& name, bool value);

 protected:
  void Awake() override { _animator = GetComponent<engine::Animator>(); }
  void OnEnable() override;

 private:
  engine::Ref<engine::Animator> _animator;
  std::map<std::string, bool> _values;
};

// Feeds the animator's "RandomValue" a new random number five times a second.
class SetAnimatorRandomValue : public engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Animator> _animator;
  float _nextUpdate = 0.0f;
};

// An animation event that hides its object.
class HideObjectAnimatorCallback : public engine::Behaviour {
 public:
  void HideThis();

 protected:
  void Awake() override { RegisterMessage("HideThis", &HideObjectAnimatorCallback::HideThis); }
};

// The hint of a keyboard key with its description.
class GenericKeyboardHint : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DescriptionLabel;
  engine::Ref<::LocalizedTextField> LocalizedTextField;

  void Show(const std::string& descriptionText);
};

// Flips through sprites at a frame rate, looping.
class ImageSpriteAnimation : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> Sprites;
  float FramesPerSecond = 10.0f;
  engine::Ref<engine::Image> Image;

  int shownIndex() const { return _lastShownIndex; }

 protected:
  void Start() override;
  void Update() override;

 private:
  float _playHead = 0.0f;
  float _totalPlayTime = 0.0f;
  int _lastShownIndex = -1;
};

// Types its label's text out character by character, pausing after newlines.
class LineByLineTextWriter : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TextField;
  float CharatersPerSecond = 30.0f;
  float WaitForNewLines = 0.5f;

 protected:
  void Start() override;
  void Update() override;

 private:
  std::string _text;
  std::size_t _next = 0;
  float _sinceLast = 0.0f;
  float _interval = 0.0f;
  float _newLinePause = 0.0f;
};

// Falls under gravity with a random start velocity and spin.
class FallingUIElement : public engine::Behaviour {
 public:
  float Gravity = -900.0f;
  MinMaxRange StartVelocityX, StartVelocityY, StartAngularVelocity;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector2 _velocity;
  float _angularVelocity = 0.0f;
};

// Cycles its label through texts.
class TimedTextSwapper : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TargetLabel;
  std::vector<std::string> TextFrames;
  float WaitBetweenSwaps = 1.0f;

 protected:
  void Update() override;

 private:
  float _lastSwap = 0.0f;
  std::size_t _nextIndex = 0;
};

// Opens its address (https only) and records the click.
class WebLinkButton : public engine::Behaviour {
 public:
  std::string URL;
  void OnButtonClicked();
};

// Display names pass unchanged: no word list is consulted.
class ProfanityChecker {
 public:
  static std::string FilterForProfanities(const std::string* text) { return text == nullptr ? std::string() : *text; }
  static std::string FilterForProfanities(const std::string& text) { return text; }
  template <class Callback>
  static void FilterForProfanities(const std::string* text, Callback&& callback) {
    callback(FilterForProfanities(text));
  }
};

// The Xbox gamer card; hidden on every other flavour.
class XboxGamerInfo : public engine::Behaviour {
 protected:
  void Awake() override { hideOffXbox(); }
  void OnEnable() override { hideOffXbox(); }

 private:
  void hideOffXbox();
};
