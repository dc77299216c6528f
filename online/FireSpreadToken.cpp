#include "online/FireSpreadToken.h"

#include "engine/core/Time.h"
#include "online/ProtocolTokenLimits.h"

using engine::net::Packet;

std::function<float()> FireSpreadToken::CurrentTime = [] { return engine::Time::time(); };
std::function<float()> FireSpreadToken::TimeToEmitParticle = [] { return 0.0f; };

namespace {
// Smallest wire sizes: a robot is an id (2 bytes) and a count; a part is an
// empty name, a type and a count; a voxel is three ints and a float.
constexpr int kRobotBytes = 2 + 4;
constexpr int kPartBytes = 2 + 4 + 4;
constexpr int kVoxelBytes = 16;
}  // namespace

void FireSpreadToken::Write(Packet& packet) const {
  const float now = CurrentTime();
  packet.WriteInt(static_cast<std::int32_t>(FireSpreadDictionary.size()));
  for (const auto& [robot, parts] : FireSpreadDictionary) {
    packet.WriteNetworkId(robot);
    packet.WriteInt(static_cast<std::int32_t>(parts.size()));
    for (const auto& [part, voxels] : parts) {
      packet.WriteString(part.Name);
      packet.WriteInt(part.Type);
      packet.WriteInt(static_cast<std::int32_t>(voxels.size()));
      for (const auto& v : voxels) {
        packet.WriteInt(v.VoxelPoint.X);
        packet.WriteInt(v.VoxelPoint.Y);
        packet.WriteInt(v.VoxelPoint.Z);
        packet.WriteFloat(v.TimeToDestroy - now);
      }
    }
  }
}

void FireSpreadToken::Read(Packet& packet) {
  const float now = CurrentTime();
  Dictionary read;
  const int robots = ProtocolTokenLimits::ReadCount(packet, kRobotBytes);
  for (int r = 0; r < robots && packet.ok(); ++r) {
    PartMap& parts = read[packet.ReadNetworkId()];
    const int partCount = ProtocolTokenLimits::ReadCount(packet, kPartBytes);
    for (int p = 0; p < partCount && packet.ok(); ++p) {
      std::string name = packet.ReadString();
      const int type = packet.ReadInt();
      auto& voxels = parts[MechBodyPartID(std::move(name), type)];
      const int voxelCount = ProtocolTokenLimits::ReadCount(packet, kVoxelBytes);
      for (int i = 0; i < voxelCount && packet.ok(); ++i) {
        VoxelBeingDestroyed v;
        v.VoxelPoint.X = packet.ReadInt();
        v.VoxelPoint.Y = packet.ReadInt();
        v.VoxelPoint.Z = packet.ReadInt();
        v.TimeToDestroy = now + packet.ReadFloat();
        v.TimeToEmitParticle = TimeToEmitParticle();
        voxels.push_back(v);
      }
    }
  }
  if (packet.ok())
    FireSpreadDictionary = std::move(read);
  else
    FireSpreadDictionary.clear();
}
