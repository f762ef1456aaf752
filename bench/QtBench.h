#pragma once
// The main() of the benchmarks that need widgets: the registered benchmarks run inside a
// QApplication, on the offscreen platform unless another one is set.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

inline int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeRun = {},
                           const std::function<void()>& afterRun = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (beforeRun) beforeRun();
  benchmark::RunSpecifiedBenchmarks();
  if (afterRun) afterRun();
  benchmark::Shutdown();
  return 0;
}
