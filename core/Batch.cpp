#include "core/Batch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <future>
#include <optional>
#include <stdexcept>

#include "codecs/Codecs.h"
#include "core/FileChooser.h"
#include "core/MainForm.h"
#include "core/MainFormFiles.h"
#include "core/OutputNaming.h"
#include "core/Replay.h"
#include "editor/Guard.h"
#include "ops/Geometry.h"

namespace core {

QString StoppedMessage(int done, int total) {
  return QStringLiteral("Обработано ") + QString::number(done) + QStringLiteral(" изображений из ") +
         QString::number(total) + u'.';
}

void WriteOutputPicture(const gfx::Bitmap32& picture, int format, int quality, const QString& path) {
  const std::string target = path.toStdString();
  switch (format) {
    case 1: codecs::SaveJpeg(picture, target, std::clamp(quality, 10, 100)); break;
    case 2: codecs::SaveGif(picture, target, codecs::GifColors::Colors256, true); break;
    case 3: codecs::SavePng(picture, target); break;
    case 4: codecs::SaveTiff(picture, target); break;
    default: codecs::SaveBmp32(picture, target); break;
  }
}

namespace {

// The first pair of project files (i < j) whose outputs would have one path, else {-1, -1}.
// The paths share the folder, so equal texts are the only way two of them meet.
std::pair<int, int> FindSameOutput(const QStringList& outputPaths) {
  QHash<QString, int> first;
  for (int j = 0; j < outputPaths.size(); ++j) {
    const auto it = first.constFind(outputPaths[j]);
    if (it != first.cend()) return {it.value(), j};
    first.insert(outputPaths[j], j);
  }
  return {-1, -1};
}

gfx::Bitmap32 LoadSource(const QString& path) { return codecs::LoadPicture(path.toStdString()); }

bool IsUserInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      return true;
    default:
      return false;
  }
}

}  // namespace

BatchRun::BatchRun(TMainForm* form) : QObject(form), form_(form) {}

void ChooseOutputFolder(TMainForm& form) {
  const QString chosen = Chooser().folder(&form, QStringLiteral("Папка для сохранения"), form.OutFold->text());
  if (!chosen.isEmpty()) form.OutFold->setText(chosen);
}

bool BatchRun::Running() const { return form_->Button20->text() != kRunIdle; }

void BatchRun::Click() {
  TMainForm& f = *form_;
  f.MPCO->setCurrentIndex(kOutputPage);
  if (Running()) {
    f.Button20->setText(kRunStopping);
    return;
  }
  f.Button20->setText(kRunGoing);
  // However the run ends, it ends idle with both bars at 0 and every command back.
  struct End {
    BatchRun& run;
    ~End() {
      TMainForm& f = *run.form_;
      f.Button20->setText(kRunIdle);
      f.PBOne->setValue(0);
      f.PBAll->setValue(0);
      run.Unlock();
      if (run.closeAfterRun_) {
        run.closeAfterRun_ = false;
        QMetaObject::invokeMethod(&f, &QWidget::close, Qt::QueuedConnection);
      }
    }
  } end{*this};
  Run();
}

void BatchRun::Run() {
  TMainForm& f = *form_;
  // The output page cannot change while the run goes on.
  const OutputSettings out = OutputFromControls(f);
  const QString& folder = out.folder;
  if (const QString refused = CheckOutputTarget(folder, out.rule, out.word); !refused.isEmpty()) {
    editor::ShowMessage(refused);
    return;
  }
  // A relative text would land somewhere under the working folder (a Windows "C:\" made a
  // folder of that name there).
  if (!QDir::isAbsolutePath(folder)) {
    editor::ShowMessage(kRelativeFolder.arg(folder));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    if (editor::AskYesNoCancel(kAskCreateFolder) != QMessageBox::Yes) return;
    if (!QDir().mkdir(folder))
      throw std::runtime_error(QStringLiteral("Не удалось создать папку «%1»").arg(folder).toStdString());
  }
  const int n = f.BList->count();
  // An empty range would draw the busy bar; with one file the bar goes from 0 to 1.
  f.PBAll->setRange(0, std::max(1, n - 1));
  f.PBAll->setValue(0);
  if (n == 0) return;

  // The list cannot change either, so every name is known now.
  QStringList sources, outputs;
  for (int i = 0; i < n; ++i) {
    sources << f.BList->item(i)->text();
    outputs << OutputPath(folder, out.rule, out.format, sources.back(), out.word, i, n);
  }
  if (const int hit = FindOverwrittenSource(sources, outputs); hit >= 0) {
    if (editor::ShowBox(editor::BoxKind::Question, kAskReplaceOriginals.arg(sources[hit]), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
      return;
  }
  if (const auto [a, b] = FindSameOutput(outputs); a >= 0) {
    if (editor::ShowBox(editor::BoxKind::Question, kAskSameOutput.arg(sources[a], sources[b], outputs[a]),
                QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
  }

  Lock();
  editor::Document& doc = f.doc;
  std::optional<std::future<gfx::Bitmap32>> next;
  for (int i = 0; i < n; ++i) {
    if (f.Button20->text() == kRunStopping) {
      f.Button20->setText(kRunIdle);
      editor::ShowMessage(StoppedMessage(i, n));
      return;
    }
    if (fileStarted) fileStarted(i);
    doc.SetSelection(nullptr);
    doc.RemoveAllLayers();

    gfx::Bitmap32 picture;
    if (next) {
      std::future<gfx::Bitmap32> pending = std::move(*next);
      next.reset();
      picture = pending.get();  // a decoding error surfaces here, at its own file
    } else {
      picture = LoadSource(sources[i]);
    }
    // The next file may be decoded meanwhile, unless this file's output replaces it.
    if (overlapDecoding && i + 1 < n && !SameFile(outputs[i], sources[i + 1]))
      next = std::async(std::launch::async, [path = sources[i + 1]] { return LoadSource(path); });

    gfx::Bitmap32& base = doc.Base();
    // The loaded pixels without a copy; the base keeps its drawing properties, as
    // loading into it does.
    base.Assign(std::move(picture));
    if (out.limitAll) {
      const PictureSize s =
          LimitedSize(base.Width(), base.Height(), true, out.byWidth, out.byHeight, out.width, out.height);
      // With no layer left, resampling the base picture is the whole of the resize
      // routine; its flattening would only forget the undo steps.
      f.undo.ForgetAll();
      ops::ResizeBitmap(base, int(s.width), int(s.height), 1);
    }
    doc.NotifyChanged();
    if (const int count = f.ActList->count(); count > 0) f.ReplayActions(doc.Base(), 1, count);
    doc.RenderComposite();
    WriteOutputPicture(doc.CompositeBitmap, out.format, out.quality, outputs[i]);
    lastOutput_ = outputs[i];
    doc.CompositeBitmap.Clear();
    f.PBAll->setValue(std::min(i + 1, f.PBAll->maximum()));
    QCoreApplication::processEvents();
  }
}

// ---- Everything else refused while the run goes on.

void BatchRun::Lock() {
  if (locked_) return;
  locked_ = true;
  TMainForm& f = *form_;
  const QWidget* keep[] = {f.Button20, f.PBOne, f.PBAll};
  const std::function<void(QWidget*)> disable = [&](QWidget* w) {
    if (w->isWindow() || qobject_cast<QMenuBar*>(w) || qobject_cast<QToolBar*>(w)) return;
    if (std::find(std::begin(keep), std::end(keep), w) != std::end(keep)) return;
    if (std::any_of(std::begin(keep), std::end(keep), [&](const QWidget* k) { return w->isAncestorOf(k); })) {
      for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) disable(c);
      return;
    }
    widgets_.emplace_back(w, !w->testAttribute(Qt::WA_Disabled));
    w->setEnabled(false);
  };
  for (QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) disable(c);
  for (QAction* a : f.findChildren<QAction*>()) {
    if (a == f.N67 || a == f.mnProject->menuAction()) continue;
    actions_.emplace_back(a, a->isEnabled());
    a->setEnabled(false);
  }
  for (QShortcut* s : f.findChildren<QShortcut*>()) {
    shortcuts_.emplace_back(s, s->isEnabled());
    s->setEnabled(false);
  }
  // The view's change handler enables menu items again as pictures arrive, so input is
  // also refused at the door.
  qApp->installEventFilter(this);
}

void BatchRun::Unlock() {
  if (!locked_) return;
  locked_ = false;
  qApp->removeEventFilter(this);
  for (auto& [w, on] : widgets_)
    if (w) w->setEnabled(on);
  for (auto& [a, on] : actions_)
    if (a) a->setEnabled(on);
  for (auto& [s, on] : shortcuts_)
    if (s) s->setEnabled(on);
  widgets_.clear();
  actions_.clear();
  shortcuts_.clear();
  form_->N17->setEnabled(form_->undo.CanUndo());
  form_->N18->setEnabled(form_->undo.CanRedo());
}

bool BatchRun::AllowedInput(QObject* receiver) const {
  auto* w = qobject_cast<QWidget*>(receiver);
  if (!w || w->window() != form_) return true;  // window-system objects, message boxes, menus
  if (w == form_->Button20 || qobject_cast<QMenuBar*>(w)) return true;
  if (auto* tool = qobject_cast<QToolButton*>(w)) return tool->defaultAction() == form_->N67;
  return false;
}

bool BatchRun::eventFilter(QObject* watched, QEvent* event) {
  if (locked_) {
    if (watched == form_ && event->type() == QEvent::Close) {
      event->ignore();
      closeAfterRun_ = true;
      form_->Button20->setText(kRunStopping);
      return true;
    }
    if (IsUserInput(event->type()) && !AllowedInput(watched)) return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace core
