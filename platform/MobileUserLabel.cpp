/*
 * Keeps a name label in step with the sign-in state. Start subscribes and then reads the present
 * state once, which covers a sign-in that finished before this object existed. Later changes
 * arrive through OnSignInStatusChanged until OnDestroy unsubscribes.
 */
#include "platform/MobileUserLabel.h"

#include "engine/core/GameObject.h"
#include "platform/MobileServicesManager.h"

void MobileUserLabel::Start() {
  _mobileServicesManager = engine::Ref<MobileServicesManager>(MobileServicesManager::Instance());
  if (MobileServicesManager* facade = _mobileServicesManager.get())
    facade->OnSignInStatusChanged().AddListener(
        engine::Delegate<void(const MobileSignInStatus&)>::Bind(this, &MobileUserLabel::OnSignInStatusChanged));
  // Hidden first, so the label stays hidden when there is no facade or nobody is signed in.
  gameObject()->SetActive(false);
  if (MobileServicesManager* facade = _mobileServicesManager.get(); facade != nullptr && facade->IsAuthenticated()) {
    setName(facade->GetUserDisplayName());
    gameObject()->SetActive(true);
  }
}

void MobileUserLabel::OnSignInStatusChanged(const MobileSignInStatus& status) {
  // Only status 0 counts as signed in; any other value hides the label but leaves the last name in
  // _userName.
  if (status.SignInStatus != 0) {
    gameObject()->SetActive(false);
    return;
  }
  if (MobileServicesManager* facade = _mobileServicesManager.get()) setName(facade->GetUserDisplayName());
  gameObject()->SetActive(true);
}

void MobileUserLabel::setName(const std::string& name) {
  _userName = name;
  if (_text) _text->SetText(name);
}

void MobileUserLabel::OnDestroy() {
  if (MobileServicesManager* facade = _mobileServicesManager.get())
    facade->OnSignInStatusChanged().RemoveListener(
        engine::Delegate<void(const MobileSignInStatus&)>::Bind(this, &MobileUserLabel::OnSignInStatusChanged));
}
