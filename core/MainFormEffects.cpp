// The effect frame and the Эффекты commands.
#include <QColorDialog>
#include <QComboBox>
#include <QCheckBox>
#include <QSlider>
#include <optional>

#include "core/MainForm.h"
#include "gfx/Color.h"
#include "ops/Colour.h"
#include "ops/EffectDialogs.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"

namespace core {

namespace {

// One run of the frame on the current image. The image changes only when effect
// returns true; the side copies are refilled in every case.
void RunFrame(editor::Document& doc, const std::function<bool(gfx::Dib24&)>& effect) {
  const bool isLayer = doc.SelectedLayer() != nullptr;
  bool changed = false;
  ops::RunEffectFrameIf(
      doc.CurrentTarget(), isLayer,
      [&](gfx::Dib24& work) { return changed = effect(work); },
      ops::FrameCopies{&doc.BeforeEffectBitmap, &doc.AlphaBackup});
  if (changed) doc.NotifyChanged();
}

}  // namespace

// ---- Frame routines.

void TMainForm::ApplyNamedEffect(const QString& name) {
  RunFrame(doc, [&](gfx::Dib24& work) {
    if (name == QLatin1String("spray")) {
      ops::Spray(work, Created(SprayWin).Value->value());
    } else if (name == QLatin1String("Emboss")) {
      ops::Emboss(work);
    } else if (name == QLatin1String("invert")) {
      ops::Invert(work);
    } else if (name == QLatin1String("mosa")) {
      ops::Mosaic(work, ops::MosaicBlockSize(work.Width()));
    } else if (name == QLatin1String("wave")) {
      const TWaves& w = Created(Waves);
      ops::Wave(work, w.Value->value(), w.Interf->value(), w.Nu->currentIndex());
    } else {
      return false;
    }
    return true;
  });
}

void TMainForm::ApplyNoiseOrTint(const QString& name) {
  RunFrame(doc, [&](gfx::Dib24& work) {
    if (name == QLatin1String("mod")) Colorize(work, AllColor.value);
    return true;  // written back whatever the name
  });
}

void TMainForm::ApplyBlur() {
  const TDeFoc& d = Created(DeFoc);
  const int value = d.Value->value();
  const bool defocus = d.Ras->isChecked();
  RunFrame(doc, [&](gfx::Dib24& work) {
    if (defocus)
      ops::DiagonalBlur(work, value);
    else
      BlurRepeat(work, value);
    return true;
  });
}

void TMainForm::ApplyGrayscale() {
  RunFrame(doc, [](gfx::Dib24& work) {
    ops::GrayScale(work);
    return true;
  });
}

void TMainForm::BlurRepeat(gfx::Dib24& bitmap, int count) { ops::RepeatBlur(bitmap, count); }

void TMainForm::Colorize(gfx::Dib24& bitmap, uint32_t winColor) { ops::Colorize(bitmap, winColor); }

void TMainForm::RestoreBeforeEffect() {
  if (doc.BeforeEffectBitmap.Empty()) return;
  doc.CurrentTarget().Assign(doc.BeforeEffectBitmap);
  doc.NotifyChanged();
}

void TMainForm::RefreshCurrentImage() {
  if (doc.FrameKind.isEmpty()) doc.CurrentImage.Assign(doc.CurrentTarget());
}

// ---- Commands.

namespace {

// A command without a dialog: undo step, effect, record.
void PlainEffect(TMainForm& f, const std::function<void()>& apply, const char* key, const QString& caption) {
  editor::ForgetBeforeEffect forget{f.doc};
  f.SaveUndoEffect();
  apply();
  f.doc.BeforeEffectBitmap.Clear();
  f.RefreshCurrentImage();
  f.actions->Record(QString::fromLatin1(key), nullptr, caption);
}

// The tint commands: tint with AllColor's colour, then lighten.
void Tint(TMainForm& f, int brightness) {
  f.ApplyNoiseOrTint(QStringLiteral("mod"));
  f.AdjustBrightness(f.doc.CurrentTarget(), brightness);
  f.doc.NotifyChanged();
  f.doc.BeforeEffectBitmap.Clear();
  f.RefreshCurrentImage();
}

}  // namespace

// Эффекты, Разбрызгивание
void TMainForm::N50Click() {
  editor::ForgetBeforeEffect forget{doc};
  TSprayWin& d = Created(SprayWin);
  if (editor::RunModal(d) != QDialog::Accepted) return;
  // Back to the picture as it was at opening, however often it was previewed.
  RestoreBeforeEffect();
  SaveUndoEffect();
  ApplyNamedEffect(QStringLiteral("spray"));
  RefreshCurrentImage();
  const int value = d.Value->value();
  actions->Record(QStringLiteral("Spray"), [&](editor::TActionRec& r) { r.P1 = value; },
                  QStringLiteral("Эффект разбрызгивания"));
}

// Эффекты, Размытие
void TMainForm::N75Click() {
  editor::ForgetBeforeEffect forget{doc};
  TDeFoc& d = Created(DeFoc);
  if (editor::RunModal(d) != QDialog::Accepted) return;
  RestoreBeforeEffect();
  SaveUndoEffect();
  ApplyBlur();
  RefreshCurrentImage();
  const int value = d.Value->value();
  const uint8_t defocus = d.Ras->isChecked() ? 1 : 0;
  actions->Record(
      QStringLiteral("Blur"),
      [&](editor::TActionRec& r) {
        r.P1 = value;
        r.Flag1 = defocus;
      },
      QStringLiteral("Эффект размытия"));
}

// Эффекты, Мозаика
void TMainForm::N85Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("mosa")); }, "Mosaic", QStringLiteral("Эффект мозаики"));
}

// Эффекты, Рельеф
void TMainForm::N46Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("Emboss")); }, "Emboss", QStringLiteral("Эффект рельефа"));
}

// Эффекты, Волна
void TMainForm::N86Click() {
  editor::ForgetBeforeEffect forget{doc};
  TWaves& d = Created(Waves);
  const int result = editor::RunModal(d);
  RestoreBeforeEffect();
  if (result != QDialog::Accepted) return;
  SaveUndoEffect();
  ApplyNamedEffect(QStringLiteral("wave"));
  RefreshCurrentImage();
  const int amplitude = d.Value->value(), interference = d.Interf->value(), style = d.Nu->currentIndex();
  actions->Record(
      QStringLiteral("Wave"),
      [&](editor::TActionRec& r) {
        r.P1 = amplitude;
        r.P2 = interference;
        r.P3 = style;
      },
      QStringLiteral("Эффект волны"));
}

// Эффекты, Эффект сепия
void TMainForm::N111Click() {
  editor::ForgetBeforeEffect forget{doc};
  SaveUndoEffect();
  AllColor.value = kSepiaColour;
  Tint(*this, kSepiaBrightness);
  actions->Record(QStringLiteral("Sepia"), nullptr, QStringLiteral("Эффект сепии (старое фото)"));
}

// Эффекты, Обратить цвета
void TMainForm::N84Click() {
  PlainEffect(*this, [this] { ApplyNamedEffect(QStringLiteral("invert")); }, "Negativ",
              QStringLiteral("Обращение цветов (негатив)"));
}

// Эффекты, Сделать чёрно-белым
void TMainForm::N77Click() {
  PlainEffect(*this, [this] { ApplyGrayscale(); }, "Gray", QStringLiteral("Перевод в оттенки серого"));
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
  const uint32_t colour = AllColor.value;
  actions->Record(QStringLiteral("Colorise"), [&](editor::TActionRec& r) { r.C1 = colour; },
                  QStringLiteral("Перевод в оттенки одного цвета (колоризация)"));
}

}  // namespace core
