#pragma once
// The process-wide gate every session passes each event it receives from a
// connection through, before the event's sender rule and its routing: a
// false answer drops the event unheard. Without a gate every event is taken.
// The game installs one on its servers (the flood limit of client events).

#include <functional>

namespace engine::net {

class NetConnection;
class NetEvent;

using ReceivedEventGate = std::function<bool(const NetConnection& from, const NetEvent& event)>;

void SetReceivedEventGate(ReceivedEventGate gate);
const ReceivedEventGate& GetReceivedEventGate();

}  // namespace engine::net
