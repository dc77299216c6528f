/*
 * Builds a multi-line text report of the input mapping every frame and puts it in a text widget.
 * SetUp hands a robot to an overlay found in the scene; until then Update returns before building
 * anything. The report is joined from static helpers that return finished lines, or one fixed line
 * when the mapping is not ready, so the caller appends their results unchecked.
 */
#include "platform/CharacterInputDebug.h"

#include "core/GameVersionManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "engine/input/mapping/InputMapping.h"
#include "input/InputManager.h"
#include "robots/Character.h"

namespace TouchControls::Testing {

namespace {
// These ids are compared with the mapping's own action ids, so they must change together with it.
// The first two fill the "Touch" block of the report, the last two the "KB" block.
constexpr int kJetpack = 52;
constexpr int kSwingWeapon = 49;
constexpr int kKeyboardJetpack = 8;
constexpr int kKeyboardSwingWeapon = 2;
constexpr const char* kNotReady = "The input mapping is not ready\n";
const char* truth(bool value) { return value ? "True" : "False"; }
const char* axisRangeName(engine::mapping::Pole pole) {
  return pole == engine::mapping::Pole::Positive ? "Positive" : "Negative";
}
}  // namespace

void CharacterInputDebug::SetUp(Character* character) {
  if (!ExperimentalBranchManager::IsExperimentalBranchBuild() || !GameVersionManager::IsAndroidBuild()) return;
  if (CharacterInputDebug* overlay = engine::FindObjectOfType<CharacterInputDebug>()) overlay->_character = character;
}

void CharacterInputDebug::Update() {
  if (!_character || !m_Text) return;
  m_Text->SetText(GetInputMapInputAsString());
}

std::string CharacterInputDebug::GetInputMapInputAsString() const {
  const InputManager* input = InputManager::Instance();
  // Without an InputManager the line reads as KeyboardMouse, so that value alone does not prove
  // the manager exists.
  const char* mode =
      InterfaceInputModeName(input != nullptr ? input->GetInterfaceMode() : InterfaceInputMode::KeyboardMouse);
  // The player is asked for only once the mapping is ready; otherwise it stays null, which
  // GetTriggerActionsDebug turns into the not-ready line.
  const engine::mapping::Player* player =
      engine::mapping::InputMapping::isReady() ? engine::mapping::InputMapping::GetPlayer(0) : nullptr;
  std::string text;
  // Adds its own line break after the value. The helpers' text already ends in one, so a blank
  // line follows each of their blocks: "KB" with "x\n" becomes "KB x\n\n".
  const auto entry = [&text](const std::string& name, const std::string& value) { text += name + " " + value + "\n"; };
  entry("InterfaceMode:", mode);
  entry("", GetActionMappingsDebug(kKeyboardJetpack, 0));
  entry("--", "--");
  entry("Touch", GetTriggerActionsDebug(player, kJetpack, kSwingWeapon));
  entry("KB", GetTriggerActionsDebug(player, kKeyboardJetpack, kKeyboardSwingWeapon));
  entry("--", "--");
  return text;
}

std::string CharacterInputDebug::GetActionMappingsDebug(int actionId, int playerId) {
  if (!engine::mapping::InputMapping::isReady()) return kNotReady;
  const engine::mapping::Player* player = engine::mapping::InputMapping::GetPlayer(playerId);
  std::string text;
  if (player != nullptr) {
    // Disabled maps are listed too, with their state printed, and an action bound twice gives two
    // lines.
    for (const engine::mapping::ControllerMap& map : player->maps()) {
      for (const engine::mapping::ActionElementMap& element : map.elementMaps) {
        if (element.actionId != actionId) continue;
        text += engine::Format(
            "Action ID: {} | Controller: {} | Controller ID: {} | Enabled: {} | Category ID: {} | Layout ID: {} | "
            "Element: {} | Element ID: {} | Type: {} | Axis range: {}\n",
            actionId, engine::mapping::ControllerTypeName(map.controllerType), map.controllerId, truth(map.enabled),
            map.categoryId, 0, element.elementIdentifierName, element.elementIdentifierId,
            element.elementType == engine::mapping::ElementType::Axis ? "Axis" : "Button",
            axisRangeName(element.axisContribution));
      }
    }
  }
  // An unknown player and an action without bindings both end here, so the result is never empty.
  if (text.empty()) text = "No binds for actions" + std::to_string(actionId) + "\n";
  return text;
}

std::string CharacterInputDebug::GetTriggerActionsDebug(const engine::mapping::Player* player, int first, int second) {
  if (!engine::mapping::InputMapping::isReady() || player == nullptr) return kNotReady;
  std::string text;
  for (const int action : {first, second})
    text += engine::Format("{} | Axis: {} | Button: {} | Down: {} | Up: {}\n", action, player->GetAxis(action),
                           truth(player->GetButton(action)), truth(player->GetButtonDown(action)),
                           truth(player->GetButtonUp(action)));
  return text;
}

std::string CharacterInputDebug::GetControllerAxesAsString(const engine::mapping::Player* player) {
  if (!engine::mapping::InputMapping::isReady() || player == nullptr) return kNotReady;
  return "no joysticks assigned to player.\n";
}

}  // namespace TouchControls::Testing
