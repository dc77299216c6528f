#pragma once
// What `--platform` prints while the game runs: one line "platform: <step>"
// for the games-service sign-in, the cloud load and a cloud save, an
// achievement unlocked on the service, an analytics event the backend took,
// the assistant robot's states, a 5 s performance test and an admin command
// refused. Poll, called once a frame, takes each step once the gameplay
// scene is up.

#include <cstdio>
#include <string>

#include "engine/core/Ref.h"
#include "platform/Arpu.h"

class MobileServicesManager;
struct MobileSignInStatus;
struct OnCloudSaveLoadedEventArgs;

namespace vornak::headless {

class PlatformCheck {
 public:
  explicit PlatformCheck(std::FILE* out) : _out(out) {}
  ~PlatformCheck();
  PlatformCheck(const PlatformCheck&) = delete;
  PlatformCheck& operator=(const PlatformCheck&) = delete;

  void Poll();
  bool ended() const { return _ended; }
  bool succeeded() const { return _ended && _failures == 0; }

 private:
  void print(const std::string& line);
  void fail(const std::string& line);
  void onSignIn(const MobileSignInStatus& status);
  void onCloudLoad(const OnCloudSaveLoadedEventArgs& args);
  void startGameplaySteps();
  void pollGameplaySteps();
  ArpuState robot() const;
  void startPerformanceTest();

  std::FILE* _out;
  engine::Ref<MobileServicesManager> _facade;
  engine::Ref<Arpu> _robot;
  int _lastRobotState = -1;
  int _stage = 0;
  int _frames = 0;
  int _hits = 0;
  float _nextHitTime = 0.0f;
  bool _eventAnswered = false;
  bool _perfDone = false;
  bool _sawShowingAd = false;
  bool _waitingPrinted = false;
  float _adShownAt = -1.0f;
  bool _ended = false;
  int _failures = 0;
};

}  // namespace vornak::headless
