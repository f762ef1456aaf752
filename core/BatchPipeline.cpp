/*
 * Picture files are read and shrunk ahead of the caller on several threads, and finished pictures
 * are written behind it on one. A source goes from a claimed index to its slot, from which Take
 * hands it over in file order; Put queues the result, and OutputsWritten takes the count of
 * finished writes to release sources that wait for an output. Each of the two classes keeps its
 * shared state under one mutex and does file work with it released. Errors cross threads as
 * exception pointers: Take rethrows them, Finish returns them.
 */
#include "core/BatchPipeline.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <system_error>
#include <utility>

#include "codecs/Codecs.h"
#include "core/OutputNaming.h"

namespace core {

#ifdef __GLIBC__
namespace {
// Every thread allocates from the one main heap, which malloc_trim gives back whole. With
// a heap per thread, each reader's heap kept its free top (the file, the decoder's rows,
// a picture: several MB) after the thread was gone, and every run left the program larger
// by that. The threads allocate a few large blocks per picture, so sharing the heap's lock
// costs nothing measurable. Has to be set before a second thread allocates.
[[maybe_unused]] const bool kOneHeap = mallopt(M_ARENA_MAX, 1) == 1;
}  // namespace
#endif

void ReleaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

int BatchDepth(unsigned cores) {
  // Tested before the subtraction, since cores is unsigned and 0 - 1 would wrap to a huge number.
  // With 6 cores the depth is 5, with 16 it is 8.
  if (cores <= 2) return 1;
  return int(std::min(8u, cores - 1));
}

namespace {

// Rows of the decoder straight into the resampler.
class LimitingReceiver : public codecs::RowReceiver {
 public:
  LimitingReceiver(const OutputSettings& s, gfx::RowResampler& resampler, gfx::Bitmap32& out)
      : s_(s), resampler_(resampler), out_(out) {}
  void Start(int width, int height) override {
    const PictureSize size = LimitedSize(width, height, true, s_.byWidth, s_.byHeight, s_.width, s_.height);
    resampler_.Start(width, height, int(size.width), int(size.height), gfx::sfLinear2, out_);
  }
  void Row(int y, const uint32_t* pixels) noexcept override { resampler_.PutRow(y, pixels); }

 private:
  const OutputSettings& s_;
  gfx::RowResampler& resampler_;
  gfx::Bitmap32& out_;
};

// Pictures kept for reuse beyond those in flight are only memory held.
constexpr size_t kMaxSpares = 4;

}  // namespace

void PrepareSource(const std::string& path, const OutputSettings& settings, gfx::Bitmap32& into,
                   SourceScratch& scratch) {
  if (!settings.limitAll) {
    codecs::LoadPicture(path, into);
    return;
  }
  LimitingReceiver receiver(settings, scratch.resampler, into);
  codecs::LoadPictureRows(path, receiver, scratch.whole);
}

// ---- Reading ahead.

SourceReader::SourceReader(std::vector<std::string> paths, const OutputSettings& settings, int depth,
                           std::vector<int> afterOutputs, std::function<void(int)> onRead)
    : paths_(std::move(paths)), settings_(settings), depth_(std::max(depth, 1)),
      afterOutputs_(std::move(afterOutputs)), onRead_(std::move(onRead)), slots_(paths_.size()) {
  // Three files at depth 8 get three threads, an empty list none. threads_ is declared after the
  // members Work uses, so those exist before the first thread starts.
  const int threads = std::min<int>(depth_, int(paths_.size()));
  try {
    for (int t = 0; t < threads; ++t) threads_.emplace_back([this] { Work(); });
  } catch (const std::system_error&) {
    // Fewer threads read ahead; with none, Take reads each file itself.
  }
}

SourceReader::~SourceReader() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (std::thread& t : threads_) t.join();
}

// Called with mutex_ held. claimed_ is the next index to read: with depth_ 3 and taken_ 2, files
// 2, 3 and 4 may be claimed and 5 waits for the next Take. Claims go in order, so a file held back
// for an output also holds back those after it.
bool SourceReader::CanClaim() const {
  const size_t i = size_t(claimed_);
  return claimed_ < taken_ + depth_ &&
         (i >= afterOutputs_.size() || written_ >= afterOutputs_[i] || writesEnded_);
}

void SourceReader::Work() {
  SourceScratch scratch;
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stop_ || claimed_ >= int(paths_.size()) || CanClaim(); });
    if (stop_ || claimed_ >= int(paths_.size())) return;
    const int i = claimed_++;
    gfx::Bitmap32 picture;
    if (!spares_.empty()) {
      picture = std::move(spares_.back());
      spares_.pop_back();
    }
    lock.unlock();
    std::exception_ptr error;
    try {
      PrepareSource(paths_[size_t(i)], settings_, picture, scratch);
      if (onRead_) onRead_(i);
    } catch (...) {
      error = std::current_exception();
      picture.Clear();
    }
    lock.lock();
    slots_[size_t(i)] = Slot{true, std::move(picture), error};
    // Readers and Take wait on the same condition variable, so waking one thread could wake the
    // wrong one.
    changed_.notify_all();
  }
}

// With reader threads, take each index once: the slot is emptied here and not filled again, so a
// second call would wait for ever. A source held back by afterOutputs_ comes only after
// OutputsWritten reports enough outputs or a failure, so hand those outputs to the writer first.
gfx::Bitmap32 SourceReader::Take(int i) {
  Slot slot;
  if (threads_.empty()) {
    slot.ready = true;
    try {
      PrepareSource(paths_.at(size_t(i)), settings_, slot.picture, ownScratch_);
    } catch (...) {
      slot.error = std::current_exception();
    }
  } else {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return slots_.at(size_t(i)).ready; });
    slot = std::move(slots_[size_t(i)]);
    slots_[size_t(i)] = Slot{};
    // Moves the reading window on even when file i failed; its error is thrown below, when the
    // file's turn comes, not when a reader met it.
    taken_ = std::max(taken_, i + 1);
  }
  changed_.notify_all();
  if (slot.error) std::rethrow_exception(slot.error);
  return std::move(slot.picture);
}

void SourceReader::Recycle(gfx::Bitmap32&& picture) {
  const std::lock_guard lock(mutex_);
  if (spares_.size() < kMaxSpares) spares_.push_back(std::move(picture));
}

void SourceReader::OutputsWritten(int count, bool failed) {
  {
    const std::lock_guard lock(mutex_);
    written_ = std::max(written_, count);
    writesEnded_ = writesEnded_ || failed;
  }
  changed_.notify_all();
}

// ---- Writing behind.

OutputWriter::OutputWriter(WriteFunction write, int maxWaiting, std::function<void(int, bool)> progress,
                           std::function<void(int)> beforeWrite)
    : write_(std::move(write)), maxWaiting_(std::max(maxWaiting, 1)), progress_(std::move(progress)),
      beforeWrite_(std::move(beforeWrite)) {
  try {
    thread_ = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // Put writes each output itself.
  }
}

OutputWriter::~OutputWriter() { Finish(); }

void OutputWriter::WriteOne(Job& job) {
  std::exception_ptr error;
  try {
    if (beforeWrite_) beforeWrite_(job.index);
    write_(job.picture, job.path);
  } catch (...) {
    error = std::current_exception();
  }
  int written;
  {
    const std::lock_guard lock(mutex_);
    if (error) {
      // The whole job is kept, picture and seedAfter included, so Finish can tell the caller where
      // the run broke off.
      failure_ = Failure{std::move(job), error};
      queue_.clear();  // nothing after a failed output is written
    } else {
      ++written_;
      if (spares_.size() < kMaxSpares) spares_.push_back(std::move(job.picture));
    }
    written = written_;
  }
  // Outside the mutex, so the callback may call Written or Failed. It is also outside the try
  // block, so it must not throw: on the writer thread that would end the program.
  if (progress_) progress_(written, bool(error));
}

void OutputWriter::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
    if (queue_.empty()) return;  // closing, and all is written
    Job job = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    changed_.notify_all();  // room for the next output
    WriteOne(job);
    lock.lock();
    busy_ = false;
    // After a failure this wakes a Put that waits on a full queue, so that it can drop its output.
    changed_.notify_all();
  }
}

void OutputWriter::Put(Job job) {
  if (!thread_.joinable()) {
    bool drop;
    {
      const std::lock_guard lock(mutex_);
      drop = failure_.has_value() || closing_;
    }
    if (!drop) WriteOne(job);
    return;
  }
  std::unique_lock lock(mutex_);
  // The output being written has already left the queue: with maxWaiting_ 2, up to three pictures
  // are held, one in writing and two waiting.
  changed_.wait(lock, [&] { return int(queue_.size()) < maxWaiting_ || failure_; });
  if (failure_ || closing_) return;
  queue_.push_back(std::move(job));
  lock.unlock();
  changed_.notify_all();
}

bool OutputWriter::Failed() {
  const std::lock_guard lock(mutex_);
  return failure_.has_value();
}

std::optional<OutputWriter::Failure> OutputWriter::Finish() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  // Joined with the mutex released, since Work needs it to drain the queue.
  if (thread_.joinable()) thread_.join();
  const std::lock_guard lock(mutex_);
  return std::exchange(failure_, std::nullopt);
}

int OutputWriter::Written() {
  const std::lock_guard lock(mutex_);
  return written_;
}

gfx::Bitmap32 OutputWriter::Spare() {
  const std::lock_guard lock(mutex_);
  if (spares_.empty()) return {};
  gfx::Bitmap32 spare = std::move(spares_.back());
  spares_.pop_back();
  return spare;
}

}  // namespace core
