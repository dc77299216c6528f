#pragma once
// The loading screen of story chapters and large levels: its progress through
// the objects a level load places and then starts.
//
// What is here so far: the counts of the two phases (the screen reads them);
// the screen's look and its hiding delay come with the menus.

#include "core/Singleton.h"

class ChapterLoadingScreen : public Singleton<ChapterLoadingScreen> {
 public:
  void StartLoadingObjects(int total) {
    _loadingTotal = total;
    _loaded = 0;
  }
  void CountDeserializedObject() { ++_loaded; }
  void StartStartingObjects(int total) {
    _startingTotal = total;
    _started = 0;
  }
  void CountStartedObject() { ++_started; }

  int LoadingTotal() const { return _loadingTotal; }
  int Loaded() const { return _loaded; }
  int StartingTotal() const { return _startingTotal; }
  int Started() const { return _started; }

 private:
  int _loadingTotal = 0;
  int _loaded = 0;
  int _startingTotal = 0;
  int _started = 0;
};
