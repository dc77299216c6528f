#pragma once
// What `--login-check` prints: one line "login: <event>" for each event of the
// backend login, then the player's backend id and the size of his block
// list once the login succeeded. The bus lives in a scene, so Poll, called
// once a frame, listens again whenever a new bus has appeared.

#include <cstdio>
#include <string>

#include "engine/core/Ref.h"

class GlobalEventManager;
struct MultiplayerLoginErrorData;

namespace vornak::headless {

class LoginCheck {
 public:
  explicit LoginCheck(std::FILE* out) : _out(out) {}
  ~LoginCheck();
  LoginCheck(const LoginCheck&) = delete;
  LoginCheck& operator=(const LoginCheck&) = delete;

  void Poll();
  bool ended() const { return _ended; }
  bool succeeded() const { return _succeeded; }

 private:
  void listen(GlobalEventManager* events, bool add);
  void onSuccess();
  void onFail();
  void onError(MultiplayerLoginErrorData data);

  std::FILE* _out;
  engine::Ref<GlobalEventManager> _events;
  bool _ended = false;
  bool _succeeded = false;
};

}  // namespace vornak::headless
