/*
 * Passes outgoing chat messages through a throttled queue and hands the due ones to TwitchManager,
 * at most one per TrySendMessage call. Until Initialize has built the queue, messages are dropped
 * and Update does nothing.
 */
#include "streaming/chat/TwitchChatThrottlingManager.h"

#include "engine/core/Time.h"
#include "streaming/TwitchManager.h"

float TwitchChatThrottlingManager::UnscaledTime() { return engine::Time::unscaledTime(); }

void TwitchChatThrottlingManager::Initialize() {
  _outboundMessageQueue = std::make_unique<ThrottledQueue<std::string>>(ItemsPer, Seconds, _clock);
  _isInitialized = true;
}

void TwitchChatThrottlingManager::EnqueueChatMessage(const std::string& message) {
  if (!_outboundMessageQueue) return;
  _outboundMessageQueue->Enqueue(message);
  TrySendMessage();
}

bool TwitchChatThrottlingManager::IsHighTrafficMode() const {
  // The busiest window never shrinks, so with an unchanged threshold this stays true until
  // Initialize builds a new queue.
  return _outboundMessageQueue && ThresholdForHighTrafficMode < _outboundMessageQueue->MaxItemsWithinWindow();
}

void TwitchChatThrottlingManager::TestThrottle() {
  for (int i = 0; i < 1000; ++i) EnqueueChatMessage("Hi please throttle me Kappa " + std::to_string(i));
}

void TwitchChatThrottlingManager::TrySendMessage() {
  TwitchManager* twitch = TwitchManager::Instance();
  if (twitch == nullptr || !twitch->IsConnected()) {
    // Without a connection the backlog is dropped, not kept for later.
    _outboundMessageQueue->ClearFutureItems();
    return;
  }
  if (std::optional<std::string> message = _outboundMessageQueue->TryDequeue()) twitch->SendChatMessage(*message);
}

void TwitchChatThrottlingManager::Update() {
  if (!_isInitialized) return;
  const int before = _outboundMessageQueue->GetCount();
  if (before > MaxNumItemsBeforeClear) {
    // Clearing also removes send times still ahead, so the notice below, itself throttled, does
    // not wait behind the dropped messages.
    _outboundMessageQueue->ClearFutureItems();
    const int skipped = before - _outboundMessageQueue->GetCount();
    EnqueueChatMessage("Kappa Too many messages queued, skipping " + std::to_string(skipped) +
                       " responses to avoid getting banned. Kappa");
  }
  TrySendMessage();
}
