/*
 * Fills a drop-down of request types and an id field when the object wakes, and on a click copies
 * the field's text in upper case to ExperimentalBranchManager. The manager's
 * Debug_OverrideConnectID links the two steps: a panel that wakes later shows the id set before.
 */
#include "core/persistence/ExperimentalBranchConnectionOverride.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Log.h"
#include "online/GameRequestType.h"

void ExperimentalBranchConnectionOverride::Awake() {
  if (engine::Dropdown* dropdown = GameRequestTypeDropdown.get()) {
    dropdown->ClearOptions();
    // An option's position stands for the enum's number, as the cast below shows, so the order
    // here has to follow GameRequestType.
    dropdown->AddOptions(std::vector<std::string>{
        "RandomDuel", "DuelInviteCodeJoin", "DuelInviteCodeCreate", "RandomBattleRoyale", "BattleRoyaleInviteCodeJoin",
        "BattleRoyaleInviteCodeCreate", "RandomEndlessCoop", "CoopInviteCodeJoin", "CoopInviteCodeCreate",
        "RandomCoopChallenge", "CoopChallengeInviteJoin", "CoopChallengeInviteCreate", "RandomAnyQuickMatch"});
    dropdown->SetValueWithoutNotify(static_cast<int>(GameRequestType::RandomEndlessCoop));
  }
  const ExperimentalBranchManager* manager = ExperimentalBranchManager::Instance();
  if (engine::InputField* field = IdField.get(); field != nullptr && manager != nullptr) {
    field->SetTextWithoutNotify(manager->Debug_OverrideConnectID);
  }
}

void ExperimentalBranchConnectionOverride::OnSetClicked() {
  engine::InputField* field = IdField.get();
  if (field == nullptr) return;
  std::string id = field->text();
  // std::toupper is undefined for negative values other than EOF, so the lambda takes each byte as
  // unsigned char.
  std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  field->SetTextWithoutNotify(id);
  if (ExperimentalBranchManager* manager = ExperimentalBranchManager::Instance()) manager->Debug_OverrideConnectID = id;
  engine::Debug::LogError("Local server is not enabled for this build!");
}
