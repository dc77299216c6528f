#pragma once
// A button prompt: shows the picture of the key, mouse button or pad button
// bound to one action of the input-mapping layer, in the device family the
// player is using now (the pad's own button in Controller mode, the mouse's
// or keyboard's otherwise, the touch prompt object in touch mode). Without a
// picture it writes the element's name, or "N/A", into its fallback label.
// On the desktop edition of the mobile games service a key the player
// remapped in the platform's overlay shows as the chosen key.
//
// The tutorial press tracker beside it colours the prompt while the action
// is pressed and once it has been pressed.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/input/mapping/InputMapping.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ControllerActionGlyph : public engine::Behaviour {
 public:
  std::string ActionName;
  engine::mapping::AxisRange ActionAxisRange = engine::mapping::AxisRange::Full;
  engine::Ref<engine::Text> FallBackText;
  engine::Ref<engine::Image> ImageToRenderAs;
  engine::Ref<engine::GameObject> TouchPromptObject;

  // The action whose presses count: the mobile twin in touch and Controller
  // mode when the layer has one, else ActionName.
  std::string ActualActionName() const;
  // "Secondary Weapon Mobile" for "Secondary Attack", else the name + " Mobile".
  static std::string getMobileActionName(const std::string& name);

  // Shows the binding for the current mode now.
  void updateHintGlyph();
  bool updateHintRequested() const { return _updateHint; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool findActionGlyph(const engine::mapping::Player* player, const engine::mapping::Controller* controller,
                       const engine::mapping::InputAction* action);
  void onModeChanged() { updateHintGlyph(); }
  void onKeyRemapped(engine::KeyCode oldKey, engine::KeyCode newKey);
  void listenToRemaps(bool listen);
  engine::Routine refreshOnceInputIsReady();

  bool _updateHint = false;
  bool _listeningToMode = false;
  bool _listeningToRemaps = false;
  std::vector<const engine::mapping::ActionElementMap*> _elementMaps;
};

class ControllerActionGlyphTutorialPressTracker : public engine::Behaviour {
 public:
  engine::Color PressColor = engine::Color::white();
  engine::Color HasPressedColor = engine::Color::white();

  bool HasBeenPressed() const { return _hasBeenPressed; }
  bool IsCurrentlyPressing() const { return _isCurrentlyPressing; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<ControllerActionGlyph> _glyph;
  bool _hasBeenPressed = false;
  bool _isCurrentlyPressing = false;
};
