#pragma once
// A main window for one test, with every message box answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QStringList>
#include <memory>

#include "core/Forms.h"
#include "core/FullScreen.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "editor/ActionRec.h"
#include "editor/Guard.h"
#include "editor/Modal.h"

namespace coretest {

// Answers every box with `answer` and keeps what was asked.
struct BoxRecorder {
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  QStringList texts;
  std::vector<editor::BoxKind> kinds;
  editor::MessageBoxHandler previous;
  BoxRecorder() {
    previous = editor::SetMessageBoxHandler([this](editor::BoxKind k, const QString& t, QMessageBox::StandardButtons) {
      kinds.push_back(k);
      texts << t;
      return answer;
    });
  }
  ~BoxRecorder() { editor::SetMessageBoxHandler(previous); }
};

// While it lives, modal dialogs run for real (exec()): for a test that answers one from a
// timer, as a user would. Without it a dialog nobody scripted fails the test at once.
class RealModal {
 public:
  RealModal() : previous_(editor::SetModalRunner([](QDialog& d) { return d.exec(); })) {}
  ~RealModal() { editor::SetModalRunner(previous_); }
  RealModal(const RealModal&) = delete;
  RealModal& operator=(const RealModal&) = delete;

 private:
  editor::ModalRunner previous_;
};

inline gfx::Bitmap32 Solid(int w, int h, uint32_t c) {
  gfx::Bitmap32 b(w, h);
  b.Fill(c);
  return b;
}

inline std::unique_ptr<gfx::BitmapLayer> MakeLayer(int w, int h, uint32_t c, gfx::FloatRect where, int tag = 0) {
  auto l = std::make_unique<gfx::BitmapLayer>();
  l->bitmap.SetSize(w, h);
  l->bitmap.Fill(c);
  l->location = where;
  l->tag = tag;
  return l;
}

// What the program keeps for its whole run, as it is at start: an empty action store and
// no program folder (so no window reads or writes settings files unless a test says so).
inline void ResetProgramState() {
  for (auto& r : editor::ActionRecords) r.Clear();
  editor::ActionIndex = 0;
  core::SetProgramFolder(QString());
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    form = std::make_unique<core::TMainForm>();
  }
  void TearDown() override {
    form.reset();
    ResetProgramState();
  }

  editor::Document& doc() { return form->doc; }
  // A picture shown as a project picture would be.
  void ShowPicture(int w, int h, uint32_t c = 0xFF336699u) { doc().SetBase(Solid(w, h, c)); }

  BoxRecorder boxes;
  std::unique_ptr<core::TMainForm> form;
};

}  // namespace coretest
