#pragma once
// The catalogue grid: every picture file of one folder as a titled cell (Tthumbnail) in
// rows or columns, scrolling, one cell selected by mouse or keyboard.
//
// What the catalogue dialogs use:
// - SetDirectory(folder): reads the folder, or only records it before the grid's first
//   paint (the read then starts right after that paint). Every later assignment reads
//   again; assignments while a folder is being read are ignored. A folder that does not
//   exist gives an empty grid. After a read that found pictures the first cell is selected.
// - SelectedFile() / SetSelectedFile(path): the chosen file's path (empty for none);
//   assigning reads the path's folder and selects the file when it is there.
// - Selected() / SetSelected(index): position of the selected cell in Thumbs(), −1 for none.
// - Count(): number of cells. RefreshThumbs(): refits every cell's picture and repaints.
// - Thumbs().ThumbAt(i): the cell at position i, whose Title() and SetTitle() the effect
//   catalogue uses to rename it.
// The folder is read in two passes, all captions first and then the pictures, letting the
// event loop run after every item, so the dialog answers clicks and keys meanwhile.
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "thumbs/Thumbnail.h"

namespace thumbs {

enum TScrollMode { SMHorizontal, SMVertical, SMboth };
enum TViewType { VTNormal, VTCenter, VTFitToScreen };

// The one order of captions and file names: case-insensitive (the platform's collation),
// then the exact bytes, so two names that differ only in case both keep their place.
bool CaptionLess(const QString& a, const QString& b);

// The grid's cells in display order: caption and cell per entry. In sorted mode an entry
// is inserted at its caption's place.
class TThumblist {
 public:
  int Count() const { return int(entries_.size()); }
  // The cell of entry index; nullptr outside the list.
  Tthumbnail* ThumbAt(int index) const;
  QString Strings(int index) const;
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);  // switching on sorts
  int Add(const QString& caption, Tthumbnail* cell);
  void Delete(int index);
  void Clear() { entries_.clear(); }

 private:
  friend class TTHumbview;
  struct Entry {
    QString caption;
    Tthumbnail* cell;
  };
  std::vector<Entry> entries_;
  bool sorted_ = true;
};

class TTHumbview : public QScrollArea {
  Q_OBJECT
 public:
  explicit TTHumbview(QWidget* parent = nullptr);
  ~TTHumbview() override;

  const QString& Directory() const { return directory_; }
  void SetDirectory(const QString& folder);
  QString SelectedFile() const;
  void SetSelectedFile(const QString& path);
  int Selected() const { return selected_; }
  // v is −1 or a valid index; with no cells nothing happens.
  void SetSelected(int v);
  int Count() const { return thumbs_.Count(); }
  const TThumblist& Thumbs() const { return thumbs_; }
  void RefreshThumbs();

  TScrollMode ScrollMode() const { return scrollMode_; }
  void SetScrollMode(TScrollMode m);
  TViewType AlignView() const { return alignView_; }
  void SetAlignView(TViewType v);
  int MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(int w);
  int MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(int h);  // only ever raised
  int Size() const { return size_; }
  void SetSize(int percent);  // 0..100
  int ThumbGap() const { return thumbGap_; }
  void SetThumbGap(int gap);  // 0..255
  bool AutoScrolling() const { return autoScrolling_; }
  void SetAutoScrolling(bool on) { autoScrolling_ = on; }
  bool AutoHandleKeyb() const { return autoHandleKeyb_; }
  void SetAutoHandleKeyb(bool on) { autoHandleKeyb_ = on; }
  bool MinMemory() const { return minMemory_; }
  void SetMinMemory(bool on) { minMemory_ = on; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool on);
  bool AsButtons() const { return asButtons_; }
  void SetAsButtons(bool on);
  TTitlePos TitlePlacement() const { return titlePlacement_; }
  void SetTitlePlacement(TTitlePos p);
  // Background of the area behind the cells.
  void SetColor(const QColor& c);

  int ThumbWidth() const { return thumbWidth_; }
  int ThumbHeight() const { return thumbHeight_; }
  int PerLine() const { return perLine_; }
  bool Painted() const { return painted_; }
  bool Scanning() const { return scanning_; }
  // Files of the last folder read, in search order and sorted.
  const QStringList& ScanList() const { return scanList_; }
  const QStringList& SortedList() const { return sortedList_; }

  // Content position of the cell at 1-based position n.
  QPoint PositionOf(int n) const;
  void ScrollInView(int index);
  // The hit test, with x and y in the grid's client coordinates.
  void ThumbMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);

  std::function<void(QObject* sender)> OnClick;
  std::function<void(QObject* sender)> OnDblClick;
  std::function<void(QObject* sender, int max)> OnStartScanning;
  std::function<void(QObject* sender, int position, bool& stop)> OnScanProgress;
  std::function<void(QObject* sender)> OnStopScanning;
  // Key events, called before the grid's own handling of the key.
  std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers mods)> OnKeyDown;
  std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers mods)> Onkeyup;
  std::function<void(QObject* sender, QString& text)> OnKeyPress;

  // Shows the grid's simple message boxes ("Page Up", "Page Down"); tests replace it.
  using MessageBox = std::function<void(QWidget* parent, const QString& text)>;
  static MessageBox SetMessageBox(MessageBox box);

 protected:
  void paintEvent(QPaintEvent*) override;
  bool event(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FirstPaint();
  void CalcThumbSize();
  void CalcPerLine();
  void ArrangeThumbs();
  void AddThumb(const QString& caption);
  void ClearThumbs();
  void ScanFolder(const QString& folder);
  void SortThumbs();
  int IndexOfFile(const QString& path) const;
  void UpdateCanvasSize();
  void ColourCell(int index, bool selected);
  int ClientOffsetX() const;
  int ClientOffsetY() const;

  QWidget* canvas_;
  TThumblist thumbs_;
  QString directory_;
  QStringList scanList_, sortedList_;
  int selected_ = -1;
  TScrollMode scrollMode_ = SMHorizontal;
  TViewType alignView_ = VTNormal;
  int maxWidth_ = 200, maxHeight_ = 200, size_ = 100, thumbGap_ = 4;
  int thumbWidth_ = 200, thumbHeight_ = 200, perLine_ = 1;
  bool autoScrolling_ = true, autoHandleKeyb_ = true, minMemory_ = true, sorted_ = true, asButtons_ = false;
  TTitlePos titlePlacement_ = T_Up;
  bool painted_ = false, scanning_ = false, canvasPressed_ = false;
};

}  // namespace thumbs
