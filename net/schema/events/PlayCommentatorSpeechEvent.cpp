/*
 * Builds the speech event's descriptor once, with four properties and a rule that lets only the
 * server create the event.
 */
#include "net/schema/events/PlayCommentatorSpeechEvent.h"

using engine::net::PropertyDescriptor;

const PlayCommentatorSpeechEvent_Meta& PlayCommentatorSpeechEvent_Meta::Instance() {
  // The object is never deleted, so references to it stay valid even while other statics are
  // destroyed at exit.
  static const PlayCommentatorSpeechEvent_Meta* const instance = new PlayCommentatorSpeechEvent_Meta();
  return *instance;
}

PlayCommentatorSpeechEvent_Meta::PlayCommentatorSpeechEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(253, 76, 251, 183, 240, 231, 214, 67, 177, 205, 204, 194, 96, 104, 206, 40),
                "PlayCommentatorSpeechEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  // The order of these calls follows the indices 0 to 3 in the header's table.
  AddProperty(PropertyDescriptor::String("SequenceID"));
  AddProperty(PropertyDescriptor::Bool("QueueIfAnyoneTalking"));
  AddProperty(PropertyDescriptor::Float("DelayBeforeStart"));
  AddProperty(PropertyDescriptor::Bool("IsOneOffAudioClip"));
}
