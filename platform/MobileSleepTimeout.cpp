/*
 * Turns the display's sleep timer off once, when the behaviour starts.
 */
#include "platform/MobileSleepTimeout.h"

#include "engine/render/Screen.h"

void MobileSleepTimeout::Start() { engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep); }
