/*
 * Builds the main window, wires the view, the timers and the settings hooks to their handlers, and
 * takes the window through activation, closing and destruction. The constructor ends in
 * FormCreate, which reads the settings; FormActivate completes the start once. On closing,
 * closeEvent asks FormCloseQuery and, if it may go on, FormClose writes the files and empties the
 * document. The handlers share doc, undo and actions: doc.ModifiedFlag decides whether the save
 * question appears, and undo decides whether the undo and redo items are enabled.
 */
#include "core/MainForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>

#include "core/Batch.h"
#include "core/ImageStrip.h"
#include "core/ImageView.h"
#include "core/Operations.h"
#include "core/ProjectState.h"
#include "dialogs/MaskDialog.h"
#include "editor/Guard.h"
#include "gfx/Color.h"

namespace core {

TMainForm* MainForm = nullptr;

namespace {
// A static inside a function is built on first use, so the folder can be set or read before this
// file's globals are ready.
QString& Folder() {
  static QString folder;
  return folder;
}
}  // namespace

QString ProgramFolder() { return Folder(); }
void SetProgramFolder(const QString& folder) { Folder() = folder; }

namespace {
const QString kQuestionSave = QStringLiteral("Проект был изменён. Сохранить?");
const QString kHintEmptyActions = QStringLiteral("Редактируйте изображение, действия сохраняются в списке");
const QString kHintActions = QStringLiteral("Просмотрите результат действий, используя контекстное меню");
// Tab indexes of MPCO, so they must match the order in which the pages are added.
constexpr int kPageActions = 1;
constexpr int kPageImages = 0;

QFont WindowFont() {
  // Tahoma where it is installed, else a sans face of similar width (the side panel's
  // longest captions are measured for it).
  QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                                        QStringLiteral("Noto Sans"), QStringLiteral("Sans Serif")});
  QFont f(QStringLiteral("Tahoma"));
  f.setPointSize(8);
  return f;
}
}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Tarnelo"));
  // Child windows inherit this window's font and palette through this attribute; without it they
  // would keep the application's font.
  setAttribute(Qt::WA_WindowPropagation);
  setFont(WindowFont());
  shortcuts_ = new MenuShortcuts(this);
  BuildMenus();
  BuildToolBar();
  BuildPanels();
  BuildStatusBar();
  // ActList and ImgView start out null, so the Build calls must come before this point.
  actions = std::make_unique<editor::ActionList>(ActList, [this](const QString& t) { SetStatus(0, t); });
  project = std::make_unique<ProjectState>();
  batchRun = new BatchRun(this);

  ImgView->SetBackground(gfx::WinColorToARGB(BufColor.value));
  ImgView->SetSource(&doc.Base(), &doc.Layers());
  connect(&doc, &editor::Document::changed, ImgView, &LayerView::NotifyChanged);
  // Handlers run inside Guarded because an exception must not leave a slot and pass through Qt's
  // event loop.
  connect(ImgView, &LayerView::changed, this, [this] { editor::Guarded([&] { ImgViewChange(); }); });
  connect(ImgView, &LayerView::wheelTowardsUser, this, [this] { editor::Guarded([&] { ImgViewMouseWheelDown(); }); });
  connect(ImgView, &LayerView::wheelAwayFromUser, this, [this] { editor::Guarded([&] { ImgViewMouseWheelUp(); }); });
  connect(ImgView, &LayerView::contextMenu, this, [this](QPoint pos) {
    editor::Guarded([&] { ImgViewContextPopup(); });
    SMen->popup(pos);
  });
  connect(SIMG, &ImageStrip::resized, this, [this] { editor::Guarded([&] { SIMGResize(); }); });

  Timer2 = new QTimer(this);
  Timer2->setInterval(100);
  connect(Timer2, &QTimer::timeout, this, [this] { editor::Guarded([&] { Timer2Timer(); }); });
  Timer2->start();
  MasTime = new QTimer(this);
  MasTime->setInterval(100);
  TipTimer = new QTimer(this);
  TipTimer->setSingleShot(true);
  TipTimer->setInterval(7000);
  connect(TipTimer, &QTimer::timeout, this, [this] { editor::Guarded([&] { TipTimerTimer(); }); });

  // Set before FormCreate, which skips the reading if SettingsReader is empty. A replacement
  // assigned after construction therefore comes too late for the first reading.
  SettingsReader = [this] { ReadSettingsFiles(); };
  SettingsWriter = [this] { WriteSettingsFiles(); };
  RecentListWriter = [this] { WriteRecentList(); };

  // Client area 909 × 616 below the menu bar, centred on the screen.
  resize(909, 616 + menuBar()->sizeHint().height());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect avail = screen->availableGeometry();
    // On an available width of 1920 the left offset is (1920 - 909) / 2 = 505. On 800 the
    // difference is negative and max gives 0, so the left and top edges stay reachable.
    move(avail.left() + std::max(0, (avail.width() - width()) / 2),
         avail.top() + std::max(0, (avail.height() - height()) / 2));
  }
  FormCreate();
}

TMainForm::~TMainForm() {
  FormDestroy();
  // The widgets outlive the members (the base class deletes them later): detach the view
  // from the document and silence every child, so nothing reports to a half-gone window.
  ImgView->SetSource(nullptr, nullptr);
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::SetStatus(int panel, const QString& text) {
  if (panel >= 0 && panel < 2) StatusPanels[panel]->setText(text);
}

// The core:: prefix is needed: the bare name would find this member again and recurse without end.
QString TMainForm::ProgramFolder() const { return core::ProgramFolder(); }

// The lookup and the caption come before Record, so an unknown key or a caption that throws leaves
// the list as it was. The fill lambda holds references to settings, so it must run before this
// call returns.
bool TMainForm::RecordAction(std::string_view key, const std::any& settings) {
  const Operation* op = FindOperation(key);
  if (!op) throw std::logic_error("Действие «" + std::string(key) + "» не известно");
  const QString caption = op->caption(settings);
  return actions->Record(
      QString::fromLatin1(key.data(), qsizetype(key.size())),
      [&](editor::TActionRec& r) {
        if (op->fill) op->fill(settings, r);
      },
      caption);
}

void TMainForm::RefreshView() { ImgView->viewport()->update(); }

QString TMainForm::StatusText(int panel) const {
  return panel >= 0 && panel < 2 ? StatusPanels[panel]->text() : QString();
}

// ---- Start and end.

void TMainForm::FormCreate() {
  // The name message boxes carry; not the display name, which Qt would add to every title.
  QApplication::setApplicationName(QStringLiteral("Tarnelo"));
  // A settings file that cannot be read is reported; the window opens all the same
  // with its designed defaults. The working bitmaps and undo steps exist regardless.
  editor::Guarded([&] {
    if (SettingsReader) SettingsReader();
  });
}

void TMainForm::FormActivate() {
  if (activated_) return;
  activated_ = true;
  if (Maski) Maski->MEFECTS->setCurrentIndex(0);
  {
    // Signals are held back because TyposChange and NameRulesChange mark the project modified,
    // which a reset at start must not do. They would also refresh the dependent controls, hence
    // the call to UpdateOutputControls below.
    const QSignalBlocker b1(Typos), b2(NameRules);
    Typos->setCurrentIndex(0);
    NameRules->setCurrentIndex(0);
  }
  // A folder set earlier is kept. applicationDirPath gives no trailing slash, while the stored
  // folder must end in one.
  if (core::ProgramFolder().isEmpty()) SetProgramFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  UpdateOutputControls();
}

// With no picture canClose keeps the caller's value and no question is asked.
void TMainForm::FormCloseQuery(bool& canClose) {
  if (!doc.Base().Empty()) canClose = ConfirmSaveProject();
}

// True means go on: nothing modified, a successful save, or No. A failed save, Cancel or a
// dismissed box gives false.
bool TMainForm::ConfirmSaveProject() {
  if (doc.ModifiedFlag != editor::kModified) return true;
  switch (editor::AskYesNoCancel(kQuestionSave)) {
    case QMessageBox::Yes:
      return SaveProjectForClose();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void TMainForm::FormClose() {
  // A file that cannot be written is reported, and closing goes on: the window must
  // never stay open for ever because of a full or read-only disk.
  editor::Guarded([&] {
    if (RecentListWriter) RecentListWriter();
  });
  // Guarded separately, so a failure to write the recent list does not keep the settings from
  // being written.
  editor::Guarded([&] {
    if (SettingsWriter) SettingsWriter();
  });
  // The selection refers to a layer, so it is dropped before the layers are removed.
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  doc.SetBase(gfx::Bitmap32());
  doc.BeforeEffectBitmap.Clear();
  doc.CurrentImage.Clear();
}

void TMainForm::FormDestroy() { doc.SetSelection(nullptr); }

void TMainForm::closeEvent(QCloseEvent* event) {
  bool canClose = true;
  // If the question or the save throws, the window stays open and the work is not lost.
  if (!editor::Guarded([&] { FormCloseQuery(canClose); })) canClose = false;
  if (!canClose) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TMainForm::N5Click() {
  editor::Guarded([&] {
    // Written before close() may ask about saving, so the list is stored even if the user then
    // cancels.
    if (RecentListWriter) RecentListWriter();
  });
  close();
}

// ---- Menu enablers.

void TMainForm::EnableAll(QMenu* menu, bool on) {
  // Covers the menu's own entries only; a submenu is switched as one entry and its items are not
  // visited.
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) a->setEnabled(on);
}

void TMainForm::mnFileClick() {
  const bool shown = !doc.Base().Empty();
  Save1->setEnabled(shown);
  N3->setEnabled(shown);
}

void TMainForm::N8Click() { EnableAll(mnImage, !doc.Base().Empty()); }
void TMainForm::N40Click() { EnableAll(mnEffects, !doc.Base().Empty()); }
void TMainForm::N6Click() { EnableAll(mnDecor, !doc.Base().Empty()); }
void TMainForm::Dbl1Click() { EnableAll(mnView, !doc.Base().Empty()); }

void TMainForm::N16Click() {
  N17->setEnabled(undo.CanUndo());
  N18->setEnabled(undo.CanRedo());
}

void TMainForm::PCChange() {
  if (MPCO->currentIndex() != kPageActions) return;
  SetStatus(0, ActList->count() == 0 ? kHintEmptyActions : kHintActions);
}

void TMainForm::ControlBar1Click() { doc.ModifiedFlag = editor::kModified; }

void TMainForm::Timer2Timer() { Timer2->stop(); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == ToolBar1) {
      auto* me = static_cast<QMouseEvent*>(event);
      // position() is relative to the toolbar, as actionAt expects. Only a press beside the
      // buttons counts as ControlBar1Click.
      if (!ToolBar1->actionAt(me->position().toPoint())) editor::Guarded([&] { ControlBar1Click(); });
    } else if (watched == OutFold) {
      editor::Guarded([&] { OutFoldClick(); });
    }
  }
  // The press is passed on after the handler, so the toolbar and the folder field still react to
  // it.
  return QMainWindow::eventFilter(watched, event);
}

// ---- Document.

void TMainForm::ImgViewChange() {
  doc.ModifiedFlag = editor::kModified;
  N8Click();
  N17->setEnabled(undo.CanUndo());
  N18->setEnabled(undo.CanRedo());
}

// ---- Undo.

void TMainForm::N17Click() {
  undo.UndoLast();
  // Switched off without asking CanUndo; ImgViewChange and N16Click set it again from the undo
  // state.
  N17->setEnabled(false);
  N18->setEnabled(undo.CanRedo());
}

void TMainForm::N18Click() {
  undo.RedoLast();
  N18->setEnabled(false);
  N17->setEnabled(undo.CanUndo());
}

// ---- Action list.

void TMainForm::Button1Click() {
  actions->DeleteSelected();
  // The picture on screen may still show the deleted action, so the project file is loaded afresh.
  ShowProjectImage();
}

void TMainForm::Button16Click() {
  actions->Clear();
  ShowProjectImage();
}

void TMainForm::PopupMenu1Popup() { actions->UpdatePopup(PopupMenu1); }

void TMainForm::N32Click() {
  // Del follows the open page: images on 0, actions on 1, and nothing on any other.
  switch (MPCO->currentIndex()) {
    case kPageImages:
      Button5Click();
      break;
    case kPageActions:
      Button1Click();
      break;
    default:
      break;
  }
}

}  // namespace core
