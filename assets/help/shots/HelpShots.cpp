// Draws the pictures of the help: the program's icon, the tool-bar buttons, the main
// window with a picture, two of its side pages and the about box. Run by the build on
// the offscreen platform: tarnelo_helpshots OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <cstdio>

#include "core/AboutBox.h"
#include "core/ImageStrip.h"
#include "core/MainForm.h"
#include "core/MainFormIcons.h"
#include "editor/Guard.h"

namespace {

// Grabs live widgets and icons into PNG files for the help. main first sets up a temporary program
// folder and an automatic answer to message boxes, which must be in place before the main form is
// built. It then saves the icons, fills the form with a painted landscape and sample texts, and
// grabs it page by page, followed by the about box. Failed writes are reported one by one and
// gathered into the exit code.
bool Save(const QImage& image, const QString& path) {
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "tarnelo_helpshots: cannot write %s\n", qPrintable(path));
  return false;
}

// A landscape of our own: sky, sun, three ranges of hills and a lake.
QImage Landscape(int w, int h) {
  // This format holds each pixel as a 32-bit 0xAARRGGBB value, which ToBitmap relies on. The image
  // starts uninitialised, so the sky and lake fills have to cover its full height between them.
  QImage img(w, h, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h * 0.62);
  sky.setColorAt(0, QColor(0x2a, 0x5c, 0xb0));
  sky.setColorAt(0.7, QColor(0xf0, 0xb0, 0x78));
  sky.setColorAt(1, QColor(0xfa, 0xd6, 0x9a));
  p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
  QRadialGradient sun(QPointF(w * 0.68, h * 0.42), h * 0.22);
  sun.setColorAt(0, QColor(0xff, 0xf6, 0xd0));
  sun.setColorAt(0.25, QColor(0xff, 0xe0, 0x90));
  // The same colour with zero alpha, so the glow fades out into the sky instead of ending at a
  // visible rim.
  sun.setColorAt(1, QColor(0xff, 0xe0, 0x90, 0));
  p.fillRect(QRectF(0, 0, w, h * 0.62), sun);
  const QColor ranges[] = {QColor(0x7a, 0x6a, 0x9a), QColor(0x4a, 0x5e, 0x6a), QColor(0x2c, 0x4a, 0x2c)};
  // Painted from the farthest range to the nearest; each base line lies 0.06 h lower, so nearer
  // hills overlap those behind.
  for (int r = 0; r < 3; ++r) {
    QPainterPath hill;
    const double base = h * (0.46 + 0.06 * r);
    hill.moveTo(0, h * 0.62);
    // The step is an integer division, so w must be at least 40 or x would never advance. A width
    // of 1200 gives steps of 30 and 41 points.
    for (int x = 0; x <= w; x += w / 40) {
      const double t = double(x) / w;
      // Both wave factors stay positive (0.2 to 1 and 0.4 to 1), so the ridge never drops below
      // its base line. Using r in the frequencies and phases gives each range its own outline.
      const double y = base - h * (0.07 + 0.02 * r) * (0.6 + 0.4 * std::sin(t * (5 + 3 * r) + r)) *
                                  (0.7 + 0.3 * std::cos(t * (11 + r) + 2 * r));
      hill.lineTo(x, y);
    }
    hill.lineTo(w, h * 0.62);
    hill.closeSubpath();
    p.fillPath(hill, ranges[r]);
  }
  QLinearGradient lake(0, h * 0.62, 0, h);
  lake.setColorAt(0, QColor(0xe8, 0xb8, 0x88));
  lake.setColorAt(0.3, QColor(0x5a, 0x7a, 0xa8));
  lake.setColorAt(1, QColor(0x1e, 0x34, 0x5a));
  p.fillRect(QRectF(0, h * 0.62, w, h * 0.38), lake);
  p.setPen(QPen(QColor(255, 255, 255, 70), 2));
  // Glints on the water, centred under the sun at 0.68 w. They widen towards the viewer, from a
  // half-width of 0.03 w at 0.65 h to 0.16 w at 0.975 h.
  for (int i = 0; i < 14; ++i) {
    const double y = h * (0.65 + 0.025 * i);
    const double half = w * (0.03 + 0.01 * i);
    p.drawLine(QPointF(w * 0.68 - half, y), QPointF(w * 0.68 + half, y));
  }
  p.end();
  return img;
}

gfx::Bitmap32 ToBitmap(const QImage& img) {
  gfx::Bitmap32 b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) {
    // Fetched anew for each row, because the image decides where its scan lines start.
    const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x) b.SetPixel(x, y, row[x]);
  }
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to exist before any pixmap or widget. It also removes the options Qt itself understands
  // from argv, so the count below sees only the program's own arguments.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarnelo_helpshots OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Also succeeds when the folder is already there.
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "tarnelo_helpshots: cannot create %s\n", argv[1]);
    return 1;
  }
  // The window reads and writes its settings files in the program folder: give it an
  // empty one of its own.
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  // The temporary folder is deleted when main returns, after the windows declared later have been
  // destroyed.
  core::SetProgramFolder(folder.path() + u'/');
  // Its first start finds no settings files; the boxes that say so are answered here.
  editor::SetMessageBoxHandler(
      [](editor::BoxKind, const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; });

  // The &= on a bool does not short-circuit, so after one failed write the remaining pictures are
  // still attempted.
  bool ok = true;
  ok &= Save(core::ProgramIcon(32).toImage(), out.filePath(QStringLiteral("icon-32.png")));
  ok &= Save(core::ProgramIcon(64).toImage(), out.filePath(QStringLiteral("icon-64.png")));

  const struct {
    core::ToolIcon icon;
    // Becomes part of the file name: "zoom-100" is saved as tool-zoom-100.png.
    const char* name;
  } tools[] = {
      {core::ToolIcon::NewProject, "new-project"}, {core::ToolIcon::OpenProject, "open-project"},
      {core::ToolIcon::Save, "save"},              {core::ToolIcon::Print, "print"},
      {core::ToolIcon::CopyImage, "copy-image"},   {core::ToolIcon::SaveImage, "save-image"},
      {core::ToolIcon::Start, "start"},            {core::ToolIcon::Balance, "balance"},
      {core::ToolIcon::Brightness, "brightness"},  {core::ToolIcon::EffectCatalogue, "effects"},
      {core::ToolIcon::Caption, "caption"},        {core::ToolIcon::Frames, "frames"},
      {core::ToolIcon::FullScreen, "full-screen"}, {core::ToolIcon::Zoom100, "zoom-100"},
      {core::ToolIcon::Fit, "fit"},
  };
  for (const auto& t : tools)
    ok &= Save(core::MakeToolIcon(t.icon).pixmap(24, 24).toImage(),
               out.filePath(QStringLiteral("tool-%1.png").arg(QString::fromLatin1(t.name))));

  {
    core::TMainForm form;
    form.resize(1000, 680);
    form.show();
    form.FormActivate();
    // One picture feeds both the view and the document, so the two start from the same pixels.
    const gfx::Bitmap32 photo = ToBitmap(Landscape(1200, 800));
    form.SIMG->SetPicture(photo);
    form.SIMG->Fit();
    form.doc.SetBase(photo);
    form.N35Click();
    // Only texts for the screenshot; these lines add list entries and apply no effect to the
    // picture.
    form.ActList->addItems({QStringLiteral("Яркость и контрастность"), QStringLiteral("Цветовой баланс"),
                            QStringLiteral("Классическая рамка с тенью"),
                            QStringLiteral("Добавление надписи \"Лето у озера...\"")});
    // Lets pending layout and paint events run, so that the grab shows the state just set. The
    // same is done after each page change.
    QApplication::processEvents();
    ok &= Save(form.grab().toImage(), out.filePath(QStringLiteral("main.png")));
    form.MPCO->setCurrentIndex(1);
    QApplication::processEvents();
    ok &= Save(form.MPCO->grab().toImage(), out.filePath(QStringLiteral("page-actions.png")));
    // Sample text for the field; the folder is not created here.
    form.OutFold->setText(QStringLiteral("/home/user/Изображения/Готовые"));
    form.MPCO->setCurrentIndex(2);
    QApplication::processEvents();
    ok &= Save(form.MPCO->grab().toImage(), out.filePath(QStringLiteral("page-output.png")));
    form.hide();
  }

  core::TAboutZUL about;
  about.show();
  QApplication::processEvents();
  ok &= Save(about.grab().toImage(), out.filePath(QStringLiteral("about.png")));
  return ok ? 0 : 1;
}
