#pragma once
// Sends a player's report of another player: both players' backend ids and
// names, the reason and the reporter's context (platform, mode, level,
// version). The report goes to the backend with the reporter's session, so
// the backend names the sender itself and rations reports; the backend
// keeps it and passes it to the log service. Nothing is stored here.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

class ReportManager {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  // Builds the form and starts the upload on the static routine runner, so it
  // ends even when the scene is reloaded meanwhile. `onSent(true)` runs only
  // after the backend accepted it; a refusal or failure is logged and
  // `onSent(false)` runs.
  static void SendUserReport(const std::string& reportId, const std::string& reportDescription,
                             const std::string& senderPlayfabId, const std::string& senderNickname,
                             const std::string& reportTargetPlayfabId, const std::string& reportTargetNickname,
                             std::function<void(bool sent)> onSent = {});
  static Form BuildForm(const std::string& reportId, const std::string& reportDescription,
                        const std::string& senderPlayfabId, const std::string& senderNickname,
                        const std::string& reportTargetPlayfabId, const std::string& reportTargetNickname);
  static engine::Routine SendDataToLoggly(Form form, std::function<void(bool sent)> onSent);
};
