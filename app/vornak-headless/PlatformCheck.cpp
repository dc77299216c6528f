/*
 * Drives the game's platform features from a poll made once a frame and prints a line for what
 * came of them. Poll hooks listeners onto the services facade as soon as it exists, waits for
 * start-up, then sets the steps going once and looks at their results on later frames. Callbacks
 * and polls share the flags of this object: the analytics answer, the performance result and the
 * robot's progress must each be settled before the run ends. A failure is counted but stops
 * nothing, so the remaining steps still print their lines.
 */
#include "PlatformCheck.h"

#include "core/AdaptivePerformanceManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "online/MultiplayerLoginManager.h"
#include "platform/AdminCommands.h"
#include "platform/AnalyticsManager.h"
#include "platform/ArpuManager.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/MobileServicesManager.h"
#include "platform/SimpleAchievementEvent.h"
#include "robots/CharacterTracker.h"
#include "services/logservice/LogServiceClient.h"
#include "services/playgames/PlayGamesClient.h"

namespace vornak::headless {

namespace {
// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ArpuState grows. The "?" covers a value outside the four.
const char* stateName(ArpuState state) {
  switch (state) {
    case ArpuState::Idle: return "Idle";
    case ArpuState::MovingToPlayer: return "MovingToPlayer";
    case ArpuState::ShowingAd: return "ShowingAd";
    case ArpuState::OfferClone: return "OfferClone";
  }
  return "?";
}
// Null when there is no current client or it is of another type; the check at frame 30 takes
// either as "no account", not as a failure.
std::shared_ptr<services::playgames::InMemoryPlayGamesClient> standIn() {
  return std::dynamic_pointer_cast<services::playgames::InMemoryPlayGamesClient>(
      services::playgames::PlayGamesClient::Current());
}
}  // namespace

// PerfTest is static and its callback holds this object's address, so it is cleared here; a test
// that finishes later would otherwise call into a destroyed check. The listeners are taken off
// with the same object and method pairs that Poll bound. The facade is null if Poll never found
// one.
PlatformCheck::~PlatformCheck() {
  AdaptivePerformanceManager::PerfTest.OnTestFinished = nullptr;
  if (MobileServicesManager* facade = _facade.get()) {
    facade->OnSignInStatusChanged().RemoveListener(
        engine::Delegate<void(const MobileSignInStatus&)>::Bind(this, &PlatformCheck::onSignIn));
    facade->Saving().OnLoadingCloudSaveEnded.RemoveListener(
        engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &PlatformCheck::onCloudLoad));
  }
}

// Flushed line by line, so what was printed can still be read if the process stops halfway.
void PlatformCheck::print(const std::string& line) {
  std::fprintf(_out, "platform: %s\n", line.c_str());
  std::fflush(_out);
}

// One call is enough to make succeeded() false for good, as the count is never reset.
void PlatformCheck::fail(const std::string& line) {
  ++_failures;
  print(line);
}

void PlatformCheck::onSignIn(const MobileSignInStatus& status) {
  const char* names[] = {"Success", "InternalError", "Canceled"};
  // The range check keeps the status inside the three names: 2 gives "Canceled", while 3 or -1
  // gives "unknown" instead of reading past the array.
  const char* name = status.SignInStatus >= 0 && status.SignInStatus <= 2 ? names[status.SignInStatus] : "unknown";
  print(engine::Format("sign-in {} as \"{}\"", name, _facade ? _facade->GetUserDisplayName() : std::string()));
}

// Only reported: a load with nothing decoded does not count as a failure.
void PlatformCheck::onCloudLoad(const OnCloudSaveLoadedEventArgs& args) {
  print(engine::Format("cloud load of vornak_save ended, {}",
                       args.IsCloudSaveCastSuccess ? "decoded" : "nothing decoded"));
}

void PlatformCheck::Poll() {
  if (_ended) return;
  if (!_facade && MobileServicesManager::Instance() != nullptr) {
    _facade = MobileServicesManager::Instance();
    _facade->OnSignInStatusChanged().AddListener(
        engine::Delegate<void(const MobileSignInStatus&)>::Bind(this, &PlatformCheck::onSignIn));
    _facade->Saving().OnLoadingCloudSaveEnded.AddListener(
        engine::Delegate<void(const OnCloudSaveLoadedEventArgs&)>::Bind(this, &PlatformCheck::onCloudLoad));
    // An answer that came before this first look.
    if (_facade->IsAuthenticated()) onSignIn(MobileSignInStatus(0));
  }
  // The gate is passed once. The first pollGameplaySteps follows in the same call, so _frames
  // counts from the frame in which the steps were started, not from the start of the program.
  if (_stage == 0) {
    if (GameFlowManager::StartupCount < 1 || GameplayAchievementManager::Instance() == nullptr) return;
    _stage = 1;
    startGameplaySteps();
  }
  pollGameplaySteps();
}

// Only sets things going. The save and the achievement are looked up at frame 30, and the
// analytics answer arrives through its callback.
void PlatformCheck::startGameplaySteps() {
  // The cloud save: the repository's next write goes to the slot while signed in.
  if (DataRepository* repository = DataRepository::Instance()) repository->SaveDataContainer();
  // An achievement: the title screen's logo click.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::SimpleAchivementEvent, SimpleAchievementEvent::ClickedVornakLogo);
  // An analytics event through the log client to the backend.
  AnalyticsManager::EventData data;
  data.Set("details", services::analytics::EventValue::Text("headless platform run"));
  // The callback marks the event as answered whether it was taken or refused, since the run cannot
  // end without that mark.
  if (!services::LogServiceClient::Post("Mobile", AnalyticsManager::FormFields("PlatformCheck", data),
                                        [this](bool sent) {
                                          _eventAnswered = true;
                                          if (sent) {
                                            print("the backend took the analytics event \"PlatformCheck\"");
                                          } else {
                                            fail("the backend refused the analytics event \"PlatformCheck\"");
                                          }
                                        })) {
    // Post returned false, so the mark is set here instead of waiting for an answer. A run without
    // a log service can still succeed.
    _eventAnswered = true;
    print("no log service address or token: no analytics event is posted");
  }
  // The assistant robot of the upgrade room, made and switched on.
  if (ArpuManager* arpus = ArpuManager::Instance()) {
    // A robot is made only if the scene holds none. Without a spot the template gets a null
    // parent.
    if (!arpus->arpu && arpus->arpuTemplate)
      arpus->arpu = arpus->arpuTemplate(arpus->arpuSpot ? arpus->arpuSpot->transform() : nullptr);
    if (Arpu* robot = arpus->arpu.get()) {
      // Filled in before Activate, so the robot already has its spot when it is switched on.
      if (!robot->ArpuSpot) robot->ArpuSpot = arpus->arpuSpot;
      robot->Activate();
      _robot = robot;
    }
  }
  // Not a failure: a null _robot counts as done in the end condition.
  if (!_robot) print("no assistant robot in this scene");
  // A 5 s performance test on the frame-rate measurer.
  if (AdaptivePerformanceManager::Instance() == nullptr)
    engine::GameObject::Create("AdaptivePerformanceManager")->AddComponent<AdaptivePerformanceManager>();

  // Admin commands: this player is on no admin list.
  if (!AdminCommands::TryDispatchAdminCommand(BattleRoyaleAdminCommandType::StartMatch))
    print("admin command StartMatch not sent: the player is not on the admin list");
  // Judge is asked directly, so the server's verdict is tried without a match. If it allowed the
  // command, no line would be printed and no failure counted.
  if (!AdminCommands::Judge(MultiplayerLoginManager::GetLocalPlayFabID(), "the headless client",
                            BattleRoyaleAdminCommandType::StartMatch))
    print("a match server refused StartMatch from a player who is no admin");
  _nextHitTime = engine::Time::time() + 0.5f;
}

// The callback is set before Start, so a result delivered from inside Start would not be missed.
void PlatformCheck::startPerformanceTest() {
  PerformanceTest& test = AdaptivePerformanceManager::PerfTest;
  test.OnTestFinished = [this](PerformanceTest& finished) {
    // Only the first result is reported; a further finish of the shared test is ignored.
    if (_perfDone) return;
    _perfDone = true;
    if (finished.HaveResults) {
      print(engine::Format("performance test of 5 s: {} frames, average {:.1f} fps, 1 % low {:.1f}",
                           finished.PerformanceMetricSamples.frameTimes.size(),
                           finished.PerformanceMetricSamples.GetAvgFps(),
                           finished.PerformanceMetricSamples.Get1PercentLowFps()));
    } else {
      // _perfDone is already set at this point, so a test without results fails the run but does
      // not keep it from ending.
      fail("the performance test did not run");
    }
  };
  (void)test.Start(5.0f);
}

ArpuState PlatformCheck::robot() const {
  const Arpu* arpu = _robot.get();
  return arpu != nullptr ? arpu->State : ArpuState::Idle;
}

void PlatformCheck::pollGameplaySteps() {
  ++_frames;
  // The measurer's window fills first: with fewer than two frames its rate is infinite.
  if (_frames == 40) startPerformanceTest();
  // An exact match, so the block runs once, 29 frames after the steps were started. The end
  // condition waits for frames past 30, so the run cannot finish before these checks.
  if (_frames == 30) {
    std::shared_ptr<services::playgames::InMemoryPlayGamesClient> client = standIn();
    if (client == nullptr) {
      print("no games-service account: the cloud slot and service achievements are not used");
    } else {
      const auto slot = client->Slots.find("vornak_save");
      if (slot != client->Slots.end()) {
        print(engine::Format("cloud save of {} bytes in vornak_save", slot->second.size()));
      } else {
        fail("nothing was saved to vornak_save");
      }
      // An entry alone is not enough, it must also be marked completed.
      const auto achievement = client->Achievements.find("vornak_firstSteps");
      if (achievement != client->Achievements.end() && achievement->second.IsCompleted) {
        print("achievement firstSteps unlocked on the games service");
      } else {
        fail("achievement firstSteps did not reach the games service");
      }
    }
  }
  if (Arpu* robot = _robot.get()) {
    const int state = static_cast<int>(robot->State);
    // Prints changes only. A state entered and left between two polls is not seen.
    if (state != _lastRobotState) {
      _lastRobotState = state;
      print(engine::Format("assistant robot {}", stateName(robot->State)));
    }
    // Struck until it walks to the player.
    if (robot->State == ArpuState::Idle && _hits < 8 && engine::Time::time() >= _nextHitTime) {
      // At most eight hits, spaced by the bounce time plus 0.2 s: with a bounceTime of 0.5, a hit
      // at 10.0 s allows the next at 10.7 s.
      ++_hits;
      robot->HandleArpuHit(engine::Vector3(0.0f, 0.0f, 1.0f));
      _nextHitTime = engine::Time::time() + robot->bounceTime + 0.2f;
    }
    // Kept once seen, because the end condition must tell Idle after the ad from the Idle the
    // robot may start in.
    if (robot->State == ArpuState::ShowingAd) _sawShowingAd = true;
    // The panel's exit once its lock has run out, as a player would press it.
    ArpuTablet* tablet = robot->ArpuTablet.get();
    if (tablet != nullptr && tablet->isShowingAd) {
      // -1 means no ad has been seen yet, so only the first sighting sets the time.
      if (_adShownAt < 0.0f) _adShownAt = engine::Time::time();
      const float lock = tablet->arpuData != nullptr ? tablet->arpuData->DefaultAdTime : 0.0f;
      // An ad first seen at 12.0 s with a DefaultAdTime of 5 is closed on the first poll after
      // 17.5 s. Without arpuData the lock is 0 and only the half second remains.
      if (engine::Time::time() > _adShownAt + lock + 0.5f) tablet->HideAdButton_OnClicked();
    }
  }
  // Without the player's robot (the title screen has none) the robot's walk waits for one.
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const bool noPlayer = tracker == nullptr || tracker->GetPlayer() == nullptr;
  // Waiting for a missing player counts as the robot's end, otherwise a run that stays on the
  // title screen would never finish.
  if (noPlayer && _lastRobotState == static_cast<int>(ArpuState::MovingToPlayer) && !_waitingPrinted) {
    _waitingPrinted = true;
    print("assistant robot waits for the player's robot to walk up to");
  }
  // Three ways to be done: no robot, an ad shown and the robot Idle again, or the wait for a
  // player reported.
  const bool robotDone = !_robot || (_sawShowingAd && robot() == ArpuState::Idle) || _waitingPrinted;
  if (_frames > 30 && _eventAnswered && _perfDone && robotDone) _ended = true;
}

}  // namespace vornak::headless
