#pragma once
// The project's thumbnail view: a grid over a list widget, one entry per project file,
// 90 × 90 pictures in cells with borders of 10 on white, a red frame 3 wide around the
// selected ones. Only the 90 × 90 thumbnail of a file is kept; at most 25 cell pictures
// are cached ready to paint.
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace thumbs {

constexpr int kThumbSide = 90;
constexpr int kThumbBorder = 10;
constexpr int kThumbFrame = 3;
constexpr int kThumbCache = 25;

// The 90 × 90 thumbnail of a picture file (JPEG decoded at a reduced DCT scale), the
// picture fitted inside and centred on white. Throws with the loader's text on a bad file.
QImage MakeThumbnail(const QString& path);

class ThumbGrid : public QObject {
  Q_OBJECT
 public:
  // Lays view out as the grid and draws its cells; the view owns the grid.
  explicit ThumbGrid(QListWidget* view);

  int Count() const { return view_->count(); }
  // An entry without a picture at index (0..Count()).
  void InsertBlank(int index, const QString& path);
  // Gives entry index its picture.
  void SetThumbnail(int index, const QImage& thumb);
  // InsertBlank, then the file's thumbnail; a file that cannot be read throws, the blank
  // entry stays.
  void InsertFile(int index, const QString& path);
  QImage Thumbnail(int index) const;
  QString Path(int index) const;
  void Remove(int index);
  void Clear();

  // The current entry (-1 for none) and every selected index, ascending.
  int Current() const { return view_->currentRow(); }
  std::vector<int> Selected() const;
  void Select(int index, bool selected);
  void SetCurrent(int index);

  // Cell pictures currently cached (at most kThumbCache).
  int CachedCells() const;
  // The picture painted for entry index (white cell, thumbnail, frame when selected).
  QImage CellPicture(int index) const;

 private:
  class Delegate;
  struct Cache;
  QListWidget* view_;
  std::shared_ptr<Cache> cache_;
  quint64 nextId_ = 1;
};

// Decodes thumbnails of a list of files on a few threads ahead of the caller, who takes
// them in order; the result of Take(i) is the same as MakeThumbnail(paths[i]).
class ThumbnailPrefetch {
 public:
  explicit ThumbnailPrefetch(QStringList paths, int threads = 0);
  ~ThumbnailPrefetch();
  ThumbnailPrefetch(const ThumbnailPrefetch&) = delete;
  ThumbnailPrefetch& operator=(const ThumbnailPrefetch&) = delete;
  // Waits for item i; throws what MakeThumbnail threw for it. Call with i = 0, 1, 2...
  QImage Take(int i);

 private:
  struct Slot {
    bool done = false;
    QImage image;
    QString error;
  };
  void Work();
  const QStringList paths_;  // read by the workers: never detached
  std::vector<Slot> slots_;
  std::mutex mutex_;
  std::condition_variable cv_;
  int next_ = 0;      // next index a worker takes
  int consumed_ = 0;  // next index the caller takes
  int ahead_ = 0;     // how far workers may run ahead of the caller
  bool stop_ = false;
  std::vector<std::thread> workers_;
};

// Adds paths to the project list and the grid in order, letting the event loop run after
// each file. Without unreadable the first file that cannot be read throws (the files before
// it, and its own line with a blank entry, stay); with it, such files keep blank entries and
// are collected there.
void AppendProjectFiles(QListWidget* list, ThumbGrid& grid, const QStringList& paths,
                        QStringList* unreadable = nullptr);

}  // namespace thumbs
