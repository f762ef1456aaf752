// The main window: layout, menus and tool bar, enablers before keys, the close
// question, the error guard.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolButton>
#include <QShortcut>
#include <stdexcept>

#include "core/ImageStrip.h"
#include "test_mainform_fixture.h"

namespace {

using coretest::MainFormTest;

// Separators become "-", so a single list comparison checks captions, order and grouping together.
QStringList Titles(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

TEST_F(MainFormTest, MenuOrderCaptionsAndKeys) {
  QStringList top;
  // A hidden menu is listed in parentheses, so "(Правка)" states both where the edit menu stands
  // and that it is not shown.
  for (QAction* a : form->menuBar()->actions()) top << (a->isVisible() ? a->text() : QStringLiteral("(") + a->text() + ")");
  EXPECT_EQ(top, (QStringList{"Файл", "(Правка)", "Проект", "Изображение", "Эффекты", "Оформление", "Вид", "Справка"}));
  // The key after the tab belongs to the caption: Qt draws it in the shortcut column but binds
  // nothing to it. Changing such a text does not change the key that works, and the reverse holds
  // too.
  struct Menu {
    QMenu* menu;
    QStringList items;
  } menus[] = {
      {form->mnFile,
       {"Новый проект\tCtrl+N", "Открыть проект\tCtrl+O", "Недавние файлы", "-", "Сохранить...\tCtrl+S",
        "Сохранить как...", "-", "Новые программы", "-", "Настройка печати", "Печать\tCtrl+P", "-", "Выход\tF10"}},
      {form->mnEdit, {"Удалить\tDel", "-", "Отменить\tCtrl+Z", "Повторить\tCtrl+Y", "-", "Копировать\tCtrl+C"}},
      {form->mnProject,
       {"Добавить файлы", "Добавить папку", "Очистить список", "-", "Обработать выделенное", "-",
        "Копировать изображение", "Сохранить изображение", "-", "Начать обработку"}},
      {form->mnImage,
       {"Яркость / контраст", "Цветовой баланс", "Оттенок / насыщенность", "-", "Размер изображения",
        "Обрезать изображение", "-", "Повернуть", "Отразить"}},
      {form->mnEffects,
       {"Разбрызгивание", "Размытие", "Мозаика", "Рельеф", "Волна", "-", "Эффект сепия", "Обратить цвета",
        "Сделать чёрно-белым", "Оттенки одного цвета", "-", "Каталог эффектов"}},
      {form->mnDecor,
       {"Классические рамки", "Лёгкие рамки", "Маски", "-", "Рельефный контур", "Границы", "Тень", "-", "Украшения",
        "Надпись"}},
      {form->mnView, {"Масштаб 100%\tCtrl+A", "Уместить в окне\tCtrl+F", "-", "Полноэкранный просмотр"}},
      {form->mnHelp,
       {"Справка\tF1", "-", "Техническая поддержка", "Сайт Tarnelo", "Графические материалы", "-", "О программе"}},
  };
  for (const Menu& m : menus) EXPECT_EQ(Titles(m.menu->actions()), m.items) << m.menu->title().toStdString();
  EXPECT_EQ(Titles(form->N12->actions()), QStringList{"Empty"});
  // Submenus are found by object name, so N41, N104 and N95 must stay set as the names of the
  // QMenu objects themselves.
  auto sub = [&](const char* name) { return Titles(form->findChild<QMenu*>(name)->actions()); };
  EXPECT_EQ(sub("N41"), (QStringList{"На 90° вправо", "На 90° влево", "На 180°"}));
  EXPECT_EQ(sub("N104"), (QStringList{"Зеркально", "Вертикально"}));
  EXPECT_EQ(sub("N95").size(), 5);
  EXPECT_EQ(Titles(form->SMen->actions()), QStringList{"Сохранить изображение"});
  EXPECT_EQ(Titles(form->TPropa->actions()), (QStringList{"Полноэкранный просмотр", "-", "Обработать", "Удалить"}));
  // No item carries a Qt shortcut of its own: the window's keys dispatch through the enablers.
  for (QAction* a : form->findChildren<QAction*>()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
}

TEST_F(MainFormTest, ToolBarOrderAndHints) {
  QStringList hints;
  // The hints are compared apart from the menu captions because the two differ for some shared
  // actions: "Открыть" here is "Открыть проект\tCtrl+O" in the file menu.
  for (QAction* a : form->ToolBar1->actions()) hints << (a->isSeparator() ? QStringLiteral("-") : a->toolTip());
  EXPECT_EQ(hints, (QStringList{"Новый проект", "Открыть", "Сохранить", "Печать", "-", "Копировать изображение",
                                "Сохранить изображение", "-", "Начать обработку", "Цветовой баланс",
                                "Яркость / Контраст", "Каталог эффектов", "Надпись", "Классические рамки", "-",
                                "Полноэкранный просмотр", "Масштаб 100%", "Уместить в окне"}));
  // Each button is its menu item: same action object.
  EXPECT_TRUE(form->ToolBar1->actions().contains(form->Save1));
  EXPECT_TRUE(form->ToolBar1->actions().contains(form->N67));
  EXPECT_TRUE(form->ToolBar1->actions().contains(form->ItemFit));
  for (QAction* a : form->ToolBar1->actions())
    if (!a->isSeparator()) {
      EXPECT_FALSE(a->icon().isNull());
    }
}

TEST_F(MainFormTest, LayoutOfTheWindow) {
  form->show();
  // The sizes below are read only after the pending show and layout events have run; before that
  // the widgets need not have their final geometry.
  QApplication::processEvents();
  // The menu bar's height depends on font and style, so it is taken off first. The fixed figure is
  // the 616 pixels left below it, not the height of the whole window.
  const int client = form->height() - form->menuBar()->height();
  EXPECT_EQ(form->width(), 909);
  EXPECT_EQ(client, 616);
  EXPECT_EQ(form->SidePanel->width(), 365);
  EXPECT_EQ(form->PageControl2->height(), 107);
  EXPECT_EQ(form->MPCO->height(), 430);
  EXPECT_EQ(form->SIMG->height(), 257);
  EXPECT_EQ(form->RxSplitter1->handleWidth(), 5);
  EXPECT_EQ(form->StatusPanels[0]->width(), 350);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Начните работу с добавления файлов в проект"));
  EXPECT_GT(form->StatusPanels[1]->width(), 100);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Tarnelo"));
  // The face actually drawn: Tahoma where it is installed, else the first installed of the
  // faces of its width the window puts in its place.
  QString expectedFace;
  // The isEmpty() test keeps the first match, so the order of the list is the order of preference.
  // With only DejaVu Sans and Noto Sans installed, the expected face is DejaVu Sans.
  for (const char* f : {"Tahoma", "Liberation Sans", "DejaVu Sans", "Noto Sans"})
    if (expectedFace.isEmpty() && QFontDatabase::hasFamily(QString::fromLatin1(f))) expectedFace = f;
  ASSERT_FALSE(expectedFace.isEmpty()) << "none of the window's faces is installed";
  // QFontInfo reports the face that was matched on this machine, while QFont::family() would only
  // repeat the one asked for.
  EXPECT_EQ(QFontInfo(form->font()).family(), expectedFace);
  EXPECT_EQ(form->font().pointSize(), 8);
  QStringList pages;
  for (int i = 0; i < form->MPCO->count(); ++i) pages << form->MPCO->tabText(i);
  EXPECT_EQ(pages, (QStringList{"Изображения", "Действия", "Вывод"}));
  EXPECT_EQ(form->PageControl2->tabText(0), QStringLiteral("Параметры просмотра"));
  EXPECT_EQ(form->ScaleCombo->currentText(), QStringLiteral("100%"));
  EXPECT_EQ(form->ScaleCombo->count(), 9);
  EXPECT_EQ(form->Limitor->count(), 7);
  EXPECT_FALSE(form->BList->isVisible());
  EXPECT_TRUE(form->Thumba->isChecked());
  // Output page defaults.
  EXPECT_EQ(form->OutFold->text(), QDir::homePath());  // the counterpart of a drive root here
  EXPECT_EQ(form->JPLevel->value(), 100);
  EXPECT_EQ(form->JPLevel->minimum(), 10);
  EXPECT_EQ(form->OutWord->text(), QStringLiteral("Фото №"));
  EXPECT_EQ(form->OutW->value(), 480);
  EXPECT_EQ(form->OutH->value(), 320);
  EXPECT_TRUE(form->WCheck->isChecked());
  EXPECT_EQ(form->Button20->text(), QStringLiteral("Начать обработку"));
  EXPECT_EQ(form->AllColor.value, 0x0077BFC8u);
  EXPECT_EQ(form->ImgView->Background(), 0xFF808080u);  // BufColor, opaque
  // Every named control is reachable by its name.
  for (const char* name : {"ScaleCombo", "Limitor", "ActList", "Button1", "Button16", "Button17", "Button18",
                           "Button24", "AddFiles", "Button4", "Button5", "Button6", "Typos", "NameRules", "LimitAll",
                           "PBOne", "PBAll", "Button19", "Button20", "BList", "BAVI", "ImgView", "SIMG"})
    EXPECT_NE(form->findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(MainFormTest, MenusEnableByPicture) {
  for (QMenu* m : {form->mnImage, form->mnEffects, form->mnDecor, form->mnView}) {
    SCOPED_TRACE(m->title().toStdString());
    // The enablers hang on aboutToShow, so emitting it runs them without opening a popup that
    // would wait for input.
    emit m->aboutToShow();
    for (QAction* a : m->actions())
      if (!a->isSeparator()) {
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
      }
  }
  // The file menu is mixed, so it is left out of the loop above: Save1 and N3 need a picture,
  // while NewPr works without one.
  emit form->mnFile->aboutToShow();
  EXPECT_FALSE(form->Save1->isEnabled());
  EXPECT_FALSE(form->N3->isEnabled());
  EXPECT_TRUE(form->findChild<QAction*>("NewPr")->isEnabled());

  ShowPicture(10, 10);
  // The signal is sent again for each menu after the picture is set, and the file menu can join
  // the loop because with a picture all its items are enabled.
  for (QMenu* m : {form->mnImage, form->mnEffects, form->mnDecor, form->mnView, form->mnFile}) {
    emit m->aboutToShow();
    for (QAction* a : m->actions())
      if (!a->isSeparator()) {
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
      }
  }
}

TEST_F(MainFormTest, KeysRunTheMenuEnablerFirst) {
  // All items start enabled; Ctrl+F still does nothing without a picture.
  form->SetViewScale(2.0f);
  // The item is still enabled here, so finding it disabled after the key press proves that
  // PressKey ran the enabler itself; no menu was opened.
  EXPECT_TRUE(form->ItemFit->isEnabled());
  // PressKey returns true only if a command ran. It gives false both for an item its enabler has
  // just disabled and, as at the end of this test, for a key bound to nothing.
  EXPECT_FALSE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_F)));
  EXPECT_FALSE(form->ItemFit->isEnabled());
  EXPECT_FLOAT_EQ(form->Scale(), 2.0f);
  EXPECT_FALSE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_A)));
  EXPECT_FLOAT_EQ(form->Scale(), 2.0f);

  ShowPicture(10, 10);
  EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_A)));
  EXPECT_FLOAT_EQ(form->Scale(), 1.0f);
  // The edit menu is hidden, yet its keys reach its enabler and items.
  EXPECT_FALSE(form->mnEdit->menuAction()->isVisible());
  // With a picture but no saved undo step the undo item is refused; one SaveUndoEffect() call is
  // enough to make the same key run.
  EXPECT_FALSE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  form->SaveUndoEffect();
  EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_Z)));
  EXPECT_FALSE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_Q)));  // no such key
}

TEST_F(MainFormTest, TheImageMenuFollowsEveryChangeOfTheView) {
  QAction* balance = form->findChild<QAction*>("N39");
  // Setting even an empty base counts as a change of the view. Items start enabled, so the
  // disabled state seen next comes from that change alone, with no aboutToShow sent.
  doc().SetBase(gfx::Bitmap32());
  EXPECT_FALSE(balance->isEnabled());
  ShowPicture(3, 3);
  EXPECT_TRUE(balance->isEnabled());
  // SetBase also marks the document modified, so a test that needs another flag has to set it
  // after showing the picture.
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
}

struct CloseCase {
  bool picture;
  int flag;
  // Ignored when no question is asked. Those rows still use Cancel, so a question asked by mistake
  // would keep the window open and fail the row on the closing result too.
  QMessageBox::StandardButton answer;
  bool asked;
  bool closed;
};

// GoogleTest uses this operator to print the parameter of a failing case; without it the struct
// would appear as raw bytes.
std::ostream& operator<<(std::ostream& os, const CloseCase& c) {
  return os << (c.picture ? "picture" : "empty") << ", flag " << c.flag << ", answer " << int(c.answer);
}

// MainFormTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class CloseQuestion : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseQuestion, Matrix) {
  const CloseCase c = GetParam();
  int written = 0;
  // The counter takes the place of the real writer, so the test can tell whether settings would be
  // saved without touching the disk.
  form->SettingsWriter = [&] { ++written; };
  form->show();
  if (c.picture) ShowPicture(8, 8);
  // Must follow ShowPicture, which sets the flag to kModified; in the other order the rows with
  // flags 0 and 100 would lose their value before the close.
  doc().ModifiedFlag = c.flag;
  boxes.answer = c.answer;
  // QWidget::close() returns whether the close event was accepted. For {true, 777, Cancel} the
  // question is asked, the result is false, nothing is written and the window stays visible.
  EXPECT_EQ(form->close(), c.closed);
  EXPECT_EQ(boxes.texts.size(), c.asked ? 1 : 0);
  if (c.asked) {
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Проект был изменён. Сохранить?"));
  }
  EXPECT_EQ(written, c.closed ? 1 : 0);  // Cancel writes no settings file
  EXPECT_EQ(form->isVisible(), !c.closed);
}

INSTANTIATE_TEST_SUITE_P(
    All, CloseQuestion,
    ::testing::Values(CloseCase{false, 777, QMessageBox::Cancel, false, true},
                      CloseCase{true, 0, QMessageBox::Cancel, false, true},
                      CloseCase{true, 100, QMessageBox::Cancel, false, true},
                      CloseCase{true, 777, QMessageBox::No, true, true},
                      CloseCase{true, 777, QMessageBox::Cancel, true, false},
                      // Saving projects is not there yet: Yes keeps the window, nothing is lost.
                      CloseCase{true, 777, QMessageBox::Yes, true, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) {
      // The result becomes part of the test's name, so it must be unique and hold only letters,
      // digits and underscores: {true, 777, No} gives Picture_777_No. A new row that repeats
      // picture, flag and answer would clash.
      const CloseCase& c = info.param;
      const char* answer = c.answer == QMessageBox::Yes ? "Yes" : c.answer == QMessageBox::No ? "No" : "Cancel";
      return std::string(c.picture ? "Picture" : "Empty") + "_" + std::to_string(c.flag) + "_" + answer;
    });

TEST_F(MainFormTest, UnwritableSettingsStillClose) {
  form->show();
  // Both writers fail and no picture is shown, so no close question mixes with the error boxes.
  // The order of the texts below shows that the recent list is written before the settings, and
  // that the first failure does not stop the second writer.
  form->SettingsWriter = [] { throw std::runtime_error("Не удалось создать файл CForm.atp"); };
  form->RecentListWriter = [] { throw std::runtime_error("Не удалось создать файл Dirs.lst"); };
  EXPECT_TRUE(form->close());
  EXPECT_EQ(boxes.texts, (QStringList{"Не удалось создать файл Dirs.lst", "Не удалось создать файл CForm.atp"}));
  EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Error);
  EXPECT_TRUE(doc().Base().Empty());
}

TEST_F(MainFormTest, ExitWritesTheRecentListEvenWhenCancelled) {
  int recent = 0;
  form->RecentListWriter = [&] { ++recent; };
  form->show();
  ShowPicture(4, 4);
  boxes.answer = QMessageBox::Cancel;
  EXPECT_TRUE(form->PressKey(QKeySequence(Qt::Key_F10)));
  // The exit command writes the list before the question comes up. The cancelled close adds no
  // write of its own, so the count stays at 1.
  EXPECT_EQ(recent, 1);
  EXPECT_TRUE(form->isVisible());
  boxes.answer = QMessageBox::No;
  form->N5Click();
  EXPECT_EQ(recent, 3);  // once by the command, once by the closing
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainFormTest, ClickOnTheFreeToolBarAreaMarksModified) {
  form->show();
  QApplication::processEvents();
  // The event goes straight to the tool bar, even for a point over a button, where a real click
  // would reach the button widget. The tool bar's own handling therefore has to tell the two
  // places apart by position.
  auto press = [&](QPoint at) {
    QMouseEvent ev(QEvent::MouseButtonPress, QPointF(at), form->ToolBar1->mapToGlobal(QPointF(at)), Qt::LeftButton,
                   Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->ToolBar1, &ev);
  };
  doc().ModifiedFlag = 0;
  // Five pixels from the right edge lies past the last button, on the free area.
  press(QPoint(form->ToolBar1->width() - 5, form->ToolBar1->height() / 2));
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  doc().ModifiedFlag = 0;
  QWidget* button = form->ToolBar1->widgetForAction(form->ItemFit);
  ASSERT_NE(button, nullptr);
  // geometry() is in the coordinates of the parent, the tool bar, so its centre can be passed to
  // press() unconverted. The assertion that follows confirms that the point hits the item.
  const QPoint onButton = button->geometry().center();
  ASSERT_EQ(form->ToolBar1->actionAt(onButton), form->ItemFit);
  press(onButton);
  EXPECT_EQ(doc().ModifiedFlag, 0);
}

TEST_F(MainFormTest, ActivationRunsOnce) {
  // Both boxes are moved off index 0 first, so that the reset by the first activation can be seen.
  form->Typos->setCurrentIndex(3);
  form->NameRules->setCurrentIndex(2);
  form->FormActivate();
  EXPECT_EQ(form->Typos->currentIndex(), 0);
  EXPECT_EQ(form->NameRules->currentIndex(), 0);
  // The fixture empties the program folder before each test, and an empty string does not end with
  // a slash, so the folder was set after that.
  EXPECT_TRUE(form->ProgramFolder().endsWith('/'));
  // The second activation must leave a choice made in the meantime alone; a repeated reset would
  // put this back to 0.
  form->Typos->setCurrentIndex(3);
  form->FormActivate();
  EXPECT_EQ(form->Typos->currentIndex(), 3);
}

TEST(Forms, CreatedOnceMainWindowFirst) {
  // The two global pointers must be null at the start. The fixture's window is a separate object,
  // so this test does without the fixture and clears the globals itself through DestroyForms().
  ASSERT_EQ(core::MainForm, nullptr);
  core::CreateForms();
  ASSERT_NE(core::MainForm, nullptr);
  ASSERT_NE(core::Full, nullptr);
  EXPECT_EQ(core::Full->parent(), core::MainForm);
  core::TMainForm* first = core::MainForm;
  // A second call must keep the existing window: the saved pointer is compared to show that it was
  // not replaced.
  core::CreateForms();
  EXPECT_EQ(core::MainForm, first);
  core::DestroyForms();
  EXPECT_EQ(core::MainForm, nullptr);
  EXPECT_EQ(core::Full, nullptr);
}

TEST(Guard, ErrorsBecomeABoxWithTheirText) {
  // There is no fixture here, so the recorder is created by hand. It catches the boxes while it
  // lives and puts the previous handler back when it goes out of scope.
  coretest::BoxRecorder boxes;
  EXPECT_FALSE(editor::Guarded([] { throw std::runtime_error("Файл не найден"); }));
  // An int carries no message and is not a std::exception, so the guard must catch it separately
  // and supply some text; only that the text is not empty is checked.
  EXPECT_FALSE(editor::Guarded([] { throw 42; }));
  EXPECT_TRUE(editor::Guarded([] {}));
  // Three calls but two boxes: the body that did not throw showed none. The assertion stops the
  // test here because the next lines index the list.
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Файл не найден"));
  EXPECT_FALSE(boxes.texts[1].isEmpty());
  // A command bound to a menu item: the exception stops at the guard.
  QAction act;
  // Qt does not support exceptions that leave a slot through signal delivery, so the guard has to
  // wrap the slot itself, not the code that triggers the action.
  QObject::connect(&act, &QAction::triggered, editor::GuardedSlot([](bool) { throw std::runtime_error("сбой"); }));
  EXPECT_NO_THROW(act.trigger());
  EXPECT_EQ(boxes.texts.last(), QStringLiteral("сбой"));
}

}  // namespace

namespace {

// The window's key bindings: one always-enabled window shortcut per key, wired to
// enabler-then-command.
TEST_F(MainFormTest, WindowShortcutsAreRegisteredAndWired) {
  // Returns null for an unbound key. The emits further down rely on the ASSERT_NE in the loop,
  // which ends the test before a null shortcut could be used.
  auto shortcut = [&](const QKeySequence& key) -> QShortcut* {
    for (QShortcut* sc : form->findChildren<QShortcut*>())
      if (sc->key() == key) return sc;
    return nullptr;
  };
  const QKeySequence keys[] = {Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O, Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_P,
                               Qt::Key_F10,          Qt::Key_Delete,       Qt::CTRL | Qt::Key_Z, Qt::CTRL | Qt::Key_Y,
                               Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_A, Qt::CTRL | Qt::Key_F, Qt::Key_F1};
  for (const QKeySequence& k : keys) {
    SCOPED_TRACE(k.toString().toStdString());
    QShortcut* sc = shortcut(k);
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->context(), Qt::WindowShortcut);
    // The shortcut stays enabled even when its menu item is not. If it were disabled along with
    // the item, the key could no longer reach the enabler that might turn the item on again.
    EXPECT_TRUE(sc->isEnabled());
  }
  // Each of the 12 keys was found, so an equal count rules out extra bindings and duplicates. Two
  // shortcuts on one key would make Qt report it as ambiguous instead of emitting activated.
  EXPECT_EQ(form->findChildren<QShortcut*>().size(), static_cast<qsizetype>(std::size(keys)));

  form->SetViewScale(3.0f);
  // Emitting the signal runs the connected slot directly, so neither keyboard focus nor an active
  // window is needed.
  emit shortcut(Qt::CTRL | Qt::Key_F)->activated();  // no picture: the enabler disables the item first
  EXPECT_FLOAT_EQ(form->Scale(), 3.0f);
  ShowPicture(10, 10, 0xFF000001u);
  emit shortcut(Qt::CTRL | Qt::Key_A)->activated();
  EXPECT_FLOAT_EQ(form->Scale(), 1.0f);
  // The undo step has to be saved before the picture is altered. It holds 0xFF000001, the fill
  // then makes 0xFF000002, Ctrl+Z brings back the first and Ctrl+Y the second, so undoing must
  // also keep the state it replaces.
  form->SaveUndoEffect();
  doc().Base().Fill(0xFF000002u);
  emit shortcut(Qt::CTRL | Qt::Key_Z)->activated();  // the hidden menu's key
  EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF000001u);
  emit shortcut(Qt::CTRL | Qt::Key_Y)->activated();
  EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF000002u);
}

}  // namespace
