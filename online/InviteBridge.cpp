/*
 * Answers a platform invitation with a brief notice and a log entry, without joining anything. A
 * missing UI root ends the call early with an error, while a missing message menu skips just the
 * notice.
 */
#include "online/InviteBridge.h"

#include "engine/Log.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/text/LocalizationManager.h"

void InviteBridge::OnInviteRecieved(const std::string& platform) {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr) {
    engine::Debug::LogError("GameUIRoot.Instance is null");
    return;
  }
  if (root->MessageMenu) {
    MessageMenu::Args args;
    args.Title = LocalizationManager::GetTranslatedString("Joining invited game");
    args.Description = LocalizationManager::GetTranslatedString("connecting");
    args.OutlineColor = engine::Color(0.0f, 0.0f, 1.0f, 1.0f);
    args.ButtonLayout = MessageMenu::ButtonLayout::NoButton;
    // The title and description are translated; the button layout offers no button.
    root->MessageMenu->Show(args);
    root->MessageMenu->Hide(MessageMenu::PressedButton::None);
  }
  engine::Debug::Log("OnInviteRecieved is not Implemented for this platform: {}", platform);
}
