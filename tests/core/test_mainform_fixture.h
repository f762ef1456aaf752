#pragma once
// A main window for one test, with every message box answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <memory>

#include "core/ActionRec.h"
#include "core/Forms.h"
#include "core/FullScreen.h"
#include "core/Guard.h"
#include "core/ImageView.h"
#include "core/MainForm.h"

namespace coretest {

// Answers every box with `answer` and keeps what was asked.
struct BoxRecorder {
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  QStringList texts;
  std::vector<core::BoxKind> kinds;
  core::MessageBoxHandler previous;
  BoxRecorder() {
    previous = core::SetMessageBoxHandler([this](core::BoxKind k, const QString& t, QMessageBox::StandardButtons) {
      kinds.push_back(k);
      texts << t;
      return answer;
    });
  }
  ~BoxRecorder() { core::SetMessageBoxHandler(previous); }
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
    for (auto& r : core::ActionRecords) r.Clear();
    core::ActionIndex = 0;
    form = std::make_unique<core::TMainForm>();
  }
  void TearDown() override { form.reset(); }

  core::Document& doc() { return form->doc; }
  // A picture shown as a project picture would be.
  void ShowPicture(int w, int h, uint32_t c = 0xFF336699u) { doc().SetBase(Solid(w, h, c)); }

  BoxRecorder boxes;
  std::unique_ptr<core::TMainForm> form;
};

}  // namespace coretest
