#pragma once
// The small "a developer is live" panel of the title screen. The
// instantiator sits where the panel may appear and shows the panel of the
// first live developer (in the manager's priority order) whenever the
// developer streams are refreshed or the player switches the notices on or
// off. Dismissing a panel hides every developer panel until the program
// restarts.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

// Banner: one developer's panel (made from a template carrying the id).
class TwitchDevLivePanel : public engine::Behaviour {
 public:
  int DeveloperUserID = 0;
  engine::Ref<engine::GameObject> SpeechBubble;

  void SetSpeechBubbleVisible(bool visible);
  void OnDismissButtonPressed();

  // The panel of one developer, its look from data/ui/dev_live_panel.json.
  static engine::Template MakeTemplate(int developerUserID);
};

// Banner: shows the live developer's panel as its child.
class TwitchDevLiveInstantiator : public engine::Behaviour {
 public:
  bool ShowSpeechBubble = true;

  void RefreshWhoIsLive();
  TwitchDevLivePanel* ActivePanel() const { return _activePanel.get(); }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Ref<TwitchDevLivePanel> _activePanel;
  bool _hasAddedEventListeners = false;
};
