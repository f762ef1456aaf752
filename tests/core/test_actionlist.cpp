// The action list: recording into ActionRecords parallel to the captions, the full
// list, the delete walk, the pop-up menu.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

#include "test_mainform_fixture.h"

namespace {

// Drives the form's action list through recording, deleting, clearing and its menu, and checks the
// captions against the global record array. Row r of ActList belongs to slot r + 1 of
// ActionRecords, and the number of captions decides where the next record goes. Deleting shifts
// later records down, and clearing removes just the captions, so slots past the last caption may
// hold stale data. The helpers fill the list with numbered actions, read both sides back and click
// a row as a user would. Tests that refill the list in a loop clear the records as well as the
// captions.
class ActionListTest : public coretest::MainFormTest {
 protected:
  // Records "A1", "A2", ... with P1 = its number.
  void RecordN(int n) {
    // The same i goes into the name, the caption and P1, so a record can be recognised after it
    // has moved to another slot.
    for (int i = 1; i <= n; ++i)
      ASSERT_TRUE(form->actions->Record(QStringLiteral("A%1").arg(i), [i](editor::TActionRec& r) { r.P1 = i; },
                                        QStringLiteral("Действие %1").arg(i)));
  }
  QStringList Captions() {
    QStringList out;
    for (int i = 0; i < form->ActList->count(); ++i) out << form->ActList->item(i)->text();
    return out;
  }
  // k counts from 1, like the slots: the caption in row 0 has its record in slot 1.
  int SlotP1(int k) { return editor::ActionRecords[static_cast<size_t>(k)].P1; }
  // Picks a caption with the mouse, as the user does: the row becomes current and selected.
  void ClickRow(int row) {
    // The list must be shown, on the current page and laid out before its item rectangles can be
    // used for a click.
    form->show();
    form->MPCO->setCurrentIndex(1);
    QApplication::processEvents();
    QListWidget* list = form->ActList;
    list->scrollToItem(list->item(row));
    // visualItemRect is in viewport coordinates, which is why the events go to the viewport and
    // not to the list itself.
    const QPointF at = list->visualItemRect(list->item(row)).center();
    const QPointF global = list->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The last button argument is the state after the event: left held for the press, none for the
    // release.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QApplication::sendEvent(list->viewport(), &release);
    // Current and selected are separate states in Qt, and the delete tests need a row that has
    // both.
    ASSERT_EQ(list->currentRow(), row);
    ASSERT_TRUE(list->item(row)->isSelected());
  }
};

TEST_F(ActionListTest, RecordingWritesSlotCountPlusOne) {
  ASSERT_TRUE(form->actions->Record(QStringLiteral("Wave"),
                                    [](editor::TActionRec& r) {
                                      r.P1 = 27;
                                      r.P2 = 20;
                                      r.P3 = 1;
                                    },
                                    QStringLiteral("Эффект волны")));
  EXPECT_EQ(editor::ActionIndex, 1);
  EXPECT_EQ(editor::ActionRecords[1].NameText(), QStringLiteral("Wave"));
  EXPECT_EQ(editor::ActionRecords[1].P2, 20);
  EXPECT_EQ(Captions(), QStringList{QStringLiteral("Эффект волны")});
  RecordN(1);
  EXPECT_EQ(editor::ActionIndex, 2);
  EXPECT_EQ(editor::ActionRecords[2].NameText(), QStringLiteral("A1"));
}

TEST_F(ActionListTest, FullListRecordsNothingAndSaysSo) {
  RecordN(editor::kMaxActions);
  const QByteArray slot50 = editor::ActionRecords[50].ToBytes();
  // A known text first, so that the message checked below cannot be left over from earlier.
  form->SetStatus(0, QStringLiteral("before"));
  EXPECT_FALSE(form->actions->Record(QStringLiteral("Gray"), [](editor::TActionRec& r) { r.P1 = 999; },
                                     QStringLiteral("Перевод в оттенки серого")));
  EXPECT_EQ(form->ActList->count(), 50);
  // The index still moves to count + 1 = 51 although nothing is stored; the caption count and the
  // bytes of slot 50 show the refusal.
  EXPECT_EQ(editor::ActionIndex, 51);
  EXPECT_EQ(editor::ActionRecords[50].ToBytes(), slot50);
  EXPECT_EQ(form->StatusText(0), editor::kActionListFull);
  EXPECT_TRUE(boxes.texts.isEmpty());  // the status bar, never a box
}

TEST_F(ActionListTest, TheFullListTextFitsItsPanel) {
  form->show();
  QApplication::processEvents();
  RecordN(editor::kMaxActions);
  form->actions->Record(QStringLiteral("Gray"), nullptr, QStringLiteral("Перевод в оттенки серого"));
  const QLabel* panel = form->StatusPanels[0];
  EXPECT_EQ(panel->text(), editor::kActionListFull);
  // Both widths are in pixels; contentsRect leaves out the panel's frame and margins.
  EXPECT_LE(QFontMetrics(panel->font()).horizontalAdvance(panel->text()), panel->contentsRect().width());
}

TEST_F(ActionListTest, DeletingCaptionTwoOfFiveShiftsTheRecords) {
  RecordN(5);
  // Row 1 is the second caption, so slot 2 is the one to go.
  form->ActList->item(1)->setSelected(true);
  form->Button1Click();
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Действие 1"), QStringLiteral("Действие 3"),
                                     QStringLiteral("Действие 4"), QStringLiteral("Действие 5")}));
  // Slots 3, 4 and 5 are copied to 2, 3 and 4, and slot 5 is not cleared.
  const int expected[] = {1, 3, 4, 5, 5};  // slot 5 keeps a stale copy
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(SlotP1(k), expected[k - 1]) << "slot " << k;
  EXPECT_EQ(editor::ActionRecords[2].NameText(), QStringLiteral("A3"));
  // The next recording goes after the last caption, over the stale slot.
  RecordN(1);
  // Four captions remain, so the new record goes to 4 + 1 = 5.
  EXPECT_EQ(editor::ActionIndex, 5);
}

TEST_F(ActionListTest, EachDeleteCommandRemovesOnlyTheClickedAction) {
  const struct {
    const char* what;
    std::function<void(core::TMainForm&)> run;
  } ways[] = {
      {"Удалить выделенное", [](core::TMainForm& f) { f.Button1->click(); }},
      {"pop-up item", [](core::TMainForm& f) {
         // The popup handler enables the items from the selection, so it runs first; triggering a
         // disabled action does nothing.
         f.PopupMenu1Popup();
         // The separator counts as an action, which puts the delete item at index 3.
         QAction* item = f.PopupMenu1->actions().at(3);
         ASSERT_TRUE(item->isEnabled());
         item->trigger();
       }},
      {"Del", [](core::TMainForm& f) { EXPECT_TRUE(f.PressKey(QKeySequence(Qt::Key_Delete))); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    form->ActList->clear();
    for (auto& r : editor::ActionRecords) r.Clear();
    RecordN(5);
    // Removing the current row makes the list pick another current row. That one must not be
    // deleted too, so four captions have to remain.
    ClickRow(1);
    way.run(*form);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Действие 1"), QStringLiteral("Действие 3"),
                                       QStringLiteral("Действие 4"), QStringLiteral("Действие 5")}));
    const int expected[] = {1, 3, 4, 5, 5};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(SlotP1(k), expected[k - 1]) << "slot " << k;
  }
  // The last caption clicked: the list has no row after it to move to.
  form->ActList->clear();
  // The records are not cleared here because just the captions are compared.
  RecordN(3);
  ClickRow(2);
  form->Button1->click();
  EXPECT_EQ(Captions(), (QStringList{QStringLiteral("Действие 1"), QStringLiteral("Действие 2")}));
}

TEST_F(ActionListTest, DeletingFirstAndLastAndNothing) {
  struct Case {
    int selected;  // -1: nothing selected
    // Deleting row 0 moves 2 and 3 down and leaves the old 3 in slot 3. Deleting the last row
    // moves nothing, so its slots look the same as with no deletion and the caption count tells
    // the two apart.
    std::vector<int> expect;
  } cases[] = {
      {0, {2, 3, 3}},
      {2, {1, 2, 3}},
      {-1, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    form->ActList->clear();
    for (auto& r : editor::ActionRecords) r.Clear();
    RecordN(3);
    form->ActList->clearSelection();
    if (c.selected >= 0) form->ActList->item(c.selected)->setSelected(true);
    form->PressKey(QKeySequence(Qt::Key_Delete));  // on the page "Изображения": files, not actions
    EXPECT_EQ(form->ActList->count(), 3);
    form->MPCO->setCurrentIndex(1);
    form->PressKey(QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(form->ActList->count(), c.selected >= 0 ? 2 : 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(SlotP1(k), c.expect[k - 1]) << "slot " << k;
    // Back to the first page, because the next case starts by pressing Delete there.
    form->MPCO->setCurrentIndex(0);
  }
}

TEST_F(ActionListTest, ClearingStartsAgainAtSlotOne) {
  RecordN(3);
  form->Button16Click();
  EXPECT_EQ(form->ActList->count(), 0);
  EXPECT_EQ(SlotP1(2), 2);  // still there, no longer counted
  ASSERT_TRUE(form->actions->Record(QStringLiteral("Gray"), nullptr, QStringLiteral("Перевод в оттенки серого")));
  // The slot comes from the caption count, now 0, so the record overwrites slot 1 in spite of the
  // old data.
  EXPECT_EQ(editor::ActionIndex, 1);
  EXPECT_EQ(editor::ActionRecords[1].NameText(), QStringLiteral("Gray"));
}

TEST_F(ActionListTest, PopupFollowsTheSelection) {
  RecordN(2);
  QList<QAction*> items = form->PopupMenu1->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), QStringLiteral("Запуск выделенного действия"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("Запуск всех действий"));
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[3]->text(), QStringLiteral("Удалить выделенное"));
  // The last pass checks that the items are disabled again after having been enabled.
  for (bool sel : {false, true, false}) {
    form->ActList->clearSelection();
    if (sel) form->ActList->item(1)->setSelected(true);
    form->PopupMenu1Popup();
    EXPECT_EQ(items[0]->isEnabled(), sel);
    EXPECT_TRUE(items[1]->isEnabled());
    EXPECT_EQ(items[2]->isEnabled(), sel);
    EXPECT_EQ(items[3]->isEnabled(), sel);
  }
}

TEST_F(ActionListTest, ActionsPageHints) {
  // Leaving for page 2 first makes the next call a real page change; setting the current index
  // again would signal nothing.
  form->MPCO->setCurrentIndex(2);
  form->MPCO->setCurrentIndex(1);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Редактируйте изображение, действия сохраняются в списке"));
  // The hint is chosen on entering the page, so the page is left before the list gets its first
  // action.
  form->MPCO->setCurrentIndex(2);
  RecordN(1);
  form->SetStatus(0, QStringLiteral("x"));
  form->MPCO->setCurrentIndex(0);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("x"));  // other pages leave it alone
  form->MPCO->setCurrentIndex(1);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Просмотрите результат действий, используя контекстное меню"));
}

TEST(ActionCaption, TextCaptionCutsTheFirstLine) {
  // The dots are added even when nothing is cut. The longer text below keeps its first 15
  // characters, ending in "12".
  EXPECT_EQ(editor::ActionList::TextCaption(QStringLiteral("Hi")), QStringLiteral("Добавление надписи \"Hi...\""));
  EXPECT_EQ(editor::ActionList::TextCaption(QStringLiteral("Привет, мир! 12345678")),
            QStringLiteral("Добавление надписи \"Привет, мир! 12...\""));
}

}  // namespace
