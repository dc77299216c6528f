#pragma once
// The commands a match server sends every client for the debug views.

enum class ServerToClientAdminCommandType {
  None = 0,
  ActivateDebugSwordCutVisualization = 1,
  DeactivateDebugSwordCutVisualization = 2,
};
