#pragma once
// Why a backend login failed, as "MultiplayerLoginError" carries it.

#include <string>

struct MultiplayerLoginErrorData {
  std::string errorTitle;
  std::string errorDescription;
  std::string errorID;
};
