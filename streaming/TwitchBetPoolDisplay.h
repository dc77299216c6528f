#pragma once
// A streamer game's side panel listing one bet book's alternatives with
// their totals, largest first: rows are made as alternatives appear, move as
// totals change, and are cleared when the book pays out (and, outside a
// streamer game, when the game restarts). When the open stakes grow after a
// level, a badge shows by how much.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "streaming/betting/TwitchBetAlternativeDisplay.h"
#include "streaming/betting/TwitchSlidingSidePanel.h"

struct TwitchBetAlternative;

class TwitchBetPoolDisplay : public TwitchSlidingSidePanel {
 public:
  engine::Ref<engine::GameObject> BetLabel;
  engine::Ref<TwitchBetAlternativeDisplay> BetAlternativeTemplate;
  engine::Ref<engine::RectTransform> topBetDisplayAnchor;
  engine::Vector2 betDisplaySpacing{0.0f, -30.0f};
  engine::Ref<TweenMover> BetPoolIncreaseLabel;
  TweenHash BetPoolIncraseScaleHash;
  float BetPoolInterestDisplayTime = 3.0f;
  engine::Ref<engine::Text> BetPoolPercentageLabel;
  int DigitsBeforeScootingToLeft = 3;
  float XOffsetPerExtraDigit = 14.0f;

  // The panel as the screen root holds it: its heading, anchor, row template and badge.
  template <class Display>
  static Display* Create(const char* name, const char* heading, engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }

  float GetHeightOfChildren() const override;
  float GetXOffset() const override;
  int RowCount() const { return _betDisplays ? static_cast<int>(_betDisplays->size()) : 0; }
  TwitchBetAlternativeDisplay* Row(const std::string& key) const;

 protected:
  virtual const char* getEventToRefreshDisplaysFor() const;
  virtual const char* getEventToClearDisplaysFor() const;
  virtual std::vector<TwitchBetAlternative> getBetAlternatives() const;
  // None: the panel shows no badge.
  virtual const char* getBetPoolInterestAddedEventName() const { return nullptr; }

  void OnDestroy() override;

 private:
  static void build(TwitchBetPoolDisplay& display, const char* heading, engine::RectTransform* root);
  void refresh();
  void clear();
  void onGameRestarted();
  void onInterestAdded(float multiplier);
  engine::Routine hideBadgeLater(float seconds);
  void listen(bool add);

  std::unique_ptr<std::map<std::string, engine::Ref<TwitchBetAlternativeDisplay>>> _betDisplays;
  bool _hasAddedListeners = false;
  engine::RoutineHandle _badgeRoutine;
};

template <class Display>
Display* TwitchBetPoolDisplay::Create(const char* name, const char* heading, engine::RectTransform* parent) {
  engine::RectTransform* root = engine::RectTransform::Create(name, parent);
  root->gameObject()->SetActive(false);
  Display* display = root->gameObject()->AddComponent<Display>();
  build(*display, heading, root);
  return display;
}
