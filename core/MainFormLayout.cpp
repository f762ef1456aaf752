// The main window's menus, tool bar, side panel pages and status bar.
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Batch.h"
#include "core/FullScreen.h"
#include "core/HelpLinks.h"
#include "core/ImageStrip.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "core/MainFormIcons.h"
#include "editor/Guard.h"
#include "thumbs/ThumbGrid.h"

namespace core {

// Creates the widgets of the main window and ties each command to a member handler. Item and
// Button give every control they make an object name and route its signal through Slot; Item also
// accepts a null handler, which leaves the entry without an action. BuildMenus has to run before
// BuildToolBar, because the tool bar looks the menu actions up by object name and reuses them.
// BuildPanels calls the three page builders and installs the result as the central widget.
// Starting values are set before change signals are connected, so handlers do not run while later
// widgets are still missing.
QAction* TMainForm::Item(QMenu* menu, const QString& text, const char* name, void (TMainForm::*handler)()) {
  QAction* a = menu->addAction(text);
  a->setObjectName(QString::fromLatin1(name));
  if (handler) connect(a, &QAction::triggered, this, Slot(handler));
  return a;
}

// The button is made without a parent: the layout that the caller adds it to gives it one, and
// with it an owner. Unlike Item, this connects without testing the handler, so it must not be
// null.
QPushButton* TMainForm::Button(const QString& text, const char* name, void (TMainForm::*handler)()) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  connect(b, &QPushButton::clicked, this, Slot(handler));
  return b;
}

// The object names given here act as keys: BuildToolBar finds actions such as "N39" by them, so
// renaming one means changing the tool bar table too.
void TMainForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu"));
  // An enabler runs on aboutToShow, before the menu is drawn, so the states it sets are already
  // right when the user sees the entries. Null means that nothing is run on opening, as for "N19"
  // and "N9".
  auto top = [&](const QString& title, const char* name, void (TMainForm::*enabler)()) {
    QMenu* m = bar->addMenu(title);
    m->setObjectName(QString::fromLatin1(name));
    if (enabler) connect(m, &QMenu::aboutToShow, this, Slot(enabler));
    return m;
  };
  // Pressing a key does not open a menu, so aboutToShow cannot be relied on there; the menu's
  // enabler is therefore registered together with the key. It is captured by value because the
  // parameter is gone once this call returns, and a null enabler becomes an empty function.
  auto key = [&](QAction* a, const QKeySequence& k, void (TMainForm::*enabler)()) {
    shortcuts_->Add(a, k, enabler ? std::function<void()>([this, enabler] { (this->*enabler)(); })
                                  : std::function<void()>());
  };

  mnFile = top(QStringLiteral("Файл"), "mnFile", &TMainForm::mnFileClick);
  key(Item(mnFile, QStringLiteral("Новый проект"), "NewPr", &TMainForm::NewPrClick), QKeySequence(Qt::CTRL | Qt::Key_N),
      &TMainForm::mnFileClick);
  key(Item(mnFile, QStringLiteral("Открыть проект"), "mnFileOpen", &TMainForm::mnFileOpenClick),
      QKeySequence(Qt::CTRL | Qt::Key_O), &TMainForm::mnFileClick);
  N12 = mnFile->addMenu(QStringLiteral("Недавние файлы"));
  N12->setObjectName(QStringLiteral("N12"));
  // The submenu has its own refresh, separate from that of the menu around it: N12Click runs each
  // time this list is about to open. N15 is the one entry it starts with.
  connect(N12, &QMenu::aboutToShow, this, [this] { editor::Guarded([&] { N12Click(); }); });
  N15 = Item(N12, QStringLiteral("Empty"), "N15", &TMainForm::N15Click);
  mnFile->addSeparator();
  Save1 = Item(mnFile, QStringLiteral("Сохранить..."), "Save1", &TMainForm::Save1Click);
  key(Save1, QKeySequence(Qt::CTRL | Qt::Key_S), &TMainForm::mnFileClick);
  N3 = Item(mnFile, QStringLiteral("Сохранить как..."), "N3", &TMainForm::N3Click);
  mnFile->addSeparator();
  QMenu* programs = mnFile->addMenu(QStringLiteral("Новые программы"));
  programs->setObjectName(QStringLiteral("N95"));
  // The number picks the caption and the handler does the work, so each pair must stay together:
  // caption 0 goes with N96Click, caption 4 with N102Click.
  Item(programs, help::CompanionCaption(0), "N96", &TMainForm::N96Click);
  Item(programs, help::CompanionCaption(1), "N98", &TMainForm::N98Click);
  Item(programs, help::CompanionCaption(2), "N99", &TMainForm::N99Click);
  Item(programs, help::CompanionCaption(3), "N101", &TMainForm::N101Click);
  Item(programs, help::CompanionCaption(4), "N102", &TMainForm::N102Click);
  mnFile->addSeparator();
  Item(mnFile, QStringLiteral("Настройка печати"), "N62", &TMainForm::N62Click);
  key(Item(mnFile, QStringLiteral("Печать"), "N70", &TMainForm::N70Click), QKeySequence(Qt::CTRL | Qt::Key_P),
      &TMainForm::mnFileClick);
  mnFile->addSeparator();
  key(Item(mnFile, QStringLiteral("Выход"), "N5", &TMainForm::N5Click), QKeySequence(Qt::Key_F10),
      &TMainForm::mnFileClick);

  // Never shown: its items act through their keys only.
  mnEdit = top(QStringLiteral("Правка"), "N16", &TMainForm::N16Click);
  // Hiding the menu's own action takes the title off the bar but leaves the actions inside alive.
  // As the user cannot open the menu there, N16Click has to come with each key below.
  mnEdit->menuAction()->setVisible(false);
  key(Item(mnEdit, QStringLiteral("Удалить"), "N32", &TMainForm::N32Click), QKeySequence(Qt::Key_Delete),
      &TMainForm::N16Click);
  mnEdit->addSeparator();
  N17 = Item(mnEdit, QStringLiteral("Отменить"), "N17", &TMainForm::N17Click);
  N17->setToolTip(QStringLiteral("Отменить"));
  key(N17, QKeySequence(Qt::CTRL | Qt::Key_Z), &TMainForm::N16Click);
  N18 = Item(mnEdit, QStringLiteral("Повторить"), "N18", &TMainForm::N18Click);
  N18->setToolTip(QStringLiteral("Повторить"));
  key(N18, QKeySequence(Qt::CTRL | Qt::Key_Y), &TMainForm::N16Click);
  mnEdit->addSeparator();
  key(Item(mnEdit, QStringLiteral("Копировать"), "N20", &TMainForm::N20Click), QKeySequence(Qt::CTRL | Qt::Key_C),
      &TMainForm::N16Click);

  mnProject = top(QStringLiteral("Проект"), "N19", nullptr);
  // These three entries share their handlers with the buttons of the images page, so a change in
  // FilesAddB, Button4Click or Button6Click shows in both places.
  Item(mnProject, QStringLiteral("Добавить файлы"), "N22", &TMainForm::FilesAddB);
  Item(mnProject, QStringLiteral("Добавить папку"), "N23", &TMainForm::Button4Click);
  Item(mnProject, QStringLiteral("Очистить список"), "N24", &TMainForm::Button6Click);
  mnProject->addSeparator();
  // Button19Click serves four controls: this entry, one in each of the pop-up menus TPropa and
  // PopupMenu1, and the preview button of the output page.
  Item(mnProject, QStringLiteral("Обработать выделенное"), "N25", &TMainForm::Button19Click);
  mnProject->addSeparator();
  Item(mnProject, QStringLiteral("Копировать изображение"), "N21", &TMainForm::N21Click);
  Item(mnProject, QStringLiteral("Сохранить изображение"), "N91", &TMainForm::N91Click);
  mnProject->addSeparator();
  // The same handler as Button20 on the output page; the tool bar shows this action as well.
  N67 = Item(mnProject, QStringLiteral("Начать обработку"), "N67", &TMainForm::Button20Click);

  mnImage = top(QStringLiteral("Изображение"), "N8", &TMainForm::N8Click);
  Item(mnImage, QStringLiteral("Яркость / контраст"), "N38", &TMainForm::N38Click);
  Item(mnImage, QStringLiteral("Цветовой баланс"), "N39", &TMainForm::N39Click);
  Item(mnImage, QStringLiteral("Оттенок / насыщенность"), "N51", &TMainForm::N51Click);
  mnImage->addSeparator();
  Item(mnImage, QStringLiteral("Размер изображения"), "N37", &TMainForm::N37Click);
  Item(mnImage, QStringLiteral("Обрезать изображение"), "N114", &TMainForm::N114Click);
  mnImage->addSeparator();
  QMenu* turn = mnImage->addMenu(QStringLiteral("Повернуть"));
  turn->setObjectName(QStringLiteral("N41"));
  // Go by the handlers here, not by the object names: the entry named N903 turns right through
  // MaskosClick, while N903Click belongs to the left turn, whose entry is named N908.
  Item(turn, QStringLiteral("На 90° вправо"), "N903", &TMainForm::MaskosClick);
  Item(turn, QStringLiteral("На 90° влево"), "N908", &TMainForm::N903Click);
  Item(turn, QStringLiteral("На 180°"), "N1801", &TMainForm::N1801Click);
  QMenu* mirror = mnImage->addMenu(QStringLiteral("Отразить"));
  mirror->setObjectName(QStringLiteral("N104"));
  // Names and handlers differ here as well: entry N131 runs N106Click, and entry N132 runs
  // N105Click.
  Item(mirror, QStringLiteral("Зеркально"), "N131", &TMainForm::N106Click);
  Item(mirror, QStringLiteral("Вертикально"), "N132", &TMainForm::N105Click);

  mnEffects = top(QStringLiteral("Эффекты"), "N40", &TMainForm::N40Click);
  Item(mnEffects, QStringLiteral("Разбрызгивание"), "N50", &TMainForm::N50Click);
  Item(mnEffects, QStringLiteral("Размытие"), "N75", &TMainForm::N75Click);
  Item(mnEffects, QStringLiteral("Мозаика"), "N85", &TMainForm::N85Click);
  Item(mnEffects, QStringLiteral("Рельеф"), "N46", &TMainForm::N46Click);
  Item(mnEffects, QStringLiteral("Волна"), "N86", &TMainForm::N86Click);
  mnEffects->addSeparator();
  Item(mnEffects, QStringLiteral("Эффект сепия"), "N111", &TMainForm::N111Click);
  Item(mnEffects, QStringLiteral("Обратить цвета"), "N84", &TMainForm::N84Click);
  Item(mnEffects, QStringLiteral("Сделать чёрно-белым"), "N77", &TMainForm::N77Click);
  Item(mnEffects, QStringLiteral("Оттенки одного цвета"), "N49", &TMainForm::N49Click);
  mnEffects->addSeparator();
  Item(mnEffects, QStringLiteral("Каталог эффектов"), "N34", &TMainForm::N34Click);

  mnDecor = top(QStringLiteral("Оформление"), "N6", &TMainForm::N6Click);
  Item(mnDecor, QStringLiteral("Классические рамки"), "N48", &TMainForm::N48Click);
  Item(mnDecor, QStringLiteral("Лёгкие рамки"), "N76", &TMainForm::N76Click);
  Item(mnDecor, QStringLiteral("Маски"), "N74", &TMainForm::N74Click);
  mnDecor->addSeparator();
  Item(mnDecor, QStringLiteral("Рельефный контур"), "N90", &TMainForm::N90Click);
  Item(mnDecor, QStringLiteral("Границы"), "N79", &TMainForm::N79Click);
  Item(mnDecor, QStringLiteral("Тень"), "N80", &TMainForm::N80Click);
  mnDecor->addSeparator();
  Item(mnDecor, QStringLiteral("Украшения"), "N45", &TMainForm::N45Click);
  Item(mnDecor, QStringLiteral("Надпись"), "N44", &TMainForm::N44Click);

  mnView = top(QStringLiteral("Вид"), "Dbl1", &TMainForm::Dbl1Click);
  Item100 = Item(mnView, QStringLiteral("Масштаб 100%"), "N1002", &TMainForm::N1002Click);
  key(Item100, QKeySequence(Qt::CTRL | Qt::Key_A), &TMainForm::Dbl1Click);
  ItemFit = Item(mnView, QStringLiteral("Уместить в окне"), "N35", &TMainForm::N35Click);
  key(ItemFit, QKeySequence(Qt::CTRL | Qt::Key_F), &TMainForm::Dbl1Click);
  mnView->addSeparator();
  ItemFullScreen = Item(mnView, QStringLiteral("Полноэкранный просмотр"), "N13", &TMainForm::N13Click);

  mnHelp = top(QStringLiteral("Справка"), "N9", nullptr);
  QAction* help = Item(mnHelp, QStringLiteral("Справка"), "N26", &TMainForm::N26Click);
  help->setToolTip(QStringLiteral("Help"));
  // The help menu has no enabler, so F1 is registered with an empty function.
  key(help, QKeySequence(Qt::Key_F1), nullptr);
  mnHelp->addSeparator();
  Item(mnHelp, QStringLiteral("Техническая поддержка"), "N97", &TMainForm::N97Click);
  Item(mnHelp, QStringLiteral("Сайт Tarnelo"), "N28", &TMainForm::N28Click);
  Item(mnHelp, QStringLiteral("Графические материалы"), "N93", &TMainForm::N93Click);
  mnHelp->addSeparator();
  Item(mnHelp, QStringLiteral("О программе"), "N30", &TMainForm::N30Click);
}

// Puts the existing menu actions on the bar instead of making new ones. A button thus shares its
// handler and its enabled state with the menu entry, and disabling the one greys the other.
void TMainForm::BuildToolBar() {
  ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setIconSize(QSize(24, 24));
  // PreventContextMenu stops the right click here. With NoContextMenu it would pass on to the main
  // window, whose standard menu lets the user hide the tool bar.
  ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
  // Equal minimum and maximum sizes make the buttons uniform: 31 by 30 pixels leaves about three
  // pixels around a 24-pixel icon.
  ToolBar1->setStyleSheet(QStringLiteral("QToolButton { min-width: 31px; max-width: 31px; min-height: 30px; "
                                         "max-height: 30px; padding: 0px; }"));
  ToolBar1->installEventFilter(this);
  // The search is recursive, which it has to be: the actions are children of their menus, not of
  // the window itself. An unknown name gives null, and the loop below uses the result directly, so
  // each name in the table must exist in a menu.
  auto find = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
  // Inside this function the local type hides the member function Button.
  struct Button {
    const char* item;
    ToolIcon icon;
    const char* hint;
  };
  // Each row has nine slots, and those not filled in are zeroed, so a null item marks the end of a
  // group. The first group fills slots 0 to 3, and the loop stops at slot 4. A tenth entry in a
  // group would need a larger bound.
  const Button groups[][9] = {
      {{"NewPr", ToolIcon::NewProject, "Новый проект"},
       {"mnFileOpen", ToolIcon::OpenProject, "Открыть"},
       {"Save1", ToolIcon::Save, "Сохранить"},
       {"N70", ToolIcon::Print, "Печать"}},
      {{"N21", ToolIcon::CopyImage, "Копировать изображение"},
       {"N91", ToolIcon::SaveImage, "Сохранить изображение"}},
      {{"N67", ToolIcon::Start, "Начать обработку"},
       {"N39", ToolIcon::Balance, "Цветовой баланс"},
       {"N38", ToolIcon::Brightness, "Яркость / Контраст"},
       {"N34", ToolIcon::EffectCatalogue, "Каталог эффектов"},
       {"N44", ToolIcon::Caption, "Надпись"},
       {"N48", ToolIcon::Frames, "Классические рамки"}},
      {{"N13", ToolIcon::FullScreen, "Полноэкранный просмотр"},
       {"N1002", ToolIcon::Zoom100, "Масштаб 100%"},
       {"N35", ToolIcon::Fit, "Уместить в окне"}},
  };
  bool first = true;
  for (const auto& group : groups) {
    // The separator goes in front of every group but the first, so four groups get three
    // separators and none stands at either end.
    if (!first) ToolBar1->addSeparator();
    first = false;
    for (const Button& b : group) {
      if (!b.item) break;
      QAction* a = find(b.item);
      a->setIcon(MakeToolIcon(b.icon));
      // The action is shared with the menu, which would otherwise show the picture beside its
      // text.
      a->setIconVisibleInMenu(false);
      // The hints hold Cyrillic text and need fromUtf8; the object names are plain ASCII, for
      // which fromLatin1 is enough. Only the tip changes: the "mnFileOpen" entry keeps its longer
      // menu text.
      a->setToolTip(QString::fromUtf8(b.hint));
      ToolBar1->addAction(a);
    }
  }
}

// Holds two views of the same project files, the text list BList and the thumbnails BAVI, of which
// one is visible at a time. The page has no parent until addTab takes it over.
QWidget* TMainForm::BuildImagesPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet1"));
  auto* lay = new QVBoxLayout(page);
  auto* buttons = new QGridLayout;
  // Taking the pointer by reference lets one call create the button, store it in its member and
  // place it in the grid.
  auto button = [&](QPushButton*& b, const QString& text, const char* name, void (TMainForm::*h)(), int r, int c) {
    buttons->addWidget(b = Button(text, name, h), r, c);
  };
  button(AddFiles, QStringLiteral("Добавить файлы"), "AddFiles", &TMainForm::FilesAddB, 0, 0);
  button(Button4, QStringLiteral("Добавить папку"), "Button4", &TMainForm::Button4Click, 0, 1);
  button(Button5, QStringLiteral("Удалить выделенное"), "Button5", &TMainForm::Button5Click, 1, 0);
  button(Button6, QStringLiteral("Очистить список"), "Button6", &TMainForm::Button6Click, 1, 1);
  lay->addLayout(buttons);
  auto* choice = new QHBoxLayout;
  Lista = new QRadioButton(QStringLiteral("Показать список"));
  Lista->setObjectName(QStringLiteral("Lista"));
  Thumba = new QRadioButton(QStringLiteral("Показать эскизы"));
  Thumba->setObjectName(QStringLiteral("Thumba"));
  // Thumbnails are the starting view. setChecked does not emit clicked, so ThumbaClick does not
  // run here, and BList is hidden by hand further down to match.
  Thumba->setChecked(true);
  for (QRadioButton* r : {Lista, Thumba}) {
    // Both radio buttons end up with the page as parent, which makes them exclude each other; one
    // handler can serve both because it reads the state of each.
    connect(r, &QRadioButton::clicked, this, [this] { editor::Guarded([&] { ThumbaClick(); }); });
    choice->addWidget(r);
  }
  lay->addLayout(choice);
  BList = new QListWidget;
  BList->setObjectName(QStringLiteral("BList"));
  BList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  BList->setVisible(false);
  BAVI = new QListWidget;
  BAVI->setObjectName(QStringLiteral("BAVI"));
  BAVI->setViewMode(QListView::IconMode);
  BAVI->setIconSize(QSize(90, 90));
  BAVI->setSpacing(10);
  BAVI->setSelectionMode(QAbstractItemView::ExtendedSelection);
  BAVI->setStyleSheet(QStringLiteral("QListWidget { background: white; }"));
  // The project code reaches the thumbnails through this wrapper, which reports the current and
  // selected ones and removes them by position.
  thumbGrid = new thumbs::ThumbGrid(BAVI);
  TPropa = new QMenu(this);
  TPropa->setObjectName(QStringLiteral("TPropa"));
  Item(TPropa, QStringLiteral("Полноэкранный просмотр"), "N55", &TMainForm::N55Click);
  TPropa->addSeparator();
  Item(TPropa, QStringLiteral("Обработать"), "N56", &TMainForm::Button19Click);
  Item(TPropa, QStringLiteral("Удалить"), "N57", &TMainForm::N57Click);
  for (QListWidget* l : {BList, BAVI}) {
    l->setContextMenuPolicy(Qt::CustomContextMenu);
    // TPropaPopup must come first, as it enables or greys the entries for the present selection.
    // The position is relative to the viewport of the scroll area, hence the mapping through it.
    // The list is captured by value, since the loop variable changes.
    connect(l, &QWidget::customContextMenuRequested, this, [this, l](const QPoint& pos) {
      editor::Guarded([&] { TPropaPopup(); });
      TPropa->popup(l->viewport()->mapToGlobal(pos));
    });
    // Both lists get the same stretch, and a hidden widget takes no room, so whichever one is
    // visible fills the space.
    lay->addWidget(l, 1);
  }
  // itemClicked comes from the mouse only, so rows that code selects or makes current do not load
  // a picture.
  connect(BList, &QListWidget::itemClicked, this, [this] { editor::Guarded([&] { BListClick(); }); });
  connect(BAVI, &QListWidget::itemClicked, this, [this] { editor::Guarded([&] { BAVIImageSelect(); }); });
  return page;
}

// Builds the page with the action list, its buttons and its pop-up menu. Deleting is offered
// twice, by Button1 and by entry N61, and both run Button1Click.
QWidget* TMainForm::BuildActionsPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet2"));
  auto* lay = new QVBoxLayout(page);
  ActList = new QListWidget;
  ActList->setObjectName(QStringLiteral("ActList"));
  ActList->setSelectionMode(QAbstractItemView::SingleSelection);
  ActList->setContextMenuPolicy(Qt::CustomContextMenu);
  lay->addWidget(ActList, 1);
  auto* grid = new QGridLayout;
  auto button = [&](QPushButton*& b, const QString& text, const char* name, void (TMainForm::*h)(), int r, int c) {
    grid->addWidget(b = Button(text, name, h), r, c);
  };
  button(Button1, QStringLiteral("Удалить выделенное"), "Button1", &TMainForm::Button1Click, 0, 0);
  button(Button16, QStringLiteral("Очистить список"), "Button16", &TMainForm::Button16Click, 0, 1);
  button(Button17, QStringLiteral("Сохранить скрипт"), "Button17", &TMainForm::Button17Click, 1, 0);
  button(Button18, QStringLiteral("Загрузить скрипт"), "Button18", &TMainForm::Button18Click, 1, 1);
  button(Button24, QStringLiteral("Просмотр"), "Button24", &TMainForm::Button24Click, 2, 0);
  lay->addLayout(grid);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // The first entry has a handler of its own for the single selected action; the second shares
  // Button19Click with the preview commands.
  Item(PopupMenu1, QStringLiteral("Запуск выделенного действия"), "Fitos", &TMainForm::FitosClick);
  Item(PopupMenu1, QStringLiteral("Запуск всех действий"), "N59", &TMainForm::Button19Click);
  PopupMenu1->addSeparator();
  Item(PopupMenu1, QStringLiteral("Удалить выделенное"), "N61", &TMainForm::Button1Click);
  // As on the images page, the entries are brought up to date before the menu appears.
  connect(ActList, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    editor::Guarded([&] { PopupMenu1Popup(); });
    PopupMenu1->popup(ActList->viewport()->mapToGlobal(pos));
  });
  return page;
}

// Lays the page out from top to bottom with one running row number, which the helpers below share
// by reference. ShowProjectImage reads the size limit set here (LimitAll, WCheck, HCheck, OutW and
// OutH) when it makes the working copy.
QWidget* TMainForm::BuildOutputPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet3"));
  auto* lay = new QGridLayout(page);
  int row = 0;
  // Does not advance the row: the field that belongs to the label goes into column 1 of the same
  // row, and its row++ moves on.
  auto label = [&](const QString& text) { lay->addWidget(new QLabel(text), row, 0); };

  label(QStringLiteral("Папка для сохранения"));
  auto* fold = new QHBoxLayout;
  OutFold = new QLineEdit(QDir::homePath());
  OutFold->setObjectName(QStringLiteral("OutFold"));
  OutFold->installEventFilter(this);
  OutFoldButton = new QPushButton(QStringLiteral("..."));
  OutFoldButton->setObjectName(QStringLiteral("OutFoldButton"));
  OutFoldButton->setFixedWidth(24);
  // ChooseOutputFolder is a free function, not a member, so it cannot go through Slot and is
  // guarded by hand.
  connect(OutFoldButton, &QPushButton::clicked, this, [this] { editor::Guarded([&] { ChooseOutputFolder(*this); }); });
  fold->addWidget(OutFold);
  fold->addWidget(OutFoldButton);
  lay->addLayout(fold, row++, 1);

  label(QStringLiteral("Формат файлов"));
  Typos = new QComboBox;
  Typos->setObjectName(QStringLiteral("Typos"));
  Typos->addItems({QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPEG Image File (*.jpg)"),
                   QStringLiteral("GIF Image File (*.gif)"), QStringLiteral("PNG Image File (*.png)"),
                   QStringLiteral("TIFF Image File (*.tif)")});
  // Connected after the items are in: adding the first item to an empty box makes it current and
  // emits this signal, which would call TyposChange in the middle of building.
  connect(Typos, &QComboBox::currentIndexChanged, this, Slot(&TMainForm::TyposChange));
  lay->addWidget(Typos, row++, 1);

  label(QStringLiteral("Качество сжатия"));
  // JPLevel and CompOut are two names for one spin box, so a change through either is seen through
  // both.
  JPLevel = CompOut = new QSpinBox;
  JPLevel->setObjectName(QStringLiteral("JPLevel"));
  // The range must come before the value: a new spin box stops at 99, so setting 100 first would
  // leave 99.
  JPLevel->setRange(10, 100);
  JPLevel->setValue(100);
  connect(JPLevel, &QSpinBox::valueChanged, this, Slot(&TMainForm::JPLevelChange));
  lay->addWidget(JPLevel, row++, 1);

  label(QStringLiteral("Названия"));
  NameRules = new QComboBox;
  NameRules->setObjectName(QStringLiteral("NameRules"));
  NameRules->addItems({QStringLiteral("Оставить без изменений"), QStringLiteral("Добавить слово перед названием"),
                       QStringLiteral("Добавить слово после названия"), QStringLiteral("Создать последовательность")});
  connect(NameRules, &QComboBox::currentIndexChanged, this, Slot(&TMainForm::NameRulesChange));
  lay->addWidget(NameRules, row++, 1);

  label(QStringLiteral("Слово"));
  OutWord = new QLineEdit(QStringLiteral("Фото №"));
  OutWord->setObjectName(QStringLiteral("OutWord"));
  connect(OutWord, &QLineEdit::textChanged, this, Slot(&TMainForm::OutWordChange));
  lay->addWidget(OutWord, row++, 1);

  LimitAll = new QCheckBox(QStringLiteral("Ограничить размер фото (пропорциональное уменьшение)"));
  LimitAll->setObjectName(QStringLiteral("LimitAll"));
  // clicked answers to the user only; calling setChecked from code does not run LimitAllClick.
  connect(LimitAll, &QCheckBox::clicked, this, Slot(&TMainForm::LimitAllClick));
  lay->addWidget(LimitAll, row++, 0, 1, 2);
  // Makes one row with a radio button and its number. The two spin box members receive the same
  // pointer, so Edit13 and OutW are one control, as are Edit14 and OutH.
  auto size = [&](QRadioButton*& r, const QString& text, const char* rname, QSpinBox*& edit, QSpinBox*& ud,
                  const char* ename, int value, void (TMainForm::*click)(), void (TMainForm::*change)()) {
    r = new QRadioButton(text);
    r->setObjectName(QString::fromLatin1(rname));
    connect(r, &QRadioButton::clicked, this, Slot(click));
    lay->addWidget(r, row, 0);
    edit = ud = new QSpinBox;
    edit->setObjectName(QString::fromLatin1(ename));
    // Set before the value for the same reason as above: with the default upper limit of 99, both
    // 480 and 320 would be cut to 99.
    edit->setRange(5, 10000);
    edit->setValue(value);
    connect(edit, &QSpinBox::valueChanged, this, Slot(change));
    lay->addWidget(edit, row++, 1);
  };
  size(WCheck, QStringLiteral("По ширине"), "WCheck", Edit13, OutW, "Edit13", 480, &TMainForm::WCheckClick,
       &TMainForm::Edit13Change);
  size(HCheck, QStringLiteral("По высоте"), "HCheck", Edit14, OutH, "Edit14", 320, &TMainForm::HCheckClick,
       &TMainForm::Edit14Change);
  // Width is the starting choice. The two buttons share the page as parent, so checking one clears
  // the other, and no click handler runs for this call.
  WCheck->setChecked(true);

  auto bar = [&](QProgressBar*& b, const QString& text, const char* name) {
    label(text);
    b = new QProgressBar;
    b->setObjectName(QString::fromLatin1(name));
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    lay->addWidget(b, row++, 1);
  };
  bar(PBOne, QStringLiteral("Изображение"), "PBOne");
  bar(PBAll, QStringLiteral("Весь проект"), "PBAll");

  Button19 = Button(QStringLiteral("Предварительный просмотр"), "Button19", &TMainForm::Button19Click);
  lay->addWidget(Button19, row++, 0, 1, 2);
  Button20 = Button(QStringLiteral("Начать обработку"), "Button20", &TMainForm::Button20Click);
  lay->addWidget(Button20, row++, 0, 1, 2);
  // The row number is now 12, one past the last button. Giving that empty row all the stretch
  // keeps the controls together at the top of the page.
  lay->setRowStretch(row, 1);
  return page;
}

// Places the picture area on the left, free to grow, and the side panel of fixed width on the
// right. Widgets are made without parents and get them from the layouts, splitter and tabs, so the
// whole tree ends up under Panel1.
void TMainForm::BuildPanels() {
  Panel1 = new QWidget;
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* h = new QHBoxLayout(Panel1);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);

  RxSplitter1 = new QSplitter(Qt::Vertical);
  RxSplitter1->setObjectName(QStringLiteral("RxSplitter1"));
  RxSplitter1->setHandleWidth(5);
  // Neither the strip nor the view can be dragged down to nothing.
  RxSplitter1->setChildrenCollapsible(false);
  SIMG = new ImageStrip;
  SIMG->setObjectName(QStringLiteral("SIMG"));
  ImgView = new LayerView;
  ImgView->setObjectName(QStringLiteral("ImgView"));
  RxSplitter1->addWidget(SIMG);
  RxSplitter1->addWidget(ImgView);
  // When the window grows, the extra height goes to the view, and the strip keeps its own.
  RxSplitter1->setStretchFactor(0, 0);
  RxSplitter1->setStretchFactor(1, 1);
  // Gives 257 to the strip and 359 to the view. The splitter scales such sizes to the height it
  // really has, so they act as proportions.
  RxSplitter1->setSizes({257, 616 - 257});
  h->addWidget(RxSplitter1, 1);

  SidePanel = new QWidget;
  SidePanel->setObjectName(QStringLiteral("SidePanel"));
  SidePanel->setFixedWidth(365);
  auto* v = new QVBoxLayout(SidePanel);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  PageControl2 = new QTabWidget;
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  PageControl2->setFixedHeight(107);
  auto* viewPage = new QWidget;
  viewPage->setObjectName(QStringLiteral("TabSheet4"));
  auto* grid = new QGridLayout(viewPage);
  grid->addWidget(new QLabel(QStringLiteral("Просмотр в масштабе")), 0, 0);
  ScaleCombo = new QComboBox;
  ScaleCombo->setObjectName(QStringLiteral("ScaleCombo"));
  ScaleCombo->setEditable(true);
  // A zoom typed and confirmed with Enter is not added to the list of presets.
  ScaleCombo->setInsertPolicy(QComboBox::NoInsert);
  ScaleCombo->addItems({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                        QStringLiteral("200%"), QStringLiteral("300%"), QStringLiteral("400%"), QStringLiteral("800%"),
                        QStringLiteral("1600%")});
  ScaleCombo->setMaxVisibleItems(9);
  // Adding the items has made the first one current, so the box would read "25%". The text is
  // replaced before the signal is connected, and ScaleComboChange is not called for it.
  ScaleCombo->setEditText(QStringLiteral("100%"));
  connect(ScaleCombo, &QComboBox::editTextChanged, this, [this] { editor::Guarded([&] { ScaleComboChange(); }); });
  // The box completes typed digits from its list and selects the completion ("2" would
  // become "200%" with "00%" selected): the handler alone decides the text and the caret.
  ScaleCombo->setCompleter(nullptr);
  // A zoom picked or confirmed gives the keys back to the view, so that Ctrl+Z undoes an
  // edit of the picture rather than of the box's text.
  const auto focusView = [this] { ImgView->setFocus(Qt::OtherFocusReason); };
  connect(ScaleCombo, &QComboBox::activated, this, focusView);
  connect(ScaleCombo->lineEdit(), &QLineEdit::returnPressed, this, focusView);
  grid->addWidget(ScaleCombo, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Предварительно обрабатывать")), 1, 0);
  Limitor = new QComboBox;
  Limitor->setObjectName(QStringLiteral("Limitor"));
  // The order matters: ShowProjectImage passes the index, 0 to 6, to WorkingSizeSteps as the
  // choice of working size.
  Limitor->addItems({QStringLiteral("В размере до 320 x 240"), QStringLiteral("В размере до 480 x 320"),
                     QStringLiteral("В размере до 640 x 480"), QStringLiteral("В размере до 800 x 600"),
                     QStringLiteral("В размере до 1024 x 800"), QStringLiteral("В исходном размере"),
                     QStringLiteral("В размере вывода")});
  Limitor->setCurrentIndex(0);
  // activated comes only from a choice by the user, and also when the same entry is picked again.
  connect(Limitor, &QComboBox::activated, this, [this] { editor::Guarded([&] { LimitorChange(); }); });
  // The labels keep their full width; the boxes take what is left.
  for (QComboBox* box : {ScaleCombo, Limitor}) {
    // Without this the longest entry would set the width of the box; now room for eight characters
    // is enough, and the column stretch adds the rest.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
  }
  grid->addWidget(Limitor, 1, 1);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(4);
  grid->setColumnStretch(1, 1);
  PageControl2->addTab(viewPage, QStringLiteral("Параметры просмотра"));
  v->addWidget(PageControl2);

  MPCO = new QTabWidget;
  MPCO->setObjectName(QStringLiteral("MPCO"));
  MPCO->setFixedHeight(430);
  MPCO->addTab(BuildImagesPage(), QStringLiteral("Изображения"));
  MPCO->addTab(BuildActionsPage(), QStringLiteral("Действия"));
  MPCO->addTab(BuildOutputPage(), QStringLiteral("Вывод"));
  // Connected after the pages are added, because the first addTab already changes the current tab
  // and would call PCChange.
  connect(MPCO, &QTabWidget::currentChanged, this, [this] { editor::Guarded([&] { PCChange(); }); });
  v->addWidget(MPCO);
  v->addStretch(1);
  h->addWidget(SidePanel);
  setCentralWidget(Panel1);

  SMen = new QMenu(this);
  SMen->setObjectName(QStringLiteral("SMen"));
  // Shares N91Click with the project menu but has a name of its own, so the tool bar's search for
  // "N91" still has a single match.
  Item(SMen, QStringLiteral("Сохранить изображение"), "N66", &TMainForm::N91Click);
}

void TMainForm::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(true);
  for (int i = 0; i < 2; ++i) {
    StatusPanels[i] = new QLabel;
    StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    StatusPanels[i]->setFrameShape(QFrame::Panel);
    StatusPanels[i]->setFrameShadow(QFrame::Sunken);
  }
  // The first panel keeps 350 pixels, and the second, added with stretch 1, takes the rest of the
  // bar.
  StatusPanels[0]->setFixedWidth(350);
  StatusPanels[0]->setText(QStringLiteral("Начните работу с добавления файлов в проект"));
  // Permanent widgets: a hovered item's status tip never hides them.
  bar->addPermanentWidget(StatusPanels[0]);
  bar->addPermanentWidget(StatusPanels[1], 1);
}

}  // namespace core
