#include "core/Replay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/MainForm.h"
#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectDialogs.h"
#include "ops/EffectFrame.h"
#include "ops/Geometry.h"
#include "ops/Vortfx.h"

namespace core {

namespace {

enum Key {
  kContrast, kBalance, kHueSat, kResize, kCrop, kRot90CW, kRot90CCW, kRot180, kMirror, kFlip, kMosaic,
  kSepia, kGray, kNegativ, kEmboss, kSpray, kBlur, kWave, kColorise, kMonoNoise, kColorNoise
};
static_assert(kColorNoise + 1 == kReplayKeyCount);

// Ranges of the controls the values were recorded from; a record read from a file may
// hold anything, so each value is limited as its control would limit it.
constexpr int kBrightnessRange = 200, kBalanceRange = 50, kHueRange = 180, kSaturationRange = 100;
int Limit(int32_t v, int range) { return std::clamp<int32_t>(v, -range, range); }

// What a replayed record may make: no more than the picture readers accept. A damaged
// record could otherwise ask for a picture of 221689525 x 1 and spend minutes on it.
constexpr int64_t kMaxReplaySide = int64_t(1) << 20;
void CheckReplayedSize(const char* key, int64_t width, int64_t height) {
  if (width <= kMaxReplaySide && height <= kMaxReplaySide && width * height <= gfx::kMaxPixels) return;
  throw std::runtime_error(QStringLiteral("Запись «%1» дала бы изображение %2 x %3, это слишком много "
                                          "(не более %4 точек по стороне и %5 точек всего)")
                               .arg(QString::fromLatin1(key)).arg(width).arg(height).arg(kMaxReplaySide)
                               .arg(gfx::kMaxPixels).toStdString());
}

void Tint(TMainForm& form, uint32_t colour, int brightness) {
  ForgetBeforeEffect forget{form.doc};
  form.AllColor.value = colour;
  form.ApplyNoiseOrTint(QStringLiteral("mod"));
  form.AdjustBrightness(form.doc.Base(), brightness);
}

void Noise(gfx::Bitmap32& base, bool colour, int amount) {
  ops::RunEffectFrame(base, false, [&](gfx::Dib24& work) {
    if (colour)
      ops::AddColorNoise(work, amount);
    else
      ops::AddMonoNoise(work, amount);
  });
}

}  // namespace

int ReplayKeyIndex(const QByteArray& name) {
  for (int k = 0; k < kReplayKeyCount; ++k)
    if (name == kReplayKeys[k]) return k;
  return -1;
}

ReplaySize ReplayResizeSize(int width, int height, double scaleX, double scaleY) {
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY))
    throw std::runtime_error("Запись «Resize» повреждена: масштаб не является числом");
  const int64_t w = gfx::Round(static_cast<long double>(width) * scaleX);
  const int64_t h = gfx::Round(static_cast<long double>(height) * scaleY);
  return {std::max<int64_t>(1, w), std::max<int64_t>(1, h)};
}

bool ReplayRecord(TMainForm& form, gfx::Bitmap32& bitmap, const TActionRec& r) {
  Document& doc = form.doc;
  const int key = ReplayKeyIndex(r.Name);
  switch (key) {
    case kContrast:
      form.AdjustBrightness(bitmap, Limit(r.P1, kBrightnessRange));
      form.AdjustContrast(bitmap, Limit(r.P2, kBrightnessRange));
      break;
    case kBalance:
      if (r.Flag1 == 1)
        form.ColorBalanceFast(bitmap, Limit(r.P1, kBalanceRange), Limit(r.P2, kBalanceRange), Limit(r.P3, kBalanceRange));
      else
        form.ColorBalanceQuality(bitmap, Limit(r.P1, kBalanceRange), Limit(r.P2, kBalanceRange),
                                 Limit(r.P3, kBalanceRange));
      break;
    case kHueSat:
      ops::HueSatShift(bitmap, Limit(r.P1, kHueRange), Limit(r.P2, kSaturationRange));
      break;
    case kResize: {
      const ReplaySize s = ReplayResizeSize(bitmap.Width(), bitmap.Height(), r.ScaleX, r.ScaleY);
      CheckReplayedSize(kReplayKeys[key], s.width, s.height);
      form.ResizeImage(bitmap, int(s.width), int(s.height), std::clamp<int32_t>(r.K0, 0, 2));
      break;
    }
    case kCrop:
      // Never larger than the picture: the fractions are limited to 0..1.
      ops::CropByFractions(bitmap, r.F1, r.F2, r.F3, r.F4);
      break;
    case kRot90CW:
    case kRot90CCW:
    case kRot180:
    case kMirror:
    case kFlip:
      form.RotateFlipByName(bitmap, QString::fromLatin1(kReplayKeys[key]));
      break;
    case kMosaic:
    case kNegativ:
    case kEmboss: {
      ForgetBeforeEffect forget{doc};
      form.ApplyNamedEffect(key == kMosaic ? QStringLiteral("mosa")
                                           : key == kNegativ ? QStringLiteral("invert") : QStringLiteral("Emboss"));
      break;
    }
    case kSepia:
      Tint(form, kSepiaColour, kSepiaBrightness);
      break;
    case kGray: {
      ForgetBeforeEffect forget{doc};
      form.ApplyGrayscale();
      break;
    }
    case kSpray: {
      ForgetBeforeEffect forget{doc};
      Created(SprayWin).Value->setValue(r.P1);
      form.ApplyNamedEffect(QStringLiteral("spray"));
      break;
    }
    case kBlur: {
      ForgetBeforeEffect forget{doc};
      TDeFoc& d = Created(DeFoc);
      d.Value->setValue(r.P1);
      d.Ras->setChecked(r.Flag1 != 0);
      form.ApplyBlur();
      break;
    }
    case kWave: {
      ForgetBeforeEffect forget{doc};
      TWaves& d = Created(Waves);
      d.Value->setValue(r.P1);
      d.Interf->setValue(r.P2);
      d.Nu->setCurrentIndex(std::clamp<int32_t>(r.P3, 0, std::max(0, d.Nu->count() - 1)));
      form.ApplyNamedEffect(QStringLiteral("wave"));
      break;
    }
    case kColorise:
      Tint(form, r.C1, kColoriseBrightness);
      break;
    case kMonoNoise:
    case kColorNoise:
      Noise(doc.Base(), key == kColorNoise, r.P1);
      break;
    default:
      return false;
  }
  doc.NotifyChanged();
  return true;
}

void ReplayActions(TMainForm& form, gfx::Bitmap32& bitmap, int first, int last) {
  QProgressBar* bar = form.PBOne;
  // Never an empty range: Qt draws that as a busy bar that keeps moving.
  bar->setRange(0, std::max(1, last - first));
  bar->setValue(0);
  if (last < first) return;
  // Records outside the store cannot be meant; the list never counts more than 50.
  first = std::max(first, 1);
  last = std::min(last, kMaxActions);
  for (int i = first; i <= last; ++i) {
    ReplayRecord(form, bitmap, ActionRecords[size_t(i)]);
    bar->setValue(std::min(i - first + 1, bar->maximum()));
  }
  bar->setValue(0);
}

}  // namespace core
