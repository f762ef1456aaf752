// The size fields of "Размер изображения" and their proportional updates.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QSpinBox>

#include "dialogs/ResizeDialog.h"

namespace {

struct Fields {
  int w, h, kb;
};

void ExpectFields(const TRasm& d, Fields f, const char* what) {
  EXPECT_EQ(d.Edit1->value(), f.w) << what;
  EXPECT_EQ(d.Edit2->value(), f.h) << what;
  EXPECT_EQ(d.Edit3->value(), f.kb) << what;
}

TEST(ResizeDialog, CaptionsAndStartingState) {
  TRasm d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Размер изображения"));
  EXPECT_EQ(d.Prop->text(), QStringLiteral("Сохранять пропорции"));
  EXPECT_TRUE(d.Prop->isChecked());
  ASSERT_EQ(d.Resample->count(), 3);
  EXPECT_EQ(d.Resample->itemText(1), QStringLiteral("Билинейная (оптимально)"));
  EXPECT_EQ(d.AspectRatio(), 0.0);
  // No ratio before the first opening: a width edit leaves the height alone.
  d.Edit2->setValue(7);
  d.Edit1->setValue(500);
  ExpectFields(d, {500, 7, 14}, "before first opening");  // 500 × 7 × 4 / 1024 = 13.67
}

TEST(ResizeDialog, WideEnoughForItsTitle) {
  // A window manager cuts a title wider than its bar in the middle ("Размер… ажения").
  TRasm d;
  d.show();
  QApplication::processEvents();
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics title(font);
  // The bar also holds the window's icon and its buttons, each about a line high.
  EXPECT_GE(d.width(), title.horizontalAdvance(d.windowTitle()) + 4 * title.height());
}

TEST(ResizeDialog, EditsUpdateTheOtherFields) {
  TRasm d;
  d.Resample->setCurrentIndex(2);
  d.FormActivate(800, 600);
  ExpectFields(d, {800, 600, 1875}, "opening");
  EXPECT_EQ(d.ResampleIndex(), 0);
  EXPECT_FALSE(d.SizeChanged());

  d.Edit1->setValue(400);
  ExpectFields(d, {400, 300, 469}, "width 400");
  EXPECT_TRUE(d.SizeChanged());

  d.Edit2->setValue(450);
  ExpectFields(d, {600, 450, 1055}, "height 450");  // 1054.69

  d.Edit1->stepBy(1);  // up arrow
  ExpectFields(d, {601, 451, 1059}, "width up");  // 601 / 1.333 = 450.75, 601 × 451 × 4 / 1024 = 1058.8

  d.Edit3->setValue(469);
  ExpectFields(d, {400, 300, 469}, "469 kB");

  d.Edit3->setValue(1875);
  ExpectFields(d, {800, 600, 1875}, "1875 kB");
  EXPECT_FALSE(d.SizeChanged());
}

TEST(ResizeDialog, ProportionsOffLeavesTheOtherSide) {
  TRasm d;
  d.FormActivate(800, 600);
  d.Prop->setChecked(false);
  d.Edit2->setValue(300);
  ExpectFields(d, {800, 300, 938}, "height without proportions");  // 937.5 to even
  d.Edit1->setValue(100);
  ExpectFields(d, {100, 300, 117}, "width without proportions");  // 117.19
  // Kilobytes scale both sides whatever the check box says.
  d.Edit3->setValue(469);
  ExpectFields(d, {400, 300, 469}, "kB without proportions");
}

TEST(ResizeDialog, EachOpeningResetsFieldsAndRatio) {
  TRasm d;
  d.FormActivate(800, 600);
  d.Edit1->setValue(123);
  d.FormActivate(600, 800);
  // Opening sets off no update: with the old ratio the height would become 450.
  ExpectFields(d, {600, 800, 1875}, "second opening");
  EXPECT_DOUBLE_EQ(d.AspectRatio(), 0.75);
  d.Edit1->setValue(300);
  ExpectFields(d, {300, 400, 469}, "width on the tall picture");
}

TEST(ResizeDialog, LargePicturesOpenWithTheirOwnSize) {
  struct Case {
    int w, h, kb;
  };
  const Case cases[] = {{6000, 4000, 32000}, {12000, 100, 4688}, {300, 20000, 23438}, {4000, 3000, 32000}};
  // One dialog for all: an opening must not take the last picture's ratio to the fields.
  TRasm d;
  d.FormActivate(800, 600);
  for (const Case& c : cases) {
    d.FormActivate(c.w, c.h);
    ExpectFields(d, {c.w, c.h, c.kb}, "large");
    EXPECT_FALSE(d.SizeChanged()) << c.w << "x" << c.h;
    EXPECT_EQ(d.NewWidth(), c.w);
    EXPECT_EQ(d.NewHeight(), c.h);
  }
  // Kilobytes still work from the true size: a quarter of 93750 kB halves both sides.
  d.FormActivate(6000, 4000);
  d.Edit3->setValue(23438);
  ExpectFields(d, {3000, 2000, 23438}, "quarter of a photo");
}

}  // namespace
