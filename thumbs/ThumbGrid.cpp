/*
 * Paints the grid's cells from small pictures kept in the list items, and fills those items from
 * files. Each item carries its path, thumbnail and id; the delegate asks CellPicture for a
 * finished cell, which comes from a short cache or is composed and added to it. ThumbnailPrefetch
 * runs MakeThumbnail on worker threads, while AppendProjectFiles takes the results in order and
 * does the widget work on the calling thread. One mutex and one condition variable cover the slots
 * and the counters next_ and consumed_.
 */
#include "thumbs/ThumbGrid.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <list>
#include <stdexcept>
#include <utility>

#include "codecs/Codecs.h"

namespace thumbs {

namespace {

// 90 + 2 × 10 = 110 pixels a side.
constexpr int kCell = kThumbSide + 2 * kThumbBorder;
constexpr int kPathRole = Qt::UserRole;
constexpr int kThumbRole = Qt::UserRole + 1;
// Rows shift on insert and remove, so the cache goes by this id, which stays with its entry.
constexpr int kIdRole = Qt::UserRole + 2;
constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kRed = 0xFFFF0000u;

}  // namespace

QImage MakeThumbnail(const QString& path) {
  gfx::Bitmap32 pic = codecs::LoadPictureScaled(path.toStdString(), kThumbSide, kThumbSide);
  QImage thumb(kThumbSide, kThumbSide, QImage::Format_ARGB32);
  thumb.fill(kWhite);
  if (pic.Empty()) return thumb;
  // src only wraps the pixels of pic, so pic has to outlive the drawing below.
  const QImage src(reinterpret_cast<const uchar*>(pic.Bits()), pic.Width(), pic.Height(),
                   int(pic.Width() * sizeof(uint32_t)), QImage::Format_ARGB32);
  // Small pictures are enlarged too. One of 180 × 120 becomes 90 × 60 and is drawn at 0, 15.
  const QImage fitted = src.scaled(kThumbSide, kThumbSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPainter p(&thumb);
  p.drawImage((kThumbSide - fitted.width()) / 2, (kThumbSide - fitted.height()) / 2, fitted);
  return thumb;
}

// Least recently painted cells first; a cell is keyed by its entry and selection state.
struct ThumbGrid::Cache {
  std::list<std::pair<std::pair<quint64, bool>, QImage>> cells;
  // Removes both states of the entry, selected and not.
  void Drop(quint64 id) {
    cells.remove_if([id](const auto& c) { return c.first.first == id; });
  }
};

class ThumbGrid::Delegate : public QStyledItemDelegate {
 public:
  Delegate(ThumbGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {kCell, kCell}; }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->drawImage(option.rect.topLeft(), grid_->CellPicture(index.row()));
  }

 private:
  ThumbGrid* grid_;
};

ThumbGrid::ThumbGrid(QListWidget* view) : QObject(view), view_(view), cache_(std::make_shared<Cache>()) {
  setObjectName(QStringLiteral("ThumbGrid"));
  view_->setViewMode(QListView::IconMode);
  view_->setMovement(QListView::Static);
  view_->setResizeMode(QListView::Adjust);
  view_->setSpacing(0);
  view_->setGridSize(QSize(kCell, kCell));
  view_->setUniformItemSizes(true);
  view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view_->setItemDelegate(new Delegate(this));
}

void ThumbGrid::InsertBlank(int index, const QString& path) {
  index = std::clamp(index, 0, Count());
  auto* item = new QListWidgetItem;
  item->setData(kPathRole, path);
  // Ids are not reused, not even after Clear, so a cached cell cannot be taken for a later entry.
  item->setData(kIdRole, nextId_++);
  item->setToolTip(path);
  view_->insertItem(index, item);
}

void ThumbGrid::SetThumbnail(int index, const QImage& thumb) {
  QListWidgetItem* item = view_->item(index);
  if (!item) return;
  // The id does not change with the picture, so cells painted from the old one must go.
  cache_->Drop(item->data(kIdRole).toULongLong());
  item->setData(kThumbRole, thumb);
}

void ThumbGrid::InsertFile(int index, const QString& path) {
  // Clamped here as well because both calls need the same index: with 3 entries 99 becomes 3,
  // whereas SetThumbnail(99) would find no item and do nothing.
  index = std::clamp(index, 0, Count());
  InsertBlank(index, path);
  SetThumbnail(index, MakeThumbnail(path));
}

QImage ThumbGrid::Thumbnail(int index) const {
  const QListWidgetItem* item = view_->item(index);
  return item ? item->data(kThumbRole).value<QImage>() : QImage();
}

QString ThumbGrid::Path(int index) const {
  const QListWidgetItem* item = view_->item(index);
  return item ? item->data(kPathRole).toString() : QString();
}

void ThumbGrid::Remove(int index) {
  QListWidgetItem* item = view_->item(index);
  if (!item) return;
  cache_->Drop(item->data(kIdRole).toULongLong());
  // takeItem gives up ownership of the item, so it has to be deleted here.
  delete view_->takeItem(index);
}

void ThumbGrid::Clear() {
  cache_->cells.clear();
  view_->clear();
}

std::vector<int> ThumbGrid::Selected() const {
  std::vector<int> out;
  for (int i = 0; i < Count(); ++i)
    if (view_->item(i)->isSelected()) out.push_back(i);
  return out;
}

void ThumbGrid::Select(int index, bool selected) {
  if (QListWidgetItem* item = view_->item(index)) item->setSelected(selected);
}

// NoUpdate moves the current entry and leaves the selection as it is.
void ThumbGrid::SetCurrent(int index) { view_->setCurrentRow(index, QItemSelectionModel::NoUpdate); }

int ThumbGrid::CachedCells() const { return int(cache_->cells.size()); }

QImage ThumbGrid::CellPicture(int index) const {
  const QListWidgetItem* item = view_->item(index);
  if (!item) return QImage();
  const auto key = std::make_pair(item->data(kIdRole).toULongLong(), item->isSelected());
  auto& cells = cache_->cells;
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    if (it->first == key) {
      cells.splice(cells.end(), cells, it);  // most recently used last
      return cells.back().second;
    }
  }
  QImage cell(kCell, kCell, QImage::Format_ARGB32);
  cell.fill(kWhite);
  {
    QPainter p(&cell);
    const QImage thumb = item->data(kThumbRole).value<QImage>();
    if (!thumb.isNull()) p.drawImage(kThumbBorder, kThumbBorder, thumb);
    if (key.second) {
      // The frame lies in the border, around the picture.
      const int o = kThumbBorder - kThumbFrame, s = kThumbSide + 2 * kThumbFrame;
      // Here o is 7 and s is 96: the frame spans 7 to 102 and the thumbnail 10 to 99, so they do
      // not overlap.
      p.fillRect(o, o, s, kThumbFrame, QColor::fromRgba(kRed));
      p.fillRect(o, o + s - kThumbFrame, s, kThumbFrame, QColor::fromRgba(kRed));
      p.fillRect(o, o, kThumbFrame, s, QColor::fromRgba(kRed));
      p.fillRect(o + s - kThumbFrame, o, kThumbFrame, s, QColor::fromRgba(kRed));
    }
  }
  cells.emplace_back(key, cell);
  while (int(cells.size()) > kThumbCache) cells.pop_front();
  return cell;
}

// ---- Prefetch.

ThumbnailPrefetch::ThumbnailPrefetch(QStringList paths, int threads)
    : paths_(std::move(paths)), slots_(size_t(paths_.size())) {
  // hardware_concurrency may return 0, which the clamp turns into 1.
  if (threads <= 0) threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  threads = std::min<int>(threads, int(paths_.size()));
  // Bounds the finished pictures waiting for the caller: 4 threads give 8. It is set before the
  // threads start, since Work reads it.
  ahead_ = std::max(2, 2 * threads);
  for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
}

ThumbnailPrefetch::~ThumbnailPrefetch() {
  {
    // Set under the lock so that a worker between its test and its wait cannot miss it. A decode
    // already running is finished before join returns.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  cv_.notify_all();
  for (auto& w : workers_) w.join();
}

void ThumbnailPrefetch::Work() {
  for (;;) {
    int i;
    {
      std::unique_lock lock(mutex_);
      cv_.wait(lock, [&] { return stop_ || next_ >= int(slots_.size()) || next_ < consumed_ + ahead_; });
      if (stop_ || next_ >= int(slots_.size())) return;
      i = next_++;
    }
    Slot result;
    try {
      result.image = MakeThumbnail(paths_.at(i));
    } catch (const std::exception& e) {
      result.error = QString::fromUtf8(e.what());
      // Take tells a failure by a non-empty error, so a blank message needs a text of its own.
      if (result.error.isEmpty()) result.error = QStringLiteral("Не удалось прочитать файл %1").arg(paths_.at(i));
    }
    result.done = true;
    {
      std::lock_guard lock(mutex_);
      slots_[size_t(i)] = std::move(result);
    }
    // The caller and the workers wait on the same variable, so waking just one could wake the
    // wrong one.
    cv_.notify_all();
  }
}

QImage ThumbnailPrefetch::Take(int i) {
  if (i < 0 || i >= int(slots_.size())) throw std::out_of_range("thumbnail index");
  Slot s;
  {
    std::unique_lock lock(mutex_);
    // Workers stop at consumed_ + ahead_, so an index beyond that window would not get filled;
    // hence the order 0, 1, 2.
    cv_.wait(lock, [&] { return slots_[size_t(i)].done; });
    s = std::move(slots_[size_t(i)]);
    // The emptied slot stays done: a second Take of i returns a null image instead of waiting.
    slots_[size_t(i)] = Slot{true, {}, {}};
    consumed_ = std::max(consumed_, i + 1);
  }
  cv_.notify_all();
  // Thrown after consumed_ has moved on, so one bad file does not hold up the rest.
  if (!s.error.isEmpty()) throw std::runtime_error(s.error.toStdString());
  return s.image;
}

void AppendProjectFiles(QListWidget* list, ThumbGrid& grid, const QStringList& paths, QStringList* unreadable) {
  // Thumbnails are decoded a few files ahead on other threads and inserted here in order.
  ThumbnailPrefetch prefetch(paths);
  const int n = grid.Count();
  for (int i = 0; i < paths.size(); ++i) {
    list->addItem(paths[i]);
    grid.InsertBlank(n + i, paths[i]);
    try {
      grid.SetThumbnail(n + i, prefetch.Take(i));
    } catch (const std::exception&) {
      // Leaving by this throw destroys prefetch, which stops and joins its workers.
      if (!unreadable) throw;
      *unreadable << paths[i];
    }
    // Repaints get through while clicks and keys wait, so user input cannot shift the entries that
    // n + i counts on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace thumbs
