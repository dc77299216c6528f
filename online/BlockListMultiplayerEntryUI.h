#pragma once
// One other player in the pause menu's in-match list: his name, platform
// icon and an options button that slides open a panel with the report
// button and the mute button (a BlockUserButton). The report button opens
// the report dialog; once a report of a player has been sent, his report
// button stays unusable in whichever entry shows him.

#include <functional>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BlockListMultiplayerUI;
class BlockUserButton;
class PlatformIcon;

class BlockListMultiplayerEntryUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DisplayNameText;
  engine::Ref<engine::Button> OptionsButton;
  engine::Ref<engine::Button> ReportButton;
  // The console's own mute: shown unusable on Xbox One, hidden elsewhere.
  engine::Ref<engine::Button> MuteButton;
  engine::Ref<::PlatformIcon> PlatformIcon;
  engine::Ref<::BlockUserButton> BlockButton;
  // Lets the report and mute buttons take input while the options are open.
  engine::Ref<engine::CanvasGroup> BlockReportCanvasGroup;
  // The sliding panel, its preferred width animated, and the buttons inside it.
  engine::Ref<engine::LayoutElement> MaskSliderPanel;
  engine::Ref<engine::RectTransform> MaskSliderButtonContainer;
  float MaskSliderButtonWidth = 90.0f;
  float MaskSliderButtonSpacing = 6.0f;
  engine::AnimationCurve SliderAnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  // How far the slide moves each frame (0 closed, 1 open).
  float SliderStep = 0.1f;
  // Raised with true when the options open, false when they close.
  std::function<void(BlockListMultiplayerEntryUI&, bool)> OnOptionsVisibilityChanged;

  // The entry, laid out by data/ui/block_list_multiplayer_entry.json.
  static BlockListMultiplayerEntryUI* Create(const std::string& name, engine::RectTransform* parent);

  void Initialize(const std::string& displayName, const std::string& playfabId, int platformId);
  void ShowOptions();
  void HideOptions();
  const std::string& PlayfabId() const { return _playfabId; }
  const std::string& DisplayName() const { return _displayName; }
  bool OptionsVisible() const { return _optionsVisible; }
  float SlidePosition() const { return _currentT; }

  void OnOptionsClicked();
  void OnReportClicked();
  // The list that made this entry: it remembers whom this match's reports named.
  void SetList(BlockListMultiplayerUI* list);

 protected:
  void Awake() override;

 private:
  void layoutSlider(float t);
  void jumpTo(float t);
  void stopSlide();
  void setOptionButtonsShown(bool shown);
  bool selectionIsInside() const;
  void onReportSent(const std::string& reportedPlayfabId);
  engine::Routine slide(float target, bool hideButtonsAtEnd);

  std::string _displayName;
  std::string _playfabId;
  float _currentT = 0.0f;
  engine::RoutineHandle _sliderRoutine;
  bool _optionsVisible = false;
  engine::Ref<BlockListMultiplayerUI> _list;
};
