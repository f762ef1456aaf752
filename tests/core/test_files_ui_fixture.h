#pragma once
// A main window whose program folder is a fresh temporary folder.
#include "core/MainFormFiles.h"
#include "core/ProjectState.h"
#include "core/TextFiles.h"
#include "test_mainform_fixture.h"
#include "test_project_helpers.h"
#include "thumbs/ThumbGrid.h"

namespace coretest {

class FilesUi : public MainFormTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    program = dir.filePath("Program");
    QDir().mkpath(program + "/PScripts");
    QDir().mkpath(program + "/Scripts");
    QDir().mkpath(dir.filePath("work"));
    MainFormTest::SetUp();
    core::SetProgramFolder(program + "/");
  }
  void TearDown() override {
    MainFormTest::TearDown();
    core::SetProgramFolder(QString());
  }
  // A new main window reading the program folder's settings files.
  void Restart() {
    form.reset();
    form = std::make_unique<core::TMainForm>();
  }
  core::ProjectState& state() { return *form->project; }
  QString Work(const QString& name) { return dir.filePath("work/" + name); }
  QString Side(const QString& name) { return program + "/PScripts/" + name; }
  QStringList Lines(const QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  // Pictures added through "Добавить файлы" and n recorded actions.
  QStringList AddPictures(std::initializer_list<const char*> names, int w = 40, int h = 30) {
    QStringList paths;
    for (const char* n : names) paths << WritePng(Work(n), w, h);
    chooser.openFiles.push_back(paths);
    form->FilesAddB();
    return paths;
  }
  void RecordActions(const QStringList& captions) {
    form->ActList->clear();
    for (int i = 0; i < captions.size(); ++i) {
      editor::TActionRec& r = editor::ActionRecords[size_t(i + 1)];
      r.Clear();
      r.SetName(i % 2 ? "Mirror" : "Gray");
      r.K0 = 100 + i;
      r.SetS1(QStringLiteral("текст %1").arg(i));
      form->ActList->addItem(captions[i]);
    }
  }
  // Saves a project of the given pictures under a name through "Сохранить как...".
  QString SaveProjectAs(const QString& name) {
    chooser.saveFile.push_back(Work(name));
    form->N3Click();
    return core::ProjectFileName(Work(name));
  }

  QTemporaryDir dir;
  QString program;
  ChooserScript chooser;
};

}  // namespace coretest
