#pragma once
// The invitation to send feedback, shown on desktop builds once the first
// level has been beaten: a big panel until feedback was sent, then a small
// button.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class FeedbackOverlay : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SmallFeedbackButton;
  engine::Ref<engine::GameObject> FeedbackPanel;

  static FeedbackOverlay* Create(engine::RectTransform* parent);

  void ShowIfFirstLevelbeaten();
  void Hide() { gameObject()->SetActive(false); }
  void OnFeedbackButtonClicked();
  // Opens the feedback form and records that feedback was sent.
  static void LaunchFeedbackForm();

 private:
  void refresh();
};

// Offers a newer published version when the store has one.
class NewVersionPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LocalVersionLabel;
  engine::Ref<engine::Text> RemoteVersionLabel;
  engine::Ref<engine::Text> NewVersionBody;
  // "|||" marks a line break.
  std::string MajorVersionText = "A new version of the game is out!|||Download it to keep playing online.";
  std::string MinorVersionText = "An update is available.|||Download it for the latest fixes.";

  static NewVersionPanel* Create(engine::RectTransform* parent);

  void ShowIfNewerVersion();
  void ShowGameNeedUpdatePS4();
  void Hide() { gameObject()->SetActive(false); }
  void OnDownloadButtonClicked();
  void OnBlogVersionClicked();

 private:
  void onRemoteVersionLoaded();
};
