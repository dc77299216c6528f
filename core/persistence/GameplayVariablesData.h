#pragma once
// Designer-set gameplay tuning read by the robot controller and the touch
// attack control; its values come with those subsystems.

struct GameplayVariablesData {};
