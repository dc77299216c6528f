#pragma once
// A survey question of the title screen, with a follow-up question asked
// when the chosen answer contains one of the listed words.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

struct TitleScreenSurveyData {
  std::string SurveyID;
  std::string Question;
  std::vector<std::string> DropdownOptions;
  std::string FollowUpQuestion;
  std::vector<std::string> ShowFollowUpIfDropdownContains;

  bool ShouldShowFollowUpQuestion(int dropdownIndex) const {
    if (dropdownIndex < 0 || DropdownOptions.empty() || dropdownIndex >= static_cast<int>(DropdownOptions.size()) ||
        ShowFollowUpIfDropdownContains.empty())
      return false;
    const std::string chosen = lower(DropdownOptions[static_cast<std::size_t>(dropdownIndex)]);
    return std::any_of(ShowFollowUpIfDropdownContains.begin(), ShowFollowUpIfDropdownContains.end(),
                       [&](const std::string& word) { return chosen.find(lower(word)) != std::string::npos; });
  }

 private:
  static std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }
};
