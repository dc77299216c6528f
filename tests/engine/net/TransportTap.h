#pragma once
// A transport that passes everything to another one and shows each datagram it
// sends to a callback (sizes in tests, recorded packets for fuzz seeds).

#include <functional>
#include <memory>

#include "engine/net/Transport.h"

namespace engine::net::testing {

class TransportTap final : public ITransport {
 public:
  using Tap = std::function<void(std::span<const std::uint8_t>)>;
  TransportTap(std::unique_ptr<ITransport> inner, Tap tap) : _inner(std::move(inner)), _tap(std::move(tap)) {}

  bool Listen(const std::string& a, std::uint16_t p) override { return _inner->Listen(a, p); }
  PeerId Connect(const std::string& h, std::uint16_t p) override { return _inner->Connect(h, p); }
  void Send(PeerId peer, std::span<const std::uint8_t> d) override {
    _tap(d);
    _inner->Send(peer, d);
  }
  bool Poll(double now, TransportEvent& e) override { return _inner->Poll(now, e); }
  void Disconnect(PeerId p) override { _inner->Disconnect(p); }
  void Flush() override { _inner->Flush(); }
  void Close() override { _inner->Close(); }
  std::uint16_t localPort() const override { return _inner->localPort(); }
  std::string PeerAddress(PeerId p) const override { return _inner->PeerAddress(p); }

 private:
  std::unique_ptr<ITransport> _inner;
  Tap _tap;
};

}  // namespace engine::net::testing
