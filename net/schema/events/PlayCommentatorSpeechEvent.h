/*
 * Four values travel from Post through SetProperties into the event, and code implementing
 * IPlayCommentatorSpeechEventListener receives it. Without targets or delivery in the call, Post
 * sends to everyone, this peer included, reliably and in order.
 */
#pragma once
// The server of an online match has every client play a commentator speech
// sequence, or one clip of it.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class PlayCommentatorSpeechEvent_Meta;

// clang-format off
#define PLAY_COMMENTATOR_SPEECH_EVENT_PROPERTIES(P) \
  P(String, SequenceID, 0) \
  P(Bool, QueueIfAnyoneTalking, 1) \
  P(Float, DelayBeforeStart, 2) \
  P(Bool, IsOneOffAudioClip, 3)
// clang-format on

class PlayCommentatorSpeechEvent : public GlobalNetEvent<PlayCommentatorSpeechEvent, PlayCommentatorSpeechEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(PLAY_COMMENTATOR_SPEECH_EVENT_PROPERTIES)
  void SetProperties(const std::string& sequenceID, bool queueIfAnyoneTalking, float delayBeforeStart,
                     bool isOneOffAudioClip) {
    // This overload hides the empty SetProperties of the base, so a Post that leaves out the
    // values does not compile.
    SetSequenceID(sequenceID);
    // Two bools surround the float, and numbers convert to bool silently, so arguments in the
    // wrong order can still compile.
    SetQueueIfAnyoneTalking(queueIfAnyoneTalking);
    SetDelayBeforeStart(delayBeforeStart);
    SetIsOneOffAudioClip(isOneOffAudioClip);
  }
};

class PlayCommentatorSpeechEvent_Meta
    : public engine::net::EventMeta<PlayCommentatorSpeechEvent, IPlayCommentatorSpeechEventListener> {
 public:
  static constexpr int Id = 8;
  static const PlayCommentatorSpeechEvent_Meta& Instance();

 private:
  PlayCommentatorSpeechEvent_Meta();
};

NET_REGISTER_TYPE(PlayCommentatorSpeechEvent)
