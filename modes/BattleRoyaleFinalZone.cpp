/*
 * Creates the closing zone on the server from a spawner in the level and shrinks its border on
 * each peer. CreateFromFirstSpawnerServer makes the networked object and Initialize copies the
 * spawner's numbers and the present server time into the replicated state. From then on
 * FixedUpdate works out the border from that state and the clock alone, so no border scale is sent
 * while it closes. IsOutsideBorder reads the scale last applied to the border's child object.
 */
#include "modes/BattleRoyaleFinalZone.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/MatchManagerParts.h"
#include "net/schema/NetTemplates.h"

// The closing time and the two start scales are what a level author can edit; the preview box is
// not among the fields.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    BattleRoyaleFinalZoneSpawner, void,
    ({VORNAK_FIELD(BattleRoyaleFinalZoneSpawner, TotalTimeToClose, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(BattleRoyaleFinalZoneSpawner, BorderStartScaleX, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(BattleRoyaleFinalZoneSpawner, BorderStartScaleZ, IncludeInLevelEditor::Plain())}),
    ({}))

const engine::Template& BattleRoyaleFinalZoneSpawner::MakeTemplate() {
  // The template is built at the first call and shared afterwards, as the static lives as long as
  // the program.
  static const engine::Template spawner(TemplatePath, [](engine::GameObject& root, const auto&) {
    auto* zone = root.AddComponent<BattleRoyaleFinalZoneSpawner>();
    zone->BorderBoxPreview = engine::GameObject::Create("BorderBoxPreview", root.transform())->transform();
  });
  return spawner;
}

void BattleRoyaleFinalZoneSpawner::Update() {
  // Outside the level editor the preview box keeps whatever scale it has.
  if (!GameModeManager::IsInLevelEditor() || !BorderBoxPreview) return;
  BorderBoxPreview->SetLocalScale(engine::Vector3(BorderStartScaleX, 1.0f, BorderStartScaleZ));
}

const engine::Template& BattleRoyaleFinalZone::MakeTemplate() {
  static const engine::Template zone("BattleRoyaleFinalZone", [](engine::GameObject& root, const auto&) {
    auto* final = root.AddComponent<BattleRoyaleFinalZone>();
    final->BorderScaleRoot = engine::GameObject::Create("Border", root.transform())->transform();
  });
  return zone;
}

void BattleRoyaleFinalZone::RegisterNetworkTemplate() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  matchmanagers::RegisterTemplate(NetTemplates::BattleRoyaleFinalZone,
                                  BattleRoyaleFinalZoneState_Meta::Instance().typeKey(), MakeTemplate());
}

BattleRoyaleFinalZone* BattleRoyaleFinalZone::CreateFromFirstSpawnerServer() {
  // With several spawners in a level the first one found is used and the others are ignored.
  const std::vector<BattleRoyaleFinalZoneSpawner*> spawners = engine::FindObjectsOfType<BattleRoyaleFinalZoneSpawner>();
  if (spawners.empty()) {
    engine::Debug::LogWarning("BattleRoyaleFinalZone: the level has no final-zone spawner");
    return nullptr;
  }
  const BattleRoyaleFinalZoneSpawner* spawner = spawners.front();
  BattleRoyaleFinalZone* zone = matchmanagers::InstantiateOnServer<BattleRoyaleFinalZone>(
      NetTemplates::BattleRoyaleFinalZone, "BattleRoyaleFinalZone");
  // Initialize writes through the state, so a zone that came up without one is of no use to the
  // caller and is reported as null.
  if (zone == nullptr || zone->state == nullptr) return nullptr;
  // The zone takes the spawner's place and rotation here; its size follows in Initialize, which
  // also replicates it.
  zone->transform()->SetPositionAndRotation(spawner->transform()->position(), spawner->transform()->rotation());
  zone->Initialize(*spawner);
  return zone;
}

void BattleRoyaleFinalZone::Initialize(const BattleRoyaleFinalZoneSpawner& spawner) {
  if (state == nullptr) return;
  state->SetBorderStartScaleX(spawner.BorderStartScaleX);
  state->SetBorderStartScaleZ(spawner.BorderStartScaleZ);
  state->SetTotalTimeToClose(spawner.TotalTimeToClose);
  // The closing clock starts at this moment, in network server time, which is the same clock
  // FixedUpdate passes to UpdateBorder.
  state->SetClosingStartTime(TimeManager::GetNetworkServerTime());
  const engine::Vector3 scale = spawner.transform()->localScale();
  // The scale is put into the state for the other peers, whose callback applies it, and set
  // directly on the server's own transform.
  state->SetLocalScale(scale);
  transform()->SetLocalScale(scale);
  engine::Debug::Log("BattleRoyaleFinalZone: closing from ({}, {}) over {} s", static_cast<double>(scale.x),
                     static_cast<double>(scale.z), static_cast<double>(spawner.TotalTimeToClose));
}

void BattleRoyaleFinalZone::Attached() {
  _isDetached = false;
  // The base class is named because the member called state hides its state() method.
  state = EntityEventListener<IBattleRoyaleFinalZoneState>::state();
  // The callback is added at the first attach that has a state; the flag keeps a repeated attach
  // from adding it twice.
  if (state == nullptr || _hasAddedCallbacks) return;
  _hasAddedCallbacks = true;
  state->AddCallback("LocalScale", engine::Delegate<void()>::Bind(this, &BattleRoyaleFinalZone::onLocalScaleChanged));
}

void BattleRoyaleFinalZone::Detached() {
  _isDetached = true;
  state = nullptr;
}

void BattleRoyaleFinalZone::onLocalScaleChanged() {
  if (state != nullptr) transform()->SetLocalScale(state->LocalScale());
}

void BattleRoyaleFinalZone::FixedUpdate() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  // Without a match manager the match counts as not settled, so the border goes on closing.
  UpdateBorder(TimeManager::GetNetworkServerTime(),
               battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::MatchSettled));
}

void BattleRoyaleFinalZone::UpdateBorder(float serverTime, bool matchSettled) {
  // A settled match leaves the border at the size it has reached. Once closed, this returns at
  // once and the scale stays at 1.
  if (_isClosed || _isDetached || state == nullptr || !IsClosing(*state, matchSettled) || !BorderScaleRoot) return;
  // BorderScale also sets _isClosed through its last argument. Start scale 10 over 30 s: after 15
  // s p is 0.5 and the scale 0.5 * 9 + 1 = 5.5; at 30 s p is 1, the scale is 1 and the zone is
  // closed.
  BorderScaleRoot->SetLocalScale(BorderScale(*state, serverTime, _isClosed));
}

bool BattleRoyaleFinalZone::IsOutsideBorder(const engine::Vector3& point) const {
  // In the zone's own space the final area is the unit box; the border
  // scales it.
  const engine::Vector3 border = BorderScaleRoot ? BorderScaleRoot->localScale() : engine::Vector3::one();
  const engine::Vector3 local = transform()->InverseTransformPoint(point);
  // The unit box reaches 0.5 to each side. With a border scale of 10 the limit is 5, so a local x
  // of 4 is inside; with the border closed it is 0.5 and the same point is outside. A point
  // exactly on the edge counts as inside, and height plays no part.
  return std::abs(local.x) > 0.5f * std::abs(border.x) || std::abs(local.z) > 0.5f * std::abs(border.z);
}
