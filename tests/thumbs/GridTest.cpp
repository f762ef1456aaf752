// The catalogue grid: layout per scroll mode, the hit test, the folder read around the
// first paint, selection by keys and by file, order and robustness while reading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "codecs/Codecs.h"
#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/ThumbnailView.h"

using namespace thumbtest;
using namespace thumbs;

namespace {

void SmallBmp(const std::string& path, uint8_t shade = 120) {
  gfx::Bitmap32 b(24, 16);
  b.Fill(gfx::ARGB(255, shade, 60, 200));
  codecs::SaveBmp32(b, path);
}

// A grid as the catalogue dialogs set it up.
void Catalogue(TTHumbview& g, int w, int h, TScrollMode mode, int size) {
  g.resize(w, h);
  g.SetScrollMode(mode);
  g.SetSize(size);
  g.SetTitlePlacement(T_Down);
  g.SetAsButtons(true);
}

// The first paint posts the read; the event loop runs it.
void PaintAndRead(TTHumbview& g) {
  g.show();
  g.grab();
  for (int i = 0; i < 50 && (!g.Painted() || g.Scanning()); ++i) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A folder with count pictures named p00.bmp ... plus files the grid must not show.
QString PictureFolder(const TempDir& dir, int count) {
  for (int i = 0; i < count; ++i) SmallBmp(dir.File((i < 10 ? "p0" : "p") + std::to_string(i) + ".bmp"));
  WriteFile(dir.File("notes.txt"), {1, 2, 3});
  SmallBmp(dir.File(".hidden.bmp"));
  std::filesystem::create_directory(dir.File("sub.bmp"));
  return QString::fromStdString(dir.Path());
}

// The usual catalogue over a folder of count pictures, read.
void ReadPictures(TTHumbview& g, const TempDir& dir, int count) {
  Catalogue(g, 393, 265, SMVertical, 60);
  g.SetDirectory(PictureFolder(dir, count));
  PaintAndRead(g);
}

void Click(QWidget* w, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void Key(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

TEST(ThumbGrid, PerLineOfTheCatalogues) {
  struct Case {
    int w, h;
    TScrollMode mode;
    int size, cell, perLine;
  };
  const Case cases[] = {
      {442, 225, SMVertical, 40, 80, 5},    // classic frames
      {406, 249, SMVertical, 60, 120, 3},   // light frames
      {417, 153, SMHorizontal, 60, 120, 1},  // masks
      {505, 233, SMHorizontal, 50, 100, 2},  // textures
      {393, 265, SMVertical, 60, 120, 3},   // effect catalogue
  };
  for (const Case& c : cases) {
    TTHumbview g;
    Catalogue(g, c.w, c.h, c.mode, c.size);
    EXPECT_EQ(g.ThumbWidth(), c.cell);
    EXPECT_EQ(g.ThumbHeight(), c.cell);
    EXPECT_EQ(g.PerLine(), c.perLine) << c.w << " x " << c.h;
  }
  TTHumbview g;
  g.SetMaxHeight(100);
  EXPECT_EQ(g.MaxHeight(), 200);  // only ever raised
  g.SetMaxHeight(300);
  EXPECT_EQ(g.MaxHeight(), 300);
}

TEST(ThumbGrid, PositionsPerScrollMode) {
  struct Case {
    int w, h;
    TScrollMode mode;
    TViewType align;
    int size, n;
    QPoint want;
  };
  const Case cases[] = {
      {393, 265, SMVertical, VTNormal, 60, 1, {4, 4}},      {393, 265, SMVertical, VTNormal, 60, 3, {252, 4}},
      {393, 265, SMVertical, VTNormal, 60, 4, {4, 128}},    {505, 233, SMHorizontal, VTNormal, 50, 2, {4, 108}},
      {505, 233, SMHorizontal, VTNormal, 50, 3, {108, 4}},  {420, 265, SMVertical, VTCenter, 60, 1, {18, 4}},
      {420, 265, SMVertical, VTFitToScreen, 60, 2, {140, 4}}, {420, 265, SMVertical, VTFitToScreen, 60, 3, {270, 4}},
      {505, 260, SMHorizontal, VTCenter, 50, 2, {4, 128}},   {505, 260, SMHorizontal, VTFitToScreen, 50, 2, {4, 120}},
  };
  for (const Case& c : cases) {
    TTHumbview g;
    Catalogue(g, c.w, c.h, c.mode, c.size);
    g.SetAlignView(c.align);
    EXPECT_EQ(g.PositionOf(c.n), c.want) << c.w << " x " << c.h << " mode " << c.mode << " align " << c.align
                                         << " cell " << c.n;
  }
}

TEST(ThumbGrid, DirectoryIsReadAfterTheFirstPaint) {
  TempDir dir;
  const QString folder = PictureFolder(dir, 5);
  TTHumbview g;
  Catalogue(g, 393, 265, SMVertical, 60);
  g.SetDirectory(folder);
  QCoreApplication::processEvents();
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.SelectedFile(), QString());
  EXPECT_EQ(g.Directory(), folder);
  PaintAndRead(g);
  ASSERT_EQ(g.Count(), 5);  // the text file, the hidden file and the folder are left out
  EXPECT_EQ(g.Selected(), 0);
  EXPECT_EQ(g.SelectedFile().toStdString(), dir.File("p00.bmp"));
  for (int i = 0; i < 5; ++i) {
    const Tthumbnail* cell = g.Thumbs().ThumbAt(i);
    EXPECT_EQ(cell->Title().toStdString(), "p0" + std::to_string(i) + ".bmp");
    EXPECT_EQ(cell->Filename().toStdString(), dir.File("p0" + std::to_string(i) + ".bmp"));
    EXPECT_EQ(cell->pos(), g.PositionOf(i + 1));
    EXPECT_EQ(cell->size(), QSize(120, 120));
    EXPECT_FALSE(cell->Image()->Empty());
  }
  // Every later assignment reads at once; a folder that does not exist empties the grid.
  g.SetDirectory(folder + "/nothing-here");
  EXPECT_EQ(g.Count(), 0);
  EXPECT_EQ(g.Selected(), -1);
  g.SetDirectory(folder);
  EXPECT_EQ(g.Count(), 5);
  g.SetDirectory(QString());
  EXPECT_EQ(g.Count(), 0);
}

TEST(ThumbGrid, OneOrderForCellsAndFiles) {
  // Names equal but for case both get their cell, and each cell its own file.
  TempDir dir;
  for (const char* name : {"b.png", "a.png", "A.PNG", "Ä.png", "c.tga", "B.PCX", "ж.gif", "Z.jpg"}) {
    const std::string ext = std::filesystem::path(name).extension().string();
    if (ext == ".tga")
      std::filesystem::copy_file(Fixture("t2_24.tga"), dir.File(name));
    else if (ext == ".PCX")
      std::filesystem::copy_file(Fixture("rgb.pcx"), dir.File(name));
    else
      SmallBmp(dir.File(name));  // content decides the format
  }
  TTHumbview g;
  Catalogue(g, 393, 265, SMVertical, 60);
  g.SetDirectory(QString::fromStdString(dir.Path()));
  PaintAndRead(g);
  ASSERT_EQ(g.Count(), 8);
  QStringList captions;
  for (int i = 0; i < g.Count(); ++i) {
    const Tthumbnail* cell = g.Thumbs().ThumbAt(i);
    captions << cell->Title();
    EXPECT_EQ(FileNamePart(cell->Filename()), cell->Title());
    EXPECT_EQ(g.SortedList()[i], cell->Filename());
  }
  for (int i = 1; i < captions.size(); ++i) EXPECT_TRUE(CaptionLess(captions[i - 1], captions[i])) << i;
  EXPECT_LT(captions.indexOf("A.PNG"), captions.indexOf("a.png"));  // equal but for case: bytes decide
  EXPECT_LT(captions.indexOf("a.png"), captions.indexOf("b.png"));
  EXPECT_LT(captions.indexOf("B.PCX"), captions.indexOf("c.tga"));
  EXPECT_LT(captions.indexOf("Z.jpg"), captions.indexOf("ж.gif"));
  // The PCX and TGA cells got their pictures from our readers.
  EXPECT_FALSE(g.Thumbs().ThumbAt(captions.indexOf("c.tga"))->Image()->Empty());
  EXPECT_FALSE(g.Thumbs().ThumbAt(captions.indexOf("B.PCX"))->Image()->Empty());
  // Unsorted: search order, mask by mask.
  g.SetSorted(false);
  ASSERT_EQ(g.Count(), 8);
  for (int i = 0; i < g.Count(); ++i) EXPECT_EQ(g.Thumbs().ThumbAt(i)->Filename(), g.ScanList()[i]);
}

TEST(ThumbGrid, HitTest) {
  TempDir dir;
  TTHumbview g;
  ReadPictures(g, dir, 7);
  ASSERT_EQ(g.Count(), 7);
  struct Case {
    const char* what;
    QPoint at;
    int selected;
  };
  // Cells of 120 at 4, 128, 252 across and 4, 128 down.
  const Case cases[] = {
      {"inside the second cell", {200, 60}, 1},
      {"left border pixel of the second cell", {128, 60}, -1},
      {"first inner pixel", {129, 5}, 1},
      {"gap between cells", {126, 60}, -1},
      {"gap between rows", {60, 126}, -1},
      {"second row", {60, 200}, 3},
      {"beyond the last cell", {200, 300}, -1},
  };
  for (const Case& c : cases) {
    g.SetSelected(0);
    g.ThumbMouseDown(Qt::LeftButton, Qt::NoModifier, c.at.x(), c.at.y());
    EXPECT_EQ(g.Selected(), c.selected) << c.what;
  }
  // Real clicks: on a cell (through its picture's place) and on the empty area.
  int clicks = 0;
  QObject* sender = nullptr;
  g.OnClick = [&](QObject* s) {
    ++clicks;
    sender = s;
  };
  Tthumbnail* third = g.Thumbs().ThumbAt(2);
  Click(third, {60, 60});
  Click(third, {60, 60}, QEvent::MouseButtonRelease);
  EXPECT_EQ(g.Selected(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(sender, third);
  Click(g.widget(), {200, 300});
  Click(g.widget(), {200, 300}, QEvent::MouseButtonRelease);
  EXPECT_EQ(g.Selected(), -1);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(sender, &g);
  // A double click reports once and selects.
  int doubles = 0;
  g.OnDblClick = [&](QObject*) { ++doubles; };
  Click(third, {60, 60});
  Click(third, {60, 60}, QEvent::MouseButtonRelease);
  Click(third, {60, 60}, QEvent::MouseButtonDblClick);
  Click(third, {60, 60}, QEvent::MouseButtonRelease);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(g.Selected(), 2);
}

TEST(ThumbGrid, SelectionColours) {
  TempDir dir;
  TTHumbview g;
  ReadPictures(g, dir, 3);
  ASSERT_EQ(g.Count(), 3);
  const QPalette& pal = g.palette();
  EXPECT_EQ(g.Thumbs().ThumbAt(0)->TitleColor(), pal.color(QPalette::Highlight));
  g.SetSelected(2);
  EXPECT_EQ(g.Thumbs().ThumbAt(0)->TitleColor(), pal.color(QPalette::Button));
  EXPECT_EQ(g.Thumbs().ThumbAt(2)->TitleColor(), pal.color(QPalette::Highlight));
  EXPECT_EQ(g.Thumbs().ThumbAt(2)->TitleFontColor(), pal.color(QPalette::HighlightedText));
  EXPECT_THROW(g.SetSelected(3), std::out_of_range);
}

TEST(ThumbGrid, Keyboard) {
  TempDir dir;
  TTHumbview g;
  ReadPictures(g, dir, 7);
  ASSERT_EQ(g.Count(), 7);
  QStringList boxes;
  const auto old = TTHumbview::SetMessageBox([&](QWidget*, const QString& text) { boxes << text; });
  struct Case {
    int from, key, to;
  };
  const Case cases[] = {
      {0, Qt::Key_Right, 1}, {6, Qt::Key_Right, 6}, {0, Qt::Key_Left, 0},  {1, Qt::Key_Down, 4},
      {4, Qt::Key_Down, 4},  {4, Qt::Key_Up, 1},    {3, Qt::Key_End, 6},   {5, Qt::Key_Home, 0},
      {-1, Qt::Key_Right, 0}, {2, Qt::Key_PageDown, 2}, {2, Qt::Key_PageUp, 2},
  };
  for (const Case& c : cases) {
    g.SetSelected(c.from);
    Key(&g, c.key);
    EXPECT_EQ(g.Selected(), c.to) << "from " << c.from << " key " << std::hex << c.key;
  }
  EXPECT_EQ(boxes, QStringList({"Page Down", "Page Up"}));
  // Columns first: the arrows swap their roles.
  g.SetScrollMode(SMHorizontal);
  const int p = g.PerLine();
  ASSERT_GE(p, 1);
  g.SetSelected(0);
  Key(&g, Qt::Key_Down);
  EXPECT_EQ(g.Selected(), 1);
  g.SetSelected(0);
  Key(&g, Qt::Key_Right);
  EXPECT_EQ(g.Selected(), p < 7 ? p : 0);
  TTHumbview::SetMessageBox(old);
}

TEST(ThumbGrid, EnterAndEscapeStayWithTheGrid) {
  QDialog dialog;
  auto* g = new TTHumbview(&dialog);
  dialog.show();
  g->setFocus();
  bool rejected = false;
  QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
  Key(g, Qt::Key_Escape);
  Key(g, Qt::Key_Return);
  EXPECT_FALSE(rejected);
  EXPECT_TRUE(dialog.isVisible());
}

TEST(ThumbGrid, SelectedFile) {
  TempDir dir;
  const QString folder = PictureFolder(dir, 12);
  TTHumbview g;
  Catalogue(g, 393, 265, SMVertical, 60);
  g.SetAutoScrolling(false);
  PaintAndRead(g);
  g.SetSelectedFile(folder + "/p11.bmp");
  EXPECT_EQ(g.Count(), 12);
  EXPECT_EQ(g.Selected(), 11);
  EXPECT_EQ(g.SelectedFile(), folder + "/p11.bmp");
  // Scrolled into view although AutoScrolling is off.
  const Tthumbnail* cell = g.Thumbs().ThumbAt(11);
  EXPECT_LE(cell->mapTo(&g, QPoint(0, cell->height())).y(), g.height());
  // A file that is not there: the folder is read and its first cell selected.
  g.SetSelectedFile(folder + "/absent.bmp");
  EXPECT_EQ(g.Selected(), 0);
  // A file at the root keeps "/" as its folder.
  g.SetSelectedFile(QStringLiteral("/absent-tarnelo.bmp"));
  EXPECT_EQ(g.Directory(), QStringLiteral("/"));
}

TEST(ThumbGrid, ScrollsTheSelectionIntoView) {
  TempDir dir;
  TTHumbview g;
  ReadPictures(g, dir, 30);
  ASSERT_EQ(g.Count(), 30);
  std::vector<qint64> pictures;
  for (int i = 0; i < 30; ++i) pictures.push_back(g.Thumbs().ThumbAt(i)->Image()->Picture().cacheKey());
  Key(&g, Qt::Key_End);
  g.grab();
  const Tthumbnail* last = g.Thumbs().ThumbAt(29);
  const QPoint top = last->mapTo(&g, QPoint(0, 0));
  EXPECT_GE(top.y(), 0);
  EXPECT_LE(top.y() + last->height(), g.height());
  EXPECT_GT(g.verticalScrollBar()->value(), 0);
  Key(&g, Qt::Key_Home);
  g.grab();
  EXPECT_EQ(g.verticalScrollBar()->value(), 0);
  // Scrolling shows the pictures the cells hold: nothing is read again.
  for (int i = 0; i < 30; ++i) EXPECT_EQ(g.Thumbs().ThumbAt(i)->Image()->Picture().cacheKey(), pictures[size_t(i)]);
  // SMboth on a fresh grid lays its cells out with the PerLine of the empty grid until a
  // size setting re-arranges them.
  TTHumbview both;
  Catalogue(both, 393, 265, SMboth, 60);
  PaintAndRead(both);
  both.SetDirectory(QString::fromStdString(dir.Path()));
  ASSERT_EQ(both.Count(), 30);
  EXPECT_EQ(both.Thumbs().ThumbAt(9)->pos(), QPoint(4, 9 * 120 + 10 * 4));
  both.resize(400, 265);
  QCoreApplication::processEvents();
  EXPECT_EQ(both.PerLine(), 6);
  EXPECT_EQ(both.Thumbs().ThumbAt(9)->pos(), QPoint(4 + 3 * 124, 128));
}

TEST(ThumbGrid, AnswersWhileReadingAndSurvivesBeingClosed) {
  TempDir dir;
  const QString folder = PictureFolder(dir, 20);
  TTHumbview g;
  Catalogue(g, 393, 265, SMVertical, 60);
  PaintAndRead(g);
  // A click and a nested folder assignment arrive while the pictures load.
  int loadedAtClick = -1, max = -1, progress = 0, stops = 0;
  g.OnStartScanning = [&](QObject*, int m) { max = m; };
  g.OnScanProgress = [&](QObject*, int position, bool&) {
    progress = position;
    if (position == 5)
      QTimer::singleShot(0, &g, [&] {
        loadedAtClick = progress;
        g.SetDirectory(QStringLiteral("/elsewhere"));  // ignored while reading, but for the selection index
        g.ThumbMouseDown(Qt::LeftButton, Qt::NoModifier, 200, 200);
      });
  };
  g.OnStopScanning = [&](QObject*) { ++stops; };
  g.SetDirectory(folder);
  EXPECT_EQ(max, 19);
  EXPECT_EQ(progress, 20);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(loadedAtClick, 5);
  EXPECT_EQ(g.Count(), 20);
  EXPECT_EQ(g.Directory(), folder);
  EXPECT_EQ(g.Selected(), 4);  // the click's cell, kept after the read
  // Break stops after that picture.
  g.OnScanProgress = [&](QObject*, int position, bool& stop) { stop = position == 3; };
  g.SetDirectory(folder);
  EXPECT_FALSE(g.Thumbs().ThumbAt(2)->Image()->Empty());
  EXPECT_TRUE(g.Thumbs().ThumbAt(3)->Image()->Empty());
  // A grid destroyed in the middle of its read (its window closed) is left alone.
  QPointer<TTHumbview> doomed = new TTHumbview;
  doomed->grab();
  QCoreApplication::processEvents();
  doomed->OnScanProgress = [&](QObject*, int position, bool&) {
    if (position == 2) QTimer::singleShot(0, [&] { delete doomed.data(); });
  };
  doomed->SetDirectory(folder);
  EXPECT_TRUE(doomed.isNull());
}
