/*
 * Turns a player's report into a list of named text fields and posts it to the backend.
 * SendUserReport builds the form and starts a static routine; that routine posts the form, waits
 * for the reply and then tells the caller how it went. The reply reaches the routine through a
 * small shared number, since the post answers by callback.
 */
#include "online/ReportManager.h"

#include <memory>

#include "core/GameVersionManager.h"
#include "core/StaticRoutineRunner.h"
#include "core/VersionNumberManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "ui/settings/SettingsManager.h"

namespace {

const char* crossNetworkName(CrossNetworkEnabledState state) {
  switch (state) {
    case CrossNetworkEnabledState::Enabled: return "Enabled";
    case CrossNetworkEnabledState::Disabled: return "Disabled";
    default: return "Uninitialized";
  }
}

}  // namespace

// Eight fields are always present. The last four depend on managers that may not exist, so a form
// holds 8 to 12 entries, and a missing manager leaves its field out instead of sending an empty
// one. Console and mobile builds send a fixed text in place of a device id.
ReportManager::Form ReportManager::BuildForm(const std::string& reportId, const std::string& reportDescription,
                                             const std::string& senderPlayfabId, const std::string& senderNickname,
                                             const std::string& reportTargetPlayfabId,
                                             const std::string& reportTargetNickname) {
  Form form{{"ReportID", reportId},
            {"SenderId", senderPlayfabId},
            {"SenderNickname", senderNickname},
            {"ReportDescription", reportDescription},
            {"ReportTargetId", reportTargetPlayfabId},
            {"ReportTargetNickname", reportTargetNickname},
            {"DeviceUID", GameVersionManager::IsConsoleOrMobileBuild() ? std::string("No ID for console users")
                                                                       : engine::Device::deviceUniqueIdentifier()},
            {"Platform", GameVersionManager::GetPlatformName()}};
  if (const SettingsManager* settings = SettingsManager::Instance())
    form.emplace_back("CrossplayEnabled", crossNetworkName(settings->GetCachedMultiplayerCrossNetworkPlayEnabled()));
  if (const GameFlowManager* flow = GameFlowManager::Instance())
    form.emplace_back("GameMode", std::string(GameModeName(flow->GetCurrentGameMode())));
  if (const LevelManager* levels = LevelManager::Instance())
    form.emplace_back("LevelID", levels->GetLastSpawnedLevelID());
  if (VersionNumberManager* versions = VersionNumberManager::Instance())
    form.emplace_back("Version", versions->GetVersionString());
  return form;
}

void ReportManager::SendUserReport(const std::string& reportId, const std::string& reportDescription,
                                   const std::string& senderPlayfabId, const std::string& senderNickname,
                                   const std::string& reportTargetPlayfabId, const std::string& reportTargetNickname,
                                   std::function<void(bool sent)> onSent) {
  engine::Debug::Log("Sending user report - [" + reportId + "]\n[" + reportDescription + "]\n[" + senderNickname +
                     "]\n[" + senderPlayfabId + "]\n[" + reportTargetNickname + "]\n[" + reportTargetPlayfabId + "]");
  StaticRoutineRunner::StartStaticRoutine(
      SendDataToLoggly(BuildForm(reportId, reportDescription, senderPlayfabId, senderNickname, reportTargetPlayfabId,
                                 reportTargetNickname),
                       std::move(onSent)));
}

// The form and the callback are taken by value because the routine outlives the call that started
// it; references to the caller's temporaries would dangle after the first wait.
engine::Routine ReportManager::SendDataToLoggly(Form form, std::function<void(bool sent)> onSent) {
  // Each reply callback holds its own share of the number, so a late reply still has somewhere to
  // write even if the routine is gone.
  auto outcome = std::make_shared<int>(0);  // 0 waiting, 1 sent, 2 failed
  services::PlayFabClientAPI::PostForm(
      "/Vornak/ReportUser", form, [outcome] { *outcome = 1; },
      [outcome](const services::PlayFabError& error) {
        engine::Debug::LogWarning("The user report was not sent: " + error.GenerateErrorReport());
        *outcome = 2;
      });
  // The plain pointer stays valid during the wait because `outcome` lives in the suspended
  // routine.
  const int* state = outcome.get();
  co_await engine::Wait::Until([state] { return *state != 0; });
  engine::Debug::Log("Finished sending user report");
  // The callback is optional and empty by default.
  if (onSent) onSent(*outcome == 1);
  StaticRoutineRunner::CleanUpRunnerIfDone();
}
