#include "story/SpeechAudioManager.h"

#include "core/persistence/DataRepository.h"

void SpeechAudioManager::ClearPlayCounts() {
  DataRepository* repo = DataRepository::Instance();
  if (repo == nullptr) return;
  if (DataRepository::IsUsingContainerMode()) {
    if (repo->saveDataContainer) repo->saveDataContainer->SetSequencePlayCount({});
  } else {
    repo->Save(std::map<std::string, int>{}, "SequencePlayCounts");
  }
}
