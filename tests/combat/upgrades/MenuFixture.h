#pragma once
// The upgrade rules' scene with the input manager and a UI root holding the
// upgrade menu as the game builds it (its layout files included), and the
// level editor's challenge panel for the configuration form. The tree's
// values are set to round numbers so that positions can be checked.

#include <cmath>

#include "combat/upgrades/UpgradeUI.h"
#include "combat/upgrades/UpgradeUIIcon.h"
#include "combat/upgrades/UpgradeUITooltip.h"
#include "editor/challenges/ChallengeConfigUI.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "ui/root/GameUIRoot.h"

namespace upgradestest {

class MenuFixture : public UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    input->Initialize();
    engine::RectTransform* rootRect = engine::RectTransform::Create("GameUIRoot");
    root = rootRect->gameObject()->AddComponent<GameUIRoot>();
    menu = UpgradeUI::Create(rootRect);
    root->UpgradeUI = menu;
    engine::GameObject* editorObject = engine::GameObject::Create("LevelEditorUI");
    root->LevelEditorUI = editorObject->AddComponent<LevelEditorUI>();
    config = editorObject->AddComponent<ChallengeConfigUI>();
    root->LevelEditorUI->ChallengeConfigUI = config;
    menu->RotationOffset = 90.0f;
    menu->StoryTreeAngleOffset = 0.0f;
    menu->HackyHammerHiddenCompensationAngle = 0.0f;
    menu->HackySpearHiddenCompensationAngle = 0.0f;
    menu->FirstCircleRadius = 100.0f;
    menu->UpgradeLevelRadius = 50.0f;
    menu->ChildAngle = 30.0f;
    menu->ConsumablesBranchRadius = 80.0f;
    menu->ConsumablesChildAngle = 20.0f;
    menu->Consumables3PlusChildRadius = 40.0f;
    menu->Consumables3PlusChildAngle = 10.0f;
    menu->NormalOffset = {0.0f, 0.0f};
    step();
  }

  UpgradeUIIcon* Icon(UpgradeType type, int level = 1) const { return menu->GetIcon(Get(type, level)); }
  static engine::Vector2 Position(const UpgradeUIIcon* icon) {
    return icon->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  // Where a point at this angle (degrees) and distance from `from` lies.
  static engine::Vector2 At(const engine::Vector2& from, float degrees, float distance) {
    const float radians = degrees * 3.14159265358979f / 180.0f;
    return from + engine::Vector2(std::cos(radians), std::sin(radians)) * distance;
  }
  static bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeSelf(); }
  static std::string TextOf(const engine::Text* text) { return text != nullptr ? text->text() : std::string(); }

  InputManager* input = nullptr;
  GameUIRoot* root = nullptr;
  UpgradeUI* menu = nullptr;
  ChallengeConfigUI* config = nullptr;
};

}  // namespace upgradestest
