// Handshake and connections: connect requests and answers, datagrams from the
// transport, timeouts and closing.

#include <cmath>

#include "engine/net/NetSessionInternal.h"

namespace engine::net {

namespace {

// Makes, watches and ends a session's connections over its transport. Poll hands datagrams to
// HandleDatagram, which checks the header and branches by kind: servers answer requests in
// OnConnectRequest, clients finish in OnAnswer. ClientHandshake repeats the request until an
// answer or the timeout. A lost link only marks its connection closing; Reap later tells the
// listeners and deletes it. Tokens travel as a 16-bit byte count and their bytes, with 0 for no
// token.
void WriteTokenBlock(Packet& packet, const IProtocolToken* token) {
  if (!token) {
    packet.WriteUInt(0, 16);
    return;
  }
  const std::vector<std::uint8_t> bytes = TokenToBytes(*token);
  if (bytes.empty()) Debug::LogError("a protocol token could not be written (unregistered or too large)");
  packet.WriteUInt(static_cast<std::uint32_t>(bytes.size()), 16);
  packet.WriteBytes(bytes);
}

// False when the block is malformed; token null when absent.
bool ReadTokenBlock(Packet& packet, TokenPtr& token) {
  // Cleared first, so a block that fails the length checks leaves no old token behind.
  token = nullptr;
  const int length = static_cast<int>(packet.ReadUInt(16));
  // The length is checked before memory is set aside for it. At most 65535 * 8 = 524280 bits, the
  // product cannot overflow an int.
  if (!packet.ok() || length > MaxTokenBytes() || length * 8 > packet.remainingBits()) return false;
  if (length == 0) return true;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  packet.ReadBytes(bytes);
  return TokenFromBytes(bytes, token);
}

}  // namespace

void NetSessionDetail::SendHandshake(NetSession& session, PeerId peer, PacketKind kind, const IProtocolToken* token,
                                     std::uint32_t connectionId) {
  Packet& tx = session._impl->tx;
  tx.Reset();
  WriteHeader(tx, kind);
  // Only an accept carries the connection id and server frame; OnAnswer reads them in this order
  // ahead of the token.
  if (kind == PacketKind::Accept) {
    tx.WriteUInt(connectionId, 32);
    tx.WriteInt(session._serverFrame);
  }
  WriteTokenBlock(tx, token);
  session._impl->transport->Send(peer, tx.bytes());
}

// Takes the token already in bytes, as impl.refused keeps it, so a refusal can be repeated without
// the token object. Empty bytes read as no token.
void NetSessionDetail::SendRefusalBytes(NetSession& session, PeerId peer, const std::vector<std::uint8_t>& token) {
  Packet& tx = session._impl->tx;
  tx.Reset();
  WriteHeader(tx, PacketKind::Refuse);
  tx.WriteUInt(static_cast<std::uint32_t>(token.size()), 16);
  tx.WriteBytes(token);
  session._impl->transport->Send(peer, tx.bytes());
}

// Enters the connection in three places: the owning map, the peer lookup and the list that is
// walked. Reap has to undo all three.
NetConnection& NetSessionDetail::AddConnection(NetSession& session, std::uint32_t id, PeerId peer,
                                               const std::string& address) {
  Impl& impl = *session._impl;
  auto owned = std::unique_ptr<NetConnection>(new NetConnection(session, id, peer, address));
  // Stays valid after the move below, which moves the pointer and not the object.
  NetConnection& c = *owned;
  // Starts the timeout clock now, since CheckTimeouts measures from this value.
  c._lastReceived = session._localTime;
  // The server notes in each packet's record the properties it carried; the
  // records get their room as the connection is made, not one by one in the
  // steady frames as their slots first come round. A client's records carry
  // none.
  if (session.IsServer())
    for (NetConnection::SentRecord& record : c._records)
      record.properties.reserve(NetConnection::kRecordPropertiesReserved);
  impl.connections[id] = std::move(owned);
  impl.connectionOfPeer[peer] = id;
  session._connectionList.push_back(&c);
  return c;
}

void NetSessionDetail::HandleDatagram(NetSession& session, PeerId peer, std::span<const std::uint8_t> bytes) {
  Impl& impl = *session._impl;
  Packet& rx = impl.rx;
  NetConnection* c = nullptr;
  // An unknown peer leaves c null, which is normal for a first connect request.
  if (const auto it = impl.connectionOfPeer.find(peer); it != impl.connectionOfPeer.end()) {
    const auto found = impl.connections.find(it->second);
    if (found != impl.connections.end()) c = found->second.get();
  }
  if (c && c->_closing) return;
  if (!rx.Assign(bytes)) {
    if (c) Drop(session, *c, "a packet larger than the packet size");
    return;
  }
  const std::uint32_t magic = rx.ReadUInt(16);
  const std::uint32_t version = rx.ReadUInt(8);
  const auto kind = static_cast<PacketKind>(rx.ReadUInt(wire::kKindBits));
  // Strangers sending foreign data get no answer; only an existing connection is dropped for it.
  if (!rx.ok() || magic != wire::kMagic) {
    if (c) Drop(session, *c, "a packet that is not ours");
    return;
  }
  if (version != wire::kVersion) {
    Debug::LogWarning("a peer speaks protocol version {} (this peer {})", version, wire::kVersion);
    // Not noted in impl.refused, so each such datagram from a stranger is answered anew.
    if (session.IsServer() && !c) SendRefusalBytes(session, peer, {});
    if (c) Drop(session, *c, "another protocol version");
    return;
  }
  switch (kind) {
    case PacketKind::Data:
      if (c && !ReceiveData(session, *c, rx)) Drop(session, *c, "a malformed packet");
      return;
    case PacketKind::ConnectRequest:
      if (session.IsServer()) OnConnectRequest(session, peer, rx, c);
      return;
    case PacketKind::Accept:
    case PacketKind::Refuse:
      // Once OnAnswer has cleared `connecting`, a repeated accept is ignored here and cannot add a
      // second connection.
      if (session.IsClient() && impl.connecting && peer == impl.serverPeer) OnAnswer(session, kind, rx);
      return;
    case PacketKind::Disconnect:
      if (c) {
        TokenPtr reason;
        // A malformed reason keeps the earlier token; the disconnect goes ahead either way.
        if (ReadTokenBlock(rx, reason)) c->_disconnectToken = reason;
        session.Disconnect(*c, c->_disconnectToken);
      }
      return;
    default:
      if (c) Drop(session, *c, "an unknown packet kind");
      return;
  }
}

void NetSessionDetail::OnConnectRequest(NetSession& session, PeerId peer, Packet& rx, NetConnection* existing) {
  Impl& impl = *session._impl;
  if (existing) {  // our accept was lost: say it again
    SendHandshake(session, peer, PacketKind::Accept, existing->_acceptToken.get(), existing->connectionId());
    return;
  }
  // A remembered refusal is repeated without asking the listeners again. Poll forgets it when the
  // transport reports the peer gone.
  if (const auto r = impl.refused.find(peer); r != impl.refused.end()) {
    SendRefusalBytes(session, peer, r->second);
    return;
  }
  for (const auto& p : impl.pending)
    if (p.peer == peer) return;  // still waiting for the game's answer
  TokenPtr token;
  if (!ReadTokenBlock(rx, token)) {
    Debug::LogWarning("refused a connect request with a malformed connect token from {}",
                      impl.transport->PeerAddress(peer));
    impl.refused[peer] = {};
    SendRefusalBytes(session, peer, {});
    return;
  }
  Impl::Pending pending{impl.nextRequest++, peer, impl.transport->PeerAddress(peer), token};
  const NetEndpoint endpoint{pending.address, pending.requestId};
  // Stored before any answer is given, because Refuse, Accept and the listeners receive only the
  // endpoint with its request id.
  impl.pending.push_back(pending);
  // With maxConnections 4 and four in the list, a fifth request is refused without the listeners
  // hearing of it. Closing connections count until Reap removes them.
  if (static_cast<int>(session._connectionList.size()) >= session._config.maxConnections) {
    session.Refuse(endpoint, nullptr);
    return;
  }
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectRequest(endpoint, token.get()); });
  if (session._config.autoAccept) session.Accept(endpoint, nullptr);
}

void NetSessionDetail::OnAnswer(NetSession& session, PacketKind kind, Packet& rx) {
  Impl& impl = *session._impl;
  std::uint32_t id = 0;
  std::int32_t frame = 0;
  // A refusal has neither field; both stay 0, so the frame check below passes for it.
  if (kind == PacketKind::Accept) {
    id = rx.ReadUInt(32);
    frame = rx.ReadInt();
  }
  TokenPtr token;
  const bool tokenOk = ReadTokenBlock(rx, token) && rx.ok();
  const bool frameOk = frame >= 0;  // a server's frame is never negative
  // Cleared before listeners run, so a new attempt started from a callback is not wiped
  // afterwards.
  impl.connecting = false;
  // A refusal reports OnConnectRefused with its token; an unreadable accept counts as a failed
  // connect. Both close the transport link.
  if (kind == PacketKind::Refuse || !tokenOk || !frameOk) {
    impl.transport->Disconnect(impl.serverPeer);
    if (kind == PacketKind::Refuse)
      ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectRefused(impl.serverEndpoint, token.get()); });
    else
      ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
    return;
  }
  NetConnection& c = AddConnection(session, id, impl.serverPeer, impl.serverEndpoint.address);
  c._connectToken = impl.connectToken;
  c._acceptToken = token;
  // The answer to the last request gives the first round-trip sample.
  if (impl.lastRequest >= 0.0) {
    c._rtt = static_cast<float>(session._localTime - impl.lastRequest);
    c._rttMeasured = true;
  }
  // Frame 1000 with a round trip of 0.1 s at 60 steps a second gives 1000 + 3 = 1003.
  EstimateServerFrame(frame, c._rtt, session._config.simulationRate, session._serverFrame);  // frame >= 0: true
  impl.frameSynced = true;
  impl.frameHold = 0;
  // Called last, when the connection, its tokens and the frame estimate are all in place.
  ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnected(c); });
}

// Removes connections marked closing (end of a tick or on shutdown).
void NetSessionDetail::Reap(NetSession& session) {
  Impl& impl = *session._impl;
  // The index moves on only past connections that stay, since erasing shifts the next one into
  // place.
  for (std::size_t i = 0; i < session._connectionList.size();) {
    NetConnection* c = session._connectionList[i];
    if (!c->_closing) {
      ++i;
      continue;
    }
    session._connectionList.erase(session._connectionList.begin() + static_cast<long>(i));
    if (session.IsServer()) {
      for (NetEntity* entity : session._entityList) {
        if (entity->_controller != c->connectionId()) continue;
        // Without its controller the entity's waiting commands are released and the command count
        // starts over, so the next controller's numbers are not compared with the old ones.
        entity->_controller = 0;
        for (NetCommand* command : entity->_received) session.ReleaseCommand(command);
        entity->_received.clear();
        entity->_hadCommands = false;
        entity->_lastReceivedCommand = 0;
      }
    }
    // The connection has left the list but impl.connections still owns it, so listeners can use
    // it. On a client the entities are still there too.
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnDisconnected(*c); });
    if (session.IsClient()) {  // the server is gone: so are its entities
      while (!session._entityList.empty()) RemoveEntity(session, *session._entityList.back());
    }
    // Uses c, so it must come before the next line, which destroys the connection.
    impl.connectionOfPeer.erase(c->_peer);
    impl.connections.erase(c->connectionId());
  }
}

void NetSessionDetail::Poll(NetSession& session) {
  Impl& impl = *session._impl;
  if (!impl.transport) return;
  TransportEvent& e = impl.transportEvent;
  while (impl.transport->Poll(session._localTime, e)) {
    switch (e.type) {
      case TransportEventType::Connected:
        // Only a client acts on this. A server waits for the connect request before it makes a
        // connection.
        if (session.IsClient() && impl.connecting && e.peer == impl.serverPeer) {
          impl.linkUp = true;
          // Minus one means no request sent yet, so ClientHandshake sends the first without
          // waiting for the retry time.
          impl.lastRequest = -1.0;
        }
        break;
      case TransportEventType::Disconnected: {
        // Refusals and waiting requests end with the link, so a later link with the same peer id
        // starts anew.
        impl.refused.erase(e.peer);
        std::erase_if(impl.pending, [&](const Impl::Pending& p) { return p.peer == e.peer; });
        if (session.IsClient() && impl.connecting && e.peer == impl.serverPeer) {
          impl.connecting = false;
          ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
        }
        const auto it = impl.connectionOfPeer.find(e.peer);
        if (it != impl.connectionOfPeer.end()) {
          const auto found = impl.connections.find(it->second);
          // Only marked here; Reap does the removal and the OnDisconnected calls.
          if (found != impl.connections.end()) found->second->_closing = true;
        }
        break;
      }
      case TransportEventType::Data: HandleDatagram(session, e.peer, e.data); break;
    }
  }
}

void NetSessionDetail::ClientHandshake(NetSession& session) {
  Impl& impl = *session._impl;
  if (!impl.connecting) return;
  const double now = session._localTime;
  // Counts from the start of the attempt, so it covers both a link that never comes up and a
  // server that never answers.
  if (now - impl.connectStarted > static_cast<double>(session._config.connectTimeout)) {
    impl.connecting = false;
    impl.transport->Disconnect(impl.serverPeer);
    Debug::LogWarning("connecting to {} timed out", impl.serverEndpoint.address);
    ForEachListener(impl, [&](NetworkCallbacks& l) { l.OnConnectFailed(impl.serverEndpoint, nullptr); });
    return;
  }
  if (!impl.linkUp) return;
  // With a retry time of 0.5 s and a request sent at 10.0, a call at 10.2 returns and one at 10.5
  // sends again.
  if (impl.lastRequest >= 0 && now - impl.lastRequest < static_cast<double>(session._config.connectRetry)) return;
  impl.lastRequest = now;
  SendHandshake(session, impl.serverPeer, PacketKind::ConnectRequest, impl.connectToken.get());
}

void NetSessionDetail::CheckTimeouts(NetSession& session) {
  // Drop is called while the list is being walked, so it must not remove the connection from it.
  for (NetConnection* c : session._connectionList)
    if (!c->_closing && session._localTime - c->_lastReceived > static_cast<double>(session._config.connectionTimeout))
      Drop(session, *c, "it timed out");
}

}  // namespace engine::net
