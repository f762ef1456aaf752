#pragma once
// A main window with the effect and colour dialogs, whose modal runs are answered by
// the test: a dialog is shown (so its activation runs), the test's script acts on it and
// closes it, and the command goes on. A dialog nobody scripted fails the test and closes.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <deque>
#include <functional>

#include "dialogs/BordersDialog.h"
#include "dialogs/CaptionDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/EffectDialogs.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/ReliefDialog.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "dialogs/TextureDialog.h"
#include "editor/ActionRec.h"
#include "editor/Modal.h"
#include "test_mainform_fixture.h"

namespace efftest {

// How a scripted dialog ends.
enum class Close { Ok, Cancel, CloseBox, Escape };

inline const char* CloseName(Close c) {
  switch (c) {
    case Close::Ok: return "OK";
    case Close::Cancel: return "Cancel";
    case Close::CloseBox: return "close box";
    case Close::Escape: return "Esc";
  }
  return "?";
}

inline QPushButton* ButtonNamed(QDialog& d, const QString& text) {
  for (QPushButton* b : d.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// Ends a shown dialog the way the user would.
inline void Finish(QDialog& d, Close how) {
  switch (how) {
    case Close::Ok:
      if (QPushButton* ok = ButtonNamed(d, QStringLiteral("OK")))
        ok->click();
      else
        d.accept();  // the colour dialog's own buttons
      break;
    case Close::Cancel:
      if (QPushButton* cancel = ButtonNamed(d, QStringLiteral("Cancel")))
        cancel->click();
      else
        d.reject();
      break;
    case Close::CloseBox:
      d.close();
      break;
    case Close::Escape: {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&d, &esc);
      break;
    }
  }
}

class EffectsUiTest : public coretest::MainFormTest {
 protected:
  using Script = std::function<void(QDialog&)>;

  void SetUp() override {
    MainFormTest::SetUp();
    MakeDialogs();
    previousRunner_ = editor::SetModalRunner([this](QDialog& d) { return Run(d); });
  }
  void TearDown() override {
    editor::SetModalRunner(previousRunner_);
    EXPECT_TRUE(scripts_.empty()) << "a scripted dialog was never opened";
    MainFormTest::TearDown();
    EXPECT_EQ(SprayWin, nullptr);  // the windows die with the main window
    EXPECT_EQ(HSVD, nullptr);
    EXPECT_EQ(Decora, nullptr);
    EXPECT_EQ(Textur, nullptr);
    EXPECT_EQ(Maski, nullptr);
    EXPECT_EQ(Super, nullptr);
  }

  // A fresh main window with fresh dialogs and an empty action store (for tables of cases).
  void Reset() {
    coretest::ResetProgramState();
    form = std::make_unique<core::TMainForm>();
    MakeDialogs();
  }

  // The next dialog the command opens: act on it, then end it.
  void Expect(Script act, Close how) {
    scripts_.push_back([act = std::move(act), how](QDialog& d) {
      if (act) act(d);
      if (d.isVisible()) Finish(d, how);
    });
  }

  int opened = 0;  // dialogs run so far

  // A picture whose pixels all differ, with alpha below 255 in places.
  static gfx::Bitmap32 Varied(int w, int h, uint32_t salt = 1) {
    gfx::Bitmap32 b(w, h);
    uint32_t s = 0x9E3779B9u * salt;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        s = s * 1664525u + 1013904223u;
        const uint32_t alpha = (x + y) % 3 == 0 ? 0x80u : 0xFFu;
        b.SetPixel(x, y, (alpha << 24) | (s >> 8));
      }
    return b;
  }
  static gfx::Bitmap32 Opaque(gfx::Bitmap32 b) {
    for (size_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] |= 0xFF000000u;
    return b;
  }

  int Recorded() const { return form->ActList->count(); }
  QString LastCaption() const { return Recorded() ? form->ActList->item(Recorded() - 1)->text() : QString(); }
  const editor::TActionRec& LastRecord() const { return editor::ActionRecords[static_cast<size_t>(Recorded())]; }

 private:
  void MakeDialogs() {
    Gamma = new TGamma(*form, form.get());
    Brid = new TBrid(*form, form.get());
    DeFoc = new TDeFoc(*form, form.get());
    SprayWin = new TSprayWin(*form, form.get());
    Waves = new TWaves(*form, form.get());
    HSVD = new THSVD(*form, form.get());
    Maski = new TMaski(*form, form.get());
    Textur = new TTextur(*form, form.get());
    Lites = new TLites(*form, form.get());
    Super = new TSuper(*form, form.get());
    Shadow = new TShadow(form.get());
    Raiser = new TRaiser(*form, form.get());
    Texter = new TTexter(*form, form.get());
    Sbor = new TSbor(*form, form.get());
    Decora = new TDecora(*form, form.get());
  }

  int Run(QDialog& d) {
    ++opened;
    if (scripts_.empty()) {
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return QDialog::Rejected;
    }
    Script s = std::move(scripts_.front());
    scripts_.pop_front();
    d.setResult(0);
    d.show();
    s(d);
    if (d.isVisible()) {  // the script failed half-way: never leave it open
      ADD_FAILURE() << "dialog left open";
      d.reject();
    }
    return d.result();
  }

  std::deque<Script> scripts_;
  editor::ModalRunner previousRunner_;
};

}  // namespace efftest
