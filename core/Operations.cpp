/*
 * Builds the fixed table that maps an action's key to its caption, to the code that writes its
 * settings into a record, and to its replay. Each entry is written against its own settings
 * struct, and Bind wraps it into the type-erased Operation, so the rest of the program deals only
 * in std::any and TActionRec. On replay a record is first read back into settings, where numbers
 * are limited and list indexes outside their list are refused, and only then is the picture
 * touched. The entries up to the turns and flips work on the bitmap they are handed; those from
 * "Mosaic" on ignore it and work through the form or a dialog, so a caller has to pass the form's
 * own base picture. An unusable record is reported by throwing std::runtime_error.
 */
#include "core/Operations.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "core/MainForm.h"
#include "dialogs/BordersDialog.h"
#include "dialogs/CaptionDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/Controls.h"
#include "dialogs/EffectDialogs.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/ReliefDialog.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "dialogs/TextureDialog.h"
#include "editor/Document.h"
#include "gfx/Numbers.h"
#include "ops/Borders.h"
#include "ops/ClipArt.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Frames.h"
#include "ops/LiteFrame.h"
#include "ops/Masks.h"
#include "ops/Shadow.h"
#include "ops/Geometry.h"
#include "ops/Relief.h"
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
  // Kept as a bare pointer and copied into the table, so it has to be a string literal or live as
  // long as the program.
  const char* key;
  const char* caption = nullptr;
  // Wins over caption when both are set; needed where the text depends on the settings, as for a
  // frame with or without a shadow.
  QString (*captionOf)(const S&) = nullptr;
  void (*toRecord)(const S&, TActionRec&) = nullptr;
  // When left out, the replay gets a default S{}.
  S (*fromRecord)(const TActionRec&) = nullptr;  // limited to the settings' ranges
  // The one callback that Bind calls without testing it for null, so every entry has to supply it.
  void (*replay)(TMainForm&, gfx::Bitmap32& bitmap, const S&) = nullptr;
};

// Gets the typed settings back out of the std::any. S has to be exactly the type that was stored:
// std::any_cast makes no conversions, not even to a base class.
template <class S>
S SettingsOf(const std::any& settings, const char* key) {
  // An operation without settings never looks at the std::any, so its caller may pass an empty
  // one.
  if constexpr (std::is_same_v<S, NoSettings>) {
    return {};
  } else {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing
    // std::bad_any_cast, which lets the error below name the key. A mismatch is a programming
    // error, hence logic_error and not the runtime_error used for bad records.
    if (const S* s = std::any_cast<S>(&settings)) return *s;
    throw std::logic_error(std::string("Настройки действия «") + key + "» не того вида");
  }
}

// Turns a typed Binding into an Operation. The lambdas capture b by value because the Binding is a
// temporary in MakeTable; a reference would dangle as soon as the table is built.
template <class S>
Operation Bind(const Binding<S>& b) {
  return {b.key,
          [b](const std::any& settings) {
            return b.captionOf ? b.captionOf(SettingsOf<S>(settings, b.key)) : QString::fromUtf8(b.caption);
          },
          [b](const std::any& settings, TActionRec& r) {
            // With no toRecord the record is left as it is, and the settings are not even checked
            // for their type.
            if (b.toRecord) b.toRecord(SettingsOf<S>(settings, b.key), r);
          },
          [b](TMainForm& f, gfx::Bitmap32& bitmap, const TActionRec& r) {
            // Limits and list checks sit in fromRecord, which runs to its end before replay
            // starts, so a record refused there leaves the picture unchanged.
            b.replay(f, bitmap, b.fromRecord ? b.fromRecord(r) : S{});
          }};
}

// ---- What several entries share.

// What a replayed record may make: no more than the picture readers accept. A damaged
// record could otherwise ask for a picture of 221689525 x 1 and spend minutes on it.
constexpr int64_t kMaxReplaySide = int64_t(1) << 20;
// Both sides are tested before the product is formed, so the product is at most 2^40 and cannot
// overflow int64_t. The 221689525 x 1 picture already fails on its width, as the limit for a side
// is 1048576.
void CheckReplayedSize(const char* key, int64_t width, int64_t height) {
  if (width <= kMaxReplaySide && height <= kMaxReplaySide && width * height <= gfx::kMaxPixels) return;
  throw std::runtime_error(QStringLiteral("Запись «%1» дала бы изображение %2 x %3, это слишком много "
                                          "(не более %4 точек по стороне и %5 точек всего)")
                               .arg(QString::fromLatin1(key)).arg(width).arg(height).arg(kMaxReplaySide)
                               .arg(gfx::kMaxPixels).toStdString());
}

// The turns and flips, each by its own key.
Operation Turn(const char* key, const char* caption) {
  // The second callback, fill, stays an empty std::function, as there is nothing to record beyond
  // the key. Calling an empty std::function throws std::bad_function_call, so a caller has to test
  // it first; entries made by Bind always have a callable one.
  return {key, [caption](const std::any&) { return QString::fromUtf8(caption); }, nullptr,
          [key](TMainForm& f, gfx::Bitmap32& bitmap, const TActionRec&) {
            // The key doubles as the name RotateFlipByName selects by, so renaming a key here also
            // changes which turn is asked for.
            f.RotateFlipByName(bitmap, QString::fromLatin1(key));
          }};
}

// An effect of the effect frame: run, then no effect is pending.
Operation Effect(const char* key, const char* caption, void (*apply)(TMainForm&)) {
  // apply is a plain function pointer, so the lambdas passed for it in the table cannot capture
  // anything. As with Turn, fill stays empty.
  return {key, [caption](const std::any&) { return QString::fromUtf8(caption); }, nullptr,
          [apply](TMainForm& f, gfx::Bitmap32&, const TActionRec&) {
            // The guard has a name so that it lives until apply has returned or thrown; an unnamed
            // temporary would be destroyed before the effect ran.
            editor::ForgetBeforeEffect forget{f.doc};
            apply(f);
          }};
}

// The tint keys: AllColor := colour, tint, then lighten the base picture.
void Tint(TMainForm& f, uint32_t colour, int brightness) {
  editor::ForgetBeforeEffect forget{f.doc};
  // The tint call receives only the name "mod", so the colour has to be in AllColor before it. It
  // is not put back afterwards: the replayed colour stays in the form.
  f.AllColor.value = colour;
  f.ApplyNoiseOrTint(QStringLiteral("mod"));
  // Runs after the tint, so it lightens the tinted picture and not the original one.
  f.AdjustBrightness(f.doc.Base(), brightness);
}

// The noise keys work on a 24-bit copy of the base picture, outside the effect frame's copies.
void Noise(TMainForm& f, bool colour, int amount) {
  // The lambda borrows colour and amount by reference and gets the work copy as its argument; it
  // must not draw on the base picture itself.
  ops::RunEffectFrame(f.doc.Base(), false, [&](gfx::Dib24& work) {
    if (colour)
      ops::AddColorNoise(work, amount);
    else
      ops::AddMonoNoise(work, amount);
  });
}

// ---- The decorations.

// An index beyond its list cannot be limited as a value can: the record is refused.
int ListIndex(const char* key, const char* list, int64_t value, ops::Range range) {
  // The test is made on the 64-bit value, before the cast. Cast first, 4294967297 would become 1
  // and pass as a valid index.
  if (range.Contains(value)) return int(value);
  throw std::runtime_error(QStringLiteral("Запись «%1»: в списке «%2» нет пункта %3 (пункты %4–%5)")
                               .arg(QString::fromLatin1(key), QString::fromUtf8(list))
                               .arg(value).arg(range.min).arg(range.max).toStdString());
}

std::string Text(const QString& s) { return s.toStdString(); }

// Shared by "Shadow" and "ClassicFrame", which therefore keep the shadow in the same fields. The
// values in braces follow the member order of ShadowSettings.
ops::ShadowSettings ShadowFromRecord(const TActionRec& r) {
  using S = ops::ShadowSettings;
  return {r.Flag1 != 0, S::kShada.Clamp(r.P2), S::kRasm.Clamp(r.P3), r.C1};
}
// Takes P2, P3, Flag1 and C1. An entry that embeds a shadow has to keep its own values elsewhere,
// as "ClassicFrame" does with P1 and S2.
void ShadowToRecord(const ops::ShadowSettings& s, TActionRec& r) {
  r.P2 = s.Shada, r.P3 = s.Rasm;
  r.Flag1 = s.CheckBox2 ? 1 : 0;
  r.C1 = s.ColBar;
}

// A dialog's opening for a replay: its copies are taken, and released however the replay
// ends, so none outlives it.
template <class D>
struct Opened {
  D& dialog;
  // If FormActivate throws, the object was never constructed and FormClose is not called; from
  // then on the destructor closes the dialog on every way out, exceptions included.
  explicit Opened(D& d) : dialog(d) { dialog.FormActivate(); }
  ~Opened() { dialog.FormClose(); }
  // A copy would call FormClose a second time on the same dialog.
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
};

// The caption's display lines, as its record keeps them.
std::vector<ops::CaptionLine> CaptionLines(const ops::CaptionSettings& s) {
  // The caption in the action list and the recorded text both come from here, so they break lines
  // at the same width.
  return ops::DisplayLines(s, ops::kCaptionWrapWidth);
}
QString LineText(const std::vector<ops::CaptionLine>& lines, size_t i) {
  // A line that does not exist gives an empty string, so recording a shorter caption also clears
  // the text fields it does not need.
  return i < lines.size() ? lines[i].text : QString();
}

using ops::BrightnessContrast;
using ops::ColourBalance;
using ops::HueSaturation;

// Entries are tried from top to bottom and the first equal key wins, so keys have to be unique.
// Inside an entry the designated initialisers have to follow the field order of Binding, and the
// lambdas may not capture, as they are stored as function pointers.
std::vector<Operation> MakeTable() {
  return {
      Bind<BrightnessContrast>({
          .key = "Contrast",
          .caption = "Яркость и контрастность",
          .toRecord = [](const BrightnessContrast& s, TActionRec& r) { r.P1 = s.brightness, r.P2 = s.contrast; },
          .fromRecord = [](const TActionRec& r) -> BrightnessContrast {
            // A value out of range is moved to the nearest limit and the action still runs;
            // compare ListIndex, which refuses the record.
            return {BrightnessContrast::kBrightness.Clamp(r.P1), BrightnessContrast::kContrast.Clamp(r.P2)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32& bitmap, const BrightnessContrast& s) {
            // Contrast then works on the already brightened bitmap, so the order of these two
            // calls is part of the result.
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
            // Only the value 1 selects the fast method here; the other entries take any non-zero
            // flag as set.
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
            // The factors are recorded and not the pixel size, so the action suits a picture of
            // any size: a factor of 0.5 turns 800 x 600 into 400 x 300 and 200 x 100 into 100 x
            // 50.
            r.ScaleX = s.scaleX, r.ScaleY = s.scaleY;
            r.K0 = s.filter;
          },
          .fromRecord = [](const TActionRec& r) -> ops::ResizeFactors {
            return {r.ScaleX, r.ScaleY, ops::ResizeSettings::kFilter.Clamp(r.K0)};
          },
          .replay = [](TMainForm& f, gfx::Bitmap32& bitmap, const ops::ResizeFactors& s) {
            const ReplaySize size = ReplayResizeSize(bitmap.Width(), bitmap.Height(), s.scaleX, s.scaleY);
            // Has to come before the casts below: after it both sides are at most 1048576 and fit
            // an int, and no oversized picture is ever asked for.
            CheckReplayedSize("Resize", size.width, size.height);
            f.ResizeImage(bitmap, int(size.width), int(size.height), s.filter);
          },
      }),
      Bind<ops::CropFractions>({
          .key = "Crop",
          .caption = "Обрезка изображения",
          .toRecord = [](const ops::CropFractions& s, TActionRec& r) {
            // Parts of the width and height, not pixels, so the crop follows the size of the
            // picture it is replayed on.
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
            // ApplyNamedEffect is given no amount, so the settings go into the dialog first;
            // afterwards the dialog keeps the replayed value.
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
            // Same order as for "Spray": ApplyBlur takes no arguments, so strength and defocus
            // have to be in the dialog before the call.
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
            // The three wave values travel by way of the dialog too, as the call below passes only
            // the effect's name.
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
      Bind<ops::ClassicFrameSettings>({
          .key = "ClassicFrame",
          .captionOf = [](const ops::ClassicFrameSettings& s) {
            // The same key appears under two captions, chosen by the shadow flag; lookups go by
            // key and are not affected.
            return QString::fromUtf8(s.shadow.CheckBox2 ? ops::kClassicFrameShadowCaption : ops::kClassicFrameCaption);
          },
          .toRecord = [](const ops::ClassicFrameSettings& s, TActionRec& r) {
            r.SetS2(QString::fromStdString(s.FRN));
            r.P1 = s.Dal;
            ShadowToRecord(s.shadow, r);
          },
          .fromRecord = [](const TActionRec& r) {
            ops::ClassicFrameSettings s;
            s.FRN = Text(r.S2Text());
            s.Dal = ops::ClassicFrameSettings::kDal.Clamp(r.P1);
            s.shadow = ShadowFromRecord(r);
            return s;
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::ClassicFrameSettings& recorded) {
            TSuper& d = Created(Super);
            ops::ClassicFrameSettings s = recorded;
            // These two are read from the dialog before SetSettings writes the whole struct;
            // otherwise the struct's default values would replace the user's current choices.
            s.FITA = d.FITA->isChecked();  // what a record does not hold stays as it is
            s.CheckBox1 = d.CheckBox1->isChecked();
            d.SetSettings(s);
            // Here the settings are written before the dialog is activated, while "Mask",
            // "Borders" and "Raiser" activate first. The dialog is closed when the lambda ends, so
            // after the zoom has been fitted.
            Opened<TSuper> opened(d);
            d.Framing();
            // Fits the zoom to the window from the base picture's size as it is after framing.
            f.N35Click();
          },
      }),
      Bind<ops::MaskSettings>({
          .key = "Mask",
          .caption = ops::kMaskCaption,
          .toRecord = [](const ops::MaskSettings& s, TActionRec& r) {
            r.SetS2(QString::fromStdString(s.MaskName));
            r.P1 = s.fill;
            // The fields of the fills not chosen keep what the slot held.
            if (s.fill == 1) r.C1 = s.SolC;
            // C1 has two meanings, told apart by P1: the solid colour for fill 1, the first
            // gradient colour for fill 2.
            if (s.fill == 2) r.C1 = s.GK1, r.C2 = s.GK2;
            // Only a texture fill uses S1 and P2; for any other fill these fields are not written.
            if (s.fill == 3) {
              r.SetS1(QString::fromStdString(s.texture.TeNamo));
              r.P2 = s.texture.RTX;
            }
            r.P3 = s.Opina;
            r.K3 = s.MEFECTS;
            r.Flag1 = s.MCont ? 1 : 0;
            r.K4 = s.MC;
            r.C3 = s.MasColor;
          },
          .fromRecord = [](const TActionRec& r) {
            using M = ops::MaskSettings;
            M s;
            s.MaskName = Text(r.S2Text());
            // Read first, because the fill decides how C1, S1 and P2 are to be understood.
            s.fill = ListIndex("Mask", "Фон маски", r.P1, M::kFill);
            // Both members get C1, since a record holds just one of them; fill says which one
            // counts.
            s.SolC = s.GK1 = r.C1;
            s.GK2 = r.C2;
            // For another fill P2 may hold a leftover from the slot's earlier use. Checking it
            // regardless could refuse a good record over a value the mask does not need.
            if (s.fill == 3) {
              s.texture.TeNamo = Text(r.S1Text());
              s.texture.RTX = ListIndex("Mask", "Размер текстуры", r.P2, ops::TextureSettings::kRTX);
            }
            s.Opina = M::kOpina.Clamp(r.P3);
            s.MEFECTS = ListIndex("Mask", "Эффекты маски", r.K3, M::kMEFECTS);
            s.MCont = r.Flag1 != 0;
            s.MC = M::kMC.Clamp(r.K4);
            s.MasColor = r.C3;
            return s;
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::MaskSettings& s) {
            TMaski& d = Created(Maski);
            Opened<TMaski> opened(d);
            // Comes after the activation above and before Framo, which takes no arguments and so
            // depends on what the dialog holds.
            d.SetSettings(s);
            d.Framo();
            // Leaves the base picture with no layer above it, as the replay of the next action
            // expects.
            f.mnFlattenClick();
          },
      }),
      Bind<ops::LiteFrameSettings>({
          .key = "LiteFrame",
          .caption = ops::kLiteFrameCaption,
          .toRecord = [](const ops::LiteFrameSettings& s, TActionRec& r) {
            r.P1 = s.Dal;
            r.SetS2(QString::fromStdString(s.LName));
          },
          .fromRecord = [](const TActionRec& r) -> ops::LiteFrameSettings {
            // The name comes first and Dal second, following the member order, although the record
            // is filled the other way round.
            return {Text(r.S2Text()), ops::LiteFrameSettings::kDal.Clamp(r.P1)};
          },
          .replay = [](TMainForm&, gfx::Bitmap32&, const ops::LiteFrameSettings& s) {
            TLites& d = Created(Lites);
            // No Opened guard in this entry: the settings are written and the dialog's own replay
            // routine does the rest.
            d.SetSettings(s);
            d.ReplayFrame();
          },
      }),
      Bind<ops::BorderSettings>({
          .key = "Borders",
          .caption = "Добавление границ",
          .toRecord = [](const ops::BorderSettings& s, TActionRec& r) {
            r.P1 = s.Wd, r.P2 = s.Cont;
            r.K0 = s.fill, r.K3 = s.pattern;
            // Unlike "Mask", the texture name and all three colours are recorded whatever the fill
            // is, so nothing of the slot's earlier contents remains in these fields.
            r.SetS1(QString::fromStdString(s.texture.TeNamo));
            r.Flag1 = s.Relief ? 1 : 0;
            r.C1 = s.Panel1, r.C2 = s.k1, r.C3 = s.k2;
          },
          .fromRecord = [](const TActionRec& r) -> ops::BorderSettings {
            using B = ops::BorderSettings;
            B s;
            s.Wd = B::kWd.Clamp(r.P1);
            // The allowed range of Cont depends on the width, so Wd has to be limited first and
            // its limited value used here, not the raw P1.
            s.Cont = B::ContRange(s.Wd).Clamp(r.P2);
            // Fill and pattern are choices from a list, where the nearest valid item would be a
            // different choice; hence refusal and not limiting.
            s.fill = ListIndex("Borders", "Заполнение границ", r.K0, B::kFill);
            s.pattern = ListIndex("Borders", "Использовать орнамент", r.K3, B::kPattern);
            s.texture.TeNamo = r.S1Text().toStdString();
            s.Relief = r.Flag1 != 0;
            s.Panel1 = r.C1, s.k1 = r.C2, s.k2 = r.C3;
            return s;
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::BorderSettings& s) {
            TSbor& d = Created(Sbor);
            // Activated before the settings are written and closed only after ApplySimpleBorder
            // has returned, since the guard lives to the end of the lambda.
            Opened<TSbor> opened(d);
            d.SetSettings(s);
            f.ApplySimpleBorder();
          },
      }),
      Bind<ops::RaiserSettings>({
          .key = "Raiser",
          .caption = "Добавление рельефного контура",
          .toRecord = [](const ops::RaiserSettings& s, TActionRec& r) {
            r.P1 = s.depth, r.P2 = s.gran;
            r.Flag1 = s.outer ? 1 : 0;
            r.C1 = s.frameColor;
          },
          .fromRecord = [](const TActionRec& r) -> ops::RaiserSettings {
            ops::RaiserSettings s;
            s.depth = ops::RaiserSettings::kDepth.Clamp(r.P1);
            s.outer = r.Flag1 != 0;
            // Depth is in P1 and gran in P2, matching toRecord; the member order of the struct
            // plays no part, as each member is set by name.
            s.gran = ops::RaiserSettings::kGran.Clamp(r.P2);
            s.frameColor = r.C1;
            return s;
          },
          .replay = [](TMainForm&, gfx::Bitmap32&, const ops::RaiserSettings& s) {
            TRaiser& d = Created(Raiser);
            Opened<TRaiser> opened(d);
            d.SetSettings(s);
            d.ButtonYESClick();  // no undo step: only the dialog's OK saves one
          },
      }),
      Bind<ops::ShadowSettings>({
          .key = "Shadow",
          .caption = ops::kShadowCaption,
          .toRecord = [](const ops::ShadowSettings& s, TActionRec& r) { ShadowToRecord(s, r); },
          .fromRecord = [](const TActionRec& r) { return ShadowFromRecord(r); },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::ShadowSettings& s) {
            // The form's routine takes no arguments, so the shadow's values have to be in the
            // dialog before it is called.
            Created(Shadow).SetSettings(s);
            f.ApplyShadow();
          },
      }),
      Bind<ops::DecorationSettings>({
          .key = "Decorate",
          .caption = "Добавление украшения",
          .toRecord = [](const ops::DecorationSettings& s, TActionRec& r) {
            r.SetS1(QString::fromStdString(s.file));
            r.P1 = s.position, r.P2 = s.size, r.P3 = s.transparency;
          },
          .fromRecord = [](const TActionRec& r) -> ops::DecorationSettings {
            using D = ops::DecorationSettings;
            ops::DecorationSettings s;
            s.file = r.S1Text().toStdString();
            // A wrong position refuses the whole record, while size and transparency below are
            // merely limited.
            s.position = ListIndex("Decorate", "Положение", r.P1, D::kPosition);
            s.size = D::kSize.Clamp(r.P2);
            s.transparency = D::kTransparency.Clamp(r.P3);
            return s;
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::DecorationSettings& s) {
            TDecora& d = Created(Decora);
            d.SetSettings(s);
            d.PlaceDecoration();
            // Merges the placed decoration into the base picture, so a following action works on
            // both together.
            f.mnFlattenClick();
          },
      }),
      Bind<ops::CaptionSettings>({
          .key = "Text",
          .captionOf = [](const ops::CaptionSettings& s) { return ops::CaptionActionText(LineText(CaptionLines(s), 0)); },
          .toRecord = [](const ops::CaptionSettings& s, TActionRec& r) {
            // The lines as wrapped for display are recorded, not the paragraphs typed. One
            // paragraph that wraps into two lines therefore comes back as two paragraphs.
            const std::vector<ops::CaptionLine> lines = CaptionLines(s);
            r.SetS1(LineText(lines, 0));
            // The second line goes to S3 and the third to S2. For the lines A, B, C the record
            // holds S1 = A, S3 = B, S2 = C; fromRecord relies on the same order.
            r.SetS3(LineText(lines, 1));
            r.SetS2(LineText(lines, 2));
            r.K3 = s.size;
            r.SetS4(s.fontName);
            r.C3 = s.fontColor, r.C1 = s.backColor;
            // The alignment of the last line drawn.
            const size_t drawn = std::min<size_t>(lines.size(), ops::kCaptionMaxLines);
            // One alignment is kept for the whole caption. With a left-aligned first line and a
            // justified second one, justified is stored and the replay uses it for both. With no
            // lines the last paragraph decides, and with no paragraphs it is left; the order of
            // these tests also keeps back() off an empty list.
            r.B1 = drawn ? lines[drawn - 1].align : s.paragraphs.empty() ? uint8_t(ops::kAlignLeft) : s.paragraphs.back().align;
            r.P1 = s.transparency;
            r.K1 = s.markerLeft, r.K2 = s.markerTop;
            r.Flag1 = s.transparentBack ? 1 : 0;
            r.Flag2 = s.wordWrap ? 1 : 0;
          },
          .fromRecord = [](const TActionRec& r) -> ops::CaptionSettings {
            using C = ops::CaptionSettings;
            // The check comes before the cast to uint8_t, and the result is given to every
            // paragraph built below.
            const uint8_t align = uint8_t(ListIndex("Text", "Выравнивание", r.B1, {ops::kAlignLeft, ops::kAlignJustify}));
            C s;
            // The first paragraph is made even when S1 is empty, so a replayed caption has between
            // one and three paragraphs.
            s.paragraphs = {{r.S1Text(), align}};
            // An empty second line before a third was drawn as one on the screen: it stays.
            if (!r.S3Text().isEmpty() || !r.S2Text().isEmpty()) s.paragraphs.push_back({r.S3Text(), align});
            // S1 = A, S3 empty and S2 = C give the paragraphs A, empty, C; with S2 empty as well
            // only A remains.
            if (!r.S2Text().isEmpty()) s.paragraphs.push_back({r.S2Text(), align});
            s.size = C::kSize.Clamp(r.K3);
            s.fontName = r.S4Text();
            // C3 is the text colour and C1 the background, the same pairing as in toRecord.
            s.fontColor = r.C3, s.backColor = r.C1;
            s.transparency = C::kTransparency.Clamp(r.P1);
            s.markerLeft = r.K1, s.markerTop = r.K2;
            s.transparentBack = r.Flag1 != 0;
            s.wordWrap = r.Flag2 != 0;
            return s;
          },
          .replay = [](TMainForm& f, gfx::Bitmap32&, const ops::CaptionSettings& recorded) {
            TTexter& d = Created(Texter);
            // The record keeps no style: the dialog's own stays.
            const ops::CaptionSettings now = d.Settings();
            // The copy is needed because the recorded settings arrive const and the style is
            // filled in below.
            ops::CaptionSettings s = recorded;
            // Without this line SetSettings would overwrite the dialog's bold, italic and
            // underline with the struct's defaults.
            s.bold = now.bold, s.italic = now.italic, s.underline = now.underline;
            d.SetSettings(s);
            f.AddTextLayer();
            // AddTextLayer puts the caption on a layer; flattening merges it, so the next action
            // finds it in the base picture.
            f.mnFlattenClick();
          },
      }),
  };
}

}  // namespace

// The table is built on the first call, in a way C++ makes thread-safe, and never changes
// afterwards. The span and pointers to its entries stay valid until the program's static objects
// are destroyed.
std::span<const Operation> Operations() {
  static const std::vector<Operation> table = MakeTable();
  return table;
}

// Compares whole strings, so "Rot90" does not find "Rot90CW" and "mirror" does not find "Mirror".
// The result points into the static table and must not be deleted.
const Operation* FindOperation(std::string_view name) {
  for (const Operation& op : Operations())
    if (name == op.key) return &op;
  return nullptr;
}

ReplaySize ReplayResizeSize(int width, int height, double scaleX, double scaleY) {
  // Has to precede the rounding, as infinity and NaN have no integer value to round to.
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY))
    throw std::runtime_error("Запись «Resize» повреждена: масштаб не является числом");
  // Rounding halves to even makes 801 x 0.5 = 400.5 into 400, and 803 x 0.5 = 401.5 into 402.
  const int64_t w = gfx::Round(static_cast<long double>(width) * scaleX);
  const int64_t h = gfx::Round(static_cast<long double>(height) * scaleY);
  // A tiny, zero or negative factor ends at 1: 4 x 0.1 rounds to 0 and gives a side of 1. There is
  // no upper limit here; CheckReplayedSize sets it for the "Resize" entry.
  return {std::max<int64_t>(1, w), std::max<int64_t>(1, h)};
}

}  // namespace core
