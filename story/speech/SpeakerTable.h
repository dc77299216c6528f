#pragma once
// The speakers of the speech manager as our content defines them: the table
// "speech/Speakers" names each speaker's voice, speaking rate and subtitle
// colour, one row each; every speaker gets an audio source of its own on a
// child of the manager. The sheets to read and the languages with their own
// recordings are set here too.

#include <string_view>

class SpeechAudioManager;

class SpeakerTable {
 public:
  static constexpr const char* kPath = "speech/Speakers";
  // The speech sheets, without their language suffix.
  static constexpr const char* kSheets[] = {"speech/Arena", "speech/Emotes", "speech/Story"};

  // Rows "speaker<TAB>voice<TAB>words per minute<TAB>#rrggbb"; a row naming no
  // speaker, or with a bad colour, is reported with its line and skipped.
  // Returns the speakers added.
  static int Apply(SpeechAudioManager& speech, std::string_view text, std::string_view path);
  // Sheets, spoken languages, and the table from the content folder.
  static void Configure(SpeechAudioManager& speech);
};
