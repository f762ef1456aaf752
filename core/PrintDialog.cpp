/*
 * Lays out and prints a picture on a page, and runs the window in which margins, size, position,
 * gamma and orientation are chosen. PlacePicture computes the layout in points for both the
 * preview and the printout, and PrintPixel treats the colours of both, so the two agree. The
 * window's widgets hold the settings being edited: SetOptions fills them, Options reads them back,
 * and the edit handlers end in Changed, which refreshes the preview. Printer and starting options
 * come from a PrintSetup owned by the main window, so they outlast a single print window.
 */
#include "core/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <new>
#include <stdexcept>

#include "editor/Modal.h"

namespace core {

namespace {

// An inch is 72 points or 2.54 cm, so 1 cm is about 28.35 points and a 21 cm wide sheet about 595.
constexpr double kPointsPerCm = 72.0 / 2.54;
constexpr int kPreviewSide = 600;  // the preview's copy of the picture, at most this many pixels a side

using GammaTable = std::array<uint8_t, 256>;

// Maps each channel value through the exponent 1/gamma, so a gamma above 1 lightens the middle
// tones: with gamma 2, 64 becomes 255 * sqrt(64 / 255), rounded to 128. The ends 0 and 255 stay
// fixed.
GammaTable MakeGammaTable(double gamma) {
  GammaTable t{};
  // The negated comparison also catches NaN. Zero, negative and non-finite values leave the
  // colours unchanged instead of reaching the division by gamma.
  const bool identity = !(gamma > 0.0) || !std::isfinite(gamma) || gamma == 1.0;
  for (int v = 0; v < 256; ++v)
    t[size_t(v)] = identity ? uint8_t(v) : uint8_t(std::lround(255.0 * std::pow(v / 255.0, 1.0 / gamma)));
  return t;
}

// A pixel over white paper, through the gamma table.
inline uint32_t PrintPixel(uint32_t c, const GammaTable& lut) {
  // paper holds white's share of the blend plus 127, which makes the division by 255 round to
  // nearest. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255 = 127. The largest possible sum
  // is 255 * 255 + 127, which still yields 255, so the results stay valid table indexes.
  const uint32_t a = c >> 24, paper = 255u * (255u - a) + 127u;
  const uint32_t r = (((c >> 16) & 0xFFu) * a + paper) / 255u;
  const uint32_t g = (((c >> 8) & 0xFFu) * a + paper) / 255u;
  const uint32_t b = ((c & 0xFFu) * a + paper) / 255u;
  return 0xFF000000u | uint32_t(lut[r]) << 16 | uint32_t(lut[g]) << 8 | lut[b];
}

// Expects an image with 32 bits per pixel. The top byte is forced to 255 because the picture
// already lies on white; with full alpha the blend returns each channel unchanged and only the
// gamma acts.
QImage WithGamma(const QImage& rgb, double gamma) {
  const GammaTable lut = MakeGammaTable(gamma);
  QImage out(rgb.size(), QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(rgb.constScanLine(y));
    auto* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < rgb.width(); ++x) d[x] = PrintPixel(s[x] | 0xFF000000u, lut);
  }
  return out;
}

// The picture reduced for the preview, over white.
QImage PreviewBase(const gfx::Bitmap32& picture) {
  if (picture.Empty()) return QImage();
  // This image borrows the bitmap's pixels without copying them, so it must not outlive the
  // picture. The returned base has pixels of its own.
  const QImage wrapped(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                       int(picture.Width() * sizeof(uint32_t)), QImage::Format_ARGB32);
  // Only larger pictures are scaled, with their proportions kept: 3000 x 1500 becomes 600 x 300,
  // while 200 x 100 stays as it is.
  const QImage small = picture.Width() > kPreviewSide || picture.Height() > kPreviewSide
                           ? wrapped.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                           : wrapped;
  // Transparency is laid over white before any gamma is applied, the same order as in PrintPixel.
  // Reversing it would give other colours in half-transparent places than on paper.
  QImage base(small.size(), QImage::Format_RGB32);
  base.fill(Qt::white);
  QPainter p(&base);
  p.drawImage(0, 0, small);
  return base;
}

QDoubleSpinBox* CmBox(double max, QWidget* parent) {
  auto* box = new QDoubleSpinBox(parent);
  box->setRange(0.0, max);
  box->setDecimals(2);
  box->setSingleStep(0.1);
  box->setSuffix(QStringLiteral(" cm"));
  return box;
}

// Sets a value without valueChanged. The custom width and height correct each other, so an audible
// change would call the other box's handler and recompute the value the user has just typed.
void SetQuietly(QDoubleSpinBox* box, double value) {
  const QSignalBlocker block(box);
  box->setValue(value);
}

// The page with the margins and the picture, as it will be printed.
class PagePreview : public QWidget {
 public:
  explicit PagePreview(TPrintPicture& dialog) : QWidget(&dialog), dialog_(dialog) {
    setObjectName(QStringLiteral("Preview"));
    setMinimumSize(340, 440);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    const QSizeF page = dialog_.PagePoints();
    if (page.isEmpty()) return;
    // s is screen pixels per point, with 12 pixels left free on each side. For a 595 x 842 page in
    // a 340 x 440 widget the ratios are 316 / 595 = 0.531 and 416 / 842 = 0.494; the smaller one
    // keeps the whole sheet visible.
    const double s = std::min((width() - 24) / page.width(), (height() - 24) / page.height());
    const QRectF paper((width() - page.width() * s) / 2, (height() - page.height() * s) / 2, page.width() * s,
                       page.height() * s);
    p.fillRect(paper.translated(4, 4), QColor(0x50, 0x50, 0x50));
    p.fillRect(paper, Qt::white);
    // The options are read from the widgets at each repaint, so an update() is enough to show a
    // changed setting.
    const PrintPlacement place = PlacePicture(page, dialog_.Options(), dialog_.PictureSize());
    // When the margins leave no room, the sheet stays blank.
    if (place.area.isEmpty()) return;
    const auto onScreen = [&](const QRectF& r) {
      return QRectF(paper.left() + r.left() * s, paper.top() + r.top() * s, r.width() * s, r.height() * s);
    };
    p.save();
    // A picture larger than the area is cut at the margins, as PrintPicture does on paper. The
    // restore() below lifts the clip again, so that the dashed frame is not cut along its own
    // edge.
    p.setClipRect(onScreen(place.area));
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(onScreen(place.picture), dialog_.PreviewImage());
    p.restore();
    QPen margins(QColor(0x30, 0x70, 0xC0));
    margins.setStyle(Qt::DashLine);
    p.setPen(margins);
    p.drawRect(onScreen(place.area));
  }

 private:
  TPrintPicture& dialog_;
};

}  // namespace

// Works in points from the paper's top left corner. An empty area in the result means that the
// margins leave no room; an empty picture rectangle with a valid area means that there is no
// picture to place.
PrintPlacement PlacePicture(const QSizeF& pagePoints, const PrintOptions& o, const QSize& picturePixels) {
  PrintPlacement r;
  const double left = o.leftCm * kPointsPerCm, top = o.topCm * kPointsPerCm;
  const double areaW = pagePoints.width() - left - o.rightCm * kPointsPerCm;
  const double areaH = pagePoints.height() - top - o.bottomCm * kPointsPerCm;
  // Written as negations so that NaN is refused along with zero and negative sizes.
  if (!(areaW > 0.0) || !(areaH > 0.0)) return r;
  r.area = QRectF(left, top, areaW, areaH);
  if (picturePixels.isEmpty()) return r;
  const double pw = picturePixels.width(), ph = picturePixels.height();
  double w = areaW, h = areaH;  // stretched to the page
  switch (o.size) {
    case PrintSize::Original:
      // Pixels become inches and then points: at the 96 pixels per inch named in the window, 960
      // pixels take 10 inches or 720 points. The result may exceed the area.
      w = pw * 72.0 / kOriginalPixelsPerInch;
      h = ph * 72.0 / kOriginalPixelsPerInch;
      break;
    case PrintSize::FitToPage: {
      // The smaller ratio keeps the whole picture inside. In an area of 500 x 700, a 1000 x 1000
      // picture gets min(0.5, 0.7) and becomes 500 x 500. Small pictures are enlarged the same
      // way.
      const double scale = std::min(areaW / pw, areaH / ph);
      w = pw * scale;
      h = ph * scale;
      break;
    }
    case PrintSize::Custom:
      w = o.widthCm * kPointsPerCm;
      h = o.heightCm * kPointsPerCm;
      break;
    case PrintSize::StretchToPage:
      break;
  }
  // The position counts through a 3 x 3 grid row by row: 5 gives column 2 and row 1, the middle of
  // the right edge.
  const int column = int(o.position) % 3, row = int(o.position) / 3;
  // Column and row take 0, 1 or 2 halves of the free space: with 500 points of area and a width of
  // 300 the offsets are 0, 100 and 200. For an oversized picture the free space is negative: a
  // width of 700 centred starts at -100 and sticks out equally on both sides.
  r.picture = QRectF(left + (areaW - w) * column / 2.0, top + (areaH - h) * row / 2.0, w, h);
  return r;
}

QImage PrintImage(const gfx::Bitmap32& picture, double gamma) {
  if (picture.Empty()) return QImage();
  QImage out(picture.Width(), picture.Height(), QImage::Format_RGB32);
  // QImage reports a failed allocation by becoming null, not by throwing; without this test the
  // loop would write through a null line pointer.
  if (out.isNull()) throw std::bad_alloc();
  const GammaTable lut = MakeGammaTable(gamma);
  for (int y = 0; y < picture.Height(); ++y) {
    const uint32_t* s = picture.ScanLine(y);
    auto* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) d[x] = PrintPixel(s[x], lut);
  }
  return out;
}

void PrintPicture(QPrinter& printer, const gfx::Bitmap32& picture, const PrintOptions& options) {
  if (picture.Empty()) return;
  // The orientation must be set before the page is measured, because it decides which side of the
  // sheet is the width.
  printer.setPageOrientation(options.orientation);
  printer.setFullPage(true);  // our margins are measured from the paper's edges
  const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Point).size();
  const PrintPlacement place = PlacePicture(page, options, QSize(picture.Width(), picture.Height()));
  // This check and the next one come before begin(), so a refused setting does not start a print
  // job.
  if (place.area.isEmpty()) throw std::runtime_error("Поля страницы не оставляют места для изображения: уменьшите их.");
  if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
    throw std::runtime_error("Принтер не выбран: выберите принтер или файл в настройке печати.");
  const QImage image = PrintImage(picture, options.gamma);
  QPainter p;
  if (!p.begin(&printer))
    throw std::runtime_error(
        QStringLiteral("Не удалось начать печать на принтере «%1».").arg(printer.printerName()).toStdString());
  // The placement is in points and the painter works in device dots. At 600 dots per inch k is
  // 8.33, and after scaling the rectangles can be used as they are.
  const double k = printer.resolution() / 72.0;
  p.scale(k, k);
  p.setClipRect(place.area);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(place.picture, image);
  // The painter is ended before the state is read, so that errors raised while finishing the job
  // are seen too.
  p.end();
  if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
    throw std::runtime_error("Печать не удалась.");
}

// The dialog changes the printer itself; the return value tells only whether the user confirmed.
bool SetUpPrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Настройка печати"));
  // Setting up prints nothing: the confirming button says so.
  if (auto* box = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  return editor::RunModal(dialog) == QDialog::Accepted;
}

PrintSetup& PrintSetupOf(QWidget& mainWindow) {
  if (auto* setup = mainWindow.findChild<PrintSetup*>(QString(), Qt::FindDirectChildrenOnly)) return *setup;
  return *new PrintSetup(&mainWindow);
}

// ---- The print window

TPrintPicture::TPrintPicture(PrintSetup& setup, const gfx::Bitmap32& picture, QWidget* parent)
    : QDialog(parent),
      setup_(setup),
      pictureSize_(picture.Width(), picture.Height()),
      previewBase_(PreviewBase(picture)) {
  // pictureSize_ holds the full pixel size, not that of the reduced preview, because the original
  // size and the proportions are computed from it. previewBase_ is a separate copy.
  setObjectName(QStringLiteral("PrintPicture"));
  setWindowTitle(QStringLiteral("Print"));
  auto* lay = new QHBoxLayout(this);
  Preview = new PagePreview(*this);
  lay->addWidget(Preview, 1);
  auto* side = new QVBoxLayout;
  lay->addLayout(side);

  auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
  auto* printerLay = new QFormLayout(printerBox);
  PrinterName = new QLabel(printerBox);
  PrinterName->setObjectName(QStringLiteral("PrinterName"));
  PrinterName->setWordWrap(true);
  PrinterSetup = new QPushButton(QStringLiteral("Printer setup..."), printerBox);
  PrinterSetup->setObjectName(QStringLiteral("PrinterSetup"));
  Orientation = new QComboBox(printerBox);
  Orientation->setObjectName(QStringLiteral("Orientation"));
  // The index carries the meaning: 1 is Landscape wherever this box is read or set.
  Orientation->addItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
  printerLay->addRow(PrinterName);
  printerLay->addRow(PrinterSetup);
  printerLay->addRow(QStringLiteral("Orientation:"), Orientation);
  side->addWidget(printerBox);

  auto* marginBox = new QGroupBox(QStringLiteral("Margins"), this);
  auto* marginLay = new QGridLayout(marginBox);
  MarginLeft = CmBox(50.0, marginBox);
  MarginTop = CmBox(50.0, marginBox);
  MarginRight = CmBox(50.0, marginBox);
  MarginBottom = CmBox(50.0, marginBox);
  MarginLeft->setObjectName(QStringLiteral("MarginLeft"));
  MarginTop->setObjectName(QStringLiteral("MarginTop"));
  MarginRight->setObjectName(QStringLiteral("MarginRight"));
  MarginBottom->setObjectName(QStringLiteral("MarginBottom"));
  marginLay->addWidget(new QLabel(QStringLiteral("Left:")), 0, 0);
  marginLay->addWidget(MarginLeft, 0, 1);
  marginLay->addWidget(new QLabel(QStringLiteral("Right:")), 0, 2);
  marginLay->addWidget(MarginRight, 0, 3);
  marginLay->addWidget(new QLabel(QStringLiteral("Top:")), 1, 0);
  marginLay->addWidget(MarginTop, 1, 1);
  marginLay->addWidget(new QLabel(QStringLiteral("Bottom:")), 1, 2);
  marginLay->addWidget(MarginBottom, 1, 3);
  side->addWidget(marginBox);

  auto* placeBox = new QGroupBox(QStringLiteral("Position"), this);
  auto* placeLay = new QVBoxLayout(placeBox);
  Position = new QComboBox(placeBox);
  Position->setObjectName(QStringLiteral("Position"));
  // The entries must stay in the order of PrintPosition, row by row, since the index is cast to
  // that type and PlacePicture derives column and row from it.
  Position->addItems({QStringLiteral("Top left"), QStringLiteral("Top"), QStringLiteral("Top right"),
                      QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right"),
                      QStringLiteral("Bottom left"), QStringLiteral("Bottom"), QStringLiteral("Bottom right")});
  placeLay->addWidget(Position);
  side->addWidget(placeBox);

  auto* sizeBox = new QGroupBox(QStringLiteral("Size"), this);
  auto* sizeLay = new QGridLayout(sizeBox);
  SizeOriginal = new QRadioButton(QStringLiteral("Original size (96 pixels per inch)"), sizeBox);
  SizeFit = new QRadioButton(QStringLiteral("Fit to page"), sizeBox);
  SizeStretch = new QRadioButton(QStringLiteral("Stretch to page"), sizeBox);
  SizeCustom = new QRadioButton(QStringLiteral("Custom size:"), sizeBox);
  SizeOriginal->setObjectName(QStringLiteral("SizeOriginal"));
  SizeFit->setObjectName(QStringLiteral("SizeFit"));
  SizeStretch->setObjectName(QStringLiteral("SizeStretch"));
  SizeCustom->setObjectName(QStringLiteral("SizeCustom"));
  CustomWidth = CmBox(500.0, sizeBox);
  CustomHeight = CmBox(500.0, sizeBox);
  // Keeps a custom picture from being given a zero side, which the general lower limit of CmBox
  // would allow.
  CustomWidth->setMinimum(0.1);
  CustomHeight->setMinimum(0.1);
  CustomWidth->setObjectName(QStringLiteral("CustomWidth"));
  CustomHeight->setObjectName(QStringLiteral("CustomHeight"));
  KeepProportions = new QCheckBox(QStringLiteral("Keep proportions"), sizeBox);
  KeepProportions->setObjectName(QStringLiteral("KeepProportions"));
  sizeLay->addWidget(SizeOriginal, 0, 0, 1, 4);
  sizeLay->addWidget(SizeFit, 1, 0, 1, 4);
  sizeLay->addWidget(SizeStretch, 2, 0, 1, 4);
  sizeLay->addWidget(SizeCustom, 3, 0, 1, 4);
  sizeLay->addWidget(new QLabel(QStringLiteral("Width:")), 4, 0);
  sizeLay->addWidget(CustomWidth, 4, 1);
  sizeLay->addWidget(new QLabel(QStringLiteral("Height:")), 4, 2);
  sizeLay->addWidget(CustomHeight, 4, 3);
  sizeLay->addWidget(KeepProportions, 5, 1, 1, 3);
  side->addWidget(sizeBox);

  auto* gammaRow = new QHBoxLayout;
  Gamma = new QDoubleSpinBox(this);
  Gamma->setObjectName(QStringLiteral("Gamma"));
  Gamma->setRange(0.1, 5.0);
  Gamma->setDecimals(2);
  Gamma->setSingleStep(0.1);
  gammaRow->addWidget(new QLabel(QStringLiteral("Gamma:")));
  gammaRow->addWidget(Gamma);
  gammaRow->addStretch(1);
  side->addLayout(gammaRow);
  side->addStretch(1);

  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("OK"), this);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OkButton->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  side->addLayout(buttons);

  PrintOptions start = setup_.options;
  // The printer's own orientation overrides the stored one, so the window starts with what the
  // printer is set to.
  start.orientation = setup_.printer.pageLayout().orientation();
  SetOptions(start);
  // The stored width and height may not fit this picture's proportions; the width is kept and the
  // height follows it.
  if (KeepProportions->isChecked()) CustomWidthChanged();
  ShowPrinter();

  // Connected only after the widgets are filled, so the initial values do not run the handlers one
  // by one.
  for (QDoubleSpinBox* box : {MarginLeft, MarginTop, MarginRight, MarginBottom, Gamma})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { Changed(); });
  connect(CustomWidth, &QDoubleSpinBox::valueChanged, this, [this] { CustomWidthChanged(); });
  connect(CustomHeight, &QDoubleSpinBox::valueChanged, this, [this] { CustomHeightChanged(); });
  // Switching the box on lets the width lead and recomputes the height; switching it off leaves
  // both values and only refreshes.
  connect(KeepProportions, &QCheckBox::toggled, this, [this] { CustomWidthChanged(); });
  for (QComboBox* box : {Position, Orientation})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  for (QRadioButton* b : {SizeOriginal, SizeFit, SizeStretch, SizeCustom})
    connect(b, &QRadioButton::toggled, this, [this] { Changed(); });
  connect(PrinterSetup, &QPushButton::clicked, this, [this] { SetUp(); });
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

PrintOptions TPrintPicture::Options() const {
  PrintOptions o;
  o.leftCm = MarginLeft->value();
  o.topCm = MarginTop->value();
  o.rightCm = MarginRight->value();
  o.bottomCm = MarginBottom->value();
  // A combo box without a selection reports -1, which is clamped to the first position.
  o.position = PrintPosition(std::clamp(Position->currentIndex(), 0, 8));
  o.size = SizeOriginal->isChecked()  ? PrintSize::Original
           : SizeStretch->isChecked() ? PrintSize::StretchToPage
           : SizeCustom->isChecked()  ? PrintSize::Custom
                                      : PrintSize::FitToPage;
  o.widthCm = CustomWidth->value();
  o.heightCm = CustomHeight->value();
  o.keepProportions = KeepProportions->isChecked();
  o.gamma = Gamma->value();
  o.orientation = Orientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait;
  return o;
}

void TPrintPicture::SetOptions(const PrintOptions& o) {
  SetQuietly(MarginLeft, o.leftCm);
  SetQuietly(MarginTop, o.topCm);
  SetQuietly(MarginRight, o.rightCm);
  SetQuietly(MarginBottom, o.bottomCm);
  SetQuietly(CustomWidth, o.widthCm);
  SetQuietly(CustomHeight, o.heightCm);
  SetQuietly(Gamma, o.gamma);
  {
    // Signals are held back here and for the size buttons below, so that Changed() runs once at
    // the end and does not draw a half-filled set of options.
    const QSignalBlocker a(Position), b(Orientation), c(KeepProportions);
    KeepProportions->setChecked(o.keepProportions);
    Position->setCurrentIndex(int(o.position));
    Orientation->setCurrentIndex(o.orientation == QPageLayout::Landscape ? 1 : 0);
  }
  QRadioButton* size = o.size == PrintSize::Original        ? SizeOriginal
                       : o.size == PrintSize::StretchToPage ? SizeStretch
                       : o.size == PrintSize::Custom        ? SizeCustom
                                                            : SizeFit;
  {
    const QSignalBlocker a(SizeOriginal), b(SizeFit), c(SizeStretch), d(SizeCustom);
    // Checking one button unchecks its siblings in the same group box, which is why all four are
    // blocked, not just this one.
    size->setChecked(true);
  }
  Changed();
}

// Turns a copy of the printer's layout, so trying an orientation in the window leaves the printer
// as it is. A 595 x 842 sheet in landscape gives 842 x 595.
QSizeF TPrintPicture::PagePoints() const {
  QPageLayout layout = setup_.printer.pageLayout();
  layout.setOrientation(Orientation->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
  return layout.fullRect(QPageLayout::Point).size();
}

void TPrintPicture::Changed() {
  const double gamma = Gamma->value();
  // The gamma pass runs only when the gamma differs or the shown image does not match the base
  // yet, as on the first call. Other edits, such as margins, reuse the finished image.
  if (gamma != previewGamma_ || previewShown_.size() != previewBase_.size()) {
    previewShown_ = previewBase_.isNull() ? QImage() : WithGamma(previewBase_, gamma);
    previewGamma_ = gamma;
  }
  const bool custom = SizeCustom->isChecked();
  CustomWidth->setEnabled(custom);
  CustomHeight->setEnabled(custom);
  KeepProportions->setEnabled(custom);
  // A stretched picture fills the area, so there is no free space left for a position to divide.
  Position->setEnabled(!SizeStretch->isChecked());
  Preview->update();
}

// The height follows as width * pixel height / pixel width: 10 cm for an 800 x 600 picture gives
// 7.5 cm. The other box still applies its own range, so for 100 x 10000 the computed 1000 cm stops
// at 500 and the proportions no longer hold.
void TPrintPicture::CustomWidthChanged() {
  if (KeepProportions->isChecked() && !pictureSize_.isEmpty())
    SetQuietly(CustomHeight, CustomWidth->value() * pictureSize_.height() / pictureSize_.width());
  Changed();
}

void TPrintPicture::CustomHeightChanged() {
  // The empty-size test also guards the division, as in the width's handler.
  if (KeepProportions->isChecked() && !pictureSize_.isEmpty())
    SetQuietly(CustomWidth, CustomHeight->value() * pictureSize_.width() / pictureSize_.height());
  Changed();
}

void TPrintPicture::ShowPrinter() {
  const QPrinter& printer = setup_.printer;
  QString name;
  if (printer.outputFormat() == QPrinter::PdfFormat)
    name = printer.outputFileName().isEmpty() ? QStringLiteral("PDF file (none chosen)")
                                              : QStringLiteral("PDF file: %1").arg(printer.outputFileName());
  else
    name = printer.printerName();
  PrinterName->setText(name);
}

void TPrintPicture::SetUp() {
  // The answer is not used: name and orientation are read back from the printer either way.
  SetUpPrinter(setup_.printer, this);
  {
    // Blocked because Changed() is called below, after the printer's name has been updated as
    // well.
    const QSignalBlocker block(Orientation);
    Orientation->setCurrentIndex(setup_.printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0);
  }
  ShowPrinter();
  Changed();
}

}  // namespace core
