/*
 * Lets the player arrange the wheel's emotes and set the voice and pitch they are spoken with.
 * Show rebuilds both views from EmoteManager and SettingsManager. The click handlers then share a
 * two-step choice held in _selectedRingIcon: the first click marks a ring slot and opens the
 * library, the second decides its new content or cancels. Changes go through SettingsManager
 * straight away, and the voice and pitch handlers then ask for a preview. Create builds the
 * widgets and wires them to these handlers.
 */
#include "modes/EmoteSettingsUI.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/audio/WorldAudioSource.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/render/Camera.h"
#include "engine/ui/LayoutGroup.h"
#include "input/InputManager.h"
#include "modes/CoopSettingsPanelParts.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUIItem.h"
#include "online/MultiplayerMatchManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

constexpr float kSecondsBetweenPreviews = 0.5f;

void refreshCursor() {
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Falls back to the item's own template when none is assigned. Returns null when nothing was
// instantiated or the object carries no EmoteSelectionUIItem, so callers check before they use the
// icon.
EmoteSelectionUIItem* makeIcon(const engine::Template& icon, engine::RectTransform* parent, const std::string& name) {
  const engine::Template& chosen = icon.valid() ? icon : EmoteSelectionUIItem::MakeTemplate();
  engine::GameObject* object = engine::Instantiate(chosen, parent);
  if (object == nullptr) return nullptr;
  object->SetName(name);
  return object->GetComponent<EmoteSelectionUIItem>();
}

}  // namespace

void EmoteSettingsUI::Show() {
  gameObject()->SetActive(true);
  refreshCursor();
  if (MainContainer) MainContainer->SetActive(true);
  if (EmoteSelectionUI) EmoteSelectionUI->SetActive(false);
  fill();
}

void EmoteSettingsUI::Hide() {
  gameObject()->SetActive(false);
  refreshCursor();
  using engine::net::Network;
  // The condition passes only for a pure client: a host, a single-player session or a stopped
  // network skips the event.
  if (Network::IsRunning() && Network::IsClient() && !Network::IsServer() && !Network::IsSinglePlayer())
    MultiplayerMatchManager::SendClientCharacterCustomizationEvent();
}

void EmoteSettingsUI::fill() {
  // Set for the whole rebuild, because setting the dropdown and slider below may raise their
  // change callbacks. The handlers return at once while it is true, so loading the saved values
  // neither saves them again nor plays a preview.
  _isFilling = true;
  // Restarts the preview wait, so a change in the first half second after opening is saved without
  // a sound.
  _lastPreviewTime = engine::Time::realtimeSinceStartup();
  for (engine::RectTransform* container : {ActiveEmoteContainer.get(), InactiveEmotesContainer.get()})
    if (container != nullptr)
      for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
  _ringIcons.clear();
  _ringSlots.clear();
  _libraryIcons.clear();
  _selectedRingIcon = nullptr;
  const EmoteManager* emotes = EmoteManager::Instance();
  if (emotes != nullptr && ActiveEmoteContainer) {
    const auto slots = emotes->GetActiveEmoteSlots();
    const float n = static_cast<float>(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const EmoteDefinition* emote = slots[i].first;
      EmoteSelectionUIItem* icon =
          makeIcon(ActiveEmoteIconTemplate, ActiveEmoteContainer.get(), "Emote: " + emote->GetDisplayName() + " ON");
      if (icon == nullptr) continue;
      // The icons are spread evenly around the circle, starting at the offset. With 8 slots, an
      // offset of 90 and a radius of 170, slot 0 lies at 90 degrees, (0, 170), and slot 2 at 180
      // degrees, (-170, 0). An empty slot list skips the loop, so n is not zero here.
      const float theta = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / n +
                          RotationOffsetDeg * std::numbers::pi_v<float> / 180.0f;
      if (auto* rect = icon->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(engine::Vector2(std::cos(theta), std::sin(theta)) * ActiveIconRadius);
      icon->Initialize(emote, theta * 180.0f / std::numbers::pi_v<float>);
      icon->transform()->SetLocalScale(engine::Vector3::one() * ActiveEmoteScale);
      icon->SetIconClickedCallback([this](EmoteSelectionUIItem* item) { OnActiveEmoteButtonClicked(item); });
      _ringIcons.emplace_back(icon);
      // Pushed together with the icon, so equal indexes in the two vectors belong together; an
      // icon that could not be made is skipped in both.
      _ringSlots.push_back(slots[i].second);
    }
    if (_ringIcons.size() > 2) selectForController(_ringIcons[2]->gameObject());
  }
  if (emotes != nullptr && InactiveEmotesContainer) {
    for (const EmoteDefinition* emote : emotes->GetInactiveEmoteDefinitions()) {
      EmoteSelectionUIItem* icon =
          makeIcon(InactiveEmoteIconTemplate, InactiveEmotesContainer.get(), "Emote: " + emote->GetDisplayName());
      if (icon == nullptr) continue;
      icon->Initialize(emote, 0.0f);
      icon->SetIconClickedCallback([this](EmoteSelectionUIItem* item) { OnLibraryEmoteButtonClicked(item); });
      _libraryIcons.emplace_back(icon);
    }
  }
  showLibraryPage(1);
  // The tabs appear once one page is not enough: with 32 per page, 32 emotes hide them and 33 show
  // them.
  const bool tabs = static_cast<int>(_libraryIcons.size()) > EmotesPerPage;
  for (engine::Button* tab : {tabButton1.get(), tabButton2.get()})
    if (tab != nullptr) tab->gameObject()->SetActive(tabs);
  const SettingsManager* settings = SettingsManager::Instance();
  // Voices are numbered from 1 and dropdown options from 0: saved voice 3 selects option 2.
  if (settings != nullptr && VoiceDropdown) VoiceDropdown->SetValue(settings->GetEmoteVoiceID() - 1);
  if (settings != nullptr && emotes != nullptr && PitchAdjustmentSlider) {
    PitchAdjustmentSlider->SetMinValue(emotes->PitchLimits.Min);
    PitchAdjustmentSlider->SetMaxValue(emotes->PitchLimits.Max);
    PitchAdjustmentSlider->SetValue(settings->GetEmotePitchAdjustment());
  }
  _isFilling = false;
}

void EmoteSettingsUI::showLibraryPage(int page) {
  if (page != 1 && page != 2) return;
  const std::size_t first = static_cast<std::size_t>((page - 1) * EmotesPerPage);
  const std::size_t end = first + static_cast<std::size_t>(std::max(EmotesPerPage, 0));
  for (std::size_t i = 0; i < _libraryIcons.size(); ++i)
    if (_libraryIcons[i]) _libraryIcons[i]->gameObject()->SetActive(i >= first && i < end);
}

void EmoteSettingsUI::OnTabButtonPressed(int tabNumber) { showLibraryPage(tabNumber); }

// Looks up by identity, not by emote, since an icon's emote changes with a swap. An unknown icon
// gives the largest size_t, which fails the callers' "less than the list's size" test.
std::size_t EmoteSettingsUI::slotOf(const EmoteSelectionUIItem* ringIcon) const {
  for (std::size_t i = 0; i < _ringIcons.size(); ++i)
    if (_ringIcons[i].get() == ringIcon) return _ringSlots[i];
  return static_cast<std::size_t>(-1);
}

void EmoteSettingsUI::selectForController(engine::GameObject* target) {
  if (InputManager* input = InputManager::Instance(); input != nullptr && target != nullptr)
    input->SetControllerSelectTarget(target);
}

// Prefers the chosen ring icon, which is why the handlers call HideEmoteLibraryUI before they
// clear _selectedRingIcon: the controller then returns to the slot the player was working on.
void EmoteSettingsUI::focusRing() {
  if (_selectedRingIcon) {
    selectForController(_selectedRingIcon->gameObject());
  } else if (_ringIcons.size() > 2) {
    selectForController(_ringIcons[2]->gameObject());
  }
}

// With no choice pending, the click marks this icon and opens the library. With one pending, it
// swaps the two icons' emotes, and a click on the same icon just ends the choice.
void EmoteSettingsUI::OnActiveEmoteButtonClicked(EmoteSelectionUIItem* activeIcon) {
  if (activeIcon == nullptr) return;
  EmoteSelectionUIItem* selected = _selectedRingIcon.get();
  if (selected == nullptr) {
    activeIcon->SetSelected(true);
    if (MainContainer) MainContainer->SetActive(false);
    if (EmoteSelectionUI) EmoteSelectionUI->SetActive(true);
    if (!_libraryIcons.empty() && _libraryIcons.front()) selectForController(_libraryIcons.front()->gameObject());
    _selectedRingIcon = activeIcon;
    return;
  }
  SettingsManager* settings = SettingsManager::Instance();
  std::vector<std::string>* ids = settings != nullptr ? settings->GetSelectedEmoteIDs() : nullptr;
  if (selected != activeIcon && ids != nullptr) {
    const std::size_t a = slotOf(selected);
    const std::size_t b = slotOf(activeIcon);
    if (a < ids->size() && b < ids->size()) {
      std::vector<std::string> swapped = *ids;
      std::swap(swapped[a], swapped[b]);
      settings->SetSelectedEmoteIDs(std::move(swapped));
      // Both definitions are read before either icon is initialized, because the first Initialize
      // replaces what the second needs. The icons stay in their places and only trade emotes.
      const EmoteDefinition* first = selected->GetEmoteDefinition();
      const EmoteDefinition* second = activeIcon->GetEmoteDefinition();
      selected->Initialize(second, 0.0f);
      activeIcon->Initialize(first, 0.0f);
    }
  }
  HideEmoteLibraryUI();
  selected->SetSelected(false);
  _selectedRingIcon = nullptr;
}

// Puts the library emote in the pending slot and hands the slot's former emote to the library
// icon, so both views stay right without a rebuild. Does nothing when no slot is pending.
void EmoteSettingsUI::OnLibraryEmoteButtonClicked(EmoteSelectionUIItem* libraryIcon) {
  EmoteSelectionUIItem* slot = _selectedRingIcon.get();
  if (slot == nullptr || libraryIcon == nullptr) return;
  const EmoteDefinition* chosen = libraryIcon->GetEmoteDefinition();
  const EmoteDefinition* former = slot->GetEmoteDefinition();
  SettingsManager* settings = SettingsManager::Instance();
  std::vector<std::string>* ids = settings != nullptr ? settings->GetSelectedEmoteIDs() : nullptr;
  const std::size_t at = slotOf(slot);
  if (ids != nullptr && chosen != nullptr && at < ids->size()) {
    std::vector<std::string> changed = *ids;
    // The index is a position in the saved list, not in the ring: with ring positions 0, 2 and 3,
    // choosing for the second icon writes entry 2.
    changed[at] = chosen->EmoteID;
    settings->SetSelectedEmoteIDs(std::move(changed));
  }
  slot->Initialize(chosen, 0.0f);
  libraryIcon->Initialize(former, 0.0f);
  selectForController(slot->gameObject());
  HideEmoteLibraryUI();
  slot->SetSelected(false);
  _selectedRingIcon = nullptr;
}

void EmoteSettingsUI::HideEmoteLibraryUI() {
  if (MainContainer) MainContainer->SetActive(true);
  if (EmoteSelectionUI) EmoteSelectionUI->SetActive(false);
  focusRing();
}

void EmoteSettingsUI::OnCancelSelectEmoteClicked() {
  HideEmoteLibraryUI();
  if (EmoteSelectionUIItem* selected = _selectedRingIcon.get()) selected->SetSelected(false);
  _selectedRingIcon = nullptr;
}

// Saves the voice before the preview because tryPreview reads it back from the settings. Option 0
// is stored as voice 1.
void EmoteSettingsUI::OnVoiceDropdownChanged() {
  if (_isFilling || !VoiceDropdown) return;
  if (SettingsManager* settings = SettingsManager::Instance()) settings->SetEmoteVoiceID(VoiceDropdown->value() + 1);
  tryPreview();
}

void EmoteSettingsUI::OnPitchAdjustmentSliderUpdated() {
  if (_isFilling || !PitchAdjustmentSlider) return;
  if (SettingsManager* settings = SettingsManager::Instance())
    settings->SetEmotePitchAdjustment(PitchAdjustmentSlider->value());
  tryPreview();
}

// Plays a random line in the saved voice and pitch, if enough time has passed. After a preview at
// 10.0 a change at 10.3 is silent and does not lengthen the wait; one at 10.6 plays. The early
// returns leave _lastPreviewTime alone, so the next change may try again at once.
void EmoteSettingsUI::tryPreview() {
  const float now = engine::Time::realtimeSinceStartup();
  if (now - _lastPreviewTime <= kSecondsBetweenPreviews) return;
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    engine::Debug::LogWarning("Camera.main is null this will cause nullpoint if we leave method to call");
    return;
  }
  const EmoteManager* emotes = EmoteManager::Instance();
  const SettingsManager* settings = SettingsManager::Instance();
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (emotes == nullptr || settings == nullptr || speech == nullptr) return;
  const std::string sequence = emotes->GetRandomEmoteSpeechSequence(settings->GetEmoteVoiceID());
  if (sequence.empty()) return;
  if (WorldAudioSource* sound = speech->PlayClipAtTransform(sequence, camera->transform(), 0.0f, 1.0f)) {
    sound->SetPitchOffset(settings->GetEmotePitchAdjustment());
    ++_previewsPlayed;
  }
  // Reached also when no sound source came back, so a failed start waits as long as a played one.
  _lastPreviewTime = now;
}

EmoteSettingsUI* EmoteSettingsUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("EmoteSettingsUI", parent);
  UIFactory::Panel("Background", root)->SetRaycastTarget(true);
  engine::RectTransform* main = UIFactory::Stretched("MainContainer", root);
  coopsettingspanel::Label("Title", "Emotes", main);
  engine::RectTransform* ring = UIFactory::Rect("ActiveEmoteContainer", main);
  coopsettingspanel::Label("VoiceLabel", "Voice", main);
  engine::Dropdown* voice = UIFactory::MakeDropdown("VoiceDropdown", main);
  coopsettingspanel::Label("PitchLabel", "Pitch", main);
  engine::Slider* pitch = UIFactory::MakeSlider("PitchAdjustmentSlider", main, -1.0f, 1.0f);
  engine::RectTransform* library = UIFactory::Screen("EmoteLibrary", root);
  engine::RectTransform* grid = UIFactory::Rect("InactiveEmotesContainer", library);
  // Eight columns: a page of 32 fills four rows.
  auto* cells = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
  cells->SetCellSize(engine::Vector2(80.0f, 96.0f));
  cells->SetSpacing(engine::Vector2(14.0f, 14.0f));
  cells->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  cells->SetConstraintCount(8);
  engine::Button* tab1 = UIFactory::MakeButton("Tab1", library, "1");
  engine::Button* tab2 = UIFactory::MakeButton("Tab2", library, "2");
  engine::Button* cancel = UIFactory::MakeButton("Cancel", library, "X");
  UIFactory::ApplyLayout(*root, "emote_settings");
  EmoteSettingsUI* screen = UIFactory::Make<EmoteSettingsUI>(root, [&](EmoteSettingsUI& e) {
    e.MainContainer = main->gameObject();
    e.ActiveEmoteContainer = ring;
    e.InactiveEmotesContainer = grid;
    e.EmoteSelectionUI = library->gameObject();
    e.VoiceDropdown = voice;
    e.PitchAdjustmentSlider = pitch;
    e.tabButton1 = tab1;
    e.tabButton2 = tab2;
  });
  const EmoteManager* emotes = EmoteManager::Instance();
  std::vector<std::string> options;
  // The numbers run from 1 to NumVoiceAlternatives - 1, so a value of 5 gives the options "1" to
  // "4". The lower bound of 2 keeps option "1" even without a manager.
  for (int v = 1; v < std::max(2, emotes != nullptr ? emotes->NumVoiceAlternatives : 2); ++v)
    options.push_back(std::to_string(v));
  voice->AddOptions(options);
  using Click = engine::Delegate<void()>;
  voice->onValueChanged.AddListener(
      engine::Delegate<void(int)>::Bind(screen, [screen](int) { screen->OnVoiceDropdownChanged(); }));
  pitch->onValueChanged.AddListener(
      engine::Delegate<void(float)>::Bind(screen, [screen](float) { screen->OnPitchAdjustmentSliderUpdated(); }));
  tab1->onClick.AddListener(Click::Bind(screen, [screen] { screen->OnTabButtonPressed(1); }));
  tab2->onClick.AddListener(Click::Bind(screen, [screen] { screen->OnTabButtonPressed(2); }));
  cancel->onClick.AddListener(Click::Bind(screen, [screen] { screen->OnCancelSelectEmoteClicked(); }));
  return screen;
}
