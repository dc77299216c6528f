#pragma once
// What the host panels of the co-op games and the duel share: their labelled
// rows, the start button that waits for the match, and the hand-back of the
// controller selection to the invite-code screen once the host has started.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace coopsettingspanel {

// A localised text `key` named `name` in the panel.
engine::Text* Label(const char* name, const char* key, engine::RectTransform* panel);
// A row `name` in the panel with its localised "Label".
engine::RectTransform* Row(const char* name, const char* key, engine::RectTransform* panel);
// The friendly-fire row and its "Toggle".
engine::Toggle* FriendlyFireToggle(engine::RectTransform* panel);
engine::Button* StartGameButton(engine::RectTransform* panel);
engine::GameObject* ConnectingGraphic(engine::RectTransform* panel);

// The connecting graphic stands where the start button will be.
void WaitForMatch(engine::Button* start, engine::GameObject* connecting);
// Once the match is connected and its mode's manager exists, the start button
// takes the connecting graphic's place.
void ShowStartButtonWhenMatchIsReady(engine::Button* start, engine::GameObject* connecting, bool modeManagerExists);
// The invite-code screen's copy button gets the controller selection back.
void ResetInviteCodeSelection();

}  // namespace coopsettingspanel
