#pragma once
// The one way out for the streamer mode's chat replies: a queue that keeps the
// streamer's account under the chat's posting limit, drops a backlog that grew
// too long (telling the chat how many replies were skipped) and reports the
// sticky high-traffic mode in which other managers shorten their replies.

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "streaming/chat/ThrottledQueue.h"

class TwitchChatThrottlingManager : public Singleton<TwitchChatThrottlingManager> {
 public:
  int ItemsPer = 18;
  float Seconds = 30.0f;
  int MaxNumItemsBeforeClear = 30;
  int ThresholdForHighTrafficMode = 18;

  void Initialize();
  void EnqueueChatMessage(const std::string& message);
  bool IsHighTrafficMode() const;
  void TestThrottle();
  void Update() override;

  // The queue's clock (unscaled time by default; tests move their own).
  static void SetClock(ThrottledQueue<std::string>::Clock clock) { _clock = clock ? clock : &UnscaledTime; }
  int GetPendingCount() const { return _outboundMessageQueue ? _outboundMessageQueue->GetCount() : 0; }

 private:
  void TrySendMessage();

  static float UnscaledTime();
  static inline ThrottledQueue<std::string>::Clock _clock = &TwitchChatThrottlingManager::UnscaledTime;
  bool _isInitialized = false;
  std::unique_ptr<ThrottledQueue<std::string>> _outboundMessageQueue;
};
