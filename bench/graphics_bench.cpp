#include "platform/graphics.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills the whole screen from its centre; the screen is cleared (untimed) between runs.
void BM_FloodFillFullScreen(benchmark::State& state) {
  auto g = std::make_unique<sw::Graphics>();
  for (auto _ : state) {
    state.PauseTiming();
    g->ClearWindow();
    state.ResumeTiming();
    g->FloodFill(160, 100, 1, 2);
    benchmark::DoNotOptimize(g->Pixels().data());
  }
}
BENCHMARK(BM_FloodFillFullScreen)->Unit(benchmark::kMicrosecond);

// A thousand circles of radius 1 to 100 across the screen, partly clipped.
void BM_Circles1000(benchmark::State& state) {
  auto g = std::make_unique<sw::Graphics>();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) g->Circle((i * 37) % 320, (i * 53) % 200, 1 + i % 100, i & 3);
    benchmark::DoNotOptimize(g->Pixels().data());
  }
}
BENCHMARK(BM_Circles1000)->Unit(benchmark::kMicrosecond);

// Reads every pixel of a 220 x 100 area and writes it back changed, as the pictures do.
void BM_ReadModifyArea(benchmark::State& state) {
  auto g = std::make_unique<sw::Graphics>();
  for (auto _ : state) {
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 220; ++x) g->Point(x, y, (g->ReadPoint(x, y) + 1) & 3);
    benchmark::DoNotOptimize(g->Pixels().data());
  }
}
BENCHMARK(BM_ReadModifyArea)->Unit(benchmark::kMicrosecond);

}  // namespace
