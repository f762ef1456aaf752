#include "core/Operations.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/MainForm.h"
#include "dialogs/Controls.h"
#include "dialogs/EffectDialogs.h"
#include "editor/Document.h"
#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Geometry.h"
#include "ops/Vortfx.h"

namespace core {

namespace {

using dialogs::Created;
using editor::TActionRec;

// The settings of an operation that has none.
struct NoSettings {};

// One operation as written below: each part takes the operation's own settings struct S.
// A part left out does nothing (no fields, default settings); the caption is fixed unless
// captionOf makes it from the settings.
template <class S>
struct Binding {
  const char* key;
  const char* caption = nullptr;
  QString (*captionOf)(const S&) = nullptr;
  void (*toRecord)(const S&, TActionRec&) = nullptr;
  S (*fromRecord)(const TActionRec&) = nullptr;  // limited to the settings' ranges
  void (*replay)(TMainForm&, gfx::Bitmap32& bitmap, const S&) = nullptr;
};

template <class S>
S SettingsOf(const std::any& settings, const char* key) {
  if constexpr (std::is_same_v<S, NoSettings>) {
    return {};
  } else {
    if (const S* s = std::any_cast<S>(&settings)) return *s;
    throw std::logic_error(std::string("Настройки действия «") + key + "» не того вида");
  }
}

template <class S>
Operation Bind(const Binding<S>& b) {
  return {b.key,
          [b](const std::any& settings) {
            return b.captionOf ? b.captionOf(SettingsOf<S>(settings, b.key)) : QString::fromUtf8(b.caption);
          },
          [b](const std::any& settings, TActionRec& r) {
            if (b.toRecord) b.toRecord(SettingsOf<S>(settings, b.key), r);
          },
          [b](TMainForm& f, gfx::Bitmap32& bitmap, const TActionRec& r) {
            b.replay(f, bitmap, b.fromRecord ? b.fromRecord(r) : S{});
          }};
}

// ---- What several entries share.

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

// The turns and flips, each by its own key.
Operation Turn(const char* key, const char* caption) {
  return {key, [caption](const std::any&) { return QString::fromUtf8(caption); }, nullptr,
          [key](TMainForm& f, gfx::Bitmap32& bitmap, const TActionRec&) {
            f.RotateFlipByName(bitmap, QString::fromLatin1(key));
          }};
}

// An effect of the effect frame: run, then no effect is pending.
Operation Effect(const char* key, const char* caption, void (*apply)(TMainForm&)) {
  return {key, [caption](const std::any&) { return QString::fromUtf8(caption); }, nullptr,
          [apply](TMainForm& f, gfx::Bitmap32&, const TActionRec&) {
            editor::ForgetBeforeEffect forget{f.doc};
            apply(f);
          }};
}

// The tint keys: AllColor := colour, tint, then lighten the base picture.
void Tint(TMainForm& f, uint32_t colour, int brightness) {
  editor::ForgetBeforeEffect forget{f.doc};
  f.AllColor.value = colour;
  f.ApplyNoiseOrTint(QStringLiteral("mod"));
  f.AdjustBrightness(f.doc.Base(), brightness);
}

// The noise keys work on a 24-bit copy of the base picture, outside the effect frame's copies.
void Noise(TMainForm& f, bool colour, int amount) {
  ops::RunEffectFrame(f.doc.Base(), false, [&](gfx::Dib24& work) {
    if (colour)
      ops::AddColorNoise(work, amount);
    else
      ops::AddMonoNoise(work, amount);
  });
}

using ops::BrightnessContrast;
using ops::ColourBalance;
using ops::HueSaturation;

std::vector<Operation> MakeTable() {
  return {
      Bind<BrightnessContrast>({
          .key = "Contrast",
          .caption = "Яркость и контрастность",
          .toRecord = [](const BrightnessContrast& s, TActionRec& r) { r.P1 = s.brightness, r.P2 = s.contrast; },
          .fromRecord = [](const TActionRec& r) -> BrightnessContrast {
            return {BrightnessContrast::kBrightness.Clamp(r.P1), BrightnessContrast::kContrast.Clamp(r.P2)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32& bitmap, const BrightnessContrast& s) {
            f.AdjustBrightness(bitmap, s.brightness);
            f.AdjustContrast(bitmap, s.contrast);
          },
      }),
      Bind<ColourBalance>({
          .key = "Balance",
          .caption = "Цветовой баланс",
          .toRecord = [](const ColourBalance& s, TActionRec& r) {
            r.P1 = s.red, r.P2 = s.green, r.P3 = s.blue;
            r.Flag1 = s.fast ? 1 : 0;
          },
          .fromRecord = [](const TActionRec& r) -> ColourBalance {
            const ops::Range d = ColourBalance::kDelta;
            return {d.Clamp(r.P1), d.Clamp(r.P2), d.Clamp(r.P3), r.Flag1 == 1};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32& bitmap, const ColourBalance& s) {
            if (s.fast)
              f.ColorBalanceFast(bitmap, s.red, s.green, s.blue);
            else
              f.ColorBalanceQuality(bitmap, s.red, s.green, s.blue);
          },
      }),
      Bind<HueSaturation>({
          .key = "Hue&Sat",
          .caption = "Оттенок и насыщенность",
          .toRecord = [](const HueSaturation& s, TActionRec& r) { r.P1 = s.hue, r.P2 = s.saturation; },
          .fromRecord = [](const TActionRec& r) -> HueSaturation {
            return {HueSaturation::kHue.Clamp(r.P1), HueSaturation::kSaturation.Clamp(r.P2)};
          },
          .replay = [](TMainForm&, gfx::Bitmap32& bitmap, const HueSaturation& s) {
            ops::HueSatShift(bitmap, s.hue, s.saturation);
          },
      }),
      Bind<ops::ResizeFactors>({
          .key = "Resize",
          .caption = "Изменение размера",
          .toRecord = [](const ops::ResizeFactors& s, TActionRec& r) {
            r.ScaleX = s.scaleX, r.ScaleY = s.scaleY;
            r.K0 = s.filter;
          },
          .fromRecord = [](const TActionRec& r) -> ops::ResizeFactors {
            return {r.ScaleX, r.ScaleY, ops::ResizeSettings::kFilter.Clamp(r.K0)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32& bitmap, const ops::ResizeFactors& s) {
            const ReplaySize size = ReplayResizeSize(bitmap.Width(), bitmap.Height(), s.scaleX, s.scaleY);
            CheckReplayedSize("Resize", size.width, size.height);
            f.ResizeImage(bitmap, int(size.width), int(size.height), s.filter);
          },
      }),
      Bind<ops::CropFractions>({
          .key = "Crop",
          .caption = "Обрезка изображения",
          .toRecord = [](const ops::CropFractions& s, TActionRec& r) {
            r.F1 = s.left, r.F2 = s.top, r.F3 = s.right, r.F4 = s.bottom;
          },
          .fromRecord = [](const TActionRec& r) -> ops::CropFractions { return {r.F1, r.F2, r.F3, r.F4}; },
          .replay = [](TMainForm&, gfx::Bitmap32& bitmap, const ops::CropFractions& s) {
            // Never larger than the picture: the fractions are limited to 0..1.
            ops::CropByFractions(bitmap, s.left, s.top, s.right, s.bottom);
          },
      }),
      Turn("Rot90CW", "Поворот на 90° вправо"),
      Turn("Rot90CCW", "Поворот на 90° влево"),
      Turn("Rot180", "Поворот на 180°"),
      Turn("Mirror", "Зеркальное отражение"),
      Turn("Flip", "Отражение по вертикали"),
      Effect("Mosaic", "Эффект мозаики", [](TMainForm& f) { f.ApplyNamedEffect(QStringLiteral("mosa")); }),
      Bind<NoSettings>({
          .key = "Sepia",
          .caption = "Эффект сепии (старое фото)",
          .replay = [](TMainForm& f, gfx::Bitmap32&, const NoSettings&) { Tint(f, kSepiaColour, kSepiaBrightness); },
      }),
      Effect("Gray", "Перевод в оттенки серого", [](TMainForm& f) { f.ApplyGrayscale(); }),
      Effect("Negativ", "Обращение цветов (негатив)", [](TMainForm& f) { f.ApplyNamedEffect(QStringLiteral("invert")); }),
      Effect("Emboss", "Эффект рельефа", [](TMainForm& f) { f.ApplyNamedEffect(QStringLiteral("Emboss")); }),
      Bind<ops::SpraySettings>({
          .key = "Spray",
          .caption = "Эффект разбрызгивания",
          .toRecord = [](const ops::SpraySettings& s, TActionRec& r) { r.P1 = s.amount; },
          .fromRecord = [](const TActionRec& r) -> ops::SpraySettings {
            return {ops::SpraySettings::kAmount.Clamp(r.P1)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::SpraySettings& s) {
            editor::ForgetBeforeEffect forget{f.doc};
            Created(SprayWin).SetSettings(s);
            f.ApplyNamedEffect(QStringLiteral("spray"));
          },
      }),
      Bind<ops::BlurSettings>({
          .key = "Blur",
          .caption = "Эффект размытия",
          .toRecord = [](const ops::BlurSettings& s, TActionRec& r) {
            r.P1 = s.strength;
            r.Flag1 = s.defocus ? 1 : 0;
          },
          .fromRecord = [](const TActionRec& r) -> ops::BlurSettings {
            return {ops::BlurSettings::kStrength.Clamp(r.P1), r.Flag1 != 0};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::BlurSettings& s) {
            editor::ForgetBeforeEffect forget{f.doc};
            Created(DeFoc).SetSettings(s);
            f.ApplyBlur();
          },
      }),
      Bind<ops::WaveSettings>({
          .key = "Wave",
          .caption = "Эффект волны",
          .toRecord = [](const ops::WaveSettings& s, TActionRec& r) {
            r.P1 = s.amplitude, r.P2 = s.interference, r.P3 = s.style;
          },
          .fromRecord = [](const TActionRec& r) -> ops::WaveSettings {
            using W = ops::WaveSettings;
            return {W::kAmplitude.Clamp(r.P1), W::kInterference.Clamp(r.P2), W::kStyle.Clamp(r.P3)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::WaveSettings& s) {
            editor::ForgetBeforeEffect forget{f.doc};
            Created(Waves).SetSettings(s);
            f.ApplyNamedEffect(QStringLiteral("wave"));
          },
      }),
      Bind<ColorChoice>({
          .key = "Colorise",
          .caption = "Перевод в оттенки одного цвета (колоризация)",
          .toRecord = [](const ColorChoice& s, TActionRec& r) { r.C1 = s.value; },
          .fromRecord = [](const TActionRec& r) -> ColorChoice { return {r.C1}; },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ColorChoice& s) { Tint(f, s.value, kColoriseBrightness); },
      }),
      Bind<ops::NoiseSettings>({
          .key = "MonoNoise",
          .caption = "Добавление чёрного шума",
          .toRecord = [](const ops::NoiseSettings& s, TActionRec& r) { r.P1 = s.amount; },
          .fromRecord = [](const TActionRec& r) -> ops::NoiseSettings { return {r.P1}; },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::NoiseSettings& s) { Noise(f, false, s.amount); },
      }),
      Bind<ops::NoiseSettings>({
          .key = "ColorNoise",
          .caption = "Добавление цветного шума",
          .toRecord = [](const ops::NoiseSettings& s, TActionRec& r) { r.P1 = s.amount; },
          .fromRecord = [](const TActionRec& r) -> ops::NoiseSettings { return {r.P1}; },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::NoiseSettings& s) { Noise(f, true, s.amount); },
      }),
  };
}

}  // namespace

std::span<const Operation> Operations() {
  static const std::vector<Operation> table = MakeTable();
  return table;
}

const Operation* FindOperation(std::string_view name) {
  for (const Operation& op : Operations())
    if (name == op.key) return &op;
  return nullptr;
}

ReplaySize ReplayResizeSize(int width, int height, double scaleX, double scaleY) {
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY))
    throw std::runtime_error("Запись «Resize» повреждена: масштаб не является числом");
  const int64_t w = gfx::Round(static_cast<long double>(width) * scaleX);
  const int64_t h = gfx::Round(static_cast<long double>(height) * scaleY);
  return {std::max<int64_t>(1, w), std::max<int64_t>(1, h)};
}

}  // namespace core
