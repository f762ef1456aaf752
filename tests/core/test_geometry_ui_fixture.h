#pragma once
// The windows as the program creates them, with every message box and dialog answered
// by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "core/Forms.h"
#include "test_mainform_fixture.h"

namespace geomtest {

// Acts once on the first modal dialog of type D that opens while this object lives (the
// dialogs run for real meanwhile). Any modal dialog still open two seconds later is
// rejected, so none is left waiting.
template <class D>
class WhenShown {
 public:
  explicit WhenShown(std::function<void(D&)> act) : act_(std::move(act)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  bool Acted() const { return acted_; }

 private:
  void Tick() {
    QWidget* w = QApplication::activeModalWidget();
    if (!acted_) {
      if (auto* d = qobject_cast<D*>(w)) {
        acted_ = true;
        act_(*d);
        return;
      }
    }
    if (w && ++ticks_ > 400)
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  }
  coretest::RealModal realModal_;
  std::function<void(D&)> act_;
  QTimer timer_;
  bool acted_ = false;
  int ticks_ = 0;
};

// The push button of dialog whose text is text.
inline QPushButton* ButtonOf(QWidget& dialog, const QString& text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  ADD_FAILURE() << "no button " << text.toStdString();
  return nullptr;
}

inline void Click(QWidget& dialog, const QString& text) {
  if (QPushButton* b = ButtonOf(dialog, text)) b->click();
}

// Every pixel differs from its neighbours in each channel, alpha included.
inline gfx::Bitmap32 Gradient(int w, int h) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, gfx::ARGB(static_cast<uint8_t>(255 - (x + y) % 200), static_cast<uint8_t>(x * 7 % 256),
                                 static_cast<uint8_t>(y * 13 % 256), static_cast<uint8_t>((x * 3 + y * 5) % 256)));
  return b;
}

class GeometryUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    coretest::ResetProgramState();
    core::CreateForms();
    ASSERT_NE(core::MainForm, nullptr);
  }
  void TearDown() override {
    core::DestroyForms();
    coretest::ResetProgramState();
  }

  core::TMainForm& form() { return *core::MainForm; }
  editor::Document& doc() { return form().doc; }
  editor::Undo& undo() { return form().undo; }
  int Actions() { return form().ActList->count(); }
  const editor::TActionRec& LastRecord() { return editor::ActionRecords[static_cast<size_t>(Actions())]; }
  QString LastCaption() { return form().ActList->item(Actions() - 1)->text(); }
  // A project picture as shown: base picture and its clean copy.
  void Show(const gfx::Bitmap32& picture) {
    doc().SetBase(picture);
    doc().CurrentImage.Assign(picture);
  }
  bool Press(QKeyCombination key) { return form().PressKey(QKeySequence(key)); }

  coretest::BoxRecorder boxes;
};

}  // namespace geomtest
