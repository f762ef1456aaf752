// New, Open, Save and Save As in the running window: the files they write, the save target
// they leave, the save question, and opening that fails part-way.
#include <gtest/gtest.h>

#include "core/ImageStrip.h"

#include <sys/stat.h>

#include <map>
#include "../codecs/DiskTestUtil.h"
#include "test_files_ui_fixture.h"

namespace {

using coretest::FilesUi;

// The side files take the full project name and add to it, so Trip.qzp gets Trip.qzp.qzs,
// Trip.qzp.qzs.lst and Trip.qzp.pos in PScripts. SaveProjectAs queues the name for the save dialog
// and returns the path with the extension on it.
TEST_F(FilesUi, SaveAsWritesFourFilesAndAppendsTheExtensionOnlyWhenMissing) {
  const QStringList pics = AddPictures({"a.png", "b.png"});
  RecordActions({"Оттенки серого", "Зеркально", "Оттенки серого"});
  form->OutFold->setText("/data/Вывод");
  doc().ModifiedFlag = editor::kModified;
  const QString trip = SaveProjectAs("Trip");
  EXPECT_EQ(trip, Work("Trip.qzp"));
  EXPECT_EQ(core::ReadTextLines(trip), pics);
  // Each stored action takes 1120 bytes, so three of them make 3 × 1120 = 3360.
  EXPECT_EQ(coretest::ReadBytes(Side("Trip.qzp.qzs")).size(), 3360);
  EXPECT_EQ(core::ReadTextLines(Side("Trip.qzp.qzs.lst")),
            (QStringList{"Оттенки серого", "Зеркально", "Оттенки серого"}));
  // The output folder is the first line of the .pos file. value(0) gives an empty string for a
  // file without lines, so a bad save fails the comparison instead of reading past the end.
  EXPECT_EQ(core::ReadTextLines(Side("Trip.qzp.pos")).value(0), "/data/Вывод");
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  EXPECT_EQ(form->StatusText(0), trip);
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{trip});
  EXPECT_EQ(core::RecentIconItem(*form), 0);
  // Choosing the existing Trip.qzp writes it again, not Trip.qzp.qzp.
  EXPECT_EQ(SaveProjectAs("Trip.qzp"), trip);
  EXPECT_FALSE(QFile::exists(Work("Trip.qzp.qzp")));
  EXPECT_FALSE(QFile::exists(Side("Trip.qzp.qzp.qzs")));
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{trip});  // already listed
  EXPECT_TRUE(boxes.texts.isEmpty());
}

// The save target outlives openName: Open fills that field and Save As empties it, yet a later
// Save still goes to the file named last. The number of lines in A and B shows which of the two
// was written.
TEST_F(FilesUi, SaveTargetsThroughOpenSaveAsSaveAndNew) {
  AddPictures({"1.png"});
  const QString a = SaveProjectAs("A");
  // Open A, Save As B, then Save: the files go to B.
  chooser.openFile.push_back(a);
  form->mnFileOpenClick();
  EXPECT_EQ(state().openName, a);
  const QString b = SaveProjectAs("B");
  EXPECT_TRUE(state().openName.isEmpty());
  AddPictures({"2.png"});
  form->Save1Click();
  // B holds 1.png from the opened A plus 2.png, while A keeps its single line. A Save that still
  // aimed at A would turn these two counts round.
  EXPECT_EQ(core::ReadTextLines(b).size(), 2);
  EXPECT_EQ(core::ReadTextLines(a).size(), 1);
  // A further Open of A: Save writes A again.
  chooser.openFile.push_back(a);
  form->mnFileOpenClick();
  AddPictures({"3.png"});
  form->Save1Click();
  EXPECT_EQ(core::ReadTextLines(a).size(), 2);
  EXPECT_EQ(core::ReadTextLines(b).size(), 2);
  // The two dialogs are those of SaveProjectAs for A and for B. Both calls of Save1Click found a
  // target and showed none.
  EXPECT_EQ(chooser.saveFileShown, 2);
  // New empties the lists; the next Save asks for a name again.
  RecordActions({"Оттенки серого"});
  doc().ModifiedFlag = 0;
  form->NewPrClick();
  EXPECT_EQ(form->BList->count(), 0);
  EXPECT_EQ(form->thumbGrid->Count(), 0);
  EXPECT_EQ(form->ActList->count(), 0);
  EXPECT_TRUE(doc().Base().Empty());
  EXPECT_TRUE(form->SIMG->Picture().Empty());
  EXPECT_EQ(form->OutFold->text(), QDir::homePath());
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Начните работу с добавления файлов в проект"));
  EXPECT_EQ(form->StatusText(1), QStringLiteral("Нет изображения"));
  EXPECT_EQ(doc().ModifiedFlag, 0);  // New leaves the flag
  // No name is queued, so the dialog that comes up counts as cancelled. That it comes up at all,
  // as the third one, shows that New has dropped A as the target.
  form->Save1Click();  // cancelled
  EXPECT_EQ(chooser.saveFileShown, 3);
  EXPECT_EQ(core::ReadTextLines(a).size(), 2);
  // New with an empty list does nothing, even with actions listed.
  RecordActions({"Зеркально"});
  form->NewPrClick();
  EXPECT_EQ(form->ActList->count(), 1);
}

// Saves a project with settings away from their defaults, starts a new window and opens the
// project there. What the checks find must then have come from the files and not from the controls
// of the old window.
TEST_F(FilesUi, OpenReadsEverythingBack) {
  const QStringList pics = AddPictures({"x.png", "y.png"}, 64, 48);
  RecordActions({"Оттенки серого", "Зеркально"});
  form->Typos->setCurrentIndex(1);
  form->CompOut->setValue(80);
  form->NameRules->setCurrentIndex(1);
  form->OutWord->setText("Фото №");
  form->LimitAll->setChecked(true);
  form->OutW->setValue(800);
  // Taken before the save, as the bytes that slots 1 and 2 must hold again after opening.
  const QByteArray records = editor::SerializeStoredActions(2);
  const QString p = SaveProjectAs("P");
  Restart();
  ASSERT_EQ(boxes.texts.size(), 1);  // no settings files in this program folder: one box
  boxes.texts.clear();
  // The action records are global and outlive the window. Left filled, they would match the saved
  // bytes even if opening never read the .qzs file.
  for (auto& r : editor::ActionRecords) r.Clear();
  chooser.openFile.push_back(p);
  form->mnFileOpenClick();
  EXPECT_EQ(Lines(form->BList), pics);
  EXPECT_EQ(form->thumbGrid->Count(), 2);
  EXPECT_FALSE(form->thumbGrid->Thumbnail(1).isNull());
  EXPECT_EQ(Lines(form->ActList), (QStringList{"Оттенки серого", "Зеркально"}));
  EXPECT_EQ(editor::SerializeStoredActions(2), records);
  EXPECT_EQ(form->Typos->currentIndex(), 1);
  EXPECT_EQ(form->CompOut->value(), 80);
  EXPECT_EQ(form->NameRules->currentIndex(), 1);
  EXPECT_TRUE(form->LimitAll->isChecked());
  EXPECT_TRUE(form->WCheck->isChecked());
  EXPECT_EQ(form->OutW->value(), 800);
  // The picture shown keeps its own width of 64, while the document's base image is 320 wide, so
  // the two are checked apart.
  EXPECT_EQ(form->SIMG->Picture().Width(), 64);
  EXPECT_EQ(doc().Base().Width(), 320);
  EXPECT_EQ(form->StatusText(0), p);
  EXPECT_TRUE(form->TipTimer->isActive());
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{p});
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
}

// One way through the save question. The answer, saveAsName and pick are what the user does;
// asked, opened and savedFirst are what must come of it.
struct QuestionCase {
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  QMessageBox::StandardButton answer;
  bool saveAsName;   // the Save As dialog gets a name (else it is cancelled)
  bool pick;         // the open dialog, when it comes, gets the other project (else it is cancelled)
  bool asked;        // the open dialog came
  bool opened;       // the other project was opened
  bool savedFirst;   // the current project was written before
};

// Joins the window fixture to the table of answers, so every row runs with a new window and a new
// temporary folder.
class SaveQuestion : public FilesUi, public ::testing::WithParamInterface<QuestionCase> {};

// Other is saved and left through New before cur.png is added, so the current project has no save
// target and a Yes must go through the Save As dialog.
TEST_P(SaveQuestion, BeforeOpening) {
  const QuestionCase c = GetParam();
  AddPictures({"other.png"});
  const QString other = SaveProjectAs("Other");
  form->NewPrClick();
  AddPictures({"cur.png"});
  doc().ModifiedFlag = editor::kModified;
  boxes.answer = c.answer;
  // With nothing queued, the Save As dialog returns as cancelled.
  if (c.saveAsName) chooser.saveFile.push_back(Work("Current"));
  chooser.openFile.push_back(c.pick ? other : QString());
  // SaveProjectAs and New ran before this point, so the dialog is counted as a difference from
  // here.
  const int openShown = chooser.openFileShown;
  const QStringList recent = core::RecentCaptions(*form);
  form->mnFileOpenClick();
  // Comparing the whole list also rules out a second box, such as an error after the question.
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Проект был изменён. Сохранить?")});
  EXPECT_EQ(chooser.openFileShown - openShown, c.asked ? 1 : 0);
  if (!c.savedFirst) {
    EXPECT_EQ(core::RecentCaptions(*form), recent);  // the current project was not saved under a new name
  }
  EXPECT_EQ(QFile::exists(Work("Current.qzp")), c.savedFirst);
  if (c.opened) {
    EXPECT_EQ(Lines(form->BList), QStringList{Work("other.png")});
    EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  } else {
    // Where nothing was opened, the old list must stand and the flag must still say modified, or
    // the next close would drop the changes without asking.
    EXPECT_EQ(Lines(form->BList), QStringList{Work("cur.png")});
    EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  }
}

// After the name and the answer the values run saveAsName, pick, asked, opened, savedFirst. In
// YesSaved, Current.qzp is written, then the open dialog comes once and Other replaces the list.
// In the Cancel row both dialogs have an answer waiting, so a dialog shown by mistake would go
// through and be noticed.
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion,
                         ::testing::Values(QuestionCase{"Cancel", QMessageBox::Cancel, true, true, false, false, false},
                                           QuestionCase{"No", QMessageBox::No, true, true, true, true, false},
                                           QuestionCase{"YesSaved", QMessageBox::Yes, true, true, true, true, true},
                                           // The save dialog cancelled: the question counts as Cancel.
                                           QuestionCase{"YesSaveCancelled", QMessageBox::Yes, false, true, false, false,
                                                        false},
                                           // The open dialog cancelled after No: nothing changes.
                                           QuestionCase{"NoOpenCancelled", QMessageBox::No, true, false, true, false,
                                                        false}),
                         [](const auto& info) { return std::string(info.param.name); });

// close() returns false when the window refuses to close. Each attempt here answers Yes, and only
// the outcome of the save that follows differs: cancelled, failed, completed.
TEST_F(FilesUi, ClosingAfterYesClosesOnlyWhenTheSaveCompleted) {
  AddPictures({"c.png"});
  doc().ModifiedFlag = editor::kModified;
  boxes.answer = QMessageBox::Yes;
  form->show();
  EXPECT_FALSE(form->close());  // Save As cancelled
  EXPECT_TRUE(form->isVisible());
  // PScripts cannot be made (a file stands in its way): the save fails, the window stays.
  QDir(program).rmdir("PScripts");
  // rmdir removes a folder only when it is empty, which holds here because no save has completed
  // yet. The plain file then keeps a folder of that name from being made.
  coretest::WriteBytes(program + "/PScripts", "file");
  chooser.saveFile.push_back(Work("C"));
  EXPECT_FALSE(form->close());
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  // The first attempt asks and its dialog is cancelled without a message. The second asks and then
  // reports the failed write.
  EXPECT_EQ(boxes.texts.size(), 3);  // two questions and the error
  QFile::remove(program + "/PScripts");
  // The name queued before was used up by the failed attempt, so it is queued again.
  chooser.saveFile.push_back(Work("C"));
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(QFile::exists(Side("C.qzp.pos")));
}

// SetUp makes PScripts, so it is removed here to have the save create it.
TEST_F(FilesUi, MissingSideFolderIsCreated) {
  QDir(program + "/PScripts").removeRecursively();
  AddPictures({"m.png"});
  SaveProjectAs("M");
  EXPECT_TRUE(QFile::exists(Side("M.qzp.qzs")));
  EXPECT_TRUE(QFile::exists(Side("M.qzp.qzs.lst")));
  EXPECT_TRUE(QFile::exists(Side("M.qzp.pos")));
}

// Opening must take over nothing from a project until all its files have proved readable. Bad
// differs from Good in pictures, captions, records and output folder, so a part taken over too
// early shows in one of the checks.
TEST_F(FilesUi, ADamagedSideFileLeavesTheCurrentProjectUntouched) {
  AddPictures({"good.png"});
  RecordActions({"Зеркально"});
  const QString good = SaveProjectAs("Good");
  AddPictures({"more.png"});
  RecordActions({"Оттенки серого", "Зеркально"});
  const QString bad = SaveProjectAs("Bad");
  // The bytes of Bad's four files, from which each round rebuilds the project before damaging it.
  std::map<QString, QByteArray> whole;
  for (const QString& f : {bad, Side("Bad.qzp.qzs"), Side("Bad.qzp.qzs.lst"), Side("Bad.qzp.pos")})
    whole[f] = coretest::ReadBytes(f);
  chooser.openFile.push_back(good);
  form->mnFileOpenClick();
  // Typed after Good was opened and never saved, so it also shows that a failed opening does not
  // reload the current project.
  form->OutFold->setText("/keep/me");
  const QByteArray before = editor::SerializeStoredActions(1);
  // One kind of damage: what labels a failing check, apply does the harm. Bad has two captions and
  // needs 2 × 1120 = 2240 bytes of records. 1120 bytes cover one caption only, and 2300 leave 60
  // bytes over after two records.
  struct Damage {
    const char* what;
    std::function<void()> apply;
  } damages[] = {
      {"records shorter than the captions", [&] { coretest::WriteBytes(Side("Bad.qzp.qzs"), QByteArray(1120, 'x')); }},
      {"records not whole", [&] { coretest::WriteBytes(Side("Bad.qzp.qzs"), QByteArray(2300, 'x')); }},
      {"output settings missing", [&] { QFile::remove(Side("Bad.qzp.pos")); }},
      {"caption list missing", [&] { QFile::remove(Side("Bad.qzp.qzs.lst")); }},
  };
  for (const Damage& d : damages) {
    // This also brings back a file that the round before removed, so each damage is tested alone.
    for (const auto& [f, bytes] : whole) coretest::WriteBytes(f, bytes);  // whole again, then damaged
    d.apply();
    const QStringList recent = core::RecentCaptions(*form);
    boxes.texts.clear();
    // With the flag at 0 no save question comes, so the one box counted below is the error.
    doc().ModifiedFlag = 0;
    chooser.openFile.push_back(bad);
    EXPECT_FALSE(editor::Guarded([&] { form->mnFileOpenClick(); })) << d.what;
    EXPECT_EQ(boxes.texts.size(), 1) << d.what;
    EXPECT_EQ(Lines(form->BList), QStringList{Work("good.png")}) << d.what;
    EXPECT_EQ(form->thumbGrid->Count(), 1) << d.what;
    EXPECT_EQ(Lines(form->ActList), QStringList{"Зеркально"}) << d.what;
    EXPECT_EQ(editor::SerializeStoredActions(1), before) << d.what;
    EXPECT_EQ(form->OutFold->text(), "/keep/me") << d.what;
    // A later Save must still write Good. Had the target moved to Bad, it would overwrite that
    // project with Good's pictures.
    EXPECT_EQ(state().SaveTarget(), good) << d.what;
    EXPECT_EQ(core::RecentCaptions(*form), recent) << d.what;
    EXPECT_EQ(doc().ModifiedFlag, 0) << d.what;
    EXPECT_EQ(form->StatusText(0), good) << d.what;
  }
}

// Two ways to be unreadable: p1.png exists but holds no picture, and p3.png is gone. Neither stops
// the project from opening.
TEST_F(FilesUi, UnreadablePicturesGetBlankThumbnailsAndOneMessage) {
  AddPictures({"p1.png", "p2.png", "p3.png"});
  const QString p = SaveProjectAs("Pics");
  coretest::WriteBytes(Work("p1.png"), "gone bad");
  QFile::remove(Work("p3.png"));
  Restart();
  // The restart reported the missing settings files, and that box must not count below.
  boxes.texts.clear();
  chooser.openFile.push_back(p);
  form->mnFileOpenClick();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains("p1.png"));
  EXPECT_TRUE(boxes.texts[0].contains("p3.png"));
  EXPECT_FALSE(boxes.texts[0].contains("p2.png"));
  thumbs::ThumbGrid& grid = *form->thumbGrid;
  // Unreadable pictures keep their place, so the grid's index still matches the row in the picture
  // list.
  ASSERT_EQ(grid.Count(), 3);
  EXPECT_TRUE(grid.Thumbnail(0).isNull());
  EXPECT_FALSE(grid.Thumbnail(1).isNull());
  EXPECT_TRUE(grid.Thumbnail(2).isNull());
  EXPECT_EQ(Lines(form->BList).size(), 3);
  EXPECT_EQ(state().openName, p);
}

// A save covers four files, and a disk that fills up between them must not leave new and old ones
// mixed. The bytes of all four are compared with those taken before the failure.
TEST_F(FilesUi, AFailedSaveSaysSoAndLeavesTheSavedProject) {
  AddPictures({"s1.png", "s2.png"});
  RecordActions({"Оттенки серого", "Зеркально"});
  const QString a = SaveProjectAs("A");
  const QString files[] = {a, Side("A.qzp.qzs"), Side("A.qzp.qzs.lst"), Side("A.qzp.pos")};
  std::map<QString, QByteArray> saved;
  for (const QString& f : files) saved[f] = coretest::ReadBytes(f);
  AddPictures({"s3.png"});
  RecordActions({"Оттенки серого", "Зеркально", "Оттенки серого"});
  form->OutFold->setText("/новый/вывод");
  doc().ModifiedFlag = editor::kModified;
  const QStringList recent = core::RecentCaptions(*form);
  boxes.texts.clear();
  {
    // The three records alone need 3360 bytes, far over the 300 allowed. The disk fails only
    // inside this block, so the Save at the end of the test has room again.
    disktest::FailingDisk disk(300);  // the project file fits, its side files do not
    EXPECT_FALSE(editor::Guarded([&] { form->Save1Click(); }));
    chooser.saveFile.push_back(Work("B"));
    EXPECT_FALSE(editor::Guarded([&] { form->N3Click(); }));
  }
  ASSERT_EQ(boxes.texts.size(), 2);
  for (const QString& text : boxes.texts) {
    EXPECT_TRUE(text.startsWith(QStringLiteral("Проект не сохранён. Не удаётся записать файл «"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("на диске нет места"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("Файлы проекта на диске остались прежними."))) << text.toStdString();
  }
  // The project file itself would have fitted, so it matters that it too is unchanged: it may not
  // be replaced before the side files are written.
  for (const QString& f : files) EXPECT_EQ(coretest::ReadBytes(f), saved[f]) << f.toStdString();
  EXPECT_FALSE(QFile::exists(Work("B.qzp")));
  // Hidden entries are listed as well, so a temporary file left under a hidden name would be
  // found.
  EXPECT_TRUE(QDir(program + "/PScripts").entryList({"B*"}, QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  // The failed Save As must not make B the target, or the next Save would go to a project that was
  // never written.
  EXPECT_EQ(state().SaveTarget(), a);
  EXPECT_EQ(core::RecentCaptions(*form), recent);
  // With room again the same Save goes through.
  form->Save1Click();
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  EXPECT_EQ(core::ReadTextLines(a).size(), 3);
  EXPECT_EQ(core::ReadTextLines(Side("A.qzp.pos")).value(0), "/новый/вывод");
}

// Opening a pipe for reading waits until something opens it for writing, which nobody does here.
// The window must therefore find out what kind of file it has before it opens it.
TEST_F(FilesUi, PipesAndFoldersInAProjectAreRefusedWithoutFreezing) {
  const QString pipe = Work("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkpath(Work("folder.jpg")));
  const QString good = coretest::WritePng(Work("good.png"), 40, 30);
  const QString p = Work("Pipes.qzp");
  // Written straight to disk, without the window, so the pipe and the folder get into the list
  // without passing through the add command. The two empty lists make it a project without
  // actions.
  core::WriteProject(program, p, {pipe, Work("folder.jpg"), good}, {}, {}, core::OutputFromControls(*form));
  // Set up before the opening, so that a blocked read ends in a failed check and not in a test run
  // that hangs.
  disktest::PipeWatchdog guard(pipe.toStdString());
  chooser.openFile.push_back(p);
  form->mnFileOpenClick();
  EXPECT_FALSE(guard.Fired()) << "opening the project blocked on the pipe";
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(pipe));
  EXPECT_TRUE(boxes.texts[0].contains(Work("folder.jpg")));
  EXPECT_FALSE(boxes.texts[0].contains(good));
  thumbs::ThumbGrid& grid = *form->thumbGrid;
  ASSERT_EQ(grid.Count(), 3);
  EXPECT_TRUE(grid.Thumbnail(0).isNull());
  EXPECT_TRUE(grid.Thumbnail(1).isNull());
  EXPECT_FALSE(grid.Thumbnail(2).isNull());
  // Picking the pipe in the list does not block either.
  form->BList->setCurrentRow(0);
  form->BListClick();
  EXPECT_FALSE(guard.Fired());
}

}  // namespace
