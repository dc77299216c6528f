#pragma once
// A player's upgrades: upgrade type to level. A later entry of the same type
// overrides an earlier one, when built from a list and when read off the wire.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/net/ProtocolToken.h"

class UpgradeCollectionToken : public engine::net::IProtocolToken {
 public:
  // Upgrade type (its numeric value) to level.
  std::map<int, int> UpgradeCollection;

  // From a list of records with the fields UpgradeType and Level.
  template <class UpgradeList>
  static std::shared_ptr<UpgradeCollectionToken> CreateFrom(const UpgradeList& upgrades) {
    auto token = std::make_shared<UpgradeCollectionToken>();
    for (const auto& u : upgrades) token->UpgradeCollection[static_cast<int>(u.UpgradeType)] = u.Level;
    return token;
  }

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
