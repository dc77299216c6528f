#pragma once
// The main road with a server and a client in two processes over UDP, the
// link made bad on both sides (ConditionedTransport). The server plays the
// endless game as the single-process road does, but the player's seat (its
// robot, each clone that takes over) is handed to the joined client: the
// client predicts that robot from its commands and the server corrects it
// with each result. The client runs no game flow of its own: its start-up
// goes to the title screen (the game's managers), then it joins, loads each
// level the server spawns (named in a replicated level state, loaded as an
// online match's client loads its level), builds the player robots the
// server puts on the network and plays its seat from its
// keys: an --input script, or the hands file the server's road director
// writes (what a player at the client's keyboard would press, seeing the
// server's game: keys, and where to steer, which the client's hands do from
// its own robot as it predicts it, as a player's eyes and hands would). It
// ends when the server goes.
//
//   vornak-headless --main-road --serve=0 --hands=F --net-loss=0.05 --net-latency=0.08 -seed=1
//   vornak-headless --main-road --join=127.0.0.1:PORT --hands=F --net-loss=0.05 --net-latency=0.08

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/ProgramOptions.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector3.h"
#include "engine/net/LinkConditioner.h"

namespace vornak::headless {

struct NetRoadSettings {
  enum class Role { None, Server, Client };
  Role role = Role::None;
  std::uint16_t port = 0;  // the server's; 0 lets the server pick one (it prints it)
  std::string host;        // the client's server
  engine::net::LinkConditions link;
  std::string handsFile;
};

// The options of these runs, for the runner's usage text.
std::vector<app::ProgramOptions::Option> NetRoadOptions();
// Reads them; false with the reason for a bad value or a half-given pair.
bool ReadNetRoadOptions(const app::ProgramOptions& options, std::string& error);
const NetRoadSettings& NetRoad();

// Server side. Starts the game's network session as a server on UDP (before
// the game starts, so the game's local server is this one); false, logged,
// when the port cannot be had.
bool StartRoadServer();
// Hands the player's robot to the client once both are there, and names the
// level the game spawned for it to load (every frame).
void AddRoadSeat();
bool RoadClientJoined();
// The client controls the robot that is the player now.
bool RoadSeatTaken();
// A key or mouse motion for the player's robot: written to the hands file
// for the client (true), or false when this run has no client to give it to.
bool SendRoadHands(const engine::InputEvent& event);
// The road's steering for the client's hands: towards `target` until within
// reach (RoadSteering, run by the client on its own robot each frame), or
// stopped. True when this run has a client to steer.
bool SendRoadSteer(const engine::Vector3& target, float within, bool walk, float yawOffset);
void StopRoadSteer();

// Client side: the start-up, the join and the seat.
void StartRoadClient();
bool RoadClientSucceeded();

void StopNetRoad();

}  // namespace vornak::headless
