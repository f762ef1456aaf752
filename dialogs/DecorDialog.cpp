/*
 * Gives the decoration dialogs their common course: opening takes copies, the buttons run the
 * derived dialog's work with failures shown, and closing restores unless accepted, then releases
 * the copies. Failures travel as exceptions up to TryShown, so a step that reports its error in a
 * result has to pass through Check to stop the work.
 */
#include "dialogs/DecorDialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>

#include <new>

#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"

namespace dialogs {

void ShowFailure(const std::exception& e) {
  const QString text = QString::fromUtf8(e.what());
  if (dynamic_cast<const Refusal*>(&e))
    editor::ShowMessage(text);
  else
    editor::ShowError(text);
}

bool TryShown(const std::function<void()>& work) {
  // bad_alloc derives from std::exception, so its handler has to stand first to give the memory
  // message.
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    editor::ShowError(QString::fromUtf8(ops::kNoMemoryText));
  } catch (const std::exception& e) {
    ShowFailure(e);
  }
  return false;
}

void Check(const ops::DecorationResult& result) {
  if (!result.ok()) throw std::runtime_error(result.error);
}

void PutBase(editor::Document& doc, gfx::Bitmap32&& picture) {
  doc.Base().Assign(std::move(picture));
  doc.NotifyChanged();
}

void Opening::Take(const editor::Document& doc, bool withLayers) {
  picture_ = doc.Base();
  layers_.clear();
  selected_ = -1;
  if (withLayers) {
    layers_.reserve(doc.Layers().size());
    for (const auto& layer : doc.Layers()) layers_.push_back(*layer);
    // An index, not a pointer: GiveBack builds new layer objects in the same order, so an old
    // address would no longer fit.
    selected_ = doc.IndexOf(doc.SelectedLayer());
  }
  frameKind_ = doc.FrameKind;
}

void Opening::GiveBack(editor::Document& doc) {
  if (picture_.Empty()) return;
  // The selection is dropped before the layers go, so it does not refer to a removed one, and is
  // set again only when all layers are back and the index fits.
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  PutBase(doc, std::move(picture_));
  for (const gfx::BitmapLayer& layer : layers_) doc.AddLayer(std::make_unique<gfx::BitmapLayer>(layer));
  doc.SetSelection(selected_ >= 0 && selected_ < doc.LayerCount() ? &doc.Layer(selected_) : nullptr);
  doc.FrameKind = frameKind_;
}

void Opening::Clear() {
  picture_.Clear();
  layers_.clear();
  selected_ = -1;
}

QSpinBox* MakeUpDown(ops::Range range, int value, QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(range.min, range.max);
  box->setValue(value);
  return box;
}

thumbs::TTHumbview* MakeCatalogue(QWidget* parent, const QString& folder, int size, thumbs::TScrollMode mode,
                                  bool minMemory) {
  auto* grid = new thumbs::TTHumbview(parent);
  grid->SetColor(Qt::white);
  grid->SetMaxWidth(200);
  grid->SetMaxHeight(200);
  grid->SetSize(size);
  grid->SetThumbGap(4);
  grid->SetScrollMode(mode);
  grid->SetSorted(true);
  grid->SetAsButtons(true);
  grid->SetTitlePlacement(thumbs::T_Down);
  grid->SetMinMemory(minMemory);
  grid->SetDirectory(folder);
  return grid;
}

}  // namespace dialogs

TDecorDialog::TDecorDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* name)
    : QDialog(parent), editor_(editor) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setModal(true);
  previewButton_ = new QPushButton(QStringLiteral("Просмотр"), this);
  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
  okButton_->setDefault(true);
  previewButton_->setAutoDefault(false);
  cancelButton_->setAutoDefault(false);
  connect(previewButton_, &QPushButton::clicked, this, [this] { PreviewClick(); });
  connect(okButton_, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

// The row has no parent, so the caller must add it to a layout. left stands in the same row, just
// after the preview button.
QHBoxLayout* TDecorDialog::ButtonRow(QWidget* left) {
  auto* row = new QHBoxLayout;
  row->addWidget(previewButton_);
  if (left) row->addWidget(left);
  row->addStretch(1);
  row->addWidget(okButton_);
  row->addWidget(cancelButton_);
  return row;
}

void TDecorDialog::PreviewClick() { dialogs::TryShown([&] { Preview(); }); }

void TDecorDialog::OkClick() {
  bool done = false;
  // done stays false when Confirm throws, so a failure keeps the dialog open just as a false
  // result does.
  dialogs::TryShown([&] { done = Confirm(); });
  if (done) accept();
}

void TDecorDialog::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, as when a minimised window is restored;
  // taking copies again then would keep a previewed picture as the original.
  if (!event->spontaneous()) {
    open_ = editor::Guarded([&] { FormActivate(); });
  }
  QDialog::showEvent(event);
}

void TDecorDialog::done(int result) {
  if (open_) {
    // Restore needs the copies that FormClose releases, so it runs first. Clearing open_ keeps a
    // second call from repeating either.
    if (result != QDialog::Accepted) editor::Guarded([&] { Restore(); });
    editor::Guarded([&] { FormClose(); });
    open_ = false;
  }
  QDialog::done(result);
}
