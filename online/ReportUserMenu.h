#pragma once
// The pause menu's dialog that reports a player: a reason from a list, a
// free description, cancel and report. The report goes out as the signed-in
// player (the local player's record, his safe name) through the report
// sender; nothing is sent without a record of the local player. The
// caller hears of it only once the backend has accepted the report.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ReportUserMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> ReportHeader;
  engine::Ref<engine::Dropdown> CauseDropdown;
  engine::Ref<engine::InputField> DescriptionText;
  engine::Ref<engine::Button> CancelButton;
  engine::Ref<engine::Button> ReportButton;
  // The reasons' text keys, in the list's order; the report names the key.
  std::vector<std::string> ReportTypeOptions;

  // The dialog, hidden, as the pause menu's "ReportUserMenu" panel (laid out
  // by data/ui/report_user_menu.json).
  static ReportUserMenu* Create(engine::RectTransform* parent);

  void Show(const std::string& reportedUserDisplayName, const std::string& reportedUserPlayfabId,
            std::function<void()> onReportSent);
  void Hide();
  void OnReportClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void fillReasons();
  void wireConsoleNavigation();

  engine::Ref<engine::GameObject> _lastSelectedObject;
  std::string _displayName;
  std::string _playfabId;
  std::function<void()> _onReportSent;
  bool _listening = false;
};
