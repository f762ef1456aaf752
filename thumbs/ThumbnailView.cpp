#include "thumbs/ThumbnailView.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace thumbs {

namespace {

// The handler is one for the whole program, kept in a function-local static so that it exists at
// first use. SetMessageBox swaps it, for instance to run without a modal dialog.
TTHumbview::MessageBox& MessageBoxHandler() {
  static TTHumbview::MessageBox box = [](QWidget* parent, const QString& text) {
    QMessageBox message(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    message.exec();
  };
  return box;
}

// The picture masks of a folder read, in this order.
const char* const kMasks[] = {"*.BMP", "*.JPG", "*.WMF", "*.EMF", "*.ICO", "*.GIF", "*.PCX", "*.TGA", "*.PNG"};

}  // namespace

// Orders captions by locale without regard to case, digits as plain characters, so "a10" comes
// before "a2". Captions the collator calls equal are told apart by their UTF-8 bytes, which keeps
// the order the same on each run.
bool CaptionLess(const QString& a, const QString& b) {
  static const QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(false);
    return c;
  }();
  const int order = collator.compare(a, b);
  if (order != 0) return order < 0;
  return a.toUtf8() < b.toUtf8();
}

// An index outside the list gives null, so callers can pass −1 for "nothing selected" and test the
// result.
Tthumbnail* TThumblist::ThumbAt(int index) const {
  return index >= 0 && index < Count() ? entries_[size_t(index)].cell : nullptr;
}

QString TThumblist::Strings(int index) const {
  return index >= 0 && index < Count() ? entries_[size_t(index)].caption : QString();
}

void TThumblist::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (sorted)
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& x, const Entry& y) { return CaptionLess(x.caption, y.caption); });
}

// In a sorted list the entry goes after those with an equal caption; otherwise it goes to the end.
// The returned index is where it landed, and entries behind it have moved up by one.
int TThumblist::Add(const QString& caption, Tthumbnail* cell) {
  auto at = entries_.end();
  if (sorted_)
    at = std::upper_bound(entries_.begin(), entries_.end(), caption,
                          [](const QString& c, const Entry& e) { return CaptionLess(c, e.caption); });
  const int index = int(at - entries_.begin());
  entries_.insert(at, Entry{caption, cell});
  return index;
}

// Removes only the entry; the cell widget itself is left alone.
void TThumblist::Delete(int index) {
  if (index >= 0 && index < Count()) entries_.erase(entries_.begin() + index);
}

TTHumbview::MessageBox TTHumbview::SetMessageBox(MessageBox box) {
  MessageBox old = std::move(MessageBoxHandler());
  MessageBoxHandler() = std::move(box);
  return old;
}

TTHumbview::TTHumbview(QWidget* parent) : QScrollArea(parent) {
  resize(600, 480);
  setFocusPolicy(Qt::StrongFocus);
  canvas_ = new QWidget;
  canvas_->setAutoFillBackground(true);
  // The scroll area takes ownership of the canvas here. It is not resizable by the area, because
  // UpdateCanvasSize sets its size from the cells.
  setWidget(canvas_);
  setWidgetResizable(false);
  canvas_->installEventFilter(this);
  viewport()->installEventFilter(this);
  CalcThumbSize();
  CalcPerLine();
  UpdateCanvasSize();
}

TTHumbview::~TTHumbview() = default;

void TTHumbview::SetColor(const QColor& c) {
  for (QWidget* w : {static_cast<QWidget*>(canvas_), viewport()}) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  }
}

// Whole pixels, cut down: a maximum of 125 at 50 percent gives 62. CalcPerLine and PositionOf read
// the result, so this runs before them.
void TTHumbview::CalcThumbSize() {
  thumbWidth_ = maxWidth_ * size_ / 100;
  thumbHeight_ = maxHeight_ * size_ / 100;
}

// Counts the cells across the scrolling direction, at least 1 because PositionOf divides by it. A
// vertical grid 600 wide with cells of 120 and a gap of 4 takes 580 / 124 = 4. When scrolling both
// ways the grid is about square: 10 cells give a root of 3.16, rounded up to 4.
void TTHumbview::CalcPerLine() {
  int p = 1;
  switch (scrollMode_) {
    case SMHorizontal:
      if (thumbGap_ + thumbHeight_ > 0) p = (height() - 20) / (thumbGap_ + thumbHeight_);
      break;
    case SMVertical:
      if (thumbGap_ + thumbWidth_ > 0) p = (width() - 20) / (thumbGap_ + thumbWidth_);
      break;
    case SMboth: p = RoundUp(std::sqrt((long double)Count())); break;
  }
  perLine_ = std::max(p, 1);
}

// Gives the canvas position of cell n, counted from 1, so list index i is asked for as i + 1. With
// 4 per line, cell 6 is on line RoundUp(1.5) = 2 at place 6 − 8 + 4 = 2. In a vertical grid with W
// 120 and G 4, without fitting or centring, its left side is 120 + 2 · 4 = 128. A horizontal grid
// fills columns first, so there a line is a column.
QPoint TTHumbview::PositionOf(int n) const {
  const int P = perLine_, G = thumbGap_, W = thumbWidth_, H = thumbHeight_, VW = width(), VH = height();
  const int line = RoundUp((long double)n / P);
  const int c = n - P * line + P;
  if (scrollMode_ == SMHorizontal) {
    const int left = (line - 1) * W + line * G;
    const int g = alignView_ == VTFitToScreen ? ((VH - 20) - (G + H) * P) / (P + 1) : G;
    int top = (c - 1) * H + c * g;
    if (alignView_ == VTCenter) top += (VH - 20) / 2 - (P * H) / 2;
    return {left, top};
  }
  // Fitting spreads the spare width over P + 1 gaps: four cells of 120 in a grid 600 wide leave
  // 580 − 480 = 100, so each gap is 20.
  const int g = scrollMode_ == SMVertical && alignView_ == VTFitToScreen ? ((VW - 20) - P * W) / (P + 1) : G;
  int left = (c - 1) * W + c * g;
  if (scrollMode_ == SMVertical && alignView_ == VTCenter) left += (VW - 20) / 2 - ((G + W) * P) / 2;
  return {left, (line - 1) * H + line * G};
}

// The canvas reaches to the outermost cell edges but never gets smaller than the viewport, so the
// empty area beside the cells still belongs to it.
void TTHumbview::UpdateCanvasSize() {
  int right = 0, bottom = 0;
  for (const auto& e : thumbs_.entries_) {
    right = std::max(right, e.cell->x() + e.cell->width());
    bottom = std::max(bottom, e.cell->y() + e.cell->height());
  }
  const QSize view = viewport()->size();
  const QSize want(std::max(right, view.width()), std::max(bottom, view.height()));
  if (canvas_->size() != want) canvas_->resize(want);
}

void TTHumbview::ArrangeThumbs() {
  // Resizing the canvas can change the scroll ranges and move the bars, so both values are kept
  // and put back afterwards; a bar cuts a value that no longer fits its range.
  const int h = horizontalScrollBar()->value(), v = verticalScrollBar()->value();
  for (int i = 0; i < Count(); ++i) {
    Tthumbnail* cell = thumbs_.ThumbAt(i);
    cell->setGeometry(QRect(PositionOf(i + 1), QSize(thumbWidth_, thumbHeight_)));
  }
  UpdateCanvasSize();
  horizontalScrollBar()->setValue(h);
  verticalScrollBar()->setValue(v);
}

void TTHumbview::AddThumb(const QString& caption) {
  // The cell is created with the grid as its owner, which is how it takes the grid's maximum box;
  // it moves to the canvas only further down.
  auto* cell = new Tthumbnail(this);
  cell->move(PositionOf(Count() + 1));
  cell->resize(thumbWidth_, thumbHeight_);
  cell->SetAsbutton(asButtons_);
  cell->SetTitlePlacement(titlePlacement_);
  // The cell's handlers hold a guarded pointer, so a call that comes after the grid has gone does
  // nothing. They look up the grid's handler at the time of the call, so one assigned later also
  // works.
  QPointer<TTHumbview> self(this);
  cell->OnClick = [self](QObject* sender) {
    if (self && self->OnClick) self->OnClick(sender);
  };
  cell->OnDblClick = [self](QObject* sender) {
    if (self && self->OnDblClick) self->OnDblClick(sender);
  };
  cell->SetMinimizeMemory(minMemory_);
  cell->SetTitle(caption);
  thumbs_.Add(caption, cell);
  cell->setParent(canvas_);
  // Changing a widget's parent hides it, so it has to be shown again.
  cell->show();
  UpdateCanvasSize();
}

void TTHumbview::ClearThumbs() {
  // A cell may be the sender of the click that led here: it goes once its event is over,
  // its picture at once.
  for (const auto& e : thumbs_.entries_) {
    e.cell->hide();
    e.cell->Image()->ClearPicture();
    e.cell->deleteLater();
  }
  thumbs_.Clear();
  UpdateCanvasSize();
}

// Fills scanList_ in mask order, all BMP files first, and sortedList_ with the same paths ordered
// by file name. Name filters ignore case here, so "*.JPG" also finds "a.jpg". A folder that does
// not exist leaves both lists empty.
void TTHumbview::ScanFolder(const QString& folder) {
  scanList_.clear();
  sortedList_.clear();
  if (!QFileInfo(folder).isDir()) return;
  QString dir = folder;
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  const QDir search(dir);
  for (const char* mask : kMasks)
    for (const QString& name : search.entryList({QString::fromLatin1(mask)}, QDir::Files, QDir::Unsorted))
      scanList_.append(dir + name);
  sortedList_ = scanList_;
  std::stable_sort(sortedList_.begin(), sortedList_.end(),
                   [](const QString& a, const QString& b) { return CaptionLess(FileNamePart(a), FileNamePart(b)); });
}

void TTHumbview::SetDirectory(const QString& folder) {
  selected_ = -1;
  // The event loop runs during a read, so a handler can call this again; such a nested call must
  // not clear the cells the outer loop is still filling.
  if (scanning_) return;
  // Until the first paint the folder is only remembered; FirstPaint then passes it back in here.
  if (!painted_) {
    directory_ = folder;
    return;
  }
  if (folder.isEmpty()) {
    ClearThumbs();
    directory_ = folder;
    return;
  }
  scanning_ = true;
  QPointer<TTHumbview> self(this);
  try {
    ScanFolder(folder);
    // A copy of its own, so that the loops do not depend on the member lists while events are
    // handled.
    const QStringList work = sorted_ ? sortedList_ : scanList_;
    ClearThumbs();
    if (!work.isEmpty()) {
      if (OnStartScanning) OnStartScanning(this, int(work.size()) - 1);
      // All cells with their captions come first and the pictures follow in a second pass, so the
      // names are visible before the slower loading starts.
      for (const QString& path : work) {
        AddThumb(FileNamePart(path));
        QCoreApplication::processEvents();
        // An event may have destroyed the grid; from here on no member may be touched.
        if (!self) return;
      }
      for (int i = 0; i < work.size(); ++i) {
        bool stop = false;
        if (OnScanProgress) OnScanProgress(this, i + 1, stop);
        // Cells are found by index: sorted paths and sorted insertion both use CaptionLess on the
        // file name, so cell i belongs to path i. The check covers a cell removed by an event
        // meanwhile.
        if (Tthumbnail* cell = thumbs_.ThumbAt(i)) cell->SetFilename(work[i]);
        QCoreApplication::processEvents();
        if (!self) return;
        // A stop asked for at file i takes effect after that file is loaded; later cells keep
        // their caption but have no Filename.
        if (stop) break;
      }
      if (OnStopScanning) OnStopScanning(this);
    }
  } catch (...) {
    if (self) {
      // Without this reset each later SetDirectory would return at the scanning_ test.
      scanning_ = false;
      directory_ = folder;
    }
    throw;
  }
  scanning_ = false;
  directory_ = folder;
  // The first cell is chosen only if nothing was selected while the folder was loading.
  if (Count() > 0 && selected_ == -1) SetSelected(0);
}

QString TTHumbview::SelectedFile() const {
  const Tthumbnail* cell = thumbs_.ThumbAt(selected_);
  return cell ? cell->Filename() : QString();
}

// Reads the file's folder anew and then selects the cell whose path is exactly equal:
// "/pics/a.bmp" reads "/pics". A path without "/" gives an empty folder, which clears the grid.
void TTHumbview::SetSelectedFile(const QString& path) {
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  // The folder without its trailing "/", except the root, which keeps it.
  QString folder = slash < 0 ? QString() : path.left(slash);
  if (slash == 0) folder = QStringLiteral("/");
  SetDirectory(folder);
  for (int i = 0; i < Count(); ++i) {
    if (thumbs_.ThumbAt(i)->Filename() == path) {
      SetSelected(i);
      ScrollInView(i);
      return;
    }
  }
}

void TTHumbview::ColourCell(int index, bool selected) {
  Tthumbnail* cell = thumbs_.ThumbAt(index);
  if (!cell) return;
  const QPalette& pal = palette();
  cell->SetTitleFontColor(pal.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
  cell->SetTitleColor(pal.color(selected ? QPalette::Highlight : QPalette::Button));
}

// The canvas moves to negative positions as the view scrolls, so a cell's canvas position plus
// this offset is its position in the view.
int TTHumbview::ClientOffsetX() const { return canvas_->x(); }
int TTHumbview::ClientOffsetY() const { return canvas_->y(); }

// Moves the highlight from the old cell to v, where −1 clears the selection. An empty grid returns
// before the range check, so there no index throws.
void TTHumbview::SetSelected(int v) {
  if (Count() == 0) return;
  if (v < -1 || v >= Count()) throw std::out_of_range("Индекс ячейки вне списка: " + std::to_string(v));
  ColourCell(selected_, false);
  if (v != -1) {
    ColourCell(v, true);
    if (autoScrolling_) {
      const Tthumbnail* cell = thumbs_.ThumbAt(v);
      // Measured anew at each use, because the first ScrollInView may already have moved the
      // canvas.
      auto top = [&] { return cell->y() + ClientOffsetY(); };
      auto left = [&] { return cell->x() + ClientOffsetX(); };
      if (top() < 0 || top() + cell->height() > height()) ScrollInView(v);
      if (left() < 0 || left() + cell->width() > width()) ScrollInView(v);
    }
  }
  selected_ = v;
}

void TTHumbview::ScrollInView(int index) {
  const Tthumbnail* cell = thumbs_.ThumbAt(index);
  if (!cell) return;
  const int w = cell->width(), h = cell->height(), VW = width(), VH = height();
  auto left = [&] { return cell->x() + ClientOffsetX(); };
  auto top = [&] { return cell->y() + ClientOffsetY(); };
  QScrollBar* hb = horizontalScrollBar();
  QScrollBar* vb = verticalScrollBar();
  // Leaves half a cell of the neighbour in view. A cell of width 120 at −30 moves the bar by −30 −
  // 60 = −90 and ends at 60; one past the right edge of a 600 wide view ends at 600 − 120 − 60 =
  // 420.
  auto horizontal = [&] {
    if (left() < 0) hb->setValue(hb->value() + left() - w / 2);
    if (left() + w > VW) hb->setValue(hb->value() + left() - (VW - w - w / 2));
  };
  auto vertical = [&] {
    if (top() < 0) vb->setValue(vb->value() + top() - w / 2);
    if (top() + h > VH)
      vb->setValue(vb->value() + top() - (scrollMode_ == SMboth ? h - h / 2 : VH - h - h / 2));
  };
  switch (scrollMode_) {
    case SMHorizontal: horizontal(); break;
    case SMVertical: vertical(); break;
    case SMboth:
      vertical();
      horizontal();
      break;
  }
}

// Selects the cell under a point given in viewport coordinates. The scroll values turn it into a
// canvas point, and dividing by cell plus gap estimates column and row from 1: 130 / 124 rounds up
// to column 2.
void TTHumbview::ThumbMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
  setFocus(Qt::MouseFocusReason);
  if (Count() == 0) return;
  const int P = perLine_, G = thumbGap_, W = thumbWidth_, H = thumbHeight_;
  // Cells of size 0 without a gap would make the divisions below divide by zero.
  if (G + W <= 0 || G + H <= 0) return;
  const int a = horizontalScrollBar()->value() + x, b = verticalScrollBar()->value() + y;
  int col = RoundUp((long double)a / (G + W)), row = RoundUp((long double)b / (G + H));
  int index;
  if (scrollMode_ == SMHorizontal) {
    // A point past the last row of a column would otherwise count into the next column. A row of 0
    // also gives a wrong index, but the inside test further down turns that cell away.
    row = std::min(row, P);
    col = std::max(col, 1);
    index = (col - 1) * P + row - 1;
  } else {
    col = std::min(col, P);
    row = std::max(row, 1);
    index = (row - 1) * P + col - 1;
  }
  // Only a click strictly inside the estimated cell selects it.
  const Tthumbnail* cell = thumbs_.ThumbAt(index);
  if (cell) {
    const int left = cell->x() + ClientOffsetX(), top = cell->y() + ClientOffsetY();
    if (!(left < x && x < left + cell->width() && top < y && y < top + cell->height())) cell = nullptr;
  }
  SetSelected(cell ? index : -1);
}

void TTHumbview::RefreshThumbs() {
  for (int i = 0; i < Count(); ++i) thumbs_.ThumbAt(i)->RefreshThumb();
  viewport()->update();
}

void TTHumbview::SetScrollMode(TScrollMode m) {
  if (m == scrollMode_) return;
  scrollMode_ = m;
  CalcThumbSize();
  CalcPerLine();
  ArrangeThumbs();
  if (selected_ != -1) ScrollInView(selected_);
}

void TTHumbview::SetAlignView(TViewType v) {
  if (v == alignView_) return;
  alignView_ = v;
  ArrangeThumbs();
}

void TTHumbview::SetMaxWidth(int w) {
  maxWidth_ = w;
  CalcThumbSize();
  CalcPerLine();
  ArrangeThumbs();
}

void TTHumbview::SetMaxHeight(int h) {
  if (h <= maxHeight_) return;
  maxHeight_ = h;
  CalcThumbSize();
  CalcPerLine();
  ArrangeThumbs();
}

void TTHumbview::SetSize(int percent) {
  // At 0 percent the cells have no size; CalcPerLine checks its divisors for that case.
  size_ = std::clamp(percent, 0, 100);
  CalcThumbSize();
  CalcPerLine();
  ArrangeThumbs();
}

void TTHumbview::SetThumbGap(int gap) {
  thumbGap_ = std::clamp(gap, 0, 255);
  if (alignView_ == VTFitToScreen) return;
  CalcPerLine();
  ArrangeThumbs();
}

void TTHumbview::SetAsButtons(bool on) {
  if (on == asButtons_) return;
  asButtons_ = on;
  for (int i = 0; i < Count(); ++i) thumbs_.ThumbAt(i)->SetAsbutton(on);
}

void TTHumbview::SetTitlePlacement(TTitlePos p) {
  if (p == titlePlacement_) return;
  titlePlacement_ = p;
  for (int i = 0; i < Count(); ++i) thumbs_.ThumbAt(i)->SetTitlePlacement(p);
}

int TTHumbview::IndexOfFile(const QString& path) const {
  for (int i = 0; i < Count(); ++i)
    if (thumbs_.ThumbAt(i)->Filename() == path) return i;
  return -1;
}

void TTHumbview::SortThumbs() { thumbs_.SetSorted(true); }

void TTHumbview::SetSorted(bool on) {
  if (!painted_ || on == sorted_) return;
  sorted_ = on;
  // The flag is set directly because SetSorted of the list would sort; when sorting goes off, the
  // order has to come from scanList_ instead.
  thumbs_.sorted_ = on;
  if (on) {
    SortThumbs();
    CalcThumbSize();
    CalcPerLine();
    ArrangeThumbs();
    return;
  }
  if (directory_.isEmpty()) return;
  std::vector<TThumblist::Entry> inSearchOrder;
  std::vector<bool> kept(size_t(Count()), false);
  for (const QString& path : scanList_) {
    const int i = IndexOfFile(path);
    if (i < 0) continue;
    // Entries are copied in the order the folder was read, and kept marks the old places that
    // found a path.
    inSearchOrder.push_back(thumbs_.entries_[size_t(i)]);
    kept[size_t(i)] = true;
  }
  // Cells without a file (a picture that failed, a read stopped early) would be left
  // behind on the canvas under the next folder's cells: they go.
  for (int i = 0; i < Count(); ++i) {
    if (kept[size_t(i)]) continue;
    Tthumbnail* cell = thumbs_.ThumbAt(i);
    cell->hide();
    cell->deleteLater();
  }
  thumbs_.entries_ = std::move(inSearchOrder);
  if (selected_ >= Count()) selected_ = -1;
  ArrangeThumbs();
}

void TTHumbview::FirstPaint() {
  // Set before the timer fires, so that a second paint does not start another read and
  // SetDirectory goes past its test for the first paint.
  painted_ = true;
  // The folder is read from the event loop, never inside a paint.
  QTimer::singleShot(0, this, [this] {
    // An exception must not leave a handler called by the event loop, so a failed read ends as a
    // warning.
    try {
      SetDirectory(directory_);
    } catch (const std::exception& e) {
      qWarning("%s", e.what());
    }
  });
}

void TTHumbview::paintEvent(QPaintEvent* e) {
  QScrollArea::paintEvent(e);
  if (!painted_) FirstPaint();
}

bool TTHumbview::event(QEvent* e) {
  const bool done = QScrollArea::event(e);
  // The grid's own size (resizeEvent sees the viewport's).
  if (e->type() == QEvent::Resize) {
    CalcPerLine();
    ArrangeThumbs();
  }
  return done;
}

bool TTHumbview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == canvas_ || watched == viewport()) {
    switch (event->type()) {
      case QEvent::Paint:
        // The canvas covers the viewport, so its paint can be the first one seen; painted_ lets
        // only one of the two routes start the read.
        if (!painted_) FirstPaint();
        break;
      case QEvent::Resize:
        if (watched == viewport()) UpdateCanvasSize();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(viewport(), m->position().toPoint());
        // Only a plain left press arms the click. A double-click arrives as press, release,
        // double-click, release, so its second release does not call OnClick again.
        canvasPressed_ = event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton;
        if (event->type() == QEvent::MouseButtonDblClick && m->button() == Qt::LeftButton && OnDblClick) {
          QPointer<TTHumbview> self(this);
          OnDblClick(this);
          // The handler may have destroyed the grid, and ThumbMouseDown would use its members.
          if (!self) return true;
        }
        ThumbMouseDown(m->button(), m->modifiers(), at.x(), at.y());
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        // A click counts only if the button is released inside the widget that was pressed.
        const bool click = canvasPressed_ && m->button() == Qt::LeftButton &&
                           static_cast<QWidget*>(watched)->rect().contains(m->position().toPoint());
        canvasPressed_ = false;
        if (click && OnClick) OnClick(this);
        return true;
      }
      default: break;
    }
  }
  return QScrollArea::eventFilter(watched, event);
}

void TTHumbview::keyPressEvent(QKeyEvent* e) {
  int key = e->key();
  const Qt::KeyboardModifiers mods = e->modifiers();
  if (OnKeyDown) OnKeyDown(this, key, mods);
  if (OnKeyPress && !e->text().isEmpty()) {
    QString text = e->text();
    OnKeyPress(this, text);
  }
  bool handled = false;
  if (autoHandleKeyb_ && Count() > 0) {
    const int P = perLine_;
    const bool columns = scrollMode_ == SMHorizontal;
    int step = 0;
    handled = true;
    switch (key) {
      case Qt::Key_PageUp: MessageBoxHandler()(this, QStringLiteral("Page Up")); break;
      case Qt::Key_PageDown: MessageBoxHandler()(this, QStringLiteral("Page Down")); break;
      case Qt::Key_End:
        SetSelected(Count() - 1);
        ScrollInView(selected_);
        break;
      case Qt::Key_Home:
        SetSelected(0);
        ScrollInView(selected_);
        break;
      // In a horizontal grid neighbours to the left and right are a whole column of P cells apart,
      // and those above and below are 1 apart; otherwise it is the other way round.
      case Qt::Key_Left: step = columns ? -P : -1; break;
      case Qt::Key_Right: step = columns ? P : 1; break;
      case Qt::Key_Up: step = columns ? -1 : -P; break;
      case Qt::Key_Down: step = columns ? 1 : P; break;
      default: handled = false; break;
    }
    if (step != 0) {
      const int to = selected_ + step;
      // A step out of the list keeps the selection: with 10 cells, 4 per line and cell 8 selected,
      // Down would give 12, so 8 stays and is only scrolled into view. With nothing selected,
      // Right gives −1 + 1 = 0.
      SetSelected(to >= 0 && to < Count() ? to : selected_);
      ScrollInView(selected_);
    }
  }
  // The grid wants every key while it has the focus: Enter and Escape do not reach the
  // dialog's default and cancel buttons.
  if (handled || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape || key == Qt::Key_Left ||
      key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
    e->accept();
    return;
  }
  // The scroll area's own handler is passed over, as it would scroll the view by keys such as Page
  // Up and Page Down.
  QWidget::keyPressEvent(e);
}

void TTHumbview::keyReleaseEvent(QKeyEvent* e) {
  int key = e->key();
  if (Onkeyup) Onkeyup(this, key, e->modifiers());
  QWidget::keyReleaseEvent(e);
}

}  // namespace thumbs
