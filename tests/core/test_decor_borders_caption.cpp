// The caption dialog: OK and its record and caption, the edit's lines, previews and the
// ways of closing it, the size list's limits, the colour and style buttons, and the
// replay of recorded lines.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include "dialogs/ColourPanel.h"
#include "gfx/Layer.h"
#include "test_decor_borders_fixture.h"

namespace {

using efftest::Close;
using editor::TActionRec;
using ops::CaptionLine;

// Drives the caption dialog as a user would and compares the picture with one rendered straight
// from the caption operations. Expect has to come before form->N44Click: it sets the handler that
// works the controls while the dialog is open, and how the dialog is then closed. The record, the
// undo caption and the pixels are checked once the click returns. Texter is one shared dialog, so
// a value set in one opening is still there in the next one of the same test. Replayed records go
// through the same controls, without a modal run.
class CaptionDialog : public bordertest::BordersTest {
 protected:
  // The edit's paragraphs, as typed.
  static void Type(const QString& text) { Texter->Rtf->setPlainText(text); }
  // The picture with the caption of these lines and settings flattened into it.
  static gfx::Bitmap32 Captioned(const gfx::Bitmap32& picture, const std::vector<CaptionLine>& lines,
                                 const ops::CaptionSettings& s) {
    // The operation only returns layers, so they have to be flattened here to be comparable with
    // the base that OK leaves behind.
    ops::DecorationResult r = ops::AddTextLayer(lines, s, picture.Width(), picture.Height());
    EXPECT_TRUE(r.ok()) << r.error;
    gfx::Bitmap32 out;
    gfx::RenderComposite(out, picture, r.layers);
    return out;
  }
};

TEST_F(CaptionDialog, OkRecordsTheLinesAndSettingsAndBurnsTheCaptionIn) {
  const gfx::Bitmap32 start = Picture(400, 300, 6);
  doc().SetBase(start);
  ops::CaptionSettings used;
  Expect(
      [&](QDialog&) {
        // Four paragraphs, while a record has room for three lines: S1, S3 and S2 in that order.
        // The fourth must reach neither the record nor the alignment in B1.
        Type(QStringLiteral("Hello\nSecond line\nthird\nfourth"));
        Texter->FoSize->setCurrentText(QStringLiteral("20"));
        Texter->Alpha->setChecked(false);
        Texter->TexOp->setValue(30);
        // Colours here keep red in the lowest byte, so 0x000000FF is red and 0x00FFFF00 is cyan.
        Texter->FoColo->SetValue(0x000000FFu);
        Texter->BcColo->SetValue(0x00FFFF00u);
        Texter->Positions[1][1]->click();  // MM
        // The alignment button works at the cursor, so the cursor moves into the fourth paragraph
        // first; the three before it stay left-aligned.
        QTextCursor end(Texter->Rtf->document());
        end.movePosition(QTextCursor::End);
        Texter->Rtf->setTextCursor(end);
        Texter->ToolButton13->click();  // the last paragraph centred
        // Taken while the dialog is open, with every control already set, as the basis of the
        // expected picture below.
        used = Texter->Settings();
      },
      Close::Ok);
  form->N44Click();
  ASSERT_EQ(Recorded(), 1);
  const TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Text"));
  EXPECT_EQ(r.S1Text(), QStringLiteral("Hello"));
  EXPECT_EQ(r.S3Text(), QStringLiteral("Second line"));
  EXPECT_EQ(r.S2Text(), QStringLiteral("third"));
  EXPECT_EQ(r.K3, 20);
  EXPECT_EQ(r.S4Text(), QStringLiteral("Arial"));
  EXPECT_EQ(r.C3, 0x000000FFu);
  EXPECT_EQ(r.C1, 0x00FFFF00u);
  EXPECT_EQ(r.B1, ops::kAlignLeft) << "the last line drawn is the third, left-aligned";
  EXPECT_EQ(r.P1, 30);
  // The marker's place stands for the position: columns lie 56 apart from 520 and rows 32 apart
  // from 32, so the middle cell is 520 + 56 = 576 and 32 + 32 = 64.
  EXPECT_EQ(r.K1, 576);
  EXPECT_EQ(r.K2, 64);
  EXPECT_EQ(r.Flag1, 0);
  EXPECT_EQ(r.Flag2, 1);
  EXPECT_EQ(LastCaption(), QStringLiteral("Добавление надписи \"Hello...\""));
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_EQ(used.paragraphs.back().align, ops::kAlignCenter);
  // The expected picture is built from the untouched start, so a caption burnt in twice or a layer
  // left out would show up as a difference.
  EXPECT_TRUE(SamePixels(doc().Base(), Captioned(start, ops::DisplayLines(used, ops::kCaptionWrapWidth), used)));
}

TEST_F(CaptionDialog, CaptionShowsTheFirstFifteenCharactersOfLineOne) {
  // One line shorter than the limit and one of 20 characters. The second is cut after 8 letters, a
  // space and 6 letters, which makes 15; the dots follow in both cases.
  const struct {
    QString line, caption;
  } cases[] = {
      {QStringLiteral("Hi"), QStringLiteral("Добавление надписи \"Hi...\"")},
      {QStringLiteral("Двадцать символов!!!"), QStringLiteral("Добавление надписи \"Двадцать символ...\"")},
  };
  for (const auto& c : cases) {
    doc().SetBase(Picture(200, 100));
    Expect([&](QDialog&) { Type(c.line + QStringLiteral("\nmore")); }, Close::Ok);
    form->N44Click();
    EXPECT_EQ(LastCaption(), c.caption);
    // The cut is for the caption only; the record keeps the line whole, since a replay draws from
    // it.
    EXPECT_EQ(LastRecord().S1Text(), c.line);
  }
}

TEST_F(CaptionDialog, TheEditsDisplayLinesAreTheCaptionsLines) {
  // With wrapping the long paragraph breaks, giving more than two lines in all; without it each
  // paragraph is exactly one line. The tab checks that both readers treat it alike.
  const QString text = QStringLiteral("a long paragraph of several words that does not fit on one line of the edit\n\tsecond");
  for (bool wrap : {true, false}) {
    SCOPED_TRACE(wrap);
    Texter->Peren->setChecked(wrap);
    Type(text);
    // Called for its effect, not its result: line breaks exist only once the document has a
    // layout.
    Texter->Rtf->document()->size();  // laid out
    const std::vector<CaptionLine> lines = Texter->Lines();
    EXPECT_EQ(ops::DisplayLinesOf(*Texter->Rtf->document()), lines);
    EXPECT_TRUE(wrap ? lines.size() > 2 : lines.size() == 2) << lines.size();
  }
}

TEST_F(CaptionDialog, PreviewReplacesThePreviousCaptionAndClosingWithoutOkRemovesIt) {
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    const gfx::Bitmap32 start = Picture(300, 200, 8);
    doc().SetBase(start);
    int layers = 0;
    gfx::FloatRect second;
    Expect(
        [&](QDialog&) {
          Type(QStringLiteral("one"));
          Texter->Button3->click();
          Type(QStringLiteral("two, longer"));
          Texter->Positions[2][2]->click();  // RM
          Texter->Button3->click();
          // Count and location are copied out here because closing without OK removes the layer,
          // and Layer(0) would then not exist.
          layers = doc().LayerCount();
          second = doc().Layer(0).location;
        },
        how);
    form->N44Click();
    // Two previews and still one layer: the second took the place of the first.
    EXPECT_EQ(layers, 1);
    EXPECT_FLOAT_EQ(second.right, 300.0f) << "bottom right on the picture's corner";
    EXPECT_FLOAT_EQ(second.bottom, 200.0f);
    EXPECT_EQ(doc().LayerCount(), 0);
    EXPECT_TRUE(SamePixels(doc().Base(), start));
    EXPECT_EQ(Recorded(), 0);
  }
}

TEST_F(CaptionDialog, SizeIsAWholeNumberFromOneTo999) {
  doc().SetBase(Picture(200, 100));
  // The nearest values outside the range, then a negative number, a fraction, plain text and
  // nothing at all.
  for (const char* bad : {"0", "1000", "abc", "-3", "", "12.5"}) {
    SCOPED_TRACE(bad);
    Expect(
        [&](QDialog&) {
          // A valid size goes in first so that there is a known last size to return to.
          Texter->FoSize->setCurrentText(QStringLiteral("44"));
          Texter->FoSize->setCurrentText(QString::fromLatin1(bad));
          // Clicked by the handler itself, because the refusal must leave the dialog open; the
          // Cancel given to Expect closes it afterwards.
          Texter->Button1->click();
          EXPECT_TRUE(Texter->isVisible()) << "refused: the dialog stays open";
          EXPECT_EQ(Texter->FoSize->currentText(), QStringLiteral("44")) << "the last size taken comes back";
          EXPECT_EQ(doc().LayerCount(), 0);
        },
        Close::Cancel);
    form->N44Click();
    // Has to be an ASSERT, as back() on an empty list is not allowed.
    ASSERT_FALSE(boxes.texts.isEmpty());
    EXPECT_TRUE(boxes.texts.back().contains(QStringLiteral("от 1 до 999"))) << boxes.texts.back().toStdString();
    EXPECT_EQ(Recorded(), 0);
  }
  // Enter in the size field takes the size (or refuses it) and leaves the dialog open.
  boxes.texts.clear();
  Expect(
      [](QDialog&) {
        QLineEdit* edit = Texter->FoSize->lineEdit();
        edit->setText(QStringLiteral("0"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once and does not take the event over, so it can live on
        // the stack and the checks can follow directly.
        QApplication::sendEvent(edit, &enter);
        EXPECT_TRUE(Texter->isVisible());
        // The 44 comes from the loop above: cancelling the dialog did not reset the last size
        // taken.
        EXPECT_EQ(Texter->FoSize->currentText(), QStringLiteral("44"));
      },
      Close::Cancel);
  form->N44Click();
  EXPECT_EQ(boxes.texts.size(), 1);
  // Both ends of the range belong to it.
  for (int good : {1, 999}) {
    Expect([&](QDialog&) { Texter->FoSize->setCurrentText(QString::number(good)); }, Close::Ok);
    form->N44Click();
    EXPECT_EQ(LastRecord().K3, good);
  }
}

TEST_F(CaptionDialog, ColourButtonsApplyAtOnceAndStylesToggleOnTheirOwn) {
  doc().SetBase(Picture(300, 200));
  uint32_t layerColour = 0;
  QColor editText;
  Expect(
      [&](QDialog&) {
        // A second Expect inside the running handler, for the colour dialog that Choose opens; it
        // has to be in place before that call.
        Expect([](QDialog& d) { static_cast<QColorDialog&>(d).setCurrentColor(QColor(10, 200, 30)); }, Close::Ok);
        EXPECT_TRUE(Texter->FoColo->Choose());
        editText = Texter->Rtf->palette().color(QPalette::Text);
        // Bold is clicked twice and ends off, italic once and stays on, with each leaving the
        // other alone.
        Texter->BoldButton->click();
        Texter->ItBut->click();
        Texter->BoldButton->click();
        Texter->Button3->click();
        const gfx::Bitmap32& caption = doc().Layer(0).bitmap;
        // The mask drops the alpha byte, so only the colour is compared.
        layerColour = caption.Pixel(caption.Width() / 2, caption.Height() / 2) & 0x00FFFFFFu;
      },
      Close::Cancel);
  form->N44Click();
  EXPECT_EQ(editText, QColor(10, 200, 30)) << "the edit shows the new colour at once";
  EXPECT_EQ(layerColour, 0x000AC81Eu) << "and the preview draws with it";
  const ops::CaptionSettings s = Texter->Settings();
  // The same colour in the two byte orders: 10, 200, 30 is 0A, C8, 1E, which a pixel holds as
  // 0x0AC81E and the setting as 0x1EC80A.
  EXPECT_EQ(s.fontColor, 0x001EC80Au);
  EXPECT_FALSE(s.bold);
  EXPECT_TRUE(s.italic);
  EXPECT_FALSE(s.underline);
  EXPECT_TRUE(Texter->Rtf->font().italic());
  EXPECT_FALSE(Texter->Rtf->font().bold());
}

// The record holds line 2 in S3 and line 3 in S2. An empty line 2 before a third is drawn
// as the screen drew it (an empty line), not dropped: the batch gives what the user saw.
TEST_F(CaptionDialog, ReplayedLinesKeepAnEmptySecondLineOnlyBeforeAThird) {
  const gfx::Bitmap32 start = Picture(300, 200, 9);
  // Expected lines are in drawing order: S1, then s3, then s2. Empty lines at the end vanish, so
  // two empty fields leave AB alone.
  const struct {
    const char *s3, *s2;
    std::vector<CaptionLine> lines;
  } cases[] = {
      {"", "C", {{"AB", ops::kAlignCenter}, {"", ops::kAlignCenter}, {"C", ops::kAlignCenter}}},
      {"", "", {{"AB", ops::kAlignCenter}}},
      {"D", "", {{"AB", ops::kAlignCenter}, {"D", ops::kAlignCenter}}},
      {"D", "C", {{"AB", ops::kAlignCenter}, {"D", ops::kAlignCenter}, {"C", ops::kAlignCenter}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.s3) + "|" + c.s2);
    doc().SetBase(start);
    const TActionRec r = Record("Text", [&](TActionRec& r) {
      r.SetS1(QStringLiteral("AB"));
      r.SetS3(QString::fromLatin1(c.s3));
      r.SetS2(QString::fromLatin1(c.s2));
      r.K3 = 24, r.SetS4(QStringLiteral("Arial"));
      r.C3 = 0x000000FFu, r.C1 = 0x00FFFFFFu;
      // A record has one alignment, and the replay gives it to every line.
      r.B1 = ops::kAlignCenter;
      // The bottom right cell: 520 + 2 × 56 = 632 and 32 + 2 × 32 = 96.
      r.K1 = 632, r.K2 = 96;
      r.Flag1 = 1, r.Flag2 = 1;
    });
    ASSERT_EQ(ReplayError(r), "");
    EXPECT_EQ(Texter->Lines(), c.lines);
    EXPECT_TRUE(SamePixels(doc().Base(), Captioned(start, c.lines, Texter->Settings())));
    EXPECT_EQ(doc().LayerCount(), 0);
  }
  // The values stay in the controls; the marker is on RM.
  EXPECT_EQ(Texter->FoSize->currentText(), QStringLiteral("24"));
  EXPECT_EQ(Texter->Positions[2][2]->text(), QStringLiteral("Text"));
  EXPECT_EQ(Texter->Settings().markerLeft, 632);
}

TEST_F(CaptionDialog, RecordedValuesAreLimitedAndAnAlignmentBeyondTheListIsRefused) {
  const gfx::Bitmap32 start = Picture(300, 200, 9);
  auto text = [](int size, int transparency, int left, int top, uint8_t align) {
    return Record("Text", [=](TActionRec& r) {
      r.SetS1(QStringLiteral("x"));
      r.K3 = size, r.P1 = transparency, r.K1 = left, r.K2 = top, r.B1 = align;
      r.SetS4(QStringLiteral("Arial"));
    });
  };
  doc().SetBase(start);
  // The reference uses the limits themselves: size 999, transparency 80 and the top left marker.
  ASSERT_EQ(ReplayError(text(999, 80, 520, 32, 0)), "");
  const gfx::Bitmap32 tame = doc().Base();
  doc().SetBase(start);
  // 100000 comes down to 999 and 500 to 80, and no marker lies at (7, -4), so the pixels must
  // equal the reference.
  ASSERT_EQ(ReplayError(text(100000, 500, 7, -4, 0)), "") << "a marker elsewhere counts as the top left";
  EXPECT_TRUE(SamePixels(doc().Base(), tame));
  EXPECT_EQ(Texter->TexOp->value(), 80);

  doc().SetBase(start);
  // Alignment is a choice from a list and has no nearest value, so 7 is an error instead of being
  // limited.
  const std::string error = ReplayError(text(20, 0, 520, 32, 7));
  EXPECT_NE(error.find("«Text»"), std::string::npos) << error;
  // The space and bracket after the 7 keep a longer number such as 70 from matching.
  EXPECT_NE(error.find("пункта 7 ("), std::string::npos) << error;
  EXPECT_TRUE(SamePixels(doc().Base(), start));
}

}  // namespace
