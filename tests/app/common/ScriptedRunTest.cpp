// A scripted run's pieces both executables share: the input script it opens
// (or the error naming a script it cannot read), and the repeatable frames,
// which hold mesh jobs and level reads on the main thread while they live and
// leave the game's own settings behind them afterwards.
#include "app/common/ScriptedRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputModule.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "voxels/Chunk.h"

namespace vornak::app {
namespace {

TEST(ScriptedRun, OpensAScriptAndNamesOneItCannotRead) {
  const std::string script = (std::filesystem::temp_directory_path() / "vornak-scripted-run.input").string();
  std::ofstream(script) << "# a click\n3 mouse_down 0\n4 mouse_up 0\n";
  std::string error;
  const auto input = OpenInputScript(script, error);
  std::filesystem::remove(script);
  ASSERT_NE(input, nullptr) << error;
  EXPECT_TRUE(ScriptStillPlaying(*input));
  ASSERT_NE(input->script(), nullptr);
  EXPECT_EQ(input->script()->pendingCount(), 2U);

  const auto none = OpenInputScript("", error);
  ASSERT_NE(none, nullptr);
  EXPECT_FALSE(ScriptStillPlaying(*none)) << "no script: nothing to play";

  const auto missing = OpenInputScript("/no/such/folder/run.input", error);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(error, "cannot use the input script \"/no/such/folder/run.input\"");
}

TEST(ScriptedRun, RepeatableFramesRunMeshJobsOnTheMainThreadAndRestoreTheSettings) {
  double (*const clockBefore)() = LevelEditorDataManager::PlacingClock;
  const bool readsOnWorkerBefore = LevelManager::ReadsResourcesOnWorker;
  Cubrix::MeshJobPool* const poolBefore = &Cubrix::Chunk::ThreadPool();
  {
    RepeatableFrames frames;
    EXPECT_FALSE(LevelManager::ReadsResourcesOnWorker);
    EXPECT_NE(LevelEditorDataManager::PlacingClock, nullptr);
    EXPECT_NE(&Cubrix::Chunk::ThreadPool(), poolBefore);
    int ran = 0;
    Cubrix::Chunk::ThreadPool().QueueUserWorkItem([&ran] { ++ran; });
    EXPECT_EQ(ran, 0) << "a job waits for the next frame";
    frames.OnFrameBegin();
    EXPECT_EQ(ran, 1);
  }
  EXPECT_EQ(LevelManager::ReadsResourcesOnWorker, readsOnWorkerBefore);
  EXPECT_EQ(LevelEditorDataManager::PlacingClock, clockBefore);
  EXPECT_EQ(&Cubrix::Chunk::ThreadPool(), poolBefore);
}

}  // namespace
}  // namespace vornak::app
