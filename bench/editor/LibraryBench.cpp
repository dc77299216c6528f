// The editor's object library over a catalogue of 1,000 objects: 25 top
// folders of 20 objects and 2 subfolders of 10, each object with a picture
// of the shipped catalogue. Target: populating the panel at most 3 ms. Beside it, the
// panel with every folder opened one after another (all 1,075 rows, with
// their pictures), which a level maker meets when browsing the whole list.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "core/persistence/records/LevelObjectEntry.h"
#include "editor/workspace/LevelEditorLibraryUI.h"
#include "engine/Files.h"
#include "engine/Paths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/ui/RectTransform.h"
#include "levels/data/LevelObjectsLibraryManager.h"

namespace {

namespace fs = std::filesystem;

// A catalogue of 1,000 objects read from a content folder of its own; the
// rows' pictures and layouts come from the shipped content.
struct Catalogue {
  Catalogue() {
    RuntimeJsonSettings::ApplyCustomConverters();
    std::string pattern = (fs::temp_directory_path() / "vornak-library-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    folder = pattern;
    shipped = engine::Paths::contentPath();
    const std::string content = folder + "/content";
    fs::create_directories(content + "/Data/LevelObjects");
    std::vector<std::string> pictures;
    for (const auto& file : fs::recursive_directory_iterator(shipped + "/Prefabs/LevelObjects"))
      if (file.path().extension() == ".png") pictures.push_back(fs::relative(file.path(), shipped).string());
    if (pictures.empty()) std::abort();
    std::string values;
    for (int i = 0; i < 1000; ++i) {
      const std::string name = "Object" + std::to_string(i);
      // Of every 40 of a folder, 20 lie in it and 10 in each of its two subfolders.
      const std::string folderName = "Folder" + std::to_string(i / 40);
      const int within = i % 40;
      const std::string path = "Prefabs/LevelObjects/" + folderName +
                               (within < 20 ? "" : "/" + folderName + "Part" + std::to_string(within / 30)) + "/" +
                               name;
      values += std::string(values.empty() ? "" : ",") + R"({"$type":"LevelObjectEntry, Vornak","DisplayName":")" +
                name + R"(","PathUnderResources":")" + path + R"(","PreviewPathUnderResources":")" +
                pictures[static_cast<std::size_t>(i) % pictures.size()] + R"("})";
    }
    engine::Files::WriteAllText(content + "/Data/LevelObjects/LevelObjectManifest.json",
                                R"({"$type":"List<LevelObjectEntry, Vornak>, Vornak","$values":[)" + values + "]}");
    engine::Paths::SetContentPath(content);
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    library = engine::GameObject::Create("Library")->AddComponent<LevelObjectsLibraryManager>();
    library->Initialize();
    engine::Paths::SetContentPath(shipped);
    panel = LevelEditorLibraryUI::Create(engine::RectTransform::Create("SideBar"));
  }
  ~Catalogue() {
    engine.Shutdown();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Opens every folder in list order, each as its row's press does: an
  // opened folder's rows come right below it, so they are met next.
  void OpenEverything() {
    engine::RectTransform* rows = panel->ItemContainer.get();
    for (int i = 0; i < rows->childCount(); ++i) {
      auto* folder = rows->GetChild(i)->gameObject()->GetComponent<LibraryFolderDisplay>();
      if (folder != nullptr && !folder->IsOpen()) folder->Toggle();
    }
  }

  std::string folder;
  std::string shipped;
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  LevelObjectsLibraryManager* library = nullptr;
  LevelEditorLibraryUI* panel = nullptr;
};

void BM_PopulateThousandObjectLibrary(benchmark::State& state) {
  Catalogue catalogue;
  for (auto _ : state) catalogue.panel->Populate();
  state.counters["rows"] = static_cast<double>(catalogue.panel->Rows().size());
}
BENCHMARK(BM_PopulateThousandObjectLibrary)->Unit(benchmark::kMillisecond);

void BM_OpenEveryFolderOfThousandObjectLibrary(benchmark::State& state) {
  Catalogue catalogue;
  for (auto _ : state) {
    state.PauseTiming();
    catalogue.panel->Populate();
    state.ResumeTiming();
    catalogue.OpenEverything();
  }
  state.counters["rows"] = static_cast<double>(catalogue.panel->Rows().size());
}
BENCHMARK(BM_OpenEveryFolderOfThousandObjectLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
