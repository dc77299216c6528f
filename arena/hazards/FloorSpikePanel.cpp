/*
 * Builds the trap's object, lets the server trigger it and turns the replicated state into
 * movement. On the server OnTriggerEnter writes one start time into the state; clients react to
 * that write through the callbacks bound in Attached, while the server calls the same update
 * method itself. Each spike derives its own start from the shared time, so a single number drives
 * the whole row. The spawner follows the same pattern: it writes the pose into the state and then
 * applies it directly.
 */
#include "arena/hazards/FloorSpikePanel.h"

#include "arena/hazards/HazardModel.h"
#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "levels/triggers/SectionMember.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// The lambda runs during static initialization and queues RegisterWith as a setup step; the bool
// exists only to give it something to initialize.
const bool kRegistersSpikeTrapTemplate = [] {
  NetworkInternal_User::AddSetupStep(&FloorSpikePanel::RegisterWith);
  return true;
}();

}  // namespace

const engine::Template& FloorSpikePanel::ObjectTemplate() {
  static const engine::Template panel(
      "Hazards/SpikeTrap", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* trap = root.AddComponent<FloorSpikePanel>();
        trap->WaitBetweenSpikes = v.GetFloat("WaitBetweenSpikes", 0.25f);
        trap->WaitBeforeNextActivation = v.GetFloat("WaitBeforeNextActivation", 2.0f);
        auto* plate = root.AddComponent<engine::BoxCollider>();
        plate->SetIsTrigger(true);
        plate->SetSize(Vector3(v.GetFloat("Width", 4.0f), 0.5f, v.GetFloat("Length", 4.0f)));
        HazardModel::Add(root, v);
        const int spikes = v.GetInt("Spikes", 4);
        const float width = v.GetFloat("Width", 4.0f);
        const float height = v.GetFloat("SpikeHeight", 0.8f);
        for (int i = 0; i < spikes; ++i) {
          engine::GameObject* spike = engine::GameObject::Create("Spike", root.transform());
          // The default four spikes stand at z -1.5, -0.5, 0.5 and 1.5, centred on the panel.
          spike->transform()->SetLocalPosition(Vector3(0, 0, -1.5f + static_cast<float>(i)));
          // A row of spikes across the panel cuts with the line of its tips.
          FloorSpike::AddBlade(*spike, width, height, 0.4f);
          HazardModel::Add(*spike, v, "SpikeModel");
          // Added after AddBlade because FloorSpike looks its blade up in Awake and keeps what it
          // finds there.
          auto* blade = spike->AddComponent<FloorSpike>();
          // The tips stand SpikeHeight above the base, so the defaults carry them from 0.2 below
          // the panel's origin to 1.0 above it.
          blade->MinY = v.GetFloat("SpikeMinY", -1.0f);
          blade->MaxY = v.GetFloat("SpikeMaxY", 0.2f);
          blade->UpTime = v.GetFloat("SpikeUpTime", 0.15f);
          blade->DownTime = v.GetFloat("SpikeDownTime", 0.6f);
          // Spikes rest inactive; StabUpWithStartTime wakes them and their own Update puts them
          // back to sleep.
          spike->SetActive(false);
          trap->Spikes.emplace_back(blade);
        }
      });
  return panel;
}

void FloorSpikePanel::RegisterWith(engine::net::NetSession& session) {
  engine::net::RegisterObjectTemplate(session, NetTemplates::SpikeTrap, SpikeTrapState_Meta::Instance().typeKey(),
                                      ObjectTemplate());
}

void FloorSpikePanel::Attached() {
  SpikeTrapState* s = state();
  if (s == nullptr) return;
  // Only the server writes the section, and only when the panel has one, so an empty member does
  // not overwrite the state.
  if (Network::IsServer())
    if (const SectionMember* member = GetComponent<SectionMember>(); member != nullptr && !member->Sections.empty())
      s->SetSectionID(member->Sections);
  s->AddCallback("Position", engine::Delegate<void()>::Bind(this, &FloorSpikePanel::UpdateTransformFromState));
  s->AddCallback("Rotation", engine::Delegate<void()>::Bind(this, &FloorSpikePanel::UpdateTransformFromState));
  s->AddCallback("SpikeUpStartTime", engine::Delegate<void()>::Bind(this, &FloorSpikePanel::UpdateSpikeStartTime));
  s->AddCallback("SectionID", engine::Delegate<void()>::Bind(this, &FloorSpikePanel::onSectionIDChanged));
}

void FloorSpikePanel::UpdateTransformFromState() {
  const SpikeTrapState* s = state();
  if (s == nullptr) return;
  transform()->SetPosition(s->Position());
  transform()->SetEulerAngles(s->Rotation());
}

// With a start of 10.0 and a wait of 0.25, four spikes start at 10.0, 10.25, 10.5 and 10.75; the
// later ones wait, lowered, until their time comes. A missing spike is skipped but keeps its slot,
// so the others hold their timing.
void FloorSpikePanel::UpdateSpikeStartTime() {
  const SpikeTrapState* s = state();
  if (s == nullptr) return;
  for (std::size_t i = 0; i < Spikes.size(); ++i)
    if (FloorSpike* spike = Spikes[i].get())
      spike->StabUpWithStartTime(s->SpikeUpStartTime() + WaitBetweenSpikes * static_cast<float>(i));
}

void FloorSpikePanel::onSectionIDChanged() {
  const SpikeTrapState* s = state();
  if (s == nullptr) return;
  SectionMember* member = GetComponent<SectionMember>();
  if (member == nullptr) member = gameObject()->AddComponent<SectionMember>();
  member->SetSectionIDs(s->SectionID());
}

void FloorSpikePanel::OnTriggerEnter(engine::Collider& other) {
  if (!Network::IsServer()) return;
  if (other.GetComponent<IgnoreAsPlayerTrigger>() != nullptr) return;
  if (engine::Time::time() < _timeToEnableActivationAgain) return;
  if (const GameFlowManager* flow = GameFlowManager::Instance(); flow != nullptr && flow->HasWonRound()) return;
  // The robot is looked up through the collider's rigidbody, so a collider without one never fires
  // the trap.
  engine::Rigidbody* body = other.attachedRigidbody();
  const Character* robot = body != nullptr ? CacheManager::GetCharacter(body->transform()) : nullptr;
  if (robot == nullptr || !robot->IsAlive()) return;
  SpikeTrapState* s = state();
  if (s == nullptr) return;
  // The pause grows with the row: 2.0 + 0.25 * 4 makes 3.0 s by default, while the last spike is
  // done after 1.5 s. It uses local engine time because only the server checks it, whereas the
  // start time below must be server time for the peers to share it.
  _timeToEnableActivationAgain =
      engine::Time::time() + WaitBeforeNextActivation + WaitBetweenSpikes * static_cast<float>(Spikes.size());
  s->SetSpikeUpStartTime(TimeManager::GetNetworkServerTime());
  UpdateSpikeStartTime();  // the server hears no callback of its own write
}

void SpikeTrapSpawner::Start() {
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  if (Network::IsRunning() && Network::IsServer()) {
    if (engine::net::NetEntity* created = Network::Instantiate(NetTemplates::SpikeTrap, transform()->position())) {
      if (engine::GameObject* object = created->gameObject()) {
        object->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
        object->SetTag("Untagged");
        if (auto* s = dynamic_cast<SpikeTrapState*>(created->state())) {
          s->SetPosition(transform()->position());
          s->SetRotation(transform()->eulerAngles());
          if (const SectionMember* member = GetComponent<SectionMember>()) {
            s->SetSectionID(member->Sections);
            member->CopyTo(*object);
          }
        }
        // Instantiate received only the position, so this call is what turns the server's panel to
        // the spawner's rotation.
        if (auto* panel = object->GetComponent<FloorSpikePanel>()) panel->UpdateTransformFromState();
      }
    }
  }
  // Outside the editor and screenshots the placeholder goes on every peer, clients included; only
  // the server has put a panel in its place.
  engine::Destroy(gameObject());
}
