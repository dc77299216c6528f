/*
 * Describes the server's cut event, splits large cuts into several events, and copies a client's
 * report into a relay. Both cut events share one property layout, which lets SendInPieces copy
 * them slot by slot. In a relay the report's voxel list is filtered first, then its token is
 * passed on together with the client's event id.
 */
#include "net/schema/events/BodyPartDamageEvent.h"

#include <memory>
#include <vector>

#include "engine/Log.h"
#include "net/schema/events/BodyPartDamageClientEvent.h"
#include "online/VoxelPositionsToken.h"

using engine::net::PropertyDescriptor;

const BodyPartDamageEvent_Meta& BodyPartDamageEvent_Meta::Instance() {
  static const BodyPartDamageEvent_Meta* const instance = new BodyPartDamageEvent_Meta();
  return *instance;
}

BodyPartDamageEvent_Meta::BodyPartDamageEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(175, 218, 253, 60, 93, 116, 62, 73, 187, 18, 44, 45, 219, 17, 183, 142), "BodyPartDamageEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddCutProperties(*this);
  // These come after the shared cut at slots 11 and 12, so ClientEventID has a different slot here
  // than in the client's report.
  AddProperty(PropertyDescriptor::Bool("OriginatedOnClient"));
  AddProperty(PropertyDescriptor::Int("ClientEventID"));
}

// The order fixes slots 0 to 10 for both cut events. Inserting a property shifts those after it,
// including the token that SetRelayOf fetches by number.
void BodyPartDamageEvent_Meta::AddCutProperties(engine::net::TypeDescriptor& meta) {
  meta.AddProperty(PropertyDescriptor::Int("BodyPartType"));
  meta.AddProperty(PropertyDescriptor::String("BodyPartName"));
  meta.AddProperty(PropertyDescriptor::Id("OwnerID"));
  meta.AddProperty(PropertyDescriptor::Token("VoxelPositionsToken"));
  // Quantised, so a receiver may see a slightly different direction from the one that was set.
  meta.AddProperty(PropertyDescriptor::QuantisedVector("ImpactDirection", 12, -20.0f, 20.0f));
  meta.AddProperty(PropertyDescriptor::Int("AttackID"));
  meta.AddProperty(PropertyDescriptor::Id("DamageOriginID"));
  meta.AddProperty(PropertyDescriptor::Bool("KnockBack"));
  meta.AddProperty(PropertyDescriptor::Int("FireType", 4, 0, 10));
  meta.AddProperty(PropertyDescriptor::Bool("IsCuttingDamage"));
  meta.AddProperty(PropertyDescriptor::Int("DamageSourceType", 5, 0, 31));
}

int BodyPartDamageEvent::DropVoxelsOutside(int voxelCount) {
  auto* token = dynamic_cast<::VoxelPositionsToken*>(VoxelPositionsToken());
  if (!token) return 0;
  // False sets this apart from the client report's check, which drops repeated indices too.
  const int dropped = token->KeepIndicesWithin(voxelCount, false);
  if (dropped > 0)
    engine::Debug::LogWarning("BodyPartDamageEvent for {} of {}: ignored {} voxel indices outside its {} voxels",
                              BodyPartName(), OwnerID().Packed(), dropped, voxelCount);
  return dropped;
}

// The span points into the token's own vector, so it is valid only while that token lives and its
// list is unchanged. A null token or one of another type gives an empty span.
std::span<const std::int32_t> BodyPartDamageEvent::VoxelIndicesIn(const engine::net::IProtocolToken* token) {
  const auto* voxels = dynamic_cast<const ::VoxelPositionsToken*>(token);
  if (!voxels) return {};
  return voxels->VoxelPositions;
}

std::span<const std::int32_t> BodyPartDamageEvent::VoxelIndices() const {
  return VoxelIndicesIn(VoxelPositionsToken());
}

// Sends full pieces as new events and the remainder on the original. The targets apply to the new
// pieces alone, since whole was already created with its own.
template <class TCut>
void BodyPartDamageEvent::SendInPieces(TCut& whole, engine::net::GlobalTargets targets) {
  const std::span<const std::int32_t> all = VoxelIndicesIn(whole.VoxelPositionsToken());
  constexpr std::size_t kFull = MaxVoxelsPerEvent;
  // Strictly less, so a list of exactly MaxVoxelsPerEvent goes out as one full piece and then
  // whole with an empty list. A full event is thus followed by another, and a shorter one ends the
  // cut.
  if (all.size() < kFull) {
    whole.Send();
    return;
  }
  std::size_t first = 0;
  for (; all.size() - first >= kFull; first += kFull) {
    TCut* piece = TCut::Create(targets);
    if (piece == nullptr) break;
    // Copies every slot, the token included, so each piece repeats the attack, owner and ids. The
    // token is then replaced on the piece alone, which leaves the list that all points into
    // untouched.
    for (int i = 0; i < whole.propertyCount(); ++i) piece->slot(i) = whole.slot(i);
    const auto voxels = all.subspan(first, kFull);
    piece->SetVoxelPositionsToken(
        std::make_shared<::VoxelPositionsToken>(std::vector<std::int32_t>(voxels.begin(), voxels.end())));
    piece->Send();
  }
  // The copy must be made before the token is replaced, because all views the old token's vector,
  // which may be freed with it.
  std::vector<std::int32_t> rest(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
  whole.SetVoxelPositionsToken(std::make_shared<::VoxelPositionsToken>(std::move(rest)));
  whole.Send();
}

// The template body is in this source file, so other files link only against the types
// instantiated here. BodyPartDamageClientEvent::SendToServer needs the second line, and a further
// cut event would need its own.
template void BodyPartDamageEvent::SendInPieces(BodyPartDamageEvent&, engine::net::GlobalTargets);
template void BodyPartDamageEvent::SendInPieces(BodyPartDamageClientEvent&, engine::net::GlobalTargets);

void BodyPartDamageEvent::SendToAllClients() { SendInPieces(*this, engine::net::GlobalTargets::AllClients); }

void BodyPartDamageEvent::SetRelayOf(BodyPartDamageClientEvent& report, int voxelCount) {
  // Has to run before the token is taken below, so that the relay carries the filtered list.
  report.DropVoxelsOutside(voxelCount);
  SetBodyPartName(report.BodyPartName());
  SetBodyPartType(report.BodyPartType());
  SetOwnerID(report.OwnerID());
  SetAttackID(report.AttackID());
  SetImpactDirection(report.ImpactDirection());
  // Slot 3 is VoxelPositionsToken in the shared cut order. The relay gets the report's token
  // pointer, not a copy of the voxel list.
  SetVoxelPositionsToken(report.GetTokenPtr(3));
  SetDamageOriginID(report.DamageOriginID());
  SetKnockBack(report.KnockBack());
  SetFireType(report.FireType());
  SetIsCuttingDamage(report.IsCuttingDamage());
  SetDamageSourceType(report.DamageSourceType());
  // Together with the client's event id, this marks the relay as the answer to a report and tells
  // which one.
  SetOriginatedOnClient(true);
  SetClientEventID(report.ClientEventID());
}
