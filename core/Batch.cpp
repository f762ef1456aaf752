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
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "codecs/Codecs.h"
#include "core/BatchPipeline.h"
#include "core/FileChooser.h"
#include "core/MainForm.h"
#include "core/MainFormFiles.h"
#include "core/OutputNaming.h"
#include "core/Replay.h"
#include "editor/Guard.h"
#include "gfx/Numbers.h"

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

// The base picture takes the loaded pixels without a copy and keeps its own drawing
// properties, as loading into it does. Returns the pixels it had.
gfx::Bitmap32 TakeIntoBase(gfx::Bitmap32& base, gfx::Bitmap32&& loaded) {
  loaded.drawMode = base.drawMode;
  loaded.masterAlpha = base.masterAlpha;
  loaded.stretchFilter = base.stretchFilter;
  std::swap(base, loaded);
  return std::move(loaded);
}

// Outputs waiting to be written behind the run, beside the one being written: enough to
// keep the writer busy, few enough to hold little memory.
constexpr int kOutputsWaiting = 2;

// Per source, how many outputs must be on disk before it is read: when an earlier output
// replaces it (the user agreed to write over the originals), the run reads what that
// output wrote, as one file after another would.
std::vector<int> OutputsBeforeReading(const QStringList& sources, const QStringList& outputs) {
  std::vector<int> before(size_t(sources.size()), 0);
  if (FindOverwrittenSource(sources, outputs) < 0) return before;
  QHash<QString, int> lastOutput;  // file -> 1 + index of the latest output so far
  for (qsizetype j = 0; j < sources.size(); ++j) {
    if (j > 0) lastOutput.insert(FileKey(outputs[j - 1]), int(j));
    before[size_t(j)] = lastOutput.value(FileKey(sources[j]), 0);
  }
  return before;
}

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
      ReleaseFreedMemory();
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
  std::vector<std::string> paths;
  for (const QString& p : sources) paths.push_back(p.toStdString());
  const int depth = this->depth > 0 ? this->depth : BatchDepth(std::thread::hardware_concurrency());
  SourceReader reader(std::move(paths), out, depth, OutputsBeforeReading(sources, outputs), sourceRead);
  OutputWriter writer([&out](const gfx::Bitmap32& picture,
                             const QString& path) { WriteOutputPicture(picture, out.format, out.quality, path); },
                      kOutputsWaiting, [&reader](int written, bool failed) { reader.OutputsWritten(written, failed); },
                      outputWriting);
  editor::Document& doc = f.doc;

  // However the run ends, every output handed over before is written first. A failed
  // write ends the run at its file: the view gets that file's result back, the random
  // generator its state after that file, and the write's error is the run's.
  bool writesFinished = false;
  auto finishWrites = [&] {
    if (std::exchange(writesFinished, true)) return;
    std::optional<OutputWriter::Failure> failure = writer.Finish();
    if (const int written = writer.Written(); written > 0) lastOutput_ = outputs[written - 1];
    if (!failure) return;
    doc.SetSelection(nullptr);
    doc.RemoveAllLayers();
    TakeIntoBase(doc.Base(), std::move(failure->job.picture));
    gfx::SetRandomSeed(failure->job.seedAfter);
    doc.NotifyChanged();
    std::rethrow_exception(failure->error);
  };

  try {
    for (int i = 0; i < n; ++i) {
      if (f.Button20->text() == kRunStopping) {
        finishWrites();
        f.Button20->setText(kRunIdle);
        editor::ShowMessage(StoppedMessage(i, n));
        return;
      }
      if (writer.Failed()) finishWrites();
      if (fileStarted) fileStarted(i);
      doc.SetSelection(nullptr);
      doc.RemoveAllLayers();

      gfx::Bitmap32 previous = TakeIntoBase(doc.Base(), reader.Take(i));
      // The picture that stood in the view before the run may be of any size.
      if (i > 0) reader.Recycle(std::move(previous));
      if (out.limitAll) {
        // With no layer left, resampling the base picture is the whole of the resize
        // routine; its flattening would only forget the undo steps.
        f.undo.ForgetAll();
        doc.Base().stretchFilter = gfx::sfLinear2;
      }
      doc.NotifyChanged();
      if (const int count = f.ActList->count(); count > 0) f.ReplayActions(doc.Base(), 1, count);
      doc.CompositeBitmap = writer.Spare();
      doc.RenderComposite();
      writer.Put({i, outputs[i], std::move(doc.CompositeBitmap), gfx::RandomSeed()});
      doc.CompositeBitmap.Clear();
      f.PBAll->setValue(std::min(i + 1, f.PBAll->maximum()));
      QCoreApplication::processEvents();
    }
    finishWrites();
  } catch (...) {
    finishWrites();  // an earlier failed write is the error that ended the run
    throw;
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
