/*
 * Counts reliable messages awaiting acknowledgement and passes disconnection to the session.
 */
#include "engine/net/NetConnection.h"

#include "engine/net/NetSession.h"

namespace engine::net {

// The cast keeps the count right across wraparound: _outNext 2 and _outOldest 65534 give 4.
int NetConnection::reliableInFlight() const { return static_cast<std::uint16_t>(_outNext - _outOldest); }

void NetConnection::Disconnect(TokenPtr reason) { _session->Disconnect(*this, std::move(reason)); }

std::string NetConnection::ToString() const { return "[Connection " + std::to_string(_id) + " " + _address + "]"; }

}  // namespace engine::net
