#pragma once
// One cell of the catalogue grids: a raised panel with a picture of one file, shrunk to
// whole percent of the free area, and a one-line caption. PCX and TGA files are read by
// our own readers, every other picture by the program's loader. With MinimizeMemory the
// cell keeps only a copy reduced (by area averaging) to the grid's cell box, and the
// readers make it row by row, so a huge picture never sits whole in memory.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QString>

#include <functional>

namespace thumbs {

class TTHumbview;
class Tthumbnail;

enum TTitlePos { T_Up, T_Down, T_None };
enum TAngle { AT0, AT90, AT180, AT270 };

// Truncates toward zero and moves a remaining fraction away from zero: 3.2 → 4,
// −3.2 → −4, 3.0 → 3.
int RoundUp(long double x);

// sw × sh scaled by one factor to fit bw × bh. The factor is a percentage held in single
// precision, so a side can come out one pixel short (300 × 300 into 200 × 200 gives
// 199 × 199); an empty source side gives 0.
struct FitResult {
  int width, height;
  friend bool operator==(const FitResult&, const FitResult&) = default;
};
FitResult FitSize(int sw, int sh, int bw, int bh);

// Where the picture of a pw × ph picture sits in a cell of cellW × cellH with the free
// area freeW × freeH: whole percent, never enlarged, centred, shifted by half the
// caption strip away from the caption.
struct PictureBox {
  int left, top, width, height;
  friend bool operator==(const PictureBox&, const PictureBox&) = default;
};
PictureBox FitPicture(int pw, int ph, int cellW, int cellH, int freeW, int freeH, TTitlePos placement, int titleHeight);

// The caption strip: lowered panel, text centred. Mouse input goes to the cell.
class TThumbTitle : public QLabel {
  Q_OBJECT
 public:
  explicit TThumbTitle(QWidget* parent);
};

// The picture, stretched to its own size. It holds the reduced copy (or the whole
// picture without MinimizeMemory) as 24-bit colour; mouse input goes to the cell.
class tThumbimage : public QWidget {
  Q_OBJECT
 public:
  explicit tThumbimage(QWidget* parent);
  // True once the picture was replaced by a reduced copy.
  bool Modified() const { return modified_; }
  // A quarter-turn setting that nothing turns by; loading resets it to AT0.
  TAngle Angle() const { return angle_; }
  void SetAngle(TAngle a) { angle_ = a; }
  std::function<void(QObject* sender, int percent)> OnRotate;

  const QImage& Picture() const { return picture_; }
  bool Empty() const { return picture_.isNull(); }
  void SetPicture(QImage picture, bool reduced);
  void ClearPicture();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QImage picture_;
  QImage shown_;  // picture_ scaled to the control, made at the first paint of a size
  bool modified_ = false;
  TAngle angle_ = AT0;
};

class Tthumbnail : public QFrame {
  Q_OBJECT
 public:
  // With a TTHumbview as owner the cell takes the grid's MaxWidth × MaxHeight and reduces
  // its pictures to that box; otherwise it is 120 × 120 and reduces to its own size.
  explicit Tthumbnail(QWidget* owner);
  ~Tthumbnail() override;

  tThumbimage* Image() const { return image_; }
  TThumbTitle* TitlePanel() const { return title_; }

  // Assigning loads the file when Autoload is on. A file that cannot be loaded leaves
  // Filename empty and the caption as it was; nothing is reported.
  const QString& Filename() const { return filename_; }
  void SetFilename(const QString& path);
  const QString& Title() const { return titleText_; }
  void SetTitle(const QString& title);
  QColor TitleColor() const { return titleColor_; }
  void SetTitleColor(const QColor& c);
  const QFont& TitleFont() const { return titleFont_; }
  void SetTitleFont(const QFont& f);
  QColor TitleFontColor() const { return titleFontColor_; }
  void SetTitleFontColor(const QColor& c);
  TTitlePos TitlePlacement() const { return placement_; }
  void SetTitlePlacement(TTitlePos p);
  bool ShowTitle() const { return showTitle_; }
  void SetShowTitle(bool show);
  bool MinimizeMemory() const { return minimizeMemory_; }
  void SetMinimizeMemory(bool on);
  bool Autoload() const { return autoload_; }
  void SetAutoload(bool on) { autoload_ = on; }
  bool Asbutton() const { return asButton_; }
  void SetAsbutton(bool on) { asButton_ = on; }
  // Set when the picture has been made; the program's loaders report no stages, so this
  // follows each successful load.
  bool ImageReady() const { return imageReady_; }

  // Free area for the picture: width − 8 and height − caption strip − 8 (the strip counts
  // also while it is hidden), never below 0.
  int ClientWidth() const;
  int ClientHeight() const;
  // Size of the picture as loaded, before any reduction.
  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // Low 32 bits of the file size, and the file's times as local date-time text or "Unknown".
  uint32_t FileSize() const { return fileSize_; }
  const QString& FileAccessed() const { return fileAccessed_; }
  const QString& FIleCreated() const { return fileCreated_; }
  const QString& FileChanged() const { return fileChanged_; }

  // Asked once per loaded file, at the next paint, for the caption.
  std::function<void(QObject* sender, const QString& fileName, QString& title)> OnGetTitle;
  std::function<void(QObject* sender)> OnClick;
  std::function<void(QObject* sender)> OnDblClick;

  // Sizes and places the picture in the free area.
  virtual void FitImage();
  // FitImage, then a repaint.
  void RefreshThumb();

  static constexpr int kTitleHeight = 15;

 protected:
  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  void LoadPicture(const QString& path, bool minimize);
  void ReadFileInfo(const QString& path);
  bool FitImageTo(int pw, int ph);  // false when nothing would show
  void PlaceTitle();
  void ShowPressed(bool pressed);
  void ReduceHeldPicture();
  void LeftDown(const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers mods);

  TTHumbview* grid_ = nullptr;
  tThumbimage* image_;
  TThumbTitle* title_;
  QString filename_, titleText_;
  QColor titleColor_, titleFontColor_;
  QFont titleFont_;
  TTitlePos placement_ = T_Up;
  bool showTitle_ = false;
  bool minimizeMemory_ = true;
  bool autoload_ = true;
  bool asButton_ = false;
  bool imageReady_ = false;
  bool pressed_ = false;
  bool clickArmed_ = false;
  bool titleAsked_ = false;
  int imageWidth_ = 0, imageHeight_ = 0;
  uint32_t fileSize_ = 0;
  QString fileAccessed_, fileCreated_, fileChanged_;
};

// The file-name part of a path: the text after the last "/".
QString FileNamePart(const QString& path);

}  // namespace thumbs
