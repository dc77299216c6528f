/*
 * Lets the player drag preview copies of the touch controls, preview an interface scale and store
 * both. Open loads the current layout into the previews and picks a tab; drags, the slider and the
 * buttons then change just the preview state until saveAndClose writes it to the settings. The
 * previews in _elements and the table kPositions are paired by index, which loading and saving
 * both rely on. _isDefaultLayout follows whether the arrangement is still the default, and decides
 * both what is saved and whether the previews are clamped to the safe area.
 */
#include "input/TouchControlsEditor.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/core/Delegate.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/TouchControlsUI.h"
#include "input/touch/TouchControlsLayoutElement.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

using Callback = engine::Delegate<void()>;
using Layout = TouchControlsLayoutData;

namespace {

// The record's positions, in the order of the editor's elements.
constexpr engine::Vector2 Layout::*kPositions[] = {
    &Layout::MovementJoystickAnchoredPos,      &Layout::WeaponsBarAnchoredPos,
    &Layout::AttackButtonAnchoredPos,          &Layout::JumpButtonAnchoredPos,
    &Layout::JetpackButtonAnchoredPos,         &Layout::JetpackKickButtonAnchoredPos,
    &Layout::SecondaryAttackButtonAnchoredPos, &Layout::SpecialAttackButtonAnchoredPos,
    &Layout::TransferButtonAnchoredPos,        &Layout::EmoteButtonAnchoredPos,
    &Layout::AutotargetButtonAnchoredPos,      &Layout::SpaceshipFlightJoystickAnchoredPos,
    &Layout::ThrustersButtonAnchoredPos,       &Layout::LasersButtonAnchoredPos,
    &Layout::MissilesButtonAnchoredPos,        &Layout::BarrelRollLeftButtonAnchoredPos,
    &Layout::BarrelRollRightButtonAnchoredPos,
};

}  // namespace

// Defined here because the header just forward-declares several of the types its references hold,
// while they are complete in this file.
TouchControlsEditor::~TouchControlsEditor() = default;

// The order must match kPositions entry for entry. An unset reference stays in the list as null,
// since dropping it would shift each later control onto its neighbour's position.
std::vector<TouchControlsLayoutElement*> TouchControlsEditor::elements() const {
  return {_movementJoystick.get(),      _weaponsBar.get(),
          _attackButton.get(),          _jumpButton.get(),
          _jetpackButton.get(),         _jetpackKickButton.get(),
          _secondaryAttackButton.get(), _specialAttackButton.get(),
          _transferButton.get(),        _emoteButton.get(),
          _autotargetButton.get(),      _spaceshipFlightJoystick.get(),
          _thrustersButton.get(),       _lasersButton.get(),
          _missilesButton.get(),        _barrelRollLeftButton.get(),
          _barrelRollRightButton.get()};
}

// ---------------------------------------------------------------- set-up

void TouchControlsEditor::initialize() {
  // Awake and Open both come through here, and a second pass would add each listener twice, so
  // that one press would run its handler twice.
  if (_isInitialized) return;
  _isInitialized = true;
  _elements.clear();
  _scaledContainers.clear();
  for (TouchControlsLayoutElement* element : elements()) {
    _elements.emplace_back(element);
    if (element == nullptr) continue;
    auto* parent = dynamic_cast<engine::RectTransform*>(element->transform()->parent());
    if (parent == nullptr) continue;
    // Elements may share a parent, so each parent is listed once and setPreviewUIScale scales it
    // once per change.
    bool listed = false;
    for (const auto& c : _scaledContainers) listed = listed || c.get() == parent;
    if (!listed) _scaledContainers.emplace_back(parent);
  }
  if (_uiScaleSlider) {
    const SettingsManager* settings = SettingsManager::Instance();
    const DefaultSettingsData* defaults = settings != nullptr ? settings->DefaultSettings() : nullptr;
    const DefaultSettingsData fallback;
    const DefaultSettingsData& d = defaults != nullptr ? *defaults : fallback;
    // The range is set before attach hooks the slider, so a value change caused by the new limits
    // does not reach setPreviewUIScale.
    _uiScaleSlider->SetMinValue(d.MinUIScale);
    _uiScaleSlider->SetMaxValue(d.MaxUIScale);
  }
  attach(true);
}

// Adds or removes the same set of listeners, so both directions stay in step. The delegates are
// built anew on each call, so removal relies on two delegates bound to the same object and method
// comparing equal.
void TouchControlsEditor::attach(bool on) {
  const auto hook = [on](const engine::Ref<engine::Button>& button, const Callback& callback) {
    if (!button) return;
    if (on) {
      button->onClick.AddListener(callback);
    } else {
      button->onClick.RemoveListener(callback);
    }
  };
  hook(_saveButton, Callback::Bind(this, &TouchControlsEditor::saveAndClose));
  hook(_saveButtonPhone, Callback::Bind(this, &TouchControlsEditor::SavePhoneLayout));
  hook(_saveButtonTablet, Callback::Bind(this, &TouchControlsEditor::SaveTabletLayout));
  hook(_exitButton, Callback::Bind(this, &TouchControlsEditor::Hide));
  hook(_revertLayoutButton, Callback::Bind(this, &TouchControlsEditor::RevertLayout));
  hook(_defaultLayoutButton, Callback::Bind(this, &TouchControlsEditor::ResetToDefaultLayout));
  hook(_robotTabButton, Callback::Bind(this, &TouchControlsEditor::ShowRobotTab));
  hook(_spaceshipTabButton, Callback::Bind(this, &TouchControlsEditor::ShowSpaceshipTab));
  hook(_togglePanelButton, Callback::Bind(this, &TouchControlsEditor::TogglePanel));
  const engine::Delegate<void(TouchControlsLayoutElement*)> moved =
      engine::Delegate<void(TouchControlsLayoutElement*)>::Bind(this, &TouchControlsEditor::onElementMoved);
  for (const auto& element : _elements) {
    if (!element) continue;
    if (on) {
      element->OnMoved.AddListener(moved);
    } else {
      element->OnMoved.RemoveListener(moved);
    }
  }
  if (_uiScaleSlider) {
    const engine::Delegate<void(float)> changed =
        engine::Delegate<void(float)>::Bind(this, &TouchControlsEditor::setPreviewUIScale);
    if (on) {
      _uiScaleSlider->onValueChanged.AddListener(changed);
    } else {
      _uiScaleSlider->onValueChanged.RemoveListener(changed);
    }
  }
}

void TouchControlsEditor::OnDestroy() {
  // An editor that was never initialized has no listeners to remove. Clearing the flag afterwards
  // keeps a second call from detaching again.
  if (!_isInitialized) return;
  attach(false);
  _isInitialized = false;
}

// ---------------------------------------------------------------- opening and closing

void TouchControlsEditor::Open() {
  // Activated first, so an Awake that has not yet run can do the set-up; the explicit initialize
  // call then returns at once.
  gameObject()->SetActive(true);
  initialize();
  if (_panelContent) _panelContent->SetActive(true);
  if (_togglePanelIcon) _togglePanelIcon->SetLocalEulerAngles({0, 0, 0});
  // The layout and the scale must both be loaded before showTab, which ends in setPreviewUIScale
  // and there uses _isDefaultLayout and _previewUIScale.
  loadLayout();
  if (SettingsManager* settings = SettingsManager::Instance()) _previewUIScale = settings->GetUIScale();
  const bool ship = _touchControlsUI && _touchControlsUI->GetTouchControlsScheme() == TouchControlsScheme::Spaceship;
  showTab(ship);
}

void TouchControlsEditor::Hide() { gameObject()->SetActive(false); }

void TouchControlsEditor::loadLayout() {
  if (_touchControlsUI)
    if (const std::shared_ptr<Layout> layout = _touchControlsUI->GetCurrentLayout()) applyLayout(*layout);
  const SettingsManager* settings = SettingsManager::Instance();
  // Having no stored layout is what marks the arrangement as default, and so does having no
  // settings at all.
  _isDefaultLayout = settings == nullptr || settings->GetTouchControlsLayout() == nullptr;
}

void TouchControlsEditor::applyLayout(const Layout& layout) {
  // Bounded by both lists. Before initialize has run _elements is empty, and nothing moves.
  for (std::size_t i = 0; i < _elements.size() && i < std::size(kPositions); ++i) {
    if (TouchControlsLayoutElement* element = _elements[i].get())
      element->ElementTransform()->SetAnchoredPosition(layout.*kPositions[i]);
  }
}

// The button of the open tab is made non-interactable, so just the other tab can be chosen. The
// scale is applied again with its present value, which also repeats the clamping for a customized
// layout.
void TouchControlsEditor::showTab(bool ship) {
  if (_robotControls) _robotControls->SetActive(!ship);
  if (_spaceshipControls) _spaceshipControls->SetActive(ship);
  if (_robotTabButton) _robotTabButton->SetInteractable(ship);
  if (_spaceshipTabButton) _spaceshipTabButton->SetInteractable(!ship);
  setPreviewUIScale(_previewUIScale);
}

void TouchControlsEditor::TogglePanel() {
  if (!_panelContent) return;
  const bool visible = !_panelContent->activeSelf();
  _panelContent->SetActive(visible);
  // The icon is unrotated while the panel is open and turned by 180 degrees while it is closed;
  // Open resets it to match.
  if (_togglePanelIcon) _togglePanelIcon->SetLocalEulerAngles({0, 0, visible ? 0.0f : 180.0f});
}

// ---------------------------------------------------------------- scale and moves

void TouchControlsEditor::setPreviewUIScale(float value) {
  _previewUIScale = value;
  // The slider's own change event calls this method, so the value is written back without
  // notifying to avoid calling it again.
  if (_uiScaleSlider) _uiScaleSlider->SetValueWithoutNotify(value);
  for (const auto& container : _scaledContainers)
    if (container) container->SetLocalScale({value, value, value});
  // Clamping follows the scaling because the scale changes how much room an element takes. A
  // default arrangement is left unclamped, so that previewing a scale does not alter the default
  // positions.
  if (!_isDefaultLayout) {
    for (const auto& element : _elements)
      if (element) TouchControlsLayoutUtility::ClampToSafeArea(element->ElementTransform());
  }
  if (_uiScaleLabel) {
    const std::string name = LocalizationManager::Instance() != nullptr
                                 ? LocalizationManager::GetTranslatedString(uiScaleTextID)
                                 : uiScaleTextID;
    // Halves round to even, as the percentage has always read.
    const long percent = std::lrint(static_cast<double>(value) * 100.0);
    // Without a LocalizationManager the text ID itself is the name, so a scale of 0.85 reads
    // "Touch UI Scale: 85%". A scale of 1.125 gives 112.5, which rounds to 112.
    _uiScaleLabel->SetText(name + ": " + std::to_string(percent) + "%");
  }
}

// A reported move makes the layout a custom one, even if the element ends where it began.
void TouchControlsEditor::onElementMoved(TouchControlsLayoutElement* /*element*/) { _isDefaultLayout = false; }

// ---------------------------------------------------------------- commands

std::shared_ptr<Layout> TouchControlsEditor::GenerateLayoutData() const {
  auto layout = std::make_shared<Layout>();
  layout->Version = Layout::CurrentVersion;
  // An unset element leaves its field at the value a new record has.
  for (std::size_t i = 0; i < _elements.size() && i < std::size(kPositions); ++i) {
    if (TouchControlsLayoutElement* element = _elements[i].get())
      (*layout).*kPositions[i] = element->ElementTransform()->anchoredPosition();
  }
  return layout;
}

std::string TouchControlsEditor::GetLayoutData() const {
  // The temporary shared pointer lives until the end of the full expression, so the record
  // outlasts the Serialize call.
  return JsonMapping::Serialize(*GenerateLayoutData(), JsonSettings::Untyped(true));
}

void TouchControlsEditor::saveAndClose() {
  if (SettingsManager* settings = SettingsManager::Instance()) {
    // Storing null rather than the default positions keeps the player on the default layout, which
    // loadLayout later recognizes by the missing record.
    if (_isDefaultLayout) {
      settings->SetTouchControlsLayout(nullptr);
    } else {
      const std::shared_ptr<Layout> layout = GenerateLayoutData();
      settings->SetTouchControlsLayout(layout.get());
    }
    // The scale is written just when it really differs, so closing with an untouched slider does
    // not set it again.
    if (!engine::Mathf::Approximately(_previewUIScale, settings->GetUIScale())) settings->SetUIScale(_previewUIScale);
  }
  // Comes after the settings are written, because TouchControlsUI::GetCurrentLayout takes the
  // stored layout from them.
  if (_touchControlsUI) _touchControlsUI->Refresh();
  Hide();
}

void TouchControlsEditor::RevertLayout() {
  // Loaded first, since it recomputes _isDefaultLayout, which decides whether the scale change
  // below clamps the elements. The settings are read but not written.
  loadLayout();
  SettingsManager* settings = SettingsManager::Instance();
  setPreviewUIScale(settings != nullptr ? settings->GetUIScale() : 1.0f);
}

void TouchControlsEditor::ResetToDefaultLayout() {
  if (_touchControlsUI)
    if (const std::shared_ptr<Layout> layout = _touchControlsUI->GetDefaultLayout()) applyLayout(*layout);
  // Set before setPreviewUIScale, which would otherwise clamp the default positions just applied.
  // The reset stays a preview until saveAndClose stores it as null.
  _isDefaultLayout = true;
  const SettingsManager* settings = SettingsManager::Instance();
  const DefaultSettingsData* defaults = settings != nullptr ? settings->DefaultSettings() : nullptr;
  setPreviewUIScale(defaults != nullptr ? defaults->DefaultUIScaleTablet()
                                        : DefaultSettingsData().DefaultUIScaleTablet());
}

void TouchControlsEditor::saveAuthoringLayout(const char* fileName) {
  // In a build with NDEBUG defined this returns at once, so the phone and tablet handlers write
  // nothing there.
  if (!AuthoringSavesAvailable()) return;
  // The default layouts live with the game's content.
  if (resourcesPath.empty())
    resourcesPath = (std::filesystem::path(engine::Paths::dataPath()) / "input" / "touch").string();
  // For the phone layout this gives MobilePhoneUILayout.json inside resourcesPath, which keeps the
  // folder chosen by the first save.
  const std::string path =
      (std::filesystem::path(resourcesPath) / (std::string(fileName) + layoutFileExtension)).string();
  try {
    engine::Files::CreateDirectory(resourcesPath);
    engine::Files::WriteAllText(path, GetLayoutData() + "\n");
    engine::Debug::Log("Wrote the default touch layout {}", path);
  } catch (const std::exception& e) {
    // A failed folder creation or write that throws a standard exception is logged, and the editor
    // stays open with its arrangement intact.
    engine::Debug::LogError("Could not write the default touch layout {}: {}", path, e.what());
  }
}
