// A screen of 300 widgets (100 rows of a panel image, a button and a label, in
// a vertical layout inside a scroll view with a mask): the cost of laying it
// out and batching it again, and of an unchanged frame.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDirty.h"

namespace {

using namespace engine;

struct Screen300 {
  Image* firstRow = nullptr;
};

// Masked: 100 rows in a 600-unit scroll view (most rows clipped away);
// otherwise a 10 x 10 grid of the same rows, every one on screen.
Screen300 BuildScreen(bool masked = true) {
  Device::SetScreenSize(1280, 720);
  RectTransform* root = RectTransform::Create("Canvas");
  root->gameObject()->AddComponent<Canvas>();
  root->gameObject()->AddComponent<GraphicRaycaster>();
  RectTransform* view = RectTransform::Create("View", root);
  view->SetSizeDelta({600, 600});
  view->gameObject()->AddComponent<Image>();
  RectTransform* column = RectTransform::Create("Column", view);
  LayoutGroup* group = nullptr;
  if (masked) {
    view->gameObject()->AddComponent<RectMask2D>();
    column->SetAnchors({0, 1}, {1, 1});
    column->SetPivot({0.5f, 1});
    column->SetSizeDelta({0, 100 * 32.0f});
    auto* vertical = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    vertical->SetSpacing(2);
    group = vertical;
  } else {
    view->SetSizeDelta({1260, 700});
    column->SetAnchors({0, 0}, {1, 1});
    column->SetSizeDelta({0, 0});
    auto* grid = column->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({122, 66});
    grid->SetSpacing({2, 2});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(10);
    group = grid;
  }
  group->SetPadding({4, 4, 4, 4});
  Screen300 screen;
  for (int i = 0; i < 100; ++i) {
    RectTransform* row = RectTransform::Create("Row", column);
    auto* panel = row->gameObject()->AddComponent<Image>();
    if (i == 0) screen.firstRow = panel;
    RectTransform* buttonRect = RectTransform::Create("Button", row);
    buttonRect->SetAnchors({1, 0}, {1, 1});
    buttonRect->SetPivot({1, 0.5f});
    buttonRect->SetSizeDelta({80, -6});
    auto* image = buttonRect->gameObject()->AddComponent<Image>();
    buttonRect->gameObject()->AddComponent<Button>()->SetTargetGraphic(image);
    RectTransform* label = RectTransform::Create("Label", row);
    label->SetAnchors({0, 0}, {1, 1});
    label->SetOffsetMax({-90, 0});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("Row <b>" + std::to_string(i) + "</b> of the list");
    text->SetAlignment(TextAnchor::MiddleLeft);
  }
  Canvas::ForceUpdateCanvases();
  return screen;
}

// Everything laid out again and the batch rebuilt (a colour change forces it).
void BM_Layout300WidgetsAndBatch(benchmark::State& state) {
  Engine engine;
  HeadlessRunner runner(engine);
  const Screen300 screen = BuildScreen(state.range(0) != 0);
  bool flip = false;
  for (auto _ : state) {
    UIDirty::MarkLayout();
    flip = !flip;
    screen.firstRow->SetColor(flip ? Color(0.9f, 0.9f, 0.9f, 1) : Color::white());
    Canvas::ForceUpdateCanvases();
  }
  state.counters["vertices"] = static_cast<double>(Canvas::allCanvases().front()->vertices().size());
}
BENCHMARK(BM_Layout300WidgetsAndBatch)->Arg(1)->Arg(0)->ArgName("masked")->Unit(benchmark::kMicrosecond);

// An unchanged screen: the walk that finds nothing to redo, and its allocations.
void BM_Unchanged300Widgets(benchmark::State& state) {
  Engine engine;
  HeadlessRunner runner(engine);
  BuildScreen();
  Canvas::ForceUpdateCanvases();
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load();
    Canvas::ForceUpdateCanvases();
    allocations += g_allocations.load() - before;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Unchanged300Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
