#include "editor/ChallengeEditorDataManager.h"

// The challenge editor keeps no challenges yet, so none references a level.
bool ChallengeEditorDataManager::DoAnyBeatenChallengesReference(const std::string&) { return false; }

void ChallengeEditorDataManager::BumpVersionInAllChallengesReferencing(const std::string&) {}
