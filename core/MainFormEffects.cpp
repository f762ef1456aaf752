// The effect frame and the Эффекты commands.
#include <QColorDialog>

#include "core/MainForm.h"
#include "dialogs/Controls.h"
#include "dialogs/EffectCatalog.h"
#include "dialogs/EffectDialogs.h"
#include "editor/Modal.h"
#include "gfx/Color.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"

namespace core {

using dialogs::Created;

// ---- Frame routines.

void TMainForm::ApplyNamedEffect(const QString& name) {
  // The dialogs' effects run with the settings their controls hold.
  if (name == QLatin1String("spray")) return Created(SprayWin).Apply();
  if (name == QLatin1String("wave")) return Created(Waves).Apply();
  dialogs::RunEffect(doc, [&](gfx::Dib24& work) {
    if (name == QLatin1String("Emboss")) {
      ops::Emboss(work);
    } else if (name == QLatin1String("invert")) {
      ops::Invert(work);
    } else if (name == QLatin1String("mosa")) {
      ops::Mosaic(work, ops::MosaicBlockSize(work.Width()));
    } else {
      return false;
    }
    return true;
  });
}

void TMainForm::ApplyNoiseOrTint(const QString& name) {
  dialogs::RunEffect(doc, [&](gfx::Dib24& work) {
    if (name == QLatin1String("mod")) ops::Colorize(work, AllColor.value);
    return true;  // written back whatever the name
  });
}

void TMainForm::ApplyBlur() { Created(DeFoc).Apply(); }

void TMainForm::ApplyGrayscale() {
  dialogs::RunEffect(doc, [](gfx::Dib24& work) {
    ops::GrayScale(work);
    return true;
  });
}

// ---- Commands.

namespace {

// A command without a dialog: undo step, effect, record.
void PlainEffect(TMainForm& f, const std::function<void()>& apply, const char* key) {
  editor::ForgetBeforeEffect forget{f.doc};
  f.SaveUndoEffect();
  apply();
  f.doc.BeforeEffectBitmap.Clear();
  f.doc.RefreshCurrentImage();
  f.RecordAction(key);
}

// The tint commands: tint with AllColor's colour, then lighten.
void Tint(TMainForm& f, int brightness) {
  f.ApplyNoiseOrTint(QStringLiteral("mod"));
  f.AdjustBrightness(f.doc.CurrentTarget(), brightness);
  f.doc.NotifyChanged();
  f.doc.BeforeEffectBitmap.Clear();
  f.doc.RefreshCurrentImage();
}

// An effect dialog's command: the dialog's effect from the picture as it was at opening,
// however often it was previewed, then the record of its settings.
template <class D>
void DialogEffect(TMainForm& f, D& d, const char* key) {
  editor::ForgetBeforeEffect forget{f.doc};
  if (editor::RunModal(d) != QDialog::Accepted) return;
  f.doc.RestoreBeforeEffect();
  f.SaveUndoEffect();
  d.Apply();
  f.doc.RefreshCurrentImage();
  f.RecordAction(key, d.Settings());
}

}  // namespace

// Эффекты, Разбрызгивание
void TMainForm::N50Click() { DialogEffect(*this, Created(SprayWin), "Spray"); }

// Эффекты, Размытие
void TMainForm::N75Click() { DialogEffect(*this, Created(DeFoc), "Blur"); }

// Эффекты, Мозаика
void TMainForm::N85Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("mosa")); }, "Mosaic");
}

// Эффекты, Рельеф
void TMainForm::N46Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("Emboss")); }, "Emboss");
}

// Эффекты, Волна
void TMainForm::N86Click() {
  editor::ForgetBeforeEffect forget{doc};
  TWaves& d = Created(Waves);
  const int result = editor::RunModal(d);
  doc.RestoreBeforeEffect();
  if (result != QDialog::Accepted) return;
  SaveUndoEffect();
  ApplyNamedEffect(QStringLiteral("wave"));
  doc.RefreshCurrentImage();
  RecordAction("Wave", d.Settings());
}

// Эффекты, Эффект сепия
void TMainForm::N111Click() {
  editor::ForgetBeforeEffect forget{doc};
  SaveUndoEffect();
  AllColor.value = kSepiaColour;
  Tint(*this, kSepiaBrightness);
  RecordAction("Sepia");
}

// Эффекты, Обратить цвета
void TMainForm::N84Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("invert")); }, "Negativ");
}

// Эффекты, Сделать чёрно-белым
void TMainForm::N77Click() {
  PlainEffect(*this, [this] { ApplyGrayscale(); }, "Gray");
}

// Эффекты, Оттенки одного цвета
void TMainForm::N49Click() {
  editor::ForgetBeforeEffect forget{doc};
  SaveUndoEffect();
  QColorDialog dialog(this);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setCurrentColor(QColor::fromRgb(gfx::WinColorToARGB(AllColor.value)));
  if (editor::RunModal(dialog) != QDialog::Accepted) return;
  AllColor.value = gfx::ARGBToWinColor(dialog.selectedColor().rgb());
  Tint(*this, kColoriseBrightness);
  RecordAction("Colorise", AllColor);
}

// Эффекты, Каталог эффектов: the catalogue applies, saves the undo step and records itself.
void TMainForm::N34Click() {
  if (doc.Base().Empty()) return;
  editor::RunModal(Created(Browser));
}

}  // namespace core
