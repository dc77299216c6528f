#pragma once
// Guards the title's Multiplayer button: enabled only while the player is
// logged in to the game backend (on phones through the mobile games
// service's sign-in), ban notices, warnings and login problems in the bubble
// beside it, and on a successful login the multiplayer mode screen opens.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

class TitleScreenUI;
class MultiplayerErrorPopupBubble;
class SelectableUI;
struct MobileSignInStatus;
struct MultiplayerLoginErrorData;

class MultiplayerButtonController : public engine::Behaviour {
 public:
  engine::Ref<TitleScreenUI> TitleScreenReference;
  engine::Ref<MultiplayerErrorPopupBubble> ErrorPopup;
  engine::Ref<engine::CanvasGroup> MainCanvasGroup;
  engine::Ref<engine::GameObject> Sawblade;
  engine::Ref<engine::Button> MultiplayerButton;
  float MinWaitTime = 0.75f;

  bool LogIntoPlayfab();
  void tryShowMultiplayerErrorOrWarningMessage();
  void MobileServicesManager_OnSignInStatusChanged(const MobileSignInStatus& status);
  void StartAuthorizeWithPlayfab(bool tryResolvePrivileges);
  void StartSilentAuthorizeWithPlayfab(bool tryResolvePrivileges);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void tryStartMultiplayer();
  engine::Routine tryStartMultiplayerRoutine();
  void onPlayfabLoginSuccess();
  void onPlayfabSilentLoginSuccess();
  void onPlayfabLoginFail(MultiplayerLoginErrorData error);
  void removeLoginListeners();
  void setEnabled(bool value);
  void setInteractible(bool value);
  void subscribeSignIn(bool subscribe);

  engine::Color _originalColor = engine::Color::white();
  engine::Ref<SelectableUI> _selectableUiComponent;
  bool _signInSubscribed = false;
};
