#pragma once
// A test's own speech lines: each name a one-sentence sequence of the
// commentator, and which of them started since the last look (a start of a
// sequence or a one-off clip counts a play).

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "story/speech/SpeechAudioManager.h"

class SpeechLog {
 public:
  SpeechLog(SpeechAudioManager* speech, std::vector<std::string> names, float delayBeforeNext = 0.0f)
      : _speech(speech), _names(std::move(names)) {
    std::string sheet;
    for (const std::string& name : _names)
      sheet += name + "\tCommentatron\t" + name + " said.\t" + std::to_string(delayBeforeNext) + "\n";
    _speech->AddSheet(sheet, "test sheet");
    for (const std::string& name : _names) _seen[name] = _speech->GetPlayCount(name);
  }

  // The names started since the last call, in the order given, each as often as it started.
  std::vector<std::string> Started() {
    std::vector<std::string> started;
    for (const std::string& name : _names) {
      const int now = _speech->GetPlayCount(name);
      for (int i = _seen[name]; i < now; ++i) started.push_back(name);
      _seen[name] = now;
    }
    return started;
  }

 private:
  SpeechAudioManager* _speech;
  std::vector<std::string> _names;
  std::map<std::string, int> _seen;
};
