/*
 * Wraps a list of points as a protocol token; the list is taken by value and moved in, so a
 * caller's temporary is not copied.
 */
#pragma once
// A list of points (sword-cut lines, garbage positions).

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/net/ProtocolToken.h"

class Vector3ListToken : public engine::net::IProtocolToken {
 public:
  std::vector<engine::Vector3> VectorList;

  Vector3ListToken() = default;
  explicit Vector3ListToken(std::vector<engine::Vector3> points) : VectorList(std::move(points)) {}

  void Write(engine::net::Packet& packet) const override;
  void Read(engine::net::Packet& packet) override;
};
