// The project page: working sizes, the removal walk, adding files and folders, picking one.
#include <gtest/gtest.h>

#include "core/ImageStrip.h"
#include "core/ProjectList.h"
#include "core/ScriptDialogs.h"
#include "test_mainform_fixture.h"
#include "test_project_helpers.h"
#include "thumbs/ThumbGrid.h"

namespace {

using core::ResizeStep;
using core::WorkingSize;

// One row of the table: the choice made on the page, the picture's size and the resizes expected,
// in order. An empty steps list means the picture keeps its size.
struct SizeCase {
  const char* name;
  WorkingSize choice;
  int w, h;
  std::vector<ResizeStep> steps;
};

class WorkingSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(WorkingSizes, Steps) {
  const SizeCase& c = GetParam();
  EXPECT_EQ(core::WorkingSizeSteps(c.choice, c.w, c.h), c.steps);
}

// Items 0 to 4 set the width and the height follows: 1000 x 2000 at 320 gives 320 x 640. Item 6
// uses the output limits, and with both on there are two steps: width 800 first gives 800 x 400,
// then height 300 gives 600 x 300, not 800 x 300.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkingSizes,
    ::testing::Values(
        SizeCase{"PortraitAtItem0", {0}, 1000, 2000, {{320, 640}}},
        SizeCase{"LandscapeAtItem1", {1}, 1000, 500, {{480, 240}}},
        SizeCase{"SmallIsScaledUp", {3}, 100, 50, {{800, 400}}},
        SizeCase{"Item4", {4}, 2048, 1536, {{1024, 768}}},
        SizeCase{"HalfGoesToEvenDown", {0}, 640, 5, {{320, 2}}},       // 2.5 → 2
        SizeCase{"HalfGoesToEvenUp", {0}, 640, 7, {{320, 4}}},         // 3.5 → 4
        SizeCase{"ThinSideAtLeastOne", {0}, 100000, 3, {{320, 1}}},    // 0.0096 → 1
        SizeCase{"Item5KeepsTheSize", {5}, 1000, 2000, {}},
        SizeCase{"NoItemKeepsTheSize", {-1}, 1000, 2000, {}},
        SizeCase{"OutputSizeWithLimitOff", {6, false, true, false, 800, 600}, 1000, 500, {}},
        SizeCase{"OutputWidth", {6, true, true, false, 800, 600}, 1000, 500, {{800, 400}}},
        SizeCase{"OutputHeight", {6, true, false, true, 800, 300}, 1000, 500, {{600, 300}}},
        SizeCase{"OutputBothKeepTheFirstRatio", {6, true, true, true, 800, 300}, 1000, 500, {{800, 400}, {600, 300}}},
        SizeCase{"EmptyPicture", {0}, 0, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectListRules, RemovalWalkAndThumbnailSelection) {
  // Lines 2 and 4 of 5 (1-based) are selected: the walk removes position 1, then 2.
  EXPECT_EQ(core::RemovalWalk({false, true, false, true, false}), (std::vector<int>{1, 2}));
  // With all three selected, each removal moves the next line up to 0, so the walk names position
  // 0 three times.
  EXPECT_EQ(core::RemovalWalk({true, true, true}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(core::RemovalWalk({false, false}), (std::vector<int>{}));
  // The current thumbnail, 3, counts as selected along with the marked one, 1. An index outside
  // the list, such as -1, 7 or 9, is passed over.
  EXPECT_EQ(core::SelectionFromThumbs(5, 3, {1}), (std::vector<bool>{false, true, false, true, false}));
  EXPECT_EQ(core::SelectionFromThumbs(3, -1, {}), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(core::SelectionFromThumbs(2, 7, {9, -1}), (std::vector<bool>{false, false}));
}

TEST(ProjectListRules, StatusTextAndFolderListing) {
  EXPECT_EQ(core::PictureStatusText("/home/ann/Фото/лето.jpg", 1000, 2000), QStringLiteral("лето.jpg - 1000 x 2000"));
  QTemporaryDir dir;
  // The names are out of order and mixed in case, so the listing has to sort them and match
  // "b.PNG" without regard to case.
  for (const char* name : {"b.PNG", "a.jpg", "c.tif", "dtif", "e.txt", "f.jpeg", "g.gif", "h.bmp", "i.tiff", "j.jpe"})
    coretest::WriteBytes(dir.filePath(name), "x");
  QDir(dir.path()).mkdir("k.jpg");  // a folder is not a picture
  // The mask's "*tif" has no dot: "dtif" is listed; ".jpe" is not in the folder mask.
  EXPECT_EQ(core::ListFolderPictures(dir.path()),
            (QStringList{"a.jpg", "b.PNG", "c.tif", "dtif", "f.jpeg", "g.gif", "h.bmp", "i.tiff"}));
  EXPECT_TRUE(core::AddBatchFilter().contains("*.jpe"));
  EXPECT_TRUE(core::AddBatchFilter().contains("(*.jpg *.jpeg *.jpe)"));
}

TEST(ThumbGridCells, ThumbnailIsFittedAndCentredOnWhite) {
  QTemporaryDir dir;
  const QString wide = coretest::WritePng(dir.filePath("wide.png"), 200, 100, 0xFF0000C0u);
  // 200 x 100 is fitted to 90 x 45, which leaves about 22 white rows above and below; rows 5 and
  // 84 lie in those bands and row 45 in the picture.
  const QImage t = thumbs::MakeThumbnail(wide);
  ASSERT_EQ(t.size(), QSize(90, 90));
  EXPECT_EQ(t.pixel(45, 5), 0xFFFFFFFFu);   // white band above the 90 × 45 picture
  EXPECT_EQ(t.pixel(45, 84), 0xFFFFFFFFu);  // and below
  // Picture adds only to the blue of its base, so the middle keeps at least 0xC0 of blue and
  // almost no red.
  EXPECT_GE(qBlue(t.pixel(45, 45)), 0xC0);
  EXPECT_LT(qRed(t.pixel(45, 45)), 0x40);
  // A JPEG far larger than the cell goes through the reduced decode and still fills it.
  const QImage j = thumbs::MakeThumbnail(coretest::WriteJpeg(dir.filePath("big.jpg"), 1600, 1600));
  ASSERT_EQ(j.size(), QSize(90, 90));
  // A square picture leaves no bands, so even a pixel next to the corner is not white.
  EXPECT_NE(j.pixel(1, 1), 0xFFFFFFFFu);
  coretest::WriteBytes(dir.filePath("bad.jpg"), "not a picture");
  EXPECT_THROW(thumbs::MakeThumbnail(dir.filePath("bad.jpg")), std::exception);
}

TEST(ThumbGridCells, SelectionFrameAndCacheBound) {
  QListWidget view;
  thumbs::ThumbGrid& grid = *new thumbs::ThumbGrid(&view);
  EXPECT_EQ(grid.parent(), &view);  // the view owns its grid
  QImage black(90, 90, QImage::Format_ARGB32);
  black.fill(0xFF000000u);
  // Forty cells are at least as many as the cache holds, so drawing them all later fills it to its
  // bound.
  for (int i = 0; i < 40; ++i) {
    grid.InsertBlank(i, QStringLiteral("/p/%1.jpg").arg(i));
    grid.SetThumbnail(i, black);
  }
  QImage cell = grid.CellPicture(0);
  ASSERT_EQ(cell.size(), QSize(110, 110));
  EXPECT_EQ(cell.pixel(0, 0), 0xFFFFFFFFu);     // border
  EXPECT_EQ(cell.pixel(8, 50), 0xFFFFFFFFu);    // no frame while not selected
  EXPECT_EQ(cell.pixel(50, 50), 0xFF000000u);   // thumbnail
  // Cell 0 has been drawn once already, so the selection must also make a kept copy of it give way
  // to a new one with the frame.
  grid.Select(0, true);
  cell = grid.CellPicture(0);
  // The 90-wide thumbnail sits 10 in from the edge and covers 10..99; the frame lies just outside
  // it, from 7 on the left and top to 102 on the right and bottom.
  for (QPoint p : {QPoint(7, 50), QPoint(9, 50), QPoint(50, 7), QPoint(102, 50), QPoint(50, 102)})
    EXPECT_EQ(cell.pixel(p), 0xFFFF0000u) << p.x() << "," << p.y();
  EXPECT_EQ(cell.pixel(6, 50), 0xFFFFFFFFu);    // frame 3 wide: 7..9
  EXPECT_EQ(cell.pixel(10, 50), 0xFF000000u);
  for (int i = 0; i < 40; ++i) grid.CellPicture(i);
  EXPECT_EQ(grid.CachedCells(), thumbs::kThumbCache);
  grid.Remove(39);
  EXPECT_EQ(grid.Count(), 39);
  EXPECT_EQ(grid.Path(38), "/p/38.jpg");
}

TEST(ThumbGridCells, PrefetchGivesTheSameThumbnailsAndStopsAtTheBadOne) {
  QTemporaryDir dir;
  QStringList paths;
  for (int i = 0; i < 6; ++i) paths << coretest::WritePng(dir.filePath(QString("%1.png").arg(i)), 50 + 30 * i, 60);
  coretest::WriteBytes(dir.filePath("bad.png"), "zzz");
  // The bad file takes index 4 and pushes 4.png to 5 and 5.png to 6. The error belongs to index 4
  // alone: the four before it and the one after still match a direct MakeThumbnail.
  paths.insert(4, dir.filePath("bad.png"));
  thumbs::ThumbnailPrefetch pre(paths, 3);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pre.Take(i), thumbs::MakeThumbnail(paths[i])) << i;
  EXPECT_THROW(pre.Take(4), std::runtime_error);
  EXPECT_EQ(pre.Take(5), thumbs::MakeThumbnail(paths[5]));
}

// ---- The page in the main window.

class ProjectPage : public coretest::MainFormTest {
 protected:
  // The base SetUp comes first, since the tests work on its form. The chooser is a member, so it
  // is installed before SetUp runs and removed after TearDown.
  void SetUp() override {
    MainFormTest::SetUp();
    ASSERT_TRUE(dir.isValid());
  }
  QString Png(const char* name, int w, int h) { return coretest::WritePng(dir.filePath(name), w, h); }
  thumbs::ThumbGrid& grid() { return *form->thumbGrid; }
  QStringList Lines() {
    QStringList out;
    for (int i = 0; i < form->BList->count(); ++i) out << form->BList->item(i)->text();
    return out;
  }
  // Read beside Lines(): the list and the grid must hold the same paths in the same order,
  // whichever of them is on view.
  QStringList ThumbPaths() {
    QStringList out;
    for (int i = 0; i < grid().Count(); ++i) out << grid().Path(i);
    return out;
  }
  QTemporaryDir dir;
  coretest::ChooserScript chooser;
};

TEST_F(ProjectPage, ShowProjectImageAtEveryWorkingSize) {
  const QString file = Png("portrait.png", 1000, 2000);
  chooser.openFiles.push_back({file});
  form->FilesAddB();
  struct Case {
    int item;
    bool limitAll;
    int w, h;
  } cases[] = {{0, false, 320, 640},  {1, false, 480, 960},   {2, false, 640, 1280}, {3, false, 800, 1600},
               {4, false, 1024, 2048}, {5, false, 1000, 2000}, {6, false, 1000, 2000}, {6, true, 700, 1400}};
  // These output limits are set for all cases but count only for item 6 with LimitAll on, where
  // width 700 gives 700 x 1400.
  form->OutW->setValue(700);
  form->WCheck->setChecked(true);
  for (const Case& c : cases) {
    form->Limitor->setCurrentIndex(c.item);
    form->LimitAll->setChecked(c.limitAll);
    grid().SetCurrent(0);
    form->ShowProjectImage();
    EXPECT_EQ(doc().Base().Width(), c.w) << c.item;
    EXPECT_EQ(doc().Base().Height(), c.h) << c.item;
    // The strip keeps the file at its full size; only the editor's picture is brought to the
    // working size. The status text gives the file's size too.
    EXPECT_EQ(form->SIMG->Picture().Width(), 1000);
    EXPECT_EQ(form->SIMG->Picture().Height(), 2000);
    EXPECT_EQ(form->StatusText(1), QStringLiteral("portrait.png - 1000 x 2000"));
  }
}

// The undo and redo steps belong to the previous file: whatever the working size, Ctrl+Z and
// Ctrl+Y must not bring its picture back under the new file's name.
TEST_F(ProjectPage, ShowingAProjectPictureForgetsTheStepsOfThePreviousOne) {
  const QString a = Png("a.png", 400, 300), b = Png("b.png", 500, 250);
  chooser.openFiles.push_back({a, b});
  form->FilesAddB();
  struct Case {
    int item;
    bool limitAll;
    gfx::StretchFilter filter;  // the resize's bilinear one, or linear at the file's own size
  } cases[] = {{0, false, gfx::sfLinear2}, {4, false, gfx::sfLinear2}, {6, true, gfx::sfLinear2},
               {5, false, gfx::sfLinear},  {6, false, gfx::sfLinear}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    form->Limitor->setCurrentIndex(c.item);
    form->LimitAll->setChecked(c.limitAll);
    // A filter no case expects, so that a match at the end proves that showing a project picture
    // sets it.
    doc().Base().stretchFilter = gfx::sfNearest;
    form->BList->setCurrentRow(0);
    form->Lista->setChecked(true);
    form->BListClick();
    // Two edits of file a, the second undone: an undo and a redo step.
    form->SaveUndoEffect();
    doc().Base().Fill(0xFF00FF00u);
    form->SaveUndoEffect();
    doc().Base().Fill(0xFFFF0000u);
    form->N17Click();
    form->SaveUndoEffect();
    doc().Base().Fill(0xFF0000FFu);
    // Without a step to forget, the checks after b is shown would pass for nothing.
    ASSERT_TRUE(form->undo.CanUndo());
    form->BList->setCurrentRow(1);
    form->BListClick();
    const gfx::Bitmap32 shown = doc().Base();
    // a is 4:3 and b 2:1, and a working size keeps the proportions, so the ratio tells which file
    // is shown in every case.
    EXPECT_EQ(shown.Height() * 2, shown.Width());  // b's proportions
    EXPECT_FALSE(form->undo.CanUndo());
    EXPECT_FALSE(form->undo.CanRedo());
    EXPECT_EQ(doc().Base().stretchFilter, c.filter);
    for (const auto key : {Qt::Key_Z, Qt::Key_Y}) {
      form->PressKey(QKeySequence(Qt::CTRL | key));
      EXPECT_TRUE(SamePixels(doc().Base(), shown));
    }
    form->undo.ForgetAll();
  }
}

TEST_F(ProjectPage, ShowingAProjectPictureDropsTheLayers) {
  chooser.openFiles.push_back({Png("a.png", 400, 300)});
  form->FilesAddB();
  doc().AddLayer(coretest::MakeLayer(10, 10, 0xFFFFFFFFu, {0, 0, 10, 10}));
  // The selection points at a layer that is about to go, so it has to be cleared together with the
  // layers.
  doc().SetSelection(&doc().Layer(0));
  form->ShowProjectImage();
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_EQ(doc().SelectedLayer(), nullptr);
}

TEST_F(ProjectPage, AddingTwoFilesToThreeShowsLineOneAfresh) {
  // Each file has a width of its own, 300 to 340, so the strip's width tells which line is shown.
  const QStringList first{Png("1.png", 300, 200), Png("2.png", 310, 200), Png("3.png", 320, 200)};
  chooser.openFiles.push_back(first);
  form->FilesAddB();
  // The user looks at line 3, then adds two more.
  form->BList->setCurrentRow(2);
  form->Lista->setChecked(true);
  form->ThumbaClick();
  form->BListClick();
  EXPECT_EQ(form->SIMG->Picture().Width(), 320);
  // Overwritten so that the hint found later must have been written by the second adding.
  form->SetStatus(0, "something else");
  chooser.openFiles.push_back({Png("4.png", 330, 200), Png("5.png", 340, 200)});
  form->FilesAddB();
  EXPECT_EQ(Lines(), first + QStringList({dir.filePath("4.png"), dir.filePath("5.png")}));
  EXPECT_EQ(ThumbPaths(), Lines());
  EXPECT_EQ(form->SIMG->Picture().Width(), 300);  // line 1 again
  EXPECT_EQ(doc().Base().Width(), 320);           // Limitor item 0
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Масштаб изображения регулируется колесом прокрутки"));
  EXPECT_TRUE(form->TipTimer->isActive());
  EXPECT_EQ(form->TipTimer->interval(), 7000);
  EXPECT_TRUE(form->TipTimer->isSingleShot());
  // The slot is called directly, so the test need not wait the seven seconds.
  form->TipTimer->stop();
  form->TipTimerTimer();
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Редактируйте выбранное изображение"));
  // Cancelling the dialog with a non-empty list still shows line 1 afresh.
  form->SIMG->SetPicture(coretest::Solid(5, 5, 0xFF000000u));
  form->FilesAddB();
  EXPECT_EQ(chooser.openFilesShown, 3);
  EXPECT_EQ(Lines().size(), 5);
  EXPECT_EQ(form->SIMG->Picture().Width(), 300);
  EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(ProjectPage, CancellingWithAnEmptyListDoesNothing) {
  form->FilesAddB();
  EXPECT_TRUE(doc().Base().Empty());
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Начните работу с добавления файлов в проект"));
  EXPECT_FALSE(form->TipTimer->isActive());
}

TEST_F(ProjectPage, ABadFileStopsTheAddingAndKeepsTheEarlierOnes) {
  coretest::WriteBytes(dir.filePath("bad.jpg"), "broken");
  chooser.openFiles.push_back({Png("1.png", 30, 20), dir.filePath("bad.jpg"), Png("3.png", 30, 20)});
  // Guarded returns false when its body throws and puts the error in a message box, which boxes
  // collects.
  EXPECT_FALSE(editor::Guarded([&] { form->FilesAddB(); }));
  ASSERT_EQ(boxes.texts.size(), 1);
  // The bad file's line and its blank thumbnail are added before it is decoded, so both stay,
  // while 3.png is not reached.
  EXPECT_EQ(Lines(), (QStringList{dir.filePath("1.png"), dir.filePath("bad.jpg")}));
  EXPECT_EQ(grid().Count(), 2);
  EXPECT_TRUE(grid().Thumbnail(1).isNull());  // its blank entry stays
}

TEST_F(ProjectPage, RemovingThumbnailsTwoAndFourOfFive) {
  QStringList files;
  for (int i = 1; i <= 5; ++i) files << Png(QString("%1.png").arg(i).toUtf8().constData(), 20 + i, 20);
  chooser.openFiles.push_back(files);
  form->FilesAddB();
  grid().SetCurrent(1);
  grid().Select(1, true);
  grid().Select(3, true);
  const int shownBefore = doc().Base().Width();
  // Positions 1 and 3 go by the walk 1, then 2: after the first removal the fourth file stands at
  // 2.
  form->Button5Click();
  EXPECT_EQ(Lines(), (QStringList{files[0], files[2], files[4]}));
  EXPECT_EQ(ThumbPaths(), Lines());
  EXPECT_EQ(doc().Base().Width(), shownBefore);  // the editor keeps what it shows
  // The list view removes its own selection; the pop-up menu's items follow it.
  form->Lista->setChecked(true);
  form->ThumbaClick();
  form->BList->clearSelection();
  // The handler that runs before the menu opens sets the items' enabled state from the list's
  // selection, so it is called by hand after each change.
  form->TPropaPopup();
  for (QAction* a : form->TPropa->actions()) {
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->isEnabled());
    }
  }
  form->BList->item(0)->setSelected(true);
  form->BList->item(2)->setSelected(true);
  form->TPropaPopup();
  for (QAction* a : form->TPropa->actions()) {
    if (!a->isSeparator()) {
      EXPECT_TRUE(a->isEnabled());
    }
  }
  form->N57Click();
  EXPECT_EQ(Lines(), (QStringList{files[2]}));
  EXPECT_EQ(ThumbPaths(), Lines());
  form->Button6Click();
  EXPECT_EQ(form->BList->count(), 0);
  EXPECT_EQ(grid().Count(), 0);
}

TEST_F(ProjectPage, PickingAFileAndAnUnreadableOne) {
  coretest::WriteBytes(dir.filePath("gone.png"), "x");
  chooser.openFiles.push_back({Png("a.png", 100, 50), Png("b.png", 60, 120)});
  form->FilesAddB();
  grid().SetCurrent(1);
  form->BAVIImageSelect();
  EXPECT_EQ(form->SIMG->Picture().Width(), 60);
  EXPECT_EQ(form->StatusText(1), QStringLiteral("b.png - 60 x 120"));
  // The file changed on disk into something unreadable: the strip keeps its picture, no box.
  coretest::WriteBytes(dir.filePath("a.png"), "broken now");
  grid().SetCurrent(0);
  form->BAVIImageSelect();
  EXPECT_EQ(form->SIMG->Picture().Width(), 60);
  EXPECT_TRUE(boxes.texts.isEmpty());
  // The name comes from the newly picked file, the size from the picture still in the strip, so
  // the text pairs a.png with b's 60 x 120.
  EXPECT_EQ(form->StatusText(1), QStringLiteral("a.png - 60 x 120"));
}

TEST_F(ProjectPage, ListOrThumbnails) {
  form->Lista->setChecked(true);
  form->ThumbaClick();
  // isVisibleTo asks whether the widget would show if the form did, so the test does not need the
  // window on screen.
  EXPECT_FALSE(form->BAVI->isVisibleTo(form.get()));
  EXPECT_TRUE(form->BList->isVisibleTo(form.get()));
  form->Thumba->setChecked(true);
  form->ThumbaClick();
  EXPECT_TRUE(form->BAVI->isVisibleTo(form.get()));
  EXPECT_FALSE(form->BList->isVisibleTo(form.get()));
}

TEST_F(ProjectPage, AddingAFolderStartsAtTheLastFolderChosen) {
  QDir(dir.path()).mkdir("pics");
  QDir(dir.path()).mkdir("pics/sub");
  const QString pics = dir.filePath("pics");
  coretest::WritePng(pics + "/b.png", 40, 30);
  coretest::WritePng(pics + "/a.png", 50, 30);
  // The folder listing does not go into subfolders, so c.png must stay out.
  coretest::WritePng(pics + "/sub/c.png", 50, 30);
  coretest::WriteBytes(pics + "/notes.txt", "x");
  // Cancelled before any folder was chosen: nothing is added.
  form->Button4Click();
  EXPECT_EQ(form->BList->count(), 0);
  chooser.folder.push_back(pics);
  form->Button4Click();
  EXPECT_EQ(Lines(), (QStringList{pics + "/a.png", pics + "/b.png"}));
  EXPECT_EQ(ThumbPaths(), Lines());
  EXPECT_EQ(form->SIMG->Picture().Width(), 50);
  // Next time the dialog starts at that folder; cancelling keeps it, so the folder is added again.
  form->Button4Click();
  ASSERT_EQ(chooser.folderStarts.size(), 3);
  EXPECT_EQ(chooser.folderStarts[2], pics);
  // The remembered folder is added again without dropping duplicates: two lines become four.
  EXPECT_EQ(form->BList->count(), 4);
  // The folder edit lives in the batch window, which no command shows.
  auto* batch = form->findChild<core::TBatch*>();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->windowTitle(), QStringLiteral("Пакетная обработка"));
  EXPECT_FALSE(batch->isVisible());
}

}  // namespace
