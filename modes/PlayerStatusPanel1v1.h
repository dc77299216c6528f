#pragma once
// The duel's status panel: both players' names, pings and clone icons, the
// player with the higher team first. It shows while the players choose
// upgrades, for a while at the start of the match and while a lost clone
// shatters; otherwise while the player holds the status action (Tab, the
// gamepad's view button) during the fight and after it. While shown it
// follows the clone and ping news; a lost clone's icon shatters after a
// moment, one icon per clone change however many were lost.

#include <climits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class PlayerStatusPanel1v1 : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> PlayerNamelabel1;
  engine::Ref<engine::Text> PlayerNamelabel2;
  engine::Ref<engine::Text> PlayerPing1;
  engine::Ref<engine::Text> PlayerPing2;
  engine::Color PingUnder100{0.45f, 0.9f, 0.45f, 1.0f};
  engine::Color PingUnder1000{0.95f, 0.8f, 0.3f, 1.0f};
  engine::Color PingOver1000{0.95f, 0.3f, 0.3f, 1.0f};
  engine::Ref<engine::RectTransform> CloneIconHolder1;
  engine::Ref<engine::RectTransform> CloneIconHolder2;
  // One clone's icon, and the falling shards of a lost one (templates that live as long as the program).
  const engine::Template* CloneIconTemplate = nullptr;
  std::vector<const engine::Template*> ShatteredCloneTemplates;
  float WaitBeforeShatterClone = 0.6f;
  float TimeToStayVisibleOnCloneRefresh = 2.0f;
  float InitialShowTime = 4.0f;
  // Where a hidden panel would slide in from; a hidden panel hears no clone
  // change, so it never does.
  engine::Vector2 HiddenPositionOffset{0.0f, 160.0f};

  // The panel "PlayerStatusPanel" under the parent, hidden, its look from data/ui/duel_hud.json.
  static PlayerStatusPanel1v1* Create(engine::RectTransform* parent);

  // Shows or hides the panel by the duel's progress, its timers and the status action.
  void RefreshShouldBeVisible();
  void SetVisible(bool visible);
  // Stays up InitialShowTime seconds from now.
  void ShowForGameIntro();
  bool cloneLossAnimationInProgress() const {
    return _timeBeforeHidePanel > 0.0f || _timeOfClone1Refresh > 0.0f || _timeOfClone2Refresh > 0.0f;
  }
  // The icons a holder shows now (1 or 2).
  int GetNumCloneIcons(int holder) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void listen(bool on);
  void fillValues();
  void refreshClonesCount();
  void fillPing(engine::Text* label, int ping, int& shown);
  // The holder's icons are rebuilt to its target, or its shatter is timed.
  void refreshHolder(engine::RectTransform* holder, std::vector<engine::Ref<engine::GameObject>>& icons, int target,
                     float& timer);
  // Once its timer has passed, one icon of the holder shatters (when it still holds too many).
  void updateShatter(std::vector<engine::Ref<engine::GameObject>>& icons, int target, float& timer, float now);

  engine::Vector2 _visiblePosition;
  bool _hasAddedEventListeners = false;
  float _timeBeforeHidePanel = -1.0f;
  float _timeOfClone1Refresh = -1.0f;
  float _timeOfClone2Refresh = -1.0f;
  int _targetNumClonesToDisplay1 = 0;
  int _targetNumClonesToDisplay2 = 0;
  std::vector<engine::Ref<engine::GameObject>> _icons1;
  std::vector<engine::Ref<engine::GameObject>> _icons2;
  int _shownPing1 = INT_MIN;
  int _shownPing2 = INT_MIN;
};
