/*
 * Runs the dialog for reporting a player, from building its widgets to handing over the finished
 * report. Create builds it hidden, Awake wires the buttons and fills the reasons, and Show stores
 * whom the report is about and clears the last input. Both buttons close the dialog through Hide;
 * the report button first reads the input, then passes it with the stored target to ReportManager.
 * Show has to run before a report, since the target's id, name and callback come only from there.
 */
#include "online/ReportUserMenu.h"

#include <utility>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "input/InputManager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ReportManager.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Does nothing without an input manager or a target, so callers may pass a null object.
void select(engine::GameObject* target) {
  if (InputManager* input = InputManager::Instance(); input != nullptr && target != nullptr)
    input->SetControllerSelectTarget(target);
}

// Only the first "{0}" is replaced: "Report {0}" with the name "Ann" gives "Report Ann". A
// translation without the mark comes back unchanged, and a name that itself contains "{0}" is not
// expanded again.
std::string withName(const char* key, const std::string& name) {
  std::string text = LocalizationManager::GetTranslatedString(key);
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, name);
  return text;
}

// The label follows the player's language from then on.
engine::Text* localized(engine::Text* label, const char* key) {
  label->SetText(LocalizationManager::GetTranslatedString(key));
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return label;
}

}  // namespace

ReportUserMenu* ReportUserMenu::Create(engine::RectTransform* parent) {
  engine::RectTransform* panel = UIFactory::Panel("ReportUserMenu", parent)->rectTransform();
  engine::Text* header = UIFactory::Label("ReportHeader", panel);
  header->SetSupportRichText(false);  // it carries a player's name
  // Show writes a finished sentence here, already translated and with the name filled in, so it
  // must not be treated as a text key.
  header->gameObject()->AddComponent<LocalizedTextField>()->DontTranslateText = true;
  localized(UIFactory::Label("CauseLabel", panel), "reportCause");
  engine::Dropdown* cause = UIFactory::MakeDropdown("CauseDropdown", panel);
  engine::InputField* description = UIFactory::MakeInputField("DescriptionText", panel);
  description->SetLineType(engine::InputField::LineType::MultiLineNewline);
  engine::Text* hint =
      localized(UIFactory::Label("Placeholder", description->rectTransform()), "reportDescriptionPlaceholder");
  description->SetPlaceholder(hint);
  engine::Button* cancel = UIFactory::MakeButton("CancelButton", panel);
  localized(UIFactory::FindLabel(cancel->gameObject()), "Cancel");
  engine::Button* report = UIFactory::MakeButton("ReportButton", panel);
  localized(UIFactory::FindLabel(report->gameObject()), "Report");
  UIFactory::ApplyLayout(*panel, "report_user_menu");
  panel->gameObject()->SetActive(false);
  return UIFactory::Make<ReportUserMenu>(panel, [&](ReportUserMenu& menu) {
    // Awake relies on these references and on the key list: a button left unset gets no listener,
    // and an empty list leaves the dropdown without reasons.
    menu.ReportHeader = header;
    menu.CauseDropdown = cause;
    menu.DescriptionText = description;
    menu.CancelButton = cancel;
    menu.ReportButton = report;
    // The dropdown's index is used directly as an index into this list, so index 2 reports
    // "reportTypeHarassment". Reordering the keys reorders the choices on screen as well.
    menu.ReportTypeOptions = {"reportTypeCheating", "reportTypeOffensiveName", "reportTypeHarassment",
                              "reportTypeOther"};
  });
}

void ReportUserMenu::Awake() {
  using Click = engine::Delegate<void()>;
  if (CancelButton) CancelButton->onClick.AddListener(Click::Bind(this, &ReportUserMenu::Hide));
  if (ReportButton) ReportButton->onClick.AddListener(Click::Bind(this, &ReportUserMenu::OnReportClicked));
  fillReasons();
  // Decided at compile time; other builds leave the widgets' navigation as it was made.
  if constexpr (GameVersionManager::IsXboxOneBuild()) wireConsoleNavigation();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::UILanguageChanged,
                             GlobalEventManager::Callback::Bind(this, &ReportUserMenu::fillReasons));
    // Set only when the listener was really added, so OnDestroy knows whether there is anything to
    // remove.
    _listening = true;
  }
}

// The removal binds the same object and method as Awake did. Without it the event manager would
// keep a callback into a destroyed menu.
void ReportUserMenu::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::UILanguageChanged,
                                GlobalEventManager::Callback::Bind(this, &ReportUserMenu::fillReasons));
  _listening = false;
}

// Runs from Awake and again on each language change. The texts are rebuilt from the keys in the
// same order, so keeping the index keeps the choice: a player who had picked index 2 still has the
// same reason in the new language.
void ReportUserMenu::fillReasons() {
  if (!CauseDropdown) return;
  const int chosen = CauseDropdown->value();
  std::vector<std::string> texts;
  texts.reserve(ReportTypeOptions.size());
  for (const std::string& key : ReportTypeOptions) texts.push_back(LocalizationManager::GetTranslatedString(key));
  CauseDropdown->ClearOptions();
  CauseDropdown->AddOptions(texts);
  CauseDropdown->SetValueWithoutNotify(chosen);
  // The index may be unchanged while its text is new, so the shown caption is refreshed
  // explicitly.
  CauseDropdown->RefreshShownValue();
}

void ReportUserMenu::wireConsoleNavigation() {
  // The pad moves down from the reason to the description, then to the two
  // buttons, which lead to each other sideways.
  engine::Selectable* reason = CauseDropdown.get();
  engine::Selectable* text = DescriptionText.get();
  engine::Selectable* cancel = CancelButton.get();
  engine::Selectable* report = ReportButton.get();
  // Sets all four neighbours of one widget; null means no move that way, and a missing widget is
  // skipped. Down from the description leads to the report button, so cancel is reached from there
  // by moving left.
  const auto link = [](engine::Selectable* s, engine::Selectable* up, engine::Selectable* down,
                       engine::Selectable* left, engine::Selectable* right) {
    if (s == nullptr) return;
    engine::Navigation nav;
    nav.mode = engine::Navigation::Mode::Explicit;
    nav.selectOnUp = up;
    nav.selectOnDown = down;
    nav.selectOnLeft = left;
    nav.selectOnRight = right;
    s->SetNavigation(nav);
  };
  link(reason, nullptr, text, nullptr, nullptr);
  link(text, reason, report, nullptr, nullptr);
  link(cancel, text, nullptr, nullptr, report);
  link(report, text, nullptr, cancel, nullptr);
}

// Stores the target and the callback for OnReportClicked, and resets the reason to the first entry
// and the description to empty, so nothing typed about one player carries over to the next.
void ReportUserMenu::Show(const std::string& reportedUserDisplayName, const std::string& reportedUserPlayfabId,
                          std::function<void()> onReportSent) {
  if (ReportHeader) {
    const std::string text = withName("reportUsername", reportedUserDisplayName);
    if (auto* field = ReportHeader->gameObject()->GetComponent<LocalizedTextField>()) {
      field->ChangeTextAndTryLocalize(text);  // the language's font, the text as it is
    } else {
      ReportHeader->SetText(text);
    }
  }
  // Read before the selection moves to the dropdown; afterwards Hide would hand the focus back to
  // a widget of the closed dialog.
  const engine::EventSystem* events = engine::EventSystem::current();
  _lastSelectedObject = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  gameObject()->SetActive(true);
  if (CauseDropdown) select(CauseDropdown->gameObject());
  _displayName = reportedUserDisplayName;
  _playfabId = reportedUserPlayfabId;
  _onReportSent = std::move(onReportSent);
  if (CauseDropdown) CauseDropdown->SetValueWithoutNotify(0);
  if (DescriptionText) DescriptionText->SetText("");
}

// Serves the cancel button and the report path alike. The menu's state changes only if it is still
// Report, so a menu that has already moved on is left where it is.
void ReportUserMenu::Hide() {
  gameObject()->SetActive(false);
  select(_lastSelectedObject.get());
  // Whichever way the dialog closes, the player list takes input again.
  if (GameUIRoot* root = GameUIRoot::Instance())
    if (EscMenu* menu = root->EscMenu.get();
        menu != nullptr && menu->navigationState() == EscMenu::NavigationState::Report)
      menu->SetMenuNavigationCanvasState(EscMenu::NavigationState::MultiplayerPlayerOptions);
}

// Reads the input and finds the local player, closes the dialog, then sends. The dialog therefore
// also closes when no report can go out, and in that case only the log tells of it.
void ReportUserMenu::OnReportClicked() {
  // A missing dropdown counts as the first reason. With four keys, the indices 0 to 3 give a key,
  // while -1 or 4 gives an empty reason instead of reading outside the list.
  const int chosen = CauseDropdown ? CauseDropdown->value() : 0;
  const std::string reason = chosen >= 0 && static_cast<std::size_t>(chosen) < ReportTypeOptions.size()
                                 ? ReportTypeOptions[static_cast<std::size_t>(chosen)]
                                 : std::string();
  const std::string description = DescriptionText ? DescriptionText->text() : std::string();
  const IPlayerInfoState* sender = MultiplayerPlayerInfoManager::GetLocalPlayerInfoState();
  Hide();
  if (sender == nullptr) {
    engine::Debug::LogWarning("No report sent: the local player has no record in this match");
    return;
  }
  const std::string senderId = sender->PlayFabID();
  MultiplayerPlayerInfoManager::TryGetDisplayName(senderId, [&](const std::string* senderName) {
    // A null name means the record could not be found, and the report is dropped rather than sent
    // without a sender's name.
    if (senderName == nullptr) {
      engine::Debug::LogWarning("No report sent: the local player's record has left the match");
      return;
    }
    engine::Debug::Log("User Reported");
    // The reply comes later, when another Show may have replaced the member or the menu may be
    // gone. The callback therefore carries its own copy and does not touch the menu.
    std::function<void()> told = _onReportSent;
    ReportManager::SendUserReport(reason, description, senderId, *senderName, _playfabId, _displayName,
                                  [told = std::move(told)](bool sent) {
                                    // A refused or failed report leaves the report button usable.
                                    if (sent && told) told();
                                  });
  });
}
