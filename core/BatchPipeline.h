#pragma once
// The parts of the batch run that do not touch the replay: project files read and
// size-limited ahead of the run on worker threads, and the outputs written behind it, in
// order, on a thread of their own. The replay is one ordered sequence (the shared random
// generator, the order of the records) and stays with the caller on the main thread.
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/ProjectFiles.h"
#include "gfx/Bitmap32.h"
#include "gfx/Resample.h"

namespace core {

// Files read ahead on a machine of `cores` cores: one for each core beside the main
// thread's, at most 8; one on a machine of two cores or fewer.
int BatchDepth(unsigned cores);

// Gives the memory of freed pictures back to the system instead of keeping it for later
// allocations (after a run, so that one run after another does not raise the peak).
void ReleaseFreedMemory();

// Memory a reader keeps from file to file.
struct SourceScratch {
  gfx::RowResampler resampler;
  gfx::Bitmap32 whole;  // formats that are loaded whole before their size is limited
};

// The base picture the run takes for the file at path: the loaded picture, and with
// settings.limitAll that picture resampled to the limited size with the resize routine's
// bilinear filter (its stretch filter is left to the caller). A JPEG is limited as its
// rows are decoded, so its whole picture is never held; the pixels are the same as those
// of the whole picture resized. into's memory is reused.
void PrepareSource(const std::string& path, const OutputSettings& settings, gfx::Bitmap32& into,
                   SourceScratch& scratch);

// Reads the sources ahead on `depth` threads, never more than depth files beyond the last
// one taken. Source i is not read before afterOutputs[i] outputs are written (one of the
// earlier outputs replaces it).
class SourceReader {
 public:
  // onRead(i), on a reader thread, once file i is read (tests slow the readers with it).
  SourceReader(std::vector<std::string> paths, const OutputSettings& settings, int depth,
               std::vector<int> afterOutputs, std::function<void(int)> onRead);
  ~SourceReader();  // each thread ends after the file it is on
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  // File i's picture, i = 0, 1, 2 ... in turn; waits for it, and throws its error.
  gfx::Bitmap32 Take(int i);
  // The memory of a picture done with, for a later file.
  void Recycle(gfx::Bitmap32&& picture);
  // From the writer: count outputs are on disk; failed: no more will be (the run ends at
  // the failed one, so what waited for it may be read).
  void OutputsWritten(int count, bool failed);

 private:
  struct Slot {
    bool ready = false;
    gfx::Bitmap32 picture;
    std::exception_ptr error;
  };
  void Work();
  bool CanClaim() const;

  const std::vector<std::string> paths_;
  const OutputSettings settings_;
  const int depth_;
  const std::vector<int> afterOutputs_;
  const std::function<void(int)> onRead_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int claimed_ = 0, taken_ = 0, written_ = 0;
  bool stop_ = false, writesEnded_ = false;
  std::vector<Slot> slots_;
  std::vector<gfx::Bitmap32> spares_;
  std::vector<std::thread> threads_;
  SourceScratch ownScratch_;  // when no thread could be had, Take reads here
};

// Writes the outputs in the order they are put, on one thread. After a failed write no
// later output is written.
class OutputWriter {
 public:
  struct Job {
    int index = 0;
    QString path;
    gfx::Bitmap32 picture;
    uint32_t seedAfter = 0;  // the random generator after this file's replay
  };
  struct Failure {
    Job job;
    std::exception_ptr error;
  };
  using WriteFunction = std::function<void(const gfx::Bitmap32& picture, const QString& path)>;

  // At most maxWaiting outputs wait to be written. After each write progress(written
  // so far, whether it failed); beforeWrite(index) just before one (tests slow the writer
  // with it).
  OutputWriter(WriteFunction write, int maxWaiting, std::function<void(int, bool)> progress,
               std::function<void(int)> beforeWrite);
  ~OutputWriter();  // Finish
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  // Hands an output over; waits while maxWaiting wait. Dropped after a failure.
  void Put(Job job);
  bool Failed();
  // Waits until everything put is written or a write failed and ends the thread; the
  // failure, once (later calls give nothing).
  std::optional<Failure> Finish();
  // Outputs written so far (the first ones put, in order).
  int Written();
  // The memory of a written picture, for the next output (empty when there is none).
  gfx::Bitmap32 Spare();

 private:
  void Work();
  void WriteOne(Job& job);

  const WriteFunction write_;
  const int maxWaiting_;
  const std::function<void(int, bool)> progress_;
  const std::function<void(int)> beforeWrite_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  bool busy_ = false, closing_ = false;
  int written_ = 0;
  std::optional<Failure> failure_;
  std::vector<gfx::Bitmap32> spares_;
  std::thread thread_;
};

}  // namespace core
