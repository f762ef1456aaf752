#pragma once
// A main window for one test, with every message box answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <memory>

#include "core/Forms.h"
#include "core/FullScreen.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "editor/ActionRec.h"
#include "editor/Guard.h"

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

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& r : editor::ActionRecords) r.Clear();
    editor::ActionIndex = 0;
    form = std::make_unique<core::TMainForm>();
  }
  void TearDown() override { form.reset(); }

  editor::Document& doc() { return form->doc; }
  // A picture shown as a project picture would be.
  void ShowPicture(int w, int h, uint32_t c = 0xFF336699u) { doc().SetBase(Solid(w, h, c)); }

  BoxRecorder boxes;
  std::unique_ptr<core::TMainForm> form;
};

}  // namespace coretest
