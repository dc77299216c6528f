/*
 * Loads and stores the challenge record through the data repository, choosing on each call between
 * the save container and a save of its own under SaveName.
 */
#include "editor/ChallengeEditorDataManager.h"

#include "core/persistence/DataRepository.h"
#include "core/persistence/SaveDataContainer.h"

// A missing repository, a missing container and a failed load all give nullopt, which Initialize
// turns into an empty collection.
std::optional<ChallengeEditorData> ChallengeEditorDataManager::TryLoadChallengeEditorData() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return std::nullopt;
  if (DataRepository::IsUsingContainerMode()) {
    if (repository->saveDataContainer == nullptr) return std::nullopt;
    return repository->saveDataContainer->GetChallengeEditorData();
  }
  ChallengeEditorData data;
  if (!repository->TryLoad(SaveName, data)) return std::nullopt;
  return data;
}

bool ChallengeEditorDataManager::SaveSpecifiedData(const ChallengeEditorData& data) {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return false;
  if (DataRepository::IsUsingContainerMode()) {
    // In container mode the result only tells whether there was a container to take the record;
    // otherwise it is the outcome of the save.
    if (repository->saveDataContainer == nullptr) return false;
    repository->saveDataContainer->SetChallengeEditorData(data);
    return true;
  }
  return repository->Save(data, SaveName);
}

// The challenge editor lists no levels of its challenges yet, so none references a level.
bool ChallengeEditorDataManager::DoAnyBeatenChallengesReference(const std::string&) { return false; }

void ChallengeEditorDataManager::BumpVersionInAllChallengesReferencing(const std::string&) {}
