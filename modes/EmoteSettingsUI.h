#pragma once
// The emote settings screen: the emotes on the wheel as a ring of icons,
// the voice of the emotes and its pitch. Choosing a ring icon opens the
// library of the other visible emotes; choosing another ring icon swaps the
// two, choosing a library emote puts it in the slot. Each ring icon keeps
// its own position in the saved list (hidden exclusive emotes stay in the
// list without an icon, so positions never shift a swap). Every change is
// saved at once; a voice or pitch change plays a voiced preview at most
// every half second (never for the screen's own filling). Closing the
// screen as a connected client sends the customisation to the server.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

class EmoteSelectionUIItem;

class EmoteSettingsUI : public engine::Behaviour {
 public:
  // The ring, voice and pitch view.
  engine::Ref<engine::GameObject> MainContainer;
  engine::Template ActiveEmoteIconTemplate;
  engine::Template InactiveEmoteIconTemplate;
  engine::Ref<engine::RectTransform> ActiveEmoteContainer;
  engine::Ref<engine::RectTransform> InactiveEmotesContainer;
  float ActiveIconRadius = 170.0f;
  float ActiveEmoteScale = 1.0f;
  // The library view.
  engine::Ref<engine::GameObject> EmoteSelectionUI;
  float RotationOffsetDeg = 90.0f;
  // Option k is voice k + 1.
  engine::Ref<engine::Dropdown> VoiceDropdown;
  engine::Ref<engine::Slider> PitchAdjustmentSlider;
  int EmotesPerPage = 32;
  engine::Ref<engine::Button> tabButton1;
  engine::Ref<engine::Button> tabButton2;

  void Show();
  void Hide();
  bool IsLibraryOpen() const { return EmoteSelectionUI && EmoteSelectionUI->activeInHierarchy(); }
  void OnActiveEmoteButtonClicked(EmoteSelectionUIItem* activeIcon);
  void OnLibraryEmoteButtonClicked(EmoteSelectionUIItem* libraryIcon);
  // From the library back to the ring.
  void HideEmoteLibraryUI();
  void OnCancelSelectEmoteClicked();
  void OnTabButtonPressed(int tabNumber);
  void OnVoiceDropdownChanged();
  void OnPitchAdjustmentSliderUpdated();

  const std::vector<engine::Ref<EmoteSelectionUIItem>>& RingIcons() const { return _ringIcons; }
  const std::vector<engine::Ref<EmoteSelectionUIItem>>& LibraryIcons() const { return _libraryIcons; }
  EmoteSelectionUIItem* SelectedRingIcon() const { return _selectedRingIcon.get(); }
  // The voice lines the previews started.
  int PreviewsPlayed() const { return _previewsPlayed; }

  // The screen with its ring, library, tabs, voice and pitch controls.
  static EmoteSettingsUI* Create(engine::RectTransform* parent);

 private:
  void fill();
  void showLibraryPage(int page);
  void tryPreview();
  void selectForController(engine::GameObject* target);
  void focusRing();
  // The ring icon's position in the saved list.
  std::size_t slotOf(const EmoteSelectionUIItem* ringIcon) const;

  std::vector<engine::Ref<EmoteSelectionUIItem>> _ringIcons;
  std::vector<std::size_t> _ringSlots;
  std::vector<engine::Ref<EmoteSelectionUIItem>> _libraryIcons;
  engine::Ref<EmoteSelectionUIItem> _selectedRingIcon;
  float _lastPreviewTime = -1000.0f;
  int _previewsPlayed = 0;
  bool _isFilling = false;
};
