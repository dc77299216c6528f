#pragma once
// What the game does with a sign-in answer of the mobile games service
// beyond the save: on the desktop edition a successful sign-in sets up the
// key maps of the platform's overlay. The sign-in itself and the cloud load
// are the mobile-services manager's; it hands every answer on here.

struct MobileSignInStatus;

class GooglePlayManager {
 public:
  static void ProcessAuthentication(const MobileSignInStatus& status);
};
