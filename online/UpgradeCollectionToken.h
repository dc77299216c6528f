#pragma once
// A player's upgrades: upgrade type to level. A later entry of the same type
// overrides an earlier one, when built from a list and when read off the wire;
// an entry whose type is not one of the known values is dropped with a warning.

#include <cstdint>
#include <map>
#include <memory>

#include "core/persistence/records/UpgradeType.h"
#include "engine/net/ProtocolToken.h"

class UpgradeCollectionToken : public engine::net::IProtocolToken {
 public:
  std::map<UpgradeType, int> UpgradeCollection;

  // From a list of records with the fields UpgradeType and Level.
  template <class UpgradeList>
  static std::shared_ptr<UpgradeCollectionToken> CreateFrom(const UpgradeList& upgrades) {
    auto token = std::make_shared<UpgradeCollectionToken>();
    for (const auto& u : upgrades) token->UpgradeCollection[static_cast<UpgradeType>(u.UpgradeType)] = u.Level;
    return token;
  }

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
