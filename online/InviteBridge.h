#pragma once
// The hook for platform invitations: the invite code's length, the two
// failures of joining an invited room (full, a backend error) that nothing
// raises on this platform, and the receipt of an invitation, which only says
// that invitations are not implemented here. The gameplay scene makes the
// events afresh at start-up, so no listener outlives the scene it
// subscribed in.

#include <string>

#include "engine/core/Event.h"

class InviteBridge {
 public:
  static constexpr int INVITE_CODE_LENGHT = 4;

  static engine::Event<>& OnFailedToJoinRoomFull() { return s().onFailedToJoinRoomFull; }
  static engine::Event<>& OnFailedToJoinRoomPlayFabError() { return s().onFailedToJoinRoomPlayFabError; }

  static void Initialize() { s() = State{}; }
  // A platform invitation arrived: a "Joining invited game" notice, hidden at
  // once, and the log line that this platform does not take invitations.
  static void OnInviteRecieved(const std::string& platform);

 private:
  struct State {
    engine::Event<> onFailedToJoinRoomFull;
    engine::Event<> onFailedToJoinRoomPlayFabError;
  };
  static State& s() {
    static State state;
    return state;
  }
};
