#pragma once
// Components that show, hide, re-text or move a UI object depending on the
// build flavour or the interface language, as the designers set them.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

// Shows its object on start when any set flavour matches; otherwise hides it
// when HideIfNotMatched, else leaves it as designed.
class ShowIfGameVersion : public engine::Behaviour {
 public:
  bool ShowIfXbox = false, ShowIfPs4 = false, ShowIfSwitch = false, ShowIfSteam = false, ShowIfItch = false,
       ShowIfAndroid = false, ShowIfiOS = false, ShowIfDevelopmentPreviewBuild = false, ShowIfEditor = false,
       ShowIfChapter5Visible = false, ShowIfIsExperimentalBranch = false, HideIfNotMatched = false;

 protected:
  void Start() override;
};

// Hides its object whenever it is enabled on a matching flavour.
class HideIfGameVersion : public engine::Behaviour {
 public:
  bool HideIfXbox = false, HideIfSwitch = false, HideIfSteam = false, HideIfPS4 = false, HideIfAndroid = false,
       HideIfiOS = false, HideIfItch = false, HideIfDevelopmentPreviewBuild = false, HideIfEditor = false,
       IgnoreThisComponentIfEditor = false;

  void TryHide();

 protected:
  void OnEnable() override { TryHide(); }
};

// Shown only in the languages whose codes its text holds (or hidden in them).
class ShowIfLanguage : public engine::Behaviour {
 public:
  std::string LanguageCodes;
  bool HideInstead = false;

  void refreshVisibility();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _listening = false;
};

// The label's text per flavour: the store's, the consoles' and phones', or the default.
class ChangeTextIfGameVersion : public engine::Behaviour {
 public:
  bool useCurrentAsDefault = true;
  std::string defaultText, steamText, consoleText;

  std::string GetSteamText() const { return steamText.empty() ? defaultText : steamText; }
  std::string GetConsoleText() const { return consoleText.empty() ? defaultText : consoleText; }

 protected:
  void Awake() override;
};

// The same for the label's localisation key.
class ChangeLocalizeIfGameVersion : public ChangeTextIfGameVersion {
 protected:
  void Awake() override;
};

// Moves the object on console and phone flavours.
class ChangeUIPositionIfConsoleVersion : public engine::Behaviour {
 public:
  engine::Vector2 consoleArchonedPosition;

 protected:
  void Start() override;
};

// Console regions; never one on phones, so the object hides.
class ShowIfPS4Region : public engine::Behaviour {
 public:
  bool ShowIfSIEA = false, ShowIfSIEE = false;
  static bool IsSIEA() { return false; }
  static bool IsSIEE() { return false; }

 protected:
  void Start() override;
};
