// The settings files at start and close, the recent-projects submenu, and scripts.
#include <gtest/gtest.h>

#include "core/Forms.h"
#include "core/ImageStrip.h"
#include "core/ScriptDialogs.h"
#include "core/WindowSettings.h"
#include "../codecs/DiskTestUtil.h"
#include "test_files_ui_fixture.h"

#include <QMenuBar>
#include <QScreen>

namespace {

using coretest::FilesUi;

// The macro must expand to a plain string literal, because it is joined to the rest of the path at
// compile time.
QString AssetFolder() { return QStringLiteral(TARNELO_TEST_DATA "/../assets/program"); }

class Settings : public FilesUi {
 protected:
  // QFile::copy does not overwrite, so this works once per test and only while the three files are
  // absent. The ASSERT leaves this helper, not the test that called it.
  void CopyFirstStartFiles() {
    for (const char* f : {"CForm.atp", "View.atp", "Dirs.lst"})
      ASSERT_TRUE(QFile::copy(AssetFolder() + "/" + f, program + "/" + f)) << f;
  }
  void WriteRecord(const core::WindowPlacement& p) {
    coretest::WriteBytes(program + "/CForm.atp", core::MakeWindowSettings(p).ToBytes());
  }
  // The height in the settings record leaves out the menu bar. A record of 500 gives a window of
  // 500 plus the menu bar's height, and this takes the bar off again.
  int ClientHeight() { return form->height() - form->menuBar()->sizeHint().height(); }
};

// Runs two starts: one on the files shipped with the program, the next on the files the first
// window wrote when it closed. Both must look the same.
TEST_F(Settings, FirstStartFilesOpenTheDesignedWindow) {
  // The program folder's own CForm.atp is the designed record.
  EXPECT_EQ(coretest::ReadBytes(AssetFolder() + "/CForm.atp"), core::DefaultWindowSettings(0, 0).ToBytes());
  EXPECT_EQ(coretest::ReadBytes(AssetFolder() + "/Dirs.lst"), QByteArray("Clear\r\n"));
  EXPECT_EQ(coretest::ReadBytes(AssetFolder() + "/View.atp"), QByteArray());
  CopyFirstStartFiles();
  Restart();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join("|").toStdString();
  EXPECT_EQ(form->width(), 909);
  EXPECT_EQ(ClientHeight(), 616);
  EXPECT_TRUE(form->Thumba->isChecked());
  EXPECT_EQ(form->Limitor->currentIndex(), 0);
  // The first line of the shipped list is "Clear", which stands for no projects and is shown as
  // the "Empty" item.
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{"Empty"});
  EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);
  // Closing writes the single line "Empty"; the next start shows the same.
  form->show();
  ASSERT_TRUE(form->close());
  EXPECT_EQ(coretest::ReadBytes(program + "/Dirs.lst"), QByteArray("Empty\r\n"));
  EXPECT_EQ(coretest::ReadBytes(program + "/CForm.atp").size(), 56);
  Restart();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{"Empty"});
  EXPECT_EQ(form->width(), 909);
  EXPECT_EQ(ClientHeight(), 616);
}

// Missing files are gathered into one message that names all three, and the window still opens
// with its defaults.
TEST_F(Settings, MissingFilesAreReportedOnceAndDefaultsUsed) {
  Restart();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains("View.atp"));
  EXPECT_TRUE(boxes.texts[0].contains("CForm.atp"));
  EXPECT_TRUE(boxes.texts[0].contains("Dirs.lst"));
  EXPECT_TRUE(form->Thumba->isChecked());
  EXPECT_EQ(core::RecentCaptions(*form), QStringList{"Empty"});
  // A record cut short: one box, the rest read.
  CopyFirstStartFiles();
  // A whole record has 56 bytes, so 20 cannot be read as one. The other two files are present by
  // now, which leaves this one as the reason for the box.
  coretest::WriteBytes(program + "/CForm.atp", QByteArray(20, '\0'));
  boxes.texts.clear();
  Restart();
  EXPECT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(form->width(), 909);
}

// Writes a record for each row and starts a window on it. In the first row "Left" shows the
// picture list, "3" selects the fourth entry of Limitor and state 0 gives a normal window of the
// recorded size.
TEST_F(Settings, WindowRecordChoices) {
  CopyFirstStartFiles();
  struct Case {
    const char* view;
    const char* limit;
    int state;
    bool list;
    int limitIndex;
    bool maximised;
  } cases[] = {{"Left", "3", 0, true, 3, false},
               {"left", "0", 0, false, 0, false},  // only exactly "Left" means the list
               {"Right", "6", 2, false, 6, true}};
  for (const Case& c : cases) {
    core::TWindowSettings r = core::DefaultWindowSettings(0, 0);
    r.WindowState = uint8_t(c.state);
    r.ViewSide = c.view;
    r.LimitIndex = c.limit;
    r.Width = 700;
    r.Height = 500;
    coretest::WriteBytes(program + "/CForm.atp", r.ToBytes());
    Restart();
    EXPECT_TRUE(boxes.texts.isEmpty()) << c.view;
    EXPECT_EQ(form->Lista->isChecked(), c.list) << c.view;
    // The window is never shown in this test, so isVisible would be false in every row.
    // isVisibleTo asks whether the list would show together with the window.
    EXPECT_EQ(form->BList->isVisibleTo(form.get()), c.list) << c.view;
    EXPECT_EQ(form->Limitor->currentIndex(), c.limitIndex) << c.view;
    EXPECT_EQ(bool(form->windowState() & Qt::WindowMaximized), c.maximised) << c.view;
    // A maximised window takes its size from the screen, so the recorded 700 by 500 is checked
    // only for normal ones.
    if (!c.maximised) {
      EXPECT_EQ(form->width(), 700);
      EXPECT_EQ(ClientHeight(), 500);
    }
  }
}

TEST_F(Settings, OversizedRecordsOpenAWindowThatFitsTheScreen) {
  // A damaged record must not ask for a window (and a backing store) of billions of pixels.
  CopyFirstStartFiles();
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // The designed size is allowed even on a smaller screen: with 800 pixels available, maxW is 909.
  const int maxW = std::max(avail.width(), 909), maxH = std::max(avail.height(), 616);
  // The rows spoil the record in different places: both sides of the window, the preview height
  // alone, and the width alone.
  struct Case {
    int width, height;
    const char* preview;
  } cases[] = {{2000000000, 2000000000, "257"}, {700, 500, "999999999"}, {40000, 300, "100"}};
  for (const Case& c : cases) {
    core::TWindowSettings r = core::DefaultWindowSettings(0, 0);
    r.Width = c.width;
    r.Height = c.height;
    r.PreviewHeight = c.preview;
    coretest::WriteBytes(program + "/CForm.atp", r.ToBytes());
    Restart();
    EXPECT_TRUE(boxes.texts.isEmpty()) << c.width;
    EXPECT_LE(form->width(), maxW) << c.width;
    // The record's height does not include the menu bar, so the bar is added to the limit.
    EXPECT_LE(form->height(), maxH + form->menuBar()->sizeHint().height()) << c.width;
    EXPECT_LE(form->SIMG->height(), ClientHeight()) << c.preview;
    // A width within the limit must be kept as it is. 700 is always below 909 or more, while 40000
    // would be compared only on a screen that wide.
    if (c.width <= maxW) {
      EXPECT_EQ(form->width(), c.width);
    }
  }
}

// Checks that the record keeps two things apart: that the window was maximised, and the normal
// size to go back to.
TEST_F(Settings, AWindowClosedMaximisedOpensMaximised) {
  CopyFirstStartFiles();
  Restart();
  form->Lista->setChecked(true);
  form->Limitor->setCurrentIndex(4);
  form->showMaximized();
  // Lets the change to maximised take effect before the window closes and writes its record.
  QApplication::processEvents();
  ASSERT_TRUE(form->close());
  const QByteArray bytes = coretest::ReadBytes(program + "/CForm.atp");
  ASSERT_EQ(bytes.size(), 56);
  // The window state is the first byte of the record, and 2 means maximised.
  EXPECT_EQ(uint8_t(bytes[0]), 2);
  Restart();
  EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(form->Lista->isChecked());
  EXPECT_EQ(form->Limitor->currentIndex(), 4);
  // Shown normal again with the size it had before maximising.
  form->showNormal();
  // Had the maximised size been stored, the window would come back as wide as the screen.
  EXPECT_EQ(form->width(), 909);
}

// Takes a project through save, close, a new start and the recent list, without using the open
// dialog.
TEST_F(Settings, AProjectSurvivesARestartThroughTheRecentList) {
  CopyFirstStartFiles();
  Restart();
  const QStringList pics = AddPictures({"s1.png", "s2.png"});
  RecordActions({"Оттенки серого", "Зеркально"});
  form->OutFold->setText(dir.filePath("out"));
  form->Typos->setCurrentIndex(3);
  const QByteArray records = editor::SerializeStoredActions(2);
  const QString keep = SaveProjectAs("Keep");
  form->show();
  ASSERT_TRUE(form->close());  // saved: no question
  EXPECT_TRUE(boxes.texts.isEmpty());
  // The records live outside the window and would otherwise still hold the right values after the
  // restart, whether or not the project was read.
  for (auto& r : editor::ActionRecords) r.Clear();
  Restart();
  ASSERT_EQ(core::RecentCaptions(*form), QStringList{keep});
  // Item 0 is the only one listed. The click must do what Open does: fill the lists, set the save
  // target and mark the project as saved.
  core::RecentItemClick(*form, 0);
  EXPECT_EQ(Lines(form->BList), pics);
  EXPECT_EQ(Lines(form->ActList), (QStringList{"Оттенки серого", "Зеркально"}));
  EXPECT_EQ(editor::SerializeStoredActions(2), records);
  EXPECT_EQ(form->OutFold->text(), dir.filePath("out"));
  EXPECT_EQ(form->Typos->currentIndex(), 3);
  EXPECT_EQ(core::RecentIconItem(*form), 0);
  EXPECT_EQ(state().SaveTarget(), keep);
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  EXPECT_TRUE(boxes.texts.isEmpty());
}

// The bytes of a Dirs.lst and the captions the submenu must show for it.
struct DirsCase {
  const char* name;
  QByteArray file;
  QStringList captions;
};

// Builds on Settings for its CopyFirstStartFiles, which puts the other two settings files in place
// so that a start gives no message.
class DirsList : public Settings, public ::testing::WithParamInterface<DirsCase> {};

TEST_P(DirsList, Captions) {
  CopyFirstStartFiles();
  // Overwrites the copied list. A missing Dirs.lst would be reported in a box, while the empty one
  // of the NoLine row is not.
  coretest::WriteBytes(program + "/Dirs.lst", GetParam().file);
  Restart();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(core::RecentCaptions(*form), GetParam().captions);
  EXPECT_EQ(form->N12->actions().size(), GetParam().captions.size());
  // -1 means that no item carries the icon: the projects are listed, but none is open after a
  // start.
  EXPECT_EQ(core::RecentIconItem(*form), -1);
}

// "Clear" on the first line hides whatever follows, so /a.qzp does not show. Of six lines the
// first five are kept in file order, and /1 drops off. The last row is not valid UTF-8, so the
// file is read as Windows-1251.
INSTANTIATE_TEST_SUITE_P(
    Files, DirsList,
    ::testing::Values(DirsCase{"Clear", "Clear\r\n/a.qzp\r\n", {"Empty"}}, DirsCase{"NoLine", "", {"Empty"}},
                      DirsCase{"Two", "/b.qzp\r\n/a.qzp\r\n", {"/b.qzp", "/a.qzp"}},
                      DirsCase{"SixLines", "/6\r\n/5\r\n/4\r\n/3\r\n/2\r\n/1\r\n", {"/6", "/5", "/4", "/3", "/2"}},
                      DirsCase{"Windows1251", "D:\\\xD4\xEE\xF2\xEE.qzp\r\n", {"D:\\Фото.qzp"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Recent projects in use.

TEST_F(FilesUi, RecentProjectsKeepTheFiveNewest) {
  QStringList projects;
  for (int i = 1; i <= 6; ++i) {
    // This has to empty the picture list in each round, because R3 is expected further down to
    // hold r3.png and nothing else.
    form->Button6Click();
    // The pointer from constData is good until the end of this statement, since the temporary byte
    // array lives that long. AddPictures has used it by then.
    AddPictures({QString("r%1.png").arg(i).toUtf8().constData()});
    projects << SaveProjectAs(QString("R%1").arg(i));
  }
  // The newest comes first. The sixth save pushes out R1, which is projects[0].
  EXPECT_EQ(core::RecentCaptions(*form),
            (QStringList{projects[5], projects[4], projects[3], projects[2], projects[1]}));
  EXPECT_EQ(core::RecentIconItem(*form), 0);
  // Opening a listed project from the submenu keeps the order and moves the icon.
  doc().ModifiedFlag = 0;
  // Item 3 is projects[2], that is R3, as the list runs from projects[5] down to projects[1].
  core::RecentItemClick(*form, 3);
  EXPECT_EQ(core::RecentCaptions(*form),
            (QStringList{projects[5], projects[4], projects[3], projects[2], projects[1]}));
  EXPECT_EQ(core::RecentIconItem(*form), 3);
  EXPECT_EQ(Lines(form->BList), QStringList{Work("r3.png")});
  EXPECT_EQ(state().openName, projects[2]);
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
  // A click while modified, answered Cancel: nothing opens, the project stays modified.
  doc().ModifiedFlag = editor::kModified;
  boxes.answer = QMessageBox::Cancel;
  core::RecentItemClick(*form, 0);
  EXPECT_EQ(Lines(form->BList), QStringList{Work("r3.png")});
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  EXPECT_EQ(core::RecentIconItem(*form), 3);
  // A listed project that is gone: one box, the item stays, the current project too.
  boxes.answer = QMessageBox::No;
  boxes.texts.clear();
  QFile::remove(projects[4]);
  // The flag is still set to modified, so the question comes first. After No the opening goes on
  // and fails at the removed R5, which is item 1.
  EXPECT_FALSE(editor::Guarded([&] { core::RecentItemClick(*form, 1); }));
  EXPECT_EQ(boxes.texts.size(), 2);  // the question, then the error
  EXPECT_EQ(Lines(form->BList), QStringList{Work("r3.png")});
  EXPECT_EQ(core::RecentCaptions(*form).size(), 5);
  // The icon marks the open project, so it stays on R3 and does not move to the item clicked in
  // vain.
  EXPECT_EQ(core::RecentIconItem(*form), 3);
  EXPECT_EQ(state().openName, projects[2]);
  // The menu items themselves run the same command.
  form->N12Click();
  doc().ModifiedFlag = 0;
  // Item 4 is the oldest one left, R2. The flag was cleared just before, so no question comes in
  // between.
  form->N12->actions().at(4)->trigger();
  EXPECT_EQ(Lines(form->BList), QStringList{Work("r2.png")});
  EXPECT_EQ(core::RecentIconItem(*form), 4);
}

// The flag is set to modified because a click that went on to open something would then ask to
// save first. No box at all shows that it stops before that.
TEST_F(FilesUi, ThePlaceholderDoesNothing) {
  ASSERT_EQ(core::RecentCaptions(*form), QStringList{"Empty"});
  AddPictures({"keep.png"});
  doc().ModifiedFlag = editor::kModified;
  form->N15Click();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_EQ(core::RecentIconItem(*form), -1);
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
}

// The exit command writes Dirs.lst first and only then asks. Cancel therefore keeps the window
// open but leaves the list on disk up to date.
TEST_F(FilesUi, ExitWritesTheRecentListBeforeTheQuestion) {
  AddPictures({"e.png"});
  const QString e = SaveProjectAs("E");
  doc().ModifiedFlag = editor::kModified;
  boxes.answer = QMessageBox::Cancel;
  form->show();
  form->N5Click();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(core::ReadTextLines(program + "/Dirs.lst"), QStringList{e});
  EXPECT_FALSE(QFile::exists(program + "/CForm.atp"));  // only FormClose writes it
}

// ---- Scripts.

class Scripts : public FilesUi {
 protected:
  // The hook types the name into the dialog before its queued result is returned. The cast skips
  // any other kind of dialog that comes up meanwhile.
  void SaveScript(const QString& name) {
    chooser.beforeModal = [name](QDialog& d) {
      if (auto* w = qobject_cast<core::TNaScr*>(&d)) w->Edit1->setText(name);
    };
    chooser.modal.push_back(QDialog::Accepted);
    form->Button17Click();
  }
  // Opens the load window, selects name (when listed), closes it with result.
  QStringList LoadScript(const QString& name, int result = QDialog::Accepted) {
    // Filled from inside the hook, so the caller gets what the window offered before anything was
    // loaded. It stays empty if the window never came up.
    QStringList listed;
    chooser.beforeModal = [&](QDialog& d) {
      auto* w = qobject_cast<core::TLoadScript*>(&d);
      ASSERT_NE(w, nullptr);
      for (int i = 0; i < w->SCBox->count(); ++i) listed << w->SCBox->item(i)->text();
      const auto found = w->SCBox->findItems(name, Qt::MatchExactly);
      if (!found.isEmpty()) {
        w->SCBox->setCurrentItem(found.first());
      } else {
        // A name that is not listed leaves the window without a selection, which is how the tests
        // press the load button on nothing.
        w->SCBox->clearSelection();
      }
    };
    chooser.modal.push_back(result);
    form->Button18Click();
    return listed;
  }
  QString Script(const QString& f) { return program + "/Scripts/" + f; }
};

// Saves four actions as a script, puts another list in their place and loads the script back. The
// flag stays at 0 after the save, so saving a script does not mark the project as changed.
TEST_F(Scripts, PortraitRoundTrip) {
  RecordActions({"Оттенки серого", "Зеркально", "Оттенки серого", "Зеркально"});
  const QByteArray records = editor::SerializeStoredActions(4);
  doc().ModifiedFlag = 0;
  SaveScript("Portrait");
  // Four actions of 1120 bytes each make 4480.
  EXPECT_EQ(coretest::ReadBytes(Script("Portrait.qzs")).size(), 4480);
  EXPECT_EQ(core::ReadTextLines(Script("Portrait.qzs.lst")).size(), 4);
  EXPECT_EQ(doc().ModifiedFlag, 0);
  // Another list in its place, then the script back.
  RecordActions({"Зеркально"});
  // Slots count from 1, so slot 2 belongs to the script's four actions and must be overwritten.
  // Slot 5 lies behind them and must keep its name.
  editor::ActionRecords[2].SetName("Flip");
  editor::ActionRecords[5].SetName("Spare");
  const QStringList listed = LoadScript("Portrait.qzs");
  // The folder also holds Portrait.qzs.lst, but the window lists the record files alone.
  EXPECT_EQ(listed, QStringList{"Portrait.qzs"});
  EXPECT_EQ(Lines(form->ActList), (QStringList{"Оттенки серого", "Зеркально", "Оттенки серого", "Зеркально"}));
  EXPECT_EQ(editor::SerializeStoredActions(4), records);
  EXPECT_EQ(editor::ActionRecords[5].NameText(), "Spare");  // later slots keep old records
  // "Закрыть", or "Загрузить" with nothing selected, changes nothing.
  RecordActions({"Зеркально"});
  // First a selected script with the window dismissed, then the load button with nothing selected.
  // Either way the list must stay as it is.
  LoadScript("Portrait.qzs", QDialog::Rejected);
  LoadScript("none");
  EXPECT_EQ(Lines(form->ActList), QStringList{"Зеркально"});
  EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(Scripts, DeleteAsksAndLeavesTheCaptionFile) {
  RecordActions({"Зеркально"});
  SaveScript("Portrait");
  SaveScript("Other");
  // Built directly and not through Button18Click, so its button can be pressed several times.
  // FormActivate fills the list.
  core::TLoadScript w(form.get());
  w.FormActivate();
  ASSERT_EQ(w.SCBox->count(), 2);
  w.SCBox->setCurrentRow(1);
  // Portrait was saved first but stands in row 1, after Other. The check makes sure that the right
  // script is about to be deleted.
  ASSERT_EQ(w.SCBox->currentItem()->text(), "Portrait.qzs");
  // Only Yes deletes. Closing the question with Cancel must count as No.
  for (auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
    boxes.answer = answer;
    w.Button1Click();
    EXPECT_TRUE(QFile::exists(Script("Portrait.qzs")));
  }
  boxes.answer = QMessageBox::Yes;
  w.Button1Click();
  EXPECT_EQ(boxes.texts.last(), QStringLiteral("Вы действительно хотите удалить данный скрипт?"));
  EXPECT_FALSE(QFile::exists(Script("Portrait.qzs")));
  EXPECT_TRUE(QFile::exists(Script("Portrait.qzs.lst")));
  EXPECT_EQ(w.SCBox->count(), 1);
  // No selection: nothing deleted, nothing asked.
  w.SCBox->clearSelection();
  // Clearing the selection does not change the current item in Qt, so that is reset separately.
  // Otherwise the button could still find a script to delete.
  w.SCBox->setCurrentItem(nullptr);
  const int asked = int(boxes.texts.size());
  w.Button1Click();
  EXPECT_EQ(int(boxes.texts.size()), asked);
  EXPECT_TRUE(QFile::exists(Script("Other.qzs")));
}

// Besides the empty name and the dots, these are names with a separator of either kind. With
// "../x" the script would land in the program folder as x.qzs, outside Scripts.
TEST_F(Scripts, RefusedNamesWriteNothing) {
  RecordActions({"Зеркально"});
  for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    boxes.texts.clear();
    EXPECT_FALSE(editor::Guarded([&] { SaveScript(QString::fromUtf8(name)); })) << name;
    EXPECT_EQ(boxes.texts.size(), 1) << name;
  }
  // Hidden files count too: an empty name with the extension added would give ".qzs", which an
  // ordinary listing leaves out.
  EXPECT_TRUE(QDir(program + "/Scripts").entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(QFile::exists(program + "/x.qzs"));
  // A missing Scripts folder is made.
  QDir(program + "/Scripts").removeRecursively();
  SaveScript("Made");
  EXPECT_TRUE(QFile::exists(Script("Made.qzs")));
}

// A script is two files that belong together, so a failure at the second must leave the first as
// it was. New records with old captions would no longer match.
TEST_F(Scripts, AFailedSaveLeavesTheEarlierScript) {
  RecordActions({"Оттенки серого", "Зеркально"});
  SaveScript("Portrait");
  const QByteArray records = coretest::ReadBytes(Script("Portrait.qzs"));
  const QByteArray captions = coretest::ReadBytes(Script("Portrait.qzs.lst"));
  RecordActions({"Зеркально", "Оттенки серого", "Зеркально"});
  boxes.texts.clear();
  {
    // The limit covers both files together. Three records take 3 × 1120 = 3360 bytes and leave 20,
    // while the three captions need 20 + 29 + 20 = 69 in UTF-8 with their line ends.
    disktest::FailingDisk disk(3380);  // the records fit, the captions do not
    EXPECT_FALSE(editor::Guarded([&] { SaveScript("Portrait"); }));
  }
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Скрипт не сохранён. Не удаётся записать файл «%1»: на диске нет места")
                                            .arg(Script("Portrait.qzs.lst"))))
      << boxes.texts[0].toStdString();
  EXPECT_EQ(coretest::ReadBytes(Script("Portrait.qzs")), records);
  EXPECT_EQ(coretest::ReadBytes(Script("Portrait.qzs.lst")), captions);
  // The two files of the earlier script and no temporary file, hidden or not.
  EXPECT_EQ(QDir(program + "/Scripts").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Both scripts were saved with two captions. One then loses its caption file, and the other is cut
// to 1120 bytes, which is one record for two captions.
TEST_F(Scripts, ADamagedScriptLeavesTheActionList) {
  RecordActions({"Оттенки серого", "Зеркально"});
  SaveScript("NoCaptions");
  SaveScript("Short");
  QFile::remove(Script("NoCaptions.qzs.lst"));
  coretest::WriteBytes(Script("Short.qzs"), QByteArray(1120, 'z'));
  RecordActions({"Зеркально"});
  // Covers slot 2 as well, which the one-action list does not use, so a partial load into that
  // slot would be noticed too.
  const QByteArray before = editor::SerializeStoredActions(2);
  for (const char* f : {"NoCaptions.qzs", "Short.qzs"}) {
    boxes.texts.clear();
    EXPECT_FALSE(editor::Guarded([&] { LoadScript(QString::fromUtf8(f)); })) << f;
    EXPECT_EQ(boxes.texts.size(), 1) << f;
    EXPECT_EQ(Lines(form->ActList), QStringList{"Зеркально"}) << f;
    EXPECT_EQ(editor::SerializeStoredActions(2), before) << f;
  }
}

}  // namespace

namespace {

// Works on the global window pointers without a fixture, so it first makes sure that no main
// window is left from elsewhere.
TEST(FormsOfTheProjectPages, CreatedInTheirPlacesAndFreedWithTheMainWindow) {
  ASSERT_EQ(core::MainForm, nullptr);
  core::CreateForms();
  ASSERT_NE(core::Batch, nullptr);
  ASSERT_NE(core::NaScr, nullptr);
  ASSERT_NE(core::LoadScript, nullptr);
  // Start-up order: each later window is a later child of the main window.
  const QObjectList kids = core::MainForm->children();
  // indexOf gives -1 for a window that is not a child. Batch, NaScr and LoadScript each stand on
  // the greater side of a comparison, so a missing one fails there.
  const auto at = [&](QObject* o) { return kids.indexOf(o); };
  EXPECT_LT(at(core::Full), at(core::Batch));
  EXPECT_LT(at(core::Batch), at(core::NaScr));
  EXPECT_LT(at(core::NaScr), at(core::LoadScript));
  EXPECT_EQ(core::NaScr->windowTitle(), QStringLiteral("Введите название скрипта"));
  EXPECT_EQ(core::LoadScript->windowTitle(), QStringLiteral("Загрузить скрипт"));
  EXPECT_TRUE(core::NaScr->Edit1->text().isEmpty());
  // Besides freeing the windows, this must reset the global pointers, or they would go on pointing
  // at freed memory.
  core::DestroyForms();
  EXPECT_EQ(core::Batch, nullptr);
  EXPECT_EQ(core::NaScr, nullptr);
  EXPECT_EQ(core::LoadScript, nullptr);
}

}  // namespace
