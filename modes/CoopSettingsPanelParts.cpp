#include "modes/CoopSettingsPanelParts.h"

#include "online/MultiplayerMatchmakingManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/MultiplayerInviteCodeUI.h"
#include "ui/widgets/UIFactory.h"

namespace coopsettingspanel {

namespace {

void localize(engine::Text* text, const char* key) {
  text->SetText(key);
  text->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
}

}  // namespace

engine::Text* Label(const char* name, const char* key, engine::RectTransform* panel) {
  engine::Text* label = UIFactory::Label(name, panel);
  localize(label, key);
  return label;
}

engine::RectTransform* Row(const char* name, const char* key, engine::RectTransform* panel) {
  engine::RectTransform* row = UIFactory::Rect(name, panel);
  Label("Label", key, row);
  return row;
}

engine::Toggle* FriendlyFireToggle(engine::RectTransform* panel) {
  return UIFactory::MakeToggle("Toggle", Row("FriendlyFire", "Friendly fire", panel));
}

engine::Button* StartGameButton(engine::RectTransform* panel) {
  engine::Button* start = UIFactory::MakeButton("StartGameButton", panel);
  localize(UIFactory::FindLabel(start->gameObject()), "Start Match!");
  return start;
}

engine::GameObject* ConnectingGraphic(engine::RectTransform* panel) {
  return Label("ConnectingGraphic", "connecting", panel)->gameObject();
}

void WaitForMatch(engine::Button* start, engine::GameObject* connecting) {
  if (connecting != nullptr) connecting->SetActive(true);
  if (start != nullptr) start->gameObject()->SetActive(false);
}

void ShowStartButtonWhenMatchIsReady(engine::Button* start, engine::GameObject* connecting, bool modeManagerExists) {
  if (!MultiplayerMatchmakingManager::IsConnected() || !modeManagerExists) return;
  if (start != nullptr) start->gameObject()->SetActive(true);
  if (connecting != nullptr) connecting->SetActive(false);
}

void ResetInviteCodeSelection() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->MultiplayerInviteCodeUI) root->MultiplayerInviteCodeUI->ResetSelectedButton();
}

}  // namespace coopsettingspanel
