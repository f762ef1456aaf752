#pragma once
// A main window with the picture's save windows; each modal dialog the command opens is
// answered by the next script the test queued, and one nobody scripted fails the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <deque>
#include <functional>

#include "core/PictureSaveDialogs.h"
#include "core/PrintDialog.h"
#include "editor/Modal.h"
#include "test_mainform_fixture.h"

namespace pictest {

inline QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void Spit(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// A picture of many different colours: every pixel its own.
inline gfx::Bitmap32 Varied(int w, int h) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, 0xFF000000u | uint32_t(x * 5) << 16 | uint32_t(y * 6) << 8 | uint32_t(x * y * 7 & 0xFF));
  return b;
}

class PictureTest : public coretest::MainFormTest {
 protected:
  using Script = std::function<int(QDialog&)>;

  void SetUp() override {
    MainFormTest::SetUp();
    core::GifType = new core::TGifType(*form, form.get());
    core::Compress = new core::TCompress(*form, form.get());
    previous_ = editor::SetModalRunner([this](QDialog& d) {
      titles << d.windowTitle();
      if (scripts_.empty()) {
        ADD_FAILURE() << "a dialog nobody answers: " << d.windowTitle().toStdString();
        return int(QDialog::Rejected);
      }
      Script s = std::move(scripts_.front());
      scripts_.pop_front();
      d.setResult(QDialog::Rejected);  // as exec() starts
      return s(d);
    });
  }
  void TearDown() override {
    editor::SetModalRunner(previous_);
    EXPECT_TRUE(scripts_.empty()) << "a scripted dialog was never opened";
    MainFormTest::TearDown();
    EXPECT_EQ(core::GifType, nullptr);  // the windows die with the main window
    EXPECT_EQ(core::Compress, nullptr);
  }

  void Expect(Script s) { scripts_.push_back(std::move(s)); }

  // The save dialog answered with a name (full path) and a filter.
  void ExpectSid(const QString& name, core::PictureFilter filter) {
    Expect([name, filter](QDialog& d) {
      auto& sid = dynamic_cast<core::TSID&>(d);
      sid.selectNameFilter(core::PictureSaveFilters()[int(filter)]);
      sid.selectFile(name);
      sid.accept();
      return sid.result();
    });
  }
  // The JPEG window: the quality typed into its edit, then "Сохранить".
  void ExpectJpegWindow(int quality) {
    Expect([quality](QDialog& d) {
      auto& w = dynamic_cast<core::TCompress&>(d);
      w.ImageWidth->setValue(quality);
      w.Button1->click();
      return w.result();
    });
  }
  // The GIF window: the radio button chosen (none: as it is), then "Сохранять".
  void ExpectGifWindow(QRadioButton* core::TGifType::*choice) {
    Expect([choice](QDialog& d) {
      auto& w = dynamic_cast<core::TGifType&>(d);
      if (choice) (w.*choice)->setChecked(true);
      w.Button1->click();
      return w.result();
    });
  }
  void ExpectRejected() {
    Expect([](QDialog& d) {
      d.reject();
      return d.result();
    });
  }

  QStringList titles;  // of every dialog run so far

 private:
  std::deque<Script> scripts_;
  editor::ModalRunner previous_;
};

}  // namespace pictest
