#pragma once
// The catalogue's pictures: the game started in a hidden window (SDL's
// offscreen driver, OpenGL on EGL) up to its title screen, so that every
// level object is built as it is in play, then the catalogue picture tool on
// a stage of its own photographs every template the catalogue lists, in
// catalogue order, and writes the pictures and the catalogue into the content
// folder. The saved data of the run goes to a temporary folder of its own.
//
//   CataloguePictures::Run("data");  // exit status: 0 when every picture was made

#include <string>

class CataloguePictures {
 public:
  // Pictures this size (the library's rows show them scaled down).
  static constexpr int PictureSize = 128;
  // The layer the stage's cameras see and nothing else stands on.
  static constexpr int StageLayer = 31;

  // Makes the pictures and the catalogue in `contentFolder`; 0 when every
  // template got its picture, else 1 with the reason printed.
  static int Run(const std::string& contentFolder);
};
