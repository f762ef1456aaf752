// Copying the picture to the clipboard, the printer set-up and printing: the printed page
// is a PDF rendered back with pdftoppm, the clipboard is read back in this process and,
// on an X display, by xclip.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "test_picture_fixture.h"

using core::PrintOptions;
using core::PrintPosition;
using core::PrintSize;
using pictest::PictureTest;

namespace {

// The object belongs to the QGuiApplication, which must exist before the first call; fetching it
// each time means no test holds a pointer to it.
QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }

// ARGB32 is not premultiplied, so the result is the same 0xAARRGGBB word that SetPixel takes and a
// half-transparent pixel such as 0x40A0B0C0 can be compared whole.
uint32_t ClipboardPixel(int x, int y) { return Clipboard().image().convertToFormat(QImage::Format_ARGB32).pixel(x, y); }

// Base, layer and CurrentImage differ in size and colour, so the size and one pixel on the
// clipboard tell which source a command took: 3 x 5 can come only from CurrentImage, 6 x 4 only
// from the composite.
TEST_F(PictureTest, CopyPutsThePictureInPlaceOfTheClipboardAndMarksModified) {
  // Ctrl+C copies CurrentImage, as it was at its last refresh; the menu item the composite.
  doc().SetBase(coretest::Solid(6, 4, 0xFF102030u));
  doc().AddLayer(coretest::MakeLayer(2, 2, 0xFFFF0000u, gfx::FloatRect{0, 0, 2, 2}));
  gfx::Bitmap32 current = coretest::Solid(3, 5, 0xFF00FF00u);
  // A pixel of low alpha in the last column and row: it shows that alpha is copied too and that
  // the copy reaches the far corner.
  current.SetPixel(2, 4, 0x40A0B0C0u);
  doc().CurrentImage = current;
  struct Case {
    void (core::TMainForm::*command)();
    QSize size;
    QPoint at;
    uint32_t colour;
  };
  // Each command runs twice, once for each pixel looked at. In the composite (1, 1) lies under the
  // 2 x 2 layer and must be red, while (3, 3) lies outside it and must show the base.
  for (const Case& c : {Case{&core::TMainForm::N20Click, {3, 5}, {2, 4}, 0x40A0B0C0u},
                        Case{&core::TMainForm::N20Click, {3, 5}, {0, 0}, 0xFF00FF00u},
                        Case{&core::TMainForm::N21Click, {6, 4}, {1, 1}, 0xFFFF0000u},
                        Case{&core::TMainForm::N21Click, {6, 4}, {3, 3}, 0xFF102030u}}) {
    // Text is put back before every round, so that an image left by the round before cannot pass
    // for this one's result.
    Clipboard().setText(QStringLiteral("earlier"));
    doc().ModifiedFlag = editor::kSaved;
    int changes = 0;
    // Connected after the resets, so the count holds the signals of the command alone.
    const auto counter = QObject::connect(&doc(), &editor::Document::changed, [&] { ++changes; });
    (form.get()->*c.command)();
    // The lambda refers to this round's counter; left connected, it would write to a dead variable
    // in the next round.
    QObject::disconnect(counter);
    EXPECT_EQ(Clipboard().image().size(), c.size);
    EXPECT_EQ(ClipboardPixel(c.at.x(), c.at.y()), c.colour);
    EXPECT_FALSE(Clipboard().mimeData()->hasText());  // the earlier content is gone
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  }
  // The composite is built for the copy and released afterwards, and the layer is still a layer:
  // copying must not flatten the document.
  EXPECT_TRUE(doc().CompositeBitmap.Empty());
  EXPECT_EQ(doc().LayerCount(), 1);
}

// Whether a picture is open decides, not whether CurrentImage holds pixels: with no base set, both
// commands must leave the clipboard and the modified flag alone, even though CurrentImage is
// filled.
TEST_F(PictureTest, CopyWithoutPictureHandsOnNothing) {
  doc().CurrentImage = coretest::Solid(2, 2, 0xFF00FF00u);  // left from a picture closed since
  for (void (core::TMainForm::*command)() : {&core::TMainForm::N20Click, &core::TMainForm::N21Click}) {
    Clipboard().setText(QStringLiteral("earlier"));
    doc().ModifiedFlag = editor::kSaved;
    (form.get()->*command)();
    EXPECT_EQ(Clipboard().text(), QStringLiteral("earlier"));
    EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  }
  // A picture open, but no current image taken yet: nothing empty is handed on either.
  ShowPicture(4, 4);
  // Cleared by hand, so the case does not depend on what ShowPicture leaves there. Only N20Click
  // is tried, being the command that reads CurrentImage.
  doc().CurrentImage.Clear();
  Clipboard().setText(QStringLiteral("earlier"));
  form->N20Click();
  EXPECT_EQ(Clipboard().text(), QStringLiteral("earlier"));
}

// Output of an external program run while this process serves the clipboard.
QByteArray RunServing(const QString& program, const QStringList& args) {
  // Under X the owner of the clipboard hands the data over in answer to events. A plain blocking
  // wait would leave the program waiting for this process and this process waiting for the
  // program.
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) return QByteArray();
  // Short waits alternate with event handling, at most 2000 of 10 ms, so a hanging program costs
  // about 20 seconds. Whatever it wrote by then is returned, and the callers' checks fail on
  // output that is short or empty.
  for (int i = 0; i < 2000 && !p.waitForFinished(10); ++i) QCoreApplication::processEvents();
  return p.readAllStandardOutput();
}

// Runs only on an X display (ctest runs it under xvfb-run).
TEST_F(PictureTest, XclipReadsTheCopiedPicture) {
  // On another platform plugin there is no X selection for xclip to read, so the test is skipped;
  // with an X display, a missing xclip is a failure.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
  const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
  ASSERT_FALSE(xclip.isEmpty()) << "xclip is missing (deps.sh installs it)";
  gfx::Bitmap32 base = coretest::Solid(9, 7, 0xFF3060C0u);
  // The last pixel of the 9 x 7 picture differs from the rest, so a cut or flipped picture would
  // show.
  base.SetPixel(8, 6, 0xFFFFFF00u);
  doc().SetBase(base);
  form->N21Click();
  // TARGETS asks the owner for the list of formats it offers, before one of them is fetched.
  const QByteArray targets = RunServing(xclip, {"-selection", "clipboard", "-t", "TARGETS", "-o"});
  EXPECT_TRUE(targets.contains("image/png")) << targets.toStdString();
  // Empty or broken data gives a null image, which the size check below catches before any pixel
  // is read.
  const QImage back = QImage::fromData(RunServing(xclip, {"-selection", "clipboard", "-t", "image/png", "-o"}), "PNG")
                          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(back.size(), QSize(9, 7));
  EXPECT_EQ(uint32_t(back.pixel(0, 0)), 0xFF3060C0u);
  EXPECT_EQ(uint32_t(back.pixel(8, 6)), 0xFFFFFF00u);
}

// ---- Printing

constexpr double kPxPerCm = 72.0 / 2.54;  // pdftoppm at 72 dots per inch: one pixel a point

// The printed page as pdftoppm draws it at 72 dpi; null unless the PDF has exactly one page.
QImage RenderPage(const QString& pdf, const QString& folder) {
  // This is only the start of the name: pdftoppm adds the page number and the extension, so the
  // result is looked up by pattern.
  const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
  QProcess p;
  p.start(QStringLiteral("pdftoppm"), {"-r", "72", pdf, prefix});
  // A pdftoppm that cannot be started also ends here, because waitForFinished then returns false.
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QImage();
  const QStringList pages = QDir(folder).entryList({QStringLiteral("page*.ppm")});
  if (pages.size() != 1) return QImage();
  QImage page(QDir(folder).filePath(pages[0]));
  // The image is already in memory. The file has to go because a test renders several pages into
  // the same folder, and a leftover would make the next call count two pages and return null.
  for (const QString& name : pages) QFile::remove(QDir(folder).filePath(name));
  return page;
}

// Bounds of everything not (nearly) white on the page.
QRect InkBounds(const QImage& page) {
  // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the bounds; a
  // blank page returns it null.
  QRect r;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      // The darkest channel decides, so pure red counts as ink through its green of 0. A red edge
      // pixel blended with white counts once red covers more than about a fifth of it: 255 * (1 -
      // 0.22) is just under 200.
      if (std::min({qRed(c), qGreen(c), qBlue(c)}) < 200) r |= QRect(x, y, 1, 1);
    }
  return r;
}

// The print window filled in as the user would, then OK.
void Fill(core::TPrintPicture& w, const PrintOptions& o) {
  w.Orientation->setCurrentIndex(o.orientation == QPageLayout::Landscape ? 1 : 0);
  w.MarginLeft->setValue(o.leftCm);
  w.MarginTop->setValue(o.topCm);
  w.MarginRight->setValue(o.rightCm);
  w.MarginBottom->setValue(o.bottomCm);
  // The enumerator's number serves as the item's index, so the combo box must list the positions
  // in the order of PrintPosition.
  w.Position->setCurrentIndex(int(o.position));
  // Indexed by PrintSize, so the buttons must stand in the order of its enumerators.
  QRadioButton* size[] = {w.SizeOriginal, w.SizeFit, w.SizeStretch, w.SizeCustom};
  size[int(o.size)]->setChecked(true);
  // Must come before the two sizes: with proportions kept, setting one changes the other, and 5 x
  // 4 cm asked for a 200 x 100 picture would end as 8 x 4.
  w.KeepProportions->setChecked(false);
  w.CustomWidth->setValue(o.widthCm);
  w.CustomHeight->setValue(o.heightCm);
  w.Gamma->setValue(o.gamma);
}

// Sends the program's printer to PDF files in a temporary folder. The working folder and the
// program folder are temporary as well, so that a picture file dropped in either is found at the
// end.
class PrintTest : public PictureTest {
 protected:
  void SetUp() override {
    PictureTest::SetUp();
    previousCurrent_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(cwd_.path()));
    core::SetProgramFolder(programFolder_.path() + "/");
    QPrinter& printer = core::PrintSetupOf(*form).printer;
    // A4 upright is the 21 x 29.7 cm page from which the expected rectangles are worked out; each
    // print window may still turn it.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
  }
  void TearDown() override {
    // The working folder is left first, because the temporary folders are deleted when the fixture
    // is destroyed, right after TearDown.
    QDir::setCurrent(previousCurrent_);
    // Printing leaves no picture file behind anywhere.
    for (const QTemporaryDir* d : {&cwd_, &programFolder_, &out_}) {
      QDirIterator it(d->path(), {QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
      EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
    }
    PictureTest::TearDown();
  }
  // The next print goes to this PDF.
  QString PrintTo(const QString& name) {
    // Call it before the command that prints; the name stays on the printer until the next call.
    const QString pdf = out_.filePath(name);
    core::PrintSetupOf(*form).printer.setOutputFileName(pdf);
    return pdf;
  }
  void ExpectPrintWindow(const PrintOptions& o) {
    // The options are captured by value: the script runs only when the window opens, when a
    // temporary passed by the caller is long gone. A dialog of another type makes the cast throw,
    // which fails the test.
    Expect([o](QDialog& d) {
      auto& w = dynamic_cast<core::TPrintPicture&>(d);
      Fill(w, o);
      w.OkButton->click();
      return w.result();
    });
  }

  QTemporaryDir cwd_, programFolder_, out_;
  QString previousCurrent_;
};

// The same margin goes on all four sides; fields not named here keep the defaults of PrintOptions,
// and a test changes only those it is about.
PrintOptions Options(PrintSize size, PrintPosition at, double margin) {
  PrintOptions o;
  o.size = size;
  o.position = at;
  o.leftCm = o.topCm = o.rightCm = o.bottomCm = margin;
  return o;
}

// Each case prints one red picture and compares the bounds of the ink with a rectangle worked out
// by hand. For "fit", margins of 1 cm leave 19 x 27.7 cm, a 2:1 picture becomes 19 x 9.5, and at
// the bottom its top is 29.7 - 1 - 9.5 = 19.2.
TEST_F(PrintTest, PictureStandsWhereItsPositionAndSizePutIt) {
  struct Case {
    const char* name;
    PrintOptions options;
    QSize picture;
    QRectF expectCm;  // left, top, width, height on the page
  };
  PrintOptions custom = Options(PrintSize::Custom, PrintPosition::TopLeft, 2.0);
  custom.widthCm = 5.0;
  custom.heightCm = 4.0;  // not the picture's proportions
  PrintOptions stretch = Options(PrintSize::StretchToPage, PrintPosition::Center, 1.0);
  // Unequal margins tell the four sides apart: the width is 21 - 3 - 1 = 17 cm and the height 29.7
  // - 1 - 5 = 23.7 cm.
  stretch.leftCm = 3.0;
  stretch.bottomCm = 5.0;
  PrintOptions landscape = Options(PrintSize::FitToPage, PrintPosition::Center, 1.0);
  // Turned, the page leaves 27.7 x 19 cm. The 2:1 picture takes 27.7 x 13.85, and centring puts
  // its top at 1 + (19 - 13.85) / 2 = 3.575.
  landscape.orientation = QPageLayout::Landscape;
  PrintOptions oversize = Options(PrintSize::Custom, PrintPosition::TopLeft, 1.0);
  oversize.widthCm = oversize.heightCm = 40.0;
  const Case cases[] = {
      {"custom", custom, {200, 100}, {2.0, 2.0, 5.0, 4.0}},
      {"fit", Options(PrintSize::FitToPage, PrintPosition::BottomRight, 1.0), {200, 100}, {1.0, 19.2, 19.0, 9.5}},
      // 96 x 48 pixels at 96 to the inch: 2.54 x 1.27 cm in the middle of 19 x 27.7 cm.
      {"original", Options(PrintSize::Original, PrintPosition::Center, 1.0), {96, 48}, {9.23, 14.215, 2.54, 1.27}},
      {"stretch", stretch, {200, 100}, {3.0, 1.0, 17.0, 23.7}},
      {"landscape", landscape, {200, 100}, {1.0, 3.575, 27.7, 13.85}},
      {"oversize", oversize, {200, 100}, {1.0, 1.0, 19.0, 27.7}},  // cut at the margins
      {"left", Options(PrintSize::Original, PrintPosition::Left, 1.5), {96, 96}, {1.5, 13.58, 2.54, 2.54}},
  };
  for (const Case& c : cases) {
    // Opaque red all over, so the bounds of the ink are the bounds of the picture.
    doc().SetBase(coretest::Solid(c.picture.width(), c.picture.height(), 0xFFFF0000u));
    const QString pdf = PrintTo(QStringLiteral("%1.pdf").arg(c.name));
    ExpectPrintWindow(c.options);
    form->N70Click();
    const QImage page = RenderPage(pdf, out_.path());
    ASSERT_FALSE(page.isNull()) << c.name;
    const QRect ink = InkBounds(page);
    const QRectF want(c.expectCm.x() * kPxPerCm, c.expectCm.y() * kPxPerCm, c.expectCm.width() * kPxPerCm,
                      c.expectCm.height() * kPxPerCm);
    // 1.5 pixels are about half a millimetre, room for edges that fall between whole pixels.
    EXPECT_NEAR(ink.left(), want.left(), 1.5) << c.name;
    EXPECT_NEAR(ink.top(), want.top(), 1.5) << c.name;
    // QRect::right() is the last column inside, QRectF::right() the edge after it; hence the 1,
    // here and for the bottom.
    EXPECT_NEAR(ink.right() + 1, want.right(), 1.5) << c.name;
    EXPECT_NEAR(ink.bottom() + 1, want.bottom(), 1.5) << c.name;
    // The bounds would also fit a black box, so the colour is checked in the middle.
    const QRgb middle = page.pixel(ink.center());
    EXPECT_GT(qRed(middle), 240) << c.name;
    EXPECT_LT(qGreen(middle), 15) << c.name;
  }
  EXPECT_TRUE(doc().CompositeBitmap.Empty());
}

TEST_F(PrintTest, GammaAndTransparencyOnPaper) {
  gfx::Bitmap32 picture = coretest::Solid(40, 20, 0xFF808080u);
  // These pixels are black underneath, so a print that ignored alpha would show a black half.
  picture.FillRect(20, 0, 40, 20, 0x00000000u);  // the right half fully transparent
  doc().SetBase(picture);
  for (double gamma : {1.0, 2.2}) {
    // The picture covers 2 to 10 cm across and 2 to 6 cm down. Its grey half ends at 6 cm, so the
    // probes below, at 4 and 8 cm across and 4 cm down, hit the middle of each half.
    PrintOptions o = Options(PrintSize::Custom, PrintPosition::TopLeft, 2.0);
    o.widthCm = 8.0;
    o.heightCm = 4.0;
    o.gamma = gamma;
    const QString pdf = PrintTo(QStringLiteral("gamma%1.pdf").arg(gamma));
    ExpectPrintWindow(o);
    form->N70Click();
    const QImage page = RenderPage(pdf, out_.path());
    ASSERT_FALSE(page.isNull());
    const int want = int(std::lround(255.0 * std::pow(128.0 / 255.0, 1.0 / gamma)));  // 128, then 186
    const QRgb grey = page.pixel(QPointF(4.0 * kPxPerCm, 4.0 * kPxPerCm).toPoint());
    EXPECT_NEAR(qGreen(grey), want, 3) << gamma;
    // Paper must be exactly white at both gammas: transparent pixels leave no ink.
    const QRgb paper = page.pixel(QPointF(8.0 * kPxPerCm, 4.0 * kPxPerCm).toPoint());
    EXPECT_EQ(qGreen(paper), 255) << gamma;
  }
}

TEST_F(PrintTest, CancelNoPictureAndNoRoomPrintNothing) {
  const QString pdf = PrintTo(QStringLiteral("none.pdf"));
  form->N70Click();  // no picture: no window (an unscripted one would fail)
  ShowPicture(10, 10);
  ExpectRejected();
  form->N70Click();
  EXPECT_FALSE(QFileInfo::exists(pdf));
  // Margins that leave no room: a clear error, no page.
  ExpectPrintWindow(Options(PrintSize::FitToPage, PrintPosition::Center, 11.0));
  // Twice 11 cm is more than the 21 cm width of the page, though 7.7 cm of height would remain.
  // The click ends in an error, so Guarded returns false and the message is found among the boxes.
  EXPECT_FALSE(editor::Guarded([&] { form->N70Click(); }));
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Поля страницы не оставляют места для изображения: уменьшите их."));
  EXPECT_FALSE(QFileInfo::exists(pdf));
  EXPECT_TRUE(doc().CompositeBitmap.Empty());
  // Two windows for three clicks: the one without a picture opened none.
  EXPECT_EQ(titles, (QStringList{"Print", "Print"}));
}

// Compares addresses: both ways into the printer dialog must give it the very printer that
// N70Click prints with, or its settings would not reach the page.
TEST_F(PrintTest, SettingsStayAndPrinterSetUpIsTheProgramsPrinter) {
  QPrinter* program = &core::PrintSetupOf(*form).printer;
  auto expectSetUp = [&] {
    Expect([&](QDialog& d) {
      auto& dialog = dynamic_cast<QPrintDialog&>(d);
      EXPECT_EQ(dialog.printer(), program);
      dialog.reject();
      return dialog.result();
    });
  };
  expectSetUp();
  form->N62Click();
  EXPECT_EQ(titles, QStringList{"Настройка печати"});

  ShowPicture(30, 20);
  PrintOptions o = Options(PrintSize::Custom, PrintPosition::BottomLeft, 1.7);
  o.widthCm = 6.5;
  o.heightCm = 2.0;
  o.gamma = 1.8;
  PrintTo(QStringLiteral("first.pdf"));
  ExpectPrintWindow(o);
  form->N70Click();
  // The next print window starts as the last one printed; its set-up button opens the same dialog.
  PrintOptions seen;
  // Queued before the set-up script because it opens first. The runner takes a script off the
  // queue before running it, so the dialog opened from inside this one gets the next.
  Expect([&](QDialog& d) {
    auto& w = dynamic_cast<core::TPrintPicture&>(d);
    seen = w.Options();
    EXPECT_FALSE(w.PreviewImage().isNull());
    // Runs the printer dialog to its end before returning; only then is the print window closed.
    w.PrinterSetup->click();
    w.reject();
    return w.result();
  });
  expectSetUp();
  form->N70Click();
  EXPECT_EQ(seen.size, PrintSize::Custom);
  EXPECT_EQ(seen.position, PrintPosition::BottomLeft);
  EXPECT_DOUBLE_EQ(seen.leftCm, 1.7);
  EXPECT_DOUBLE_EQ(seen.bottomCm, 1.7);
  EXPECT_DOUBLE_EQ(seen.widthCm, 6.5);
  EXPECT_DOUBLE_EQ(seen.heightCm, 2.0);
  EXPECT_DOUBLE_EQ(seen.gamma, 1.8);
  // The nested dialog's title comes after that of the print window it was opened from.
  EXPECT_EQ(titles, (QStringList{"Настройка печати", "Print", "Print", "Настройка печати"}));
}

TEST_F(PrintTest, CustomSizeKeepsTheProportionsWhenAsked) {
  ShowPicture(300, 200);
  Expect([](QDialog& d) {
    auto& w = dynamic_cast<core::TPrintPicture&>(d);
    w.SizeCustom->setChecked(true);
    EXPECT_TRUE(w.CustomWidth->isEnabled());
    w.KeepProportions->setChecked(true);
    // The picture is 3:2, so a width of 9 gives a height of 6, and a height of 4 then gives a
    // width of 6: either field leads, depending on which was set last.
    w.CustomWidth->setValue(9.0);
    EXPECT_DOUBLE_EQ(w.CustomHeight->value(), 6.0);
    w.CustomHeight->setValue(4.0);
    EXPECT_DOUBLE_EQ(w.CustomWidth->value(), 6.0);
    w.KeepProportions->setChecked(false);
    // With the box cleared the height keeps its 4 although the width doubles.
    w.CustomWidth->setValue(12.0);
    EXPECT_DOUBLE_EQ(w.CustomHeight->value(), 4.0);
    w.SizeFit->setChecked(true);
    EXPECT_FALSE(w.CustomWidth->isEnabled());
    w.SizeStretch->setChecked(true);
    EXPECT_FALSE(w.Position->isEnabled());  // a stretched picture fills the page anyway
    w.reject();
    return w.result();
  });
  // The script and its checks run inside this call.
  form->N70Click();
}

}  // namespace
