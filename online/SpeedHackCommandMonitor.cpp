/*
 * Measures a player's command rate window by window and hands the robot to the ban manager after
 * enough fast windows in a row.
 */
#include "online/SpeedHackCommandMonitor.h"

#include "engine/core/Time.h"
#include "engine/net/NetCommand.h"
#include "online/PlayFabBanManager.h"
#include "robots/FirstPersonMover.h"

SpeedHackCommandMonitor::SpeedHackCommandMonitor(FirstPersonMover* owner) : _owner(owner) {
  // A window's frames fit in the map without growing once it has seen one window.
  _serverFramesReceived.reserve(256);
}

void SpeedHackCommandMonitor::TrackCommand(const engine::net::NetCommand& command) {
  TrackCommandAt(command.serverFrame(), engine::Time::realtimeSinceStartup());
}

void SpeedHackCommandMonitor::TrackCommandAt(int serverFrame, float realTime) {
  // A negative start time means no window has begun.
  if (_currentMeasureStartTime < 0.0f) startWindow(realTime);
  ++_numCommandsMeasured;
  ++_serverFramesReceived[serverFrame];
  const float elapsed = realTime - _currentMeasureStartTime;
  // Only a command arriving after the period closes the window, and it counts in it: 208 commands
  // over 2.6 s make exactly 80 a second, which is not above the limit.
  if (elapsed <= MeasuringPeriod) return;
  // Once reached, the count stays frozen, so the ban is requested once.
  if (!ShouldBeBanned()) {
    if (static_cast<float>(_numCommandsMeasured) / elapsed > MaxCommandsPerSecond) {
      ++_speedHackPeriodsDetectedInARow;
      if (ShouldBeBanned()) PlayFabBanManager::KillPlayerAndBanForSpeedHacking(_owner.get());
    } else {
      _speedHackPeriodsDetectedInARow = 0;
    }
  }
  startWindow(realTime);
}

void SpeedHackCommandMonitor::startWindow(float realTime) {
  _currentMeasureStartTime = realTime;
  _numCommandsMeasured = 0;
  _serverFramesReceived.clear();
}
