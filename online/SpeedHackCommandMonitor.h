#pragma once
// Counts, on a match server, the move commands a player's robot sends, in
// windows of 2.5 s of real time, and flags a player whose client sends them
// faster than the game produces them (more than 80 a second, four windows in
// a row): the robot is handed to the ban manager, and the commands of a
// flagged player whose server frame was already seen in the window are void.

#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine::net {
class NetCommand;
}
class FirstPersonMover;

class SpeedHackCommandMonitor {
 public:
  static constexpr float MeasuringPeriod = 2.5f;
  static constexpr int HighPeriodsInARowBeforeBan = 4;
  static constexpr float MaxCommandsPerSecond = 80.0f;

  explicit SpeedHackCommandMonitor(FirstPersonMover* owner);

  void TrackCommand(const engine::net::NetCommand& command);
  // Judged at the end of a window, time in real seconds since start-up (tests).
  void TrackCommandAt(int serverFrame, float realTime);
  bool ShouldBeBanned() const { return _speedHackPeriodsDetectedInARow >= HighPeriodsInARowBeforeBan; }
  // A command of that server frame was counted in the current window.
  bool IsDuplicateServerFrame(int serverFrame) const { return _serverFramesReceived.count(serverFrame) != 0; }

 private:
  void startWindow(float realTime);

  engine::Ref<FirstPersonMover> _owner;
  float _currentMeasureStartTime = -1.0f;
  int _numCommandsMeasured = 0;
  std::unordered_map<int, int> _serverFramesReceived;
  int _speedHackPeriodsDetectedInARow = 0;
};
