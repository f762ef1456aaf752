// Saving, copying and printing the shown picture. With no picture open each of them does
// nothing: there is nothing to hand on.
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "core/Batch.h"
#include "core/MainForm.h"
#include "core/PictureSaveDialogs.h"
#include "core/PrintDialog.h"
#include "dialogs/Controls.h"
#include "editor/Modal.h"

namespace core {

namespace {

// The composite is released when the command ends, however it ends.
struct ReleaseComposite {
  editor::Document& doc;
  ~ReleaseComposite() { doc.CompositeBitmap.Clear(); }
};

// The picture on the clipboard in place of what was there, then the view's change
// notification (which marks the project modified).
void CopyToClipboard(TMainForm& form, const gfx::Bitmap32& picture) {
  if (picture.Empty()) return;
  const QImage image(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                     int(picture.Width() * sizeof(uint32_t)), QImage::Format_ARGB32);
  QGuiApplication::clipboard()->setImage(image.copy());
  form.doc.NotifyChanged();
}

}  // namespace

void TMainForm::N20Click() {  // Правка, Копировать (Ctrl+C)
  if (doc.Base().Empty()) return;
  CopyToClipboard(*this, doc.CurrentImage);
}

void TMainForm::N21Click() {  // Проект, Копировать изображение
  if (doc.Base().Empty()) return;
  doc.RenderComposite();
  const ReleaseComposite release{doc};
  CopyToClipboard(*this, doc.CompositeBitmap);
}

void TMainForm::N91Click() {  // Проект, Сохранить изображение
  if (doc.Base().Empty()) return;
  TSID& sid = SidOf(*this);
  sid.Prepare(batchRun ? batchRun->LastOutputPath() : QString());
  if (editor::RunModal(sid) != QDialog::Accepted || sid.Chosen().isEmpty()) return;
  const QString target = sid.Target();
  doc.RenderComposite();
  const ReleaseComposite release{doc};
  switch (sid.Filter()) {
    case PictureFilter::Bmp:
      codecs::SaveBmp32(doc.CompositeBitmap, target.toStdString());
      break;
    case PictureFilter::Jpeg: {
      RefreshView();
      TCompress& window = dialogs::Created(Compress);
      window.Target = target;
      editor::RunModal(window);
      break;
    }
    case PictureFilter::Gif: {
      TGifType& window = dialogs::Created(GifType);
      window.Target = target;
      window.FormActivate();
      editor::RunModal(window);
      break;
    }
    case PictureFilter::Png:
      codecs::SavePng(doc.CompositeBitmap, target.toStdString());
      break;
  }
  RefreshView();
}

void TMainForm::N62Click() { SetUpPrinter(PrintSetupOf(*this).printer, this); }  // Файл, Настройка печати

void TMainForm::N70Click() {  // Файл, Печать
  if (doc.Base().Empty()) return;
  doc.RenderComposite();
  const ReleaseComposite release{doc};
  RefreshView();
  PrintSetup& setup = PrintSetupOf(*this);
  TPrintPicture window(setup, doc.CompositeBitmap, this);
  if (editor::RunModal(window) != QDialog::Accepted) return;
  setup.options = window.Options();
  PrintPicture(setup.printer, doc.CompositeBitmap, setup.options);
}

}  // namespace core
