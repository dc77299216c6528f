/*
 * Builds the remapping screen, turns its rows into live changes of the main player's controller
 * maps, and saves or undoes them on closing. Opening snapshots the maps and rebuilds the rows from
 * the default maps. A click on a cell stores its row and column; from the next frame Update polls
 * that column's device and hands each candidate to Assign, which edits the maps. Cell texts are
 * then read back from the maps. Row indices link rows, cell views and click handlers, so rows and
 * views must be rebuilt together.
 */
#include "input/ControlMapper.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

using engine::mapping::ActionElementMap;
using engine::mapping::ControllerMap;
using engine::mapping::ControllerType;
using engine::mapping::ElementType;
using engine::mapping::InputActionType;
using engine::mapping::InputMapping;
using engine::mapping::Pole;

namespace {

// Null until the mapping layer is ready, so callers check the result before they touch any map.
engine::mapping::Player* mainPlayer() { return InputMapping::isReady() ? InputMapping::GetPlayer(0) : nullptr; }

bool isAxisAction(int actionId) {
  const engine::mapping::InputAction* action = InputMapping::GetAction(actionId);
  return action != nullptr && action->type == InputActionType::Axis;
}

// Whether an element map drives the row: the action, and for an axis action
// a button pushing the row's way (a stick drives both ways of its action).
bool drivesRow(const ActionElementMap& element, const ControlMapper::Row& row) {
  // For a button action the action id alone decides. For an axis action a button pushing negative
  // does not drive the "+" row, while a stick axis drives both the "+" and the "-" row.
  if (element.actionId != row.actionId) return false;
  if (!isAxisAction(row.actionId)) return true;
  return element.elementType == ElementType::Axis || element.axisContribution == row.pole;
}

// What a row's cell may be rebound in place: a button of the row's action
// (and, for an axis, of its way).
bool rebindsRow(const ActionElementMap& element, const ControlMapper::Row& row) {
  // Narrower than drivesRow: a stick axis may be displayed in a cell, but it is not overwritten
  // when a button is bound to that row.
  return element.elementType == ElementType::Button && drivesRow(element, row) &&
         (!isAxisAction(row.actionId) || element.axisContribution == row.pole);
}

const char* mouseElementName(int elementId) {
  switch (elementId) {
    case engine::mapping::MouseElement::LeftButton: return "Left Mouse Button";
    case engine::mapping::MouseElement::RightButton: return "Right Mouse Button";
    case engine::mapping::MouseElement::MiddleButton: return "Mouse Button 3";
    case engine::mapping::MouseElement::Button4: return "Mouse Button 4";
    case engine::mapping::MouseElement::Button5: return "Mouse Button 5";
    default: return "";
  }
}

// The element map that binds `elementId` of that controller to the row.
bool makeElement(ControllerType type, int elementId, const ControlMapper::Row& row, ActionElementMap& out) {
  // Starts from a blank element, so nothing from an earlier use of `out` survives. On a false
  // return `out` may be half filled and must not be stored.
  out = ActionElementMap();
  out.actionId = row.actionId;
  out.controllerType = type;
  out.elementIdentifierId = elementId;
  out.elementType = ElementType::Button;
  out.axisContribution = row.pole;
  switch (type) {
    case ControllerType::Keyboard: {
      const auto key = static_cast<engine::KeyCode>(elementId);
      const std::string_view name = engine::KeyCodeName(key);
      // Escape is kept free because it cancels the wait, and a key without a name would leave its
      // cell blank.
      if (name.empty() || key == engine::KeyCode::Escape) return false;
      out.keyCode = key;
      out.elementIdentifierName = std::string(name);
      return true;
    }
    case ControllerType::Mouse:
      // The empty name doubles as the refusal: an element outside the five listed buttons gets no
      // name and so returns false.
      out.elementIdentifierName = mouseElementName(elementId);
      return !out.elementIdentifierName.empty();
    case ControllerType::Joystick: {
      // Pad elements are numbered from PhysicalButtonBase, and lower ids are refused.
      if (elementId < engine::mapping::StandardGamepadTemplate::PhysicalButtonBase) return false;
      std::vector<int> targets;
      // A button the template knows takes the name of its first target. Otherwise its offset is
      // used: PhysicalButtonBase + 3 becomes "Button 3".
      if (engine::mapping::StandardGamepadTemplate::GetElementTargets(elementId, targets) > 0)
        out.elementIdentifierName = engine::mapping::StandardGamepadTemplate::ElementName(targets.front());
      else
        out.elementIdentifierName =
            "Button " + std::to_string(elementId - engine::mapping::StandardGamepadTemplate::PhysicalButtonBase);
      return true;
    }
    case ControllerType::Custom: return false;
  }
  return false;
}

std::string T(const char* key) { return LocalizationManager::GetTranslatedString(key); }

}  // namespace

ControlMapper* ControlMapper::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ControlMapper", parent);
  UIFactory::Panel("Background", root);
  UIFactory::Label("Title", root, T("ControlMapperTitle"));
  UIFactory::Label("KeyboardHeader", root, T("ControlMapperKeyboard"));
  UIFactory::Label("MouseHeader", root, T("ControlMapperMouse"));
  UIFactory::Label("GamepadHeader", root, T("ControlMapperGamepad"));
  engine::RectTransform* list = UIFactory::Rect("List", root);
  auto* layout = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(4.0f);
  layout->SetChildControlHeight(false);
  layout->SetChildForceExpandHeight(false);
  engine::Text* prompt = UIFactory::Label("Prompt", root, T("ControlMapperPressKey"));
  engine::Button* defaults = UIFactory::MakeButton("DefaultsButton", root, T("ControlMapperDefaults"));
  engine::Button* done = UIFactory::MakeButton("DoneButton", root, T("ControlMapperDone"));
  UIFactory::ApplyLayout(*root, "control_mapper");
  auto* mapper = UIFactory::Make<ControlMapper>(root, [&](ControlMapper& m) {
    m._list = list;
    m._prompt = prompt;
  });
  // The prompt stays hidden until refreshCells finds a wait in progress.
  prompt->gameObject()->SetActive(false);
  defaults->onClick.AddListener(engine::Delegate<void()>::Bind(mapper, &ControlMapper::RestoreDefaults));
  done->onClick.AddListener(engine::Delegate<void()>::Bind(mapper, [mapper] { mapper->Close(true); }));
  return mapper;
}

void ControlMapper::Open() {
  if (engine::mapping::Player* player = mainPlayer()) {
    // A full copy of the maps, taken before any edit, because Assign and RestoreDefaults change
    // the player's maps directly.
    _mapsWhenOpened = player->maps();
    _hasMapsWhenOpened = true;
  }
  gameObject()->SetActive(true);
  buildRows();
}

void ControlMapper::Close(bool save) {
  // Ends a pending wait first, so that reopening the screen does not resume it and bind a stray
  // key.
  CancelListening();
  engine::mapping::Player* player = mainPlayer();
  if (save) {
    if (engine::mapping::UserDataStore* store = InputMapping::userDataStore()) store->Save();
  } else if (player != nullptr && _hasMapsWhenOpened) {
    // Puts the whole map list back, which undoes single rebinds and restored defaults alike.
    // Without a snapshot the maps are left alone.
    player->maps() = _mapsWhenOpened;
  }
  // The snapshot serves one opening only; a second Close without saving has nothing to roll back
  // to.
  _mapsWhenOpened.clear();
  _hasMapsWhenOpened = false;
  gameObject()->SetActive(false);
}

void ControlMapper::Reset() {
  CancelListening();
  ++_resets;
}

void ControlMapper::RestoreDefaults() {
  CancelListening();
  engine::mapping::Player* player = mainPlayer();
  if (player == nullptr) return;
  // Only the maps in memory change here. Closing with saving makes the defaults permanent, and
  // closing without it brings back the bindings from before.
  player->LoadDefaultMaps(ControllerType::Keyboard);
  player->LoadDefaultMaps(ControllerType::Mouse);
  player->LoadDefaultMaps(ControllerType::Joystick);
  refreshCells();
}

// Decides both which cells are visible and which columns may listen, so a hidden column cannot be
// bound through BeginListening. The gamepad column has no switch.
bool ControlMapper::columnShown(ControllerType column) const {
  switch (column) {
    case ControllerType::Keyboard: return showKeyboard;
    case ControllerType::Mouse: return showMouse;
    case ControllerType::Joystick: return true;
    case ControllerType::Custom: return false;
  }
  return false;
}

void ControlMapper::buildRows() {
  _rows.clear();
  for (const engine::mapping::InputAction& action : InputMapping::actions()) {
    if (action.categoryId != MapCategory) continue;
    // The ways the default maps of the three remappable controllers drive
    // the action; an action only the on-screen controls drive is left out.
    bool ways[2] = {false, false};
    // Reads the defaults, not the player's current maps, so an action that has lost its last
    // binding keeps its row and can be bound again.
    for (const ControllerMap& map : InputMapping::DefaultMaps()) {
      if (map.categoryId != MapCategory || map.controllerType == ControllerType::Custom) continue;
      for (const ActionElementMap& element : map.elementMaps) {
        if (element.actionId != action.id) continue;
        // A button action has a single way, stored in slot 0. An axis element on an axis action
        // opens both slots, since a stick pushes both ways.
        if (action.type == InputActionType::Button || element.elementType == ElementType::Axis) {
          ways[0] = true;
          if (action.type == InputActionType::Axis) ways[1] = true;
        } else {
          // A button on an axis action opens just its own way. If the defaults hold one positive
          // and one negative key for "Move", the rows "Move +" and "Move -" appear.
          ways[element.axisContribution == Pole::Negative ? 1 : 0] = true;
        }
      }
    }
    for (int way = 0; way < 2; ++way) {
      if (!ways[way]) continue;
      Row row;
      row.actionId = action.id;
      row.pole = way == 0 ? Pole::Positive : Pole::Negative;
      row.label = action.type == InputActionType::Axis ? action.name + (way == 0 ? " +" : " -") : action.name;
      _rows.push_back(std::move(row));
    }
  }

  engine::RectTransform* list = _list.get();
  // Without a list object the rows still exist for Rows and Assign, but no cells are built.
  if (list == nullptr) return;
  // Lines from an earlier opening go first, along with click handlers that hold old row indices.
  for (engine::Transform* child : list->children()) engine::Destroy(child->gameObject());
  _views.clear();
  _views.reserve(_rows.size());
  for (std::size_t i = 0; i < _rows.size(); ++i) {
    engine::RectTransform* line = UIFactory::Rect("Row", list);
    line->SetSizeDelta(engine::Vector2(0.0f, 30.0f));
    engine::Text* label = UIFactory::Label("Action", line, _rows[i].label);
    label->SetFontSize(16);
    RowView view;
    const ControllerType columns[] = {ControllerType::Keyboard, ControllerType::Mouse, ControllerType::Joystick};
    const char* names[] = {"Keyboard", "Mouse", "Gamepad"};
    for (int c = 0; c < 3; ++c) {
      engine::Button* cell = UIFactory::MakeButton(names[c], line);
      auto* cellRect = engine::RectTransform::Of(cell->gameObject());
      // The label takes the left 40 percent of the line and each column 20: keyboard 0.4 to 0.6,
      // mouse 0.6 to 0.8, gamepad 0.8 to 1.0. A hidden column leaves its space empty.
      cellRect->SetAnchorMin(engine::Vector2(0.4f + 0.2f * static_cast<float>(c), 0.0f));
      cellRect->SetAnchorMax(engine::Vector2(0.6f + 0.2f * static_cast<float>(c), 1.0f));
      cellRect->SetSizeDelta(engine::Vector2(-6.0f, 0.0f));
      cell->gameObject()->SetActive(columnShown(columns[c]));
      const ControllerType column = columns[c];
      // The index and the column are captured by value, since the loop variables are gone when the
      // click comes. The index stays right as long as _rows is not changed without rebuilding the
      // cells.
      cell->onClick.AddListener(engine::Delegate<void()>::Bind(this, [this, i, column] { BeginListening(i, column); }));
      engine::Text* text = UIFactory::FindLabel(cell->gameObject());
      if (c == 0) view.keyboard = text;
      if (c == 1) view.mouse = text;
      if (c == 2) view.gamepad = text;
    }
    auto* labelRect = engine::RectTransform::Of(label->gameObject());
    labelRect->SetAnchorMin(engine::Vector2(0.0f, 0.0f));
    labelRect->SetAnchorMax(engine::Vector2(0.4f, 1.0f));
    // One view per row in the same order, so _views[i] shows _rows[i].
    _views.push_back(view);
  }
  refreshCells();
}

// Rereads every cell, because one Assign can also empty the cell of another row.
void ControlMapper::refreshCells() {
  for (std::size_t i = 0; i < _views.size() && i < _rows.size(); ++i) {
    const RowView& view = _views[i];
    if (engine::Text* text = view.keyboard.get()) text->SetText(GetBindingName(i, ControllerType::Keyboard));
    if (engine::Text* text = view.mouse.get()) text->SetText(GetBindingName(i, ControllerType::Mouse));
    if (engine::Text* text = view.gamepad.get()) text->SetText(GetBindingName(i, ControllerType::Joystick));
  }
  // The prompt follows _listening, so the flag has to be set or cleared before this runs.
  if (engine::Text* prompt = _prompt.get()) prompt->gameObject()->SetActive(_listening);
}

std::string ControlMapper::GetBindingName(std::size_t row, ControllerType column) const {
  const engine::mapping::Player* player = mainPlayer();
  if (player == nullptr || row >= _rows.size()) return {};
  // The first enabled element that drives the row gives the name; further bindings in the same
  // column are not displayed.
  for (const ControllerMap& map : player->maps()) {
    if (map.controllerType != column || map.categoryId != MapCategory) continue;
    for (const ActionElementMap& element : map.elementMaps)
      if (element.enabled && drivesRow(element, _rows[row])) return element.elementIdentifierName;
  }
  return {};
}

bool ControlMapper::BeginListening(std::size_t row, ControllerType column) {
  if (row >= _rows.size() || !columnShown(column)) return false;
  // A call during a running wait simply moves the wait to the new cell.
  _listening = true;
  _listenRow = row;
  _listenColumn = column;
  // The click that asked is not the answer.
  _listenFromFrame = engine::Time::frameCount() + 1;
  refreshCells();
  return true;
}

bool ControlMapper::Assign(std::size_t row, ControllerType column, int elementId) {
  engine::mapping::Player* player = mainPlayer();
  if (player == nullptr || row >= _rows.size()) return false;
  const Row& target = _rows[row];
  ActionElementMap made;
  // Checked before any map is touched, so a refused element leaves the bindings as they were.
  if (!makeElement(column, elementId, target, made)) return false;
  bool changed = false;
  // The same element goes into each map of this device type in the category, so with two such pad
  // maps both get the binding.
  for (ControllerMap& map : player->maps()) {
    if (map.controllerType != column || map.categoryId != MapCategory) continue;
    // The element leaves whatever else it drove in this map.
    std::erase_if(map.elementMaps, [&](const ActionElementMap& element) {
      // Elements this row may replace are spared, as the step below overwrites one of them. Say
      // "Fire" is on Space, "Use" is on E, and E is pressed for "Fire": the "Use" element goes,
      // and Space is replaced by E. Axis elements are kept even when their id matches.
      return element.elementIdentifierId == elementId && element.elementType == ElementType::Button &&
             !rebindsRow(element, target);
    });
    // Searched after the erase, which can move elements and would make an earlier iterator
    // invalid.
    const auto own = std::find_if(map.elementMaps.begin(), map.elementMaps.end(),
                                  [&](const ActionElementMap& element) { return rebindsRow(element, target); });
    if (own != map.elementMaps.end()) {
      *own = made;
    } else {
      // The row had no button in this map, for instance because its key was given to another row
      // before.
      map.elementMaps.push_back(made);
    }
    // Stays false when the player has no map for this device type, which tells pollListening to go
    // on waiting.
    changed = true;
  }
  if (changed) engine::Debug::Log("ControlMapper: {} now on {}", target.label, made.elementIdentifierName);
  refreshCells();
  return changed;
}

// True means the wait is over, whether bound, cancelled or impossible; false means ask again next
// frame.
bool ControlMapper::pollListening() {
  // Tested before the column switch, so Escape on the keyboard also cancels a wait for a mouse or
  // pad button.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) return true;
  switch (_listenColumn) {
    case ControllerType::Keyboard:
      // Stops short of Mouse0, so mouse buttons are not taken as keys.
      for (int key = 1; key < static_cast<int>(engine::KeyCode::Mouse0); ++key) {
        if (!engine::Input::GetKeyDown(static_cast<engine::KeyCode>(key))) continue;
        // A refused key does not end the wait; the scan goes on to other keys pressed in the same
        // frame.
        if (Assign(_listenRow, ControllerType::Keyboard, key)) return true;
      }
      return false;
    case ControllerType::Mouse:
      // Relies on the mouse elements being numbered in the order of the engine's button indices:
      // button 1 becomes LeftButton + 1.
      for (int button = 0; button < 5; ++button)
        if (engine::Input::GetMouseButtonDown(button) &&
            Assign(_listenRow, ControllerType::Mouse, engine::mapping::MouseElement::LeftButton + button))
          return true;
      return false;
    case ControllerType::Joystick: {
      const engine::mapping::Player* player = mainPlayer();
      if (player == nullptr) return true;
      for (const engine::mapping::Controller* pad : player->controllers.Joysticks()) {
        // Input is read by slot, so a pad without one is skipped. Any of the player's other pads
        // may answer.
        if (pad == nullptr || pad->slot() < 0) continue;
        for (int button = 0; button < engine::GamepadRecord::kMaxButtons; ++button)
          if (engine::Input::GetGamepadButtonDown(pad->slot(), button) &&
              Assign(_listenRow, ControllerType::Joystick,
                     engine::mapping::StandardGamepadTemplate::PhysicalButtonBase + button))
            return true;
      }
      return false;
    }
    case ControllerType::Custom: return true;
  }
  return true;
}

void ControlMapper::Update() {
  // A click in frame 100 sets _listenFromFrame to 101, so the mouse press behind that click cannot
  // bind itself to a mouse cell.
  if (!_listening || engine::Time::frameCount() < _listenFromFrame) return;
  if (pollListening()) {
    // Assign has already refreshed the cells, but with the flag still set. Clearing it and
    // refreshing again is what hides the prompt.
    _listening = false;
    refreshCells();
  }
}
