#pragma once
// The screen in which the player rearranges the touch controls: preview
// copies of the 17 movable controls on a robot tab and a ship tab, each
// dragged with a finger and kept inside the safe area, and a slider that
// previews the interface scale. Saving stores the layout (none while the
// arrangement is the default) and the scale in the settings and re-applies
// the layout to the live controls. In developer builds two more buttons write
// the arrangement as the phone or tablet default layout.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
}  // namespace engine
class TouchControlsLayoutData;
class TouchControlsLayoutElement;
class TouchControlsUI;

class TouchControlsEditor : public engine::Behaviour {
 public:
  // The preview elements, in the order of the layout record.
  engine::Ref<TouchControlsLayoutElement> _movementJoystick, _weaponsBar, _attackButton, _jumpButton, _jetpackButton,
      _jetpackKickButton, _secondaryAttackButton, _specialAttackButton, _transferButton, _emoteButton,
      _autotargetButton, _spaceshipFlightJoystick, _thrustersButton, _lasersButton, _missilesButton,
      _barrelRollLeftButton, _barrelRollRightButton;
  engine::Ref<engine::GameObject> _robotControls, _spaceshipControls;
  engine::Ref<engine::Button> _robotTabButton, _spaceshipTabButton;
  engine::Ref<engine::GameObject> _panelContent;
  engine::Ref<engine::Button> _togglePanelButton;
  engine::Ref<engine::RectTransform> _togglePanelIcon;
  engine::Ref<engine::Button> _saveButton, _exitButton, _revertLayoutButton, _defaultLayoutButton, _saveButtonPhone,
      _saveButtonTablet;
  engine::Ref<engine::Slider> _uiScaleSlider;
  engine::Ref<engine::Text> _uiScaleLabel;
  engine::Ref<TouchControlsUI> _touchControlsUI;
  // Where the authoring saves write; the default layouts' folder when empty.
  std::string resourcesPath;

  static constexpr const char* phoneLayoutFileName = "MobilePhoneUILayout";
  static constexpr const char* tabletLayoutFileName = "MobileTabletUILayout";
  static constexpr const char* layoutFileExtension = ".json";
  static constexpr const char* uiScaleTextID = "Touch UI Scale";
  // The authoring save buttons exist only in developer builds.
  static constexpr bool AuthoringSavesAvailable() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }

  ~TouchControlsEditor() override;

  // Shows the editor with the current layout.
  void Open();
  // Closes without saving.
  void Hide();
  void Close() { Hide(); }

  std::shared_ptr<TouchControlsLayoutData> GenerateLayoutData() const;
  // The arrangement as indented JSON, the form of a stored layout record.
  std::string GetLayoutData() const;

  bool IsDefaultLayout() const { return _isDefaultLayout; }
  float PreviewUIScale() const { return _previewUIScale; }
  bool IsShowingShipTab() const { return _spaceshipControls && _spaceshipControls->activeSelf(); }

  // The buttons' handlers.
  void saveAndClose();
  void SavePhoneLayout() { saveAuthoringLayout(phoneLayoutFileName); }
  void SaveTabletLayout() { saveAuthoringLayout(tabletLayoutFileName); }
  void RevertLayout();
  void ResetToDefaultLayout();
  void ShowRobotTab() { showTab(false); }
  void ShowSpaceshipTab() { showTab(true); }
  void TogglePanel();
  void setPreviewUIScale(float value);

 protected:
  void Awake() override { initialize(); }
  void OnDestroy() override;

 private:
  void initialize();
  void attach(bool on);
  void loadLayout();
  void applyLayout(const TouchControlsLayoutData& layout);
  void showTab(bool ship);
  void onElementMoved(TouchControlsLayoutElement* element);
  void saveAuthoringLayout(const char* fileName);
  std::vector<TouchControlsLayoutElement*> elements() const;

  bool _isInitialized = false;
  std::vector<engine::Ref<TouchControlsLayoutElement>> _elements;
  std::vector<engine::Ref<engine::RectTransform>> _scaledContainers;
  bool _isDefaultLayout = false;
  float _previewUIScale = 1.0f;
};
