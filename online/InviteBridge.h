#pragma once
// The bridge between invite codes and the match they open: the code's length
// and the two failures of joining by code (the room is full, the backend
// refused). Nothing raises them yet; the invite join comes with the online
// code. The gameplay scene makes the events afresh at start-up, so no
// listener outlives the scene it subscribed in.

#include "engine/core/Event.h"

class InviteBridge {
 public:
  static constexpr int INVITE_CODE_LENGHT = 4;

  static engine::Event<>& OnFailedToJoinRoomFull() { return s().onFailedToJoinRoomFull; }
  static engine::Event<>& OnFailedToJoinRoomPlayFabError() { return s().onFailedToJoinRoomPlayFabError; }

  static void Initialize() { s() = State{}; }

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
