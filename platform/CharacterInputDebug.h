#pragma once
// The on-screen input debug overlay of the experimental branch on Android:
// every frame while it has the player's robot it shows the interface input
// mode, the bindings of the keyboard jetpack action and the live state of the
// jetpack and swing actions (touch and keyboard).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class Character;
namespace engine::mapping {
class Player;
}

namespace TouchControls::Testing {

class CharacterInputDebug : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> m_Text;

  // Gives the scene's overlay the robot; only on the experimental branch of an Android build.
  static void SetUp(Character* character);

  std::string GetInputMapInputAsString() const;
  static std::string GetActionMappingsDebug(int actionId, int playerId);
  static std::string GetTriggerActionsDebug(const engine::mapping::Player* player, int first, int second);
  static std::string GetControllerAxesAsString(const engine::mapping::Player* player);
  Character* character() const { return _character.get(); }

 protected:
  void Update() override;

 private:
  engine::Ref<Character> _character;
};

}  // namespace TouchControls::Testing

using TouchControls::Testing::CharacterInputDebug;
