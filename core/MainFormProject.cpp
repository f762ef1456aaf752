// The page "Изображения": adding, removing and picking project files, and the editor's
// working copy of the picked one.
#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include "core/FileChooser.h"
#include "core/Forms.h"
#include "core/ImageStrip.h"
#include "core/MainForm.h"
#include "core/ProjectList.h"
#include "core/ScriptDialogs.h"
#include "thumbs/ThumbGrid.h"
#include "editor/Guard.h"
#include "ops/Geometry.h"

namespace core {

namespace {

// Keeps the file list BList and the thumbnails in step and turns the picked file into the picture
// being edited. Adding files appends them to both and shows the first of the list; picking one
// reads it into SIMG at full size, from which ShowProjectImage makes the working copy. Row n and
// thumbnail n must stand for the same file, because the handlers use a position from one to look
// into the other.
const QString kWheelHint = QStringLiteral("Масштаб изображения регулируется колесом прокрутки");
const QString kEditHint = QStringLiteral("Редактируйте выбранное изображение");

}  // namespace

// The batch window whose folder edit "Добавить папку" uses.
static TBatch& BatchWindow(TMainForm* form) {
  // Prefers the global window if it belongs to this form, then one found among the form's
  // children, and creates one only when both fail.
  if (Batch && Batch->parent() == form) return *Batch;
  if (auto* b = form->findChild<TBatch*>()) return *b;
  return *new TBatch(form);
}

// Reads a project file into the strip at full size.
static void ReadIntoStrip(TMainForm* form, const QString& path) { form->SIMG->SetPicture(ReadProjectPicture(path)); }

void TMainForm::ShowProjectImage() {
  thumbs::ThumbGrid& grid = *thumbGrid;
  if (!SIMG->Picture().Empty()) {
    SIMG->Fit();
    if (doc.LayerCount() > 0) {
      // The selection is cleared before the layers go, so that it does not refer to a removed one.
      doc.SetSelection(nullptr);
      doc.RemoveAllLayers();
    }
    // Resizing works on this local picture. SIMG keeps the full size, which the status text below
    // reports.
    gfx::Bitmap32 picture = SIMG->Picture();
    WorkingSize choice;
    choice.item = Limitor->currentIndex();
    choice.limitAll = LimitAll->isChecked();
    choice.byWidth = WCheck->isChecked();
    choice.byHeight = HCheck->isChecked();
    choice.outW = OutW->value();
    choice.outH = OutH->value();
    const std::vector<ResizeStep> steps = WorkingSizeSteps(choice, picture.Width(), picture.Height());
    for (const ResizeStep& s : steps) ops::ResizeBitmap(picture, s.width, s.height, 1);
    // The undo steps belong to the previous picture, at every working size. The view draws
    // a resized picture with the resize's bilinear filter, one at its own size linearly.
    undo.ForgetAll();
    doc.Base().stretchFilter = steps.empty() ? gfx::sfLinear : picture.stretchFilter;
    doc.SetBase(picture);
    N35Click();
  }
  // The row comes from whichever list is chosen for display; with no current row it is negative,
  // and the status text stays as it is.
  const int line = Lista->isChecked() ? BList->currentRow() : grid.Current();
  if (line >= 0 && line < BList->count())
    SetStatus(1, PictureStatusText(BList->item(line)->text(), SIMG->Picture().Width(), SIMG->Picture().Height()));
}

void TMainForm::FilesAddB() {
  QStringList chosen = Chooser().openFiles(this, QStringLiteral("Добавить файлы"), AddBatchFilter());
  for (QString& path : chosen) path = QDir::fromNativeSeparators(path);
  thumbs::AppendProjectFiles(BList, *thumbGrid, chosen);
  if (BList->count() > 0) {
    // Shows the first file of the whole list, not the first one added: after two files join a list
    // of three, row 0 is still the old first file.
    ReadIntoStrip(this, BList->item(0)->text());
    ShowProjectImage();
    SetStatus(0, kWheelHint);
    TipTimer->start();
  }
}

void TMainForm::Button4Click() {
  TBatch& batch = BatchWindow(this);
  batch.ChooseFolder();
  const QString folder = batch.DE->text();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  // A root such as "C:/" already ends in a slash, while "C:/Pics" gets one, so the names can
  // simply be appended.
  const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  QStringList paths;
  for (const QString& name : ListFolderPictures(folder)) paths << prefix + name;
  thumbs::AppendProjectFiles(BList, *thumbGrid, paths);
  if (BList->count() > 0) {
    ReadIntoStrip(this, BList->item(0)->text());
    ShowProjectImage();
  }
}

void TMainForm::Button5Click() {
  thumbs::ThumbGrid& grid = *thumbGrid;
  const int count = BList->count();
  std::vector<bool> selected(size_t(count), false);
  if (Thumba->isChecked()) {
    selected = SelectionFromThumbs(count, grid.Current(), grid.Selected());
  } else {
    for (int i = 0; i < count; ++i) selected[size_t(i)] = BList->item(i)->isSelected();
  }
  for (int i = 0; i < count; ++i) BList->item(i)->setSelected(selected[size_t(i)]);
  for (int pos : RemovalWalk(selected)) {
    // takeItem gives up ownership, so the item is deleted here. The same position is then removed
    // from the thumbnails, which keeps both numberings equal for the next step.
    delete BList->takeItem(pos);
    grid.Remove(pos);
  }
}

void TMainForm::Button6Click() {
  BList->clear();
  thumbGrid->Clear();
}

void TMainForm::N57Click() { Button5Click(); }

void TMainForm::BListClick() {
  const int line = BList->currentRow();
  if (line < 0) return;
  try {
    ReadIntoStrip(this, BList->item(line)->text());
  } catch (...) {
    // A file that cannot be read leaves the strip as it was.
  }
  ShowProjectImage();
}

void TMainForm::BAVIImageSelect() {
  const int index = thumbGrid->Current();
  if (index < 0 || index >= BList->count()) return;
  try {
    ReadIntoStrip(this, BList->item(index)->text());
  } catch (...) {
  }
  ShowProjectImage();
}

void TMainForm::ThumbaClick() {
  BAVI->setVisible(Thumba->isChecked());
  BList->setVisible(Lista->isChecked());
}

void TMainForm::TPropaPopup() {
  // With thumbnails shown, a current one is enough to enable the entries; the text list needs a
  // real selection.
  const bool on = Thumba->isChecked() ? thumbGrid->Current() >= 0 || !thumbGrid->Selected().empty()
                                      : !BList->selectedItems().isEmpty();
  for (QAction* a : TPropa->actions())
    if (!a->isSeparator()) a->setEnabled(on);
}

void TMainForm::TipTimerTimer() {
  SetStatus(0, kEditHint);
  // Stopping the timer makes it fire once for each time files are added.
  TipTimer->stop();
}

}  // namespace core
