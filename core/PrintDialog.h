#pragma once
// Printing the picture: the program's printer, its set-up dialog, and the print window
// (page preview, margins, position, size, gamma) that prints the picture from memory.
#include <QDialog>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include "gfx/Bitmap32.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace core {

enum class PrintSize { Original = 0, FitToPage, StretchToPage, Custom };
// Where the picture stands in the printable area, row by row from the top left.
enum class PrintPosition { TopLeft = 0, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A picture printed at its original size has this many pixels to the inch.
constexpr double kOriginalPixelsPerInch = 96.0;

struct PrintOptions {
  double leftCm = 1.0, topCm = 1.0, rightCm = 1.0, bottomCm = 1.0;  // margins
  PrintPosition position = PrintPosition::Center;
  PrintSize size = PrintSize::FitToPage;
  double widthCm = 10.0, heightCm = 10.0;  // the custom size
  bool keepProportions = true;             // the custom height follows the width and the picture
  double gamma = 1.0;                      // 1 leaves the colours as they are
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// In points (1/72 inch) from the page's top left corner.
struct PrintPlacement {
  QRectF area;     // the page inside the margins; empty when the margins leave nothing
  QRectF picture;  // where the picture goes; it is cut at the area's edges
};
PrintPlacement PlacePicture(const QSizeF& pagePoints, const PrintOptions& options, const QSize& picturePixels);

// The picture as printed: over white paper, each colour channel through the gamma curve
// 255 * (v / 255)^(1 / gamma).
QImage PrintImage(const gfx::Bitmap32& picture, double gamma);

// One page with the picture as options say. Throws std::runtime_error with a clear text
// when the page cannot be printed.
void PrintPicture(QPrinter& printer, const gfx::Bitmap32& picture, const PrintOptions& options);

// "Настройка печати": the printer dialog over printer; true when confirmed.
bool SetUpPrinter(QPrinter& printer, QWidget* parent);

// The program's printer and the print window's settings of the last print, kept by the
// main window for the whole run.
class PrintSetup : public QObject {
  Q_OBJECT
 public:
  explicit PrintSetup(QObject* parent) : QObject(parent) {}
  QPrinter printer{QPrinter::HighResolution};
  PrintOptions options;
};
PrintSetup& PrintSetupOf(QWidget& mainWindow);

// "Print": the page as it will come out, and its settings. OK prints (the caller does it
// with Options()); Cancel prints nothing.
class TPrintPicture : public QDialog {
  Q_OBJECT
 public:
  TPrintPicture(PrintSetup& setup, const gfx::Bitmap32& picture, QWidget* parent);

  PrintOptions Options() const;
  void SetOptions(const PrintOptions& options);
  // The page size of the printer in the chosen orientation, in points.
  QSizeF PagePoints() const;
  QSize PictureSize() const { return pictureSize_; }
  // The preview's picture: reduced, over white, through the chosen gamma.
  const QImage& PreviewImage() const { return previewShown_; }

  QLabel* PrinterName = nullptr;
  QPushButton* PrinterSetup = nullptr;
  QComboBox* Orientation = nullptr;
  QDoubleSpinBox* MarginLeft = nullptr;
  QDoubleSpinBox* MarginTop = nullptr;
  QDoubleSpinBox* MarginRight = nullptr;
  QDoubleSpinBox* MarginBottom = nullptr;
  QComboBox* Position = nullptr;
  QRadioButton* SizeOriginal = nullptr;
  QRadioButton* SizeFit = nullptr;
  QRadioButton* SizeStretch = nullptr;
  QRadioButton* SizeCustom = nullptr;
  QDoubleSpinBox* CustomWidth = nullptr;
  QDoubleSpinBox* CustomHeight = nullptr;
  QCheckBox* KeepProportions = nullptr;
  QDoubleSpinBox* Gamma = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  QWidget* Preview = nullptr;

 private:
  void Changed();
  void CustomWidthChanged();
  void CustomHeightChanged();
  void ShowPrinter();
  void SetUp();

  PrintSetup& setup_;
  QSize pictureSize_;
  QImage previewBase_;   // reduced, over white
  QImage previewShown_;  // previewBase_ through the gamma
  double previewGamma_ = 0;
};

}  // namespace core
