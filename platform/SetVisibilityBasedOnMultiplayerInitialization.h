#pragma once
// Shows its object by the state of the online login: on phone editions while
// the player is signed in to the games service; elsewhere while the client
// is logged in to the game backend (or, with ShowWhenInitialized off, while
// it is not). After a failed login an optional label names the error.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class SetVisibilityBasedOnMultiplayerInitialization : public engine::Behaviour {
 public:
  bool ShowWhenInitialized = false;
  engine::Ref<engine::Text> ErrorLabel;

  bool ShouldShow() const;
  // A backend error code written as words: "Account Banned"; a code without a name as its number.
  static std::string ErrorCodeInWords(int code);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void refresh();
  void onLoginFail();
  void listen(bool add);
  bool _listening = false;
};
