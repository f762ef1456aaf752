/*
 * Offers a fixed set of effects as sample pictures made from the user's own image. Opening scales
 * the base picture to sample size, writes one file per table entry into a writable folder and
 * points the thumbnail grid at that folder. The file name is the link back: titles and the chosen
 * effect are both found by looking it up in the table. Applying saves an undo step, changes the
 * full base picture and records the action with its settings.
 */
#include "dialogs/EffectCatalog.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "codecs/Codecs.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "editor/Undo.h"
#include "gfx/Color.h"
#include "gfx/Dib24.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"
#include "thumbs/ThumbnailView.h"

TBrowser* Browser = nullptr;

namespace dialogs {

namespace {

// What each entry records. The wave's interference lies outside its dialog's range: the
// replay reads it back limited to that range, and so does the catalogue's own apply.
constexpr ops::BlurSettings kBlur{1, true};
constexpr ops::NoiseSettings kNoise{70};
constexpr ops::BrightnessContrast kContrast{0, 90};
constexpr ops::SpraySettings kSpray{7};
constexpr ops::WaveSettings kWave{27, 20, 1};

std::string FileArg(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A preview made on the 24-bit copy of the small picture.
template <void (*Effect)(gfx::Dib24&)>
void Preview24(const gfx::Bitmap32& small, const QString& path) {
  gfx::Dib24 work(small);
  Effect(work);
  codecs::SaveBmp24(work, FileArg(path));
}

// An effect through the 24-bit working copy of the base picture, which comes back opaque
// as every effect of the Эффекты menu leaves it. The catalogue keeps no copy for a preview
// to put back.
template <void (*Effect)(gfx::Dib24&)>
void OnBase(gfx::Bitmap32& base) {
  ops::RunEffectFrame(base, false, [](gfx::Dib24& work) { Effect(work); });
}

// An entry holds the sample's file name, its title, the recorded key and settings, the sample
// maker and the effect on the full picture. File names must stay unique, since the lookup returns
// the first match. Sample strengths are written apart from the constants: the wave sample uses
// amplitude 7 and the applied wave 27, so changing a constant leaves its sample as it was. The
// lambdas given to the templates capture nothing, which lets them convert to the function pointers
// expected there.
const CatalogueEffect kEffects[] = {
    {"Contrast.bmp", "Контраст", "Contrast", [] { return std::any(kContrast); },
     [](const gfx::Bitmap32& small, const QString& path) {
       gfx::Bitmap32 copy(small);
       ops::AdjustContrast(copy, 90);
       codecs::SaveBmp32(copy, FileArg(path));
     },
     [](gfx::Bitmap32& base) {
       // As the replay of "Contrast" does: brightness, then contrast, alpha kept.
       ops::AdjustBrightness(base, kContrast.brightness);
       ops::AdjustContrast(base, kContrast.contrast);
     }},
    {"Blur.bmp", "Размытие", "Blur", [] { return std::any(kBlur); },
     Preview24<[](gfx::Dib24& w) { ops::DiagonalBlur(w, 1); }>,
     OnBase<[](gfx::Dib24& w) { ops::Blur(w, kBlur); }>},
    {"Spray.bmp", "Разбрызгивание", "Spray", [] { return std::any(kSpray); },
     Preview24<[](gfx::Dib24& w) { ops::Spray(w, 7); }>,
     OnBase<[](gfx::Dib24& w) { ops::Spray(w, kSpray.amount); }>},
    {"Mosaic.bmp", "Мозаика", "Mosaic", [] { return std::any(); },
     Preview24<[](gfx::Dib24& w) { ops::Mosaic(w, 5); }>,
     // The record holds no block size: its replay takes the menu command's, from the width.
     OnBase<[](gfx::Dib24& w) { ops::Mosaic(w, ops::MosaicBlockSize(w.Width())); }>},
    {"Color Noise.bmp", "Цветной шум", "ColorNoise", [] { return std::any(kNoise); },
     Preview24<[](gfx::Dib24& w) { ops::AddColorNoise(w, 70); }>,
     OnBase<[](gfx::Dib24& w) { ops::AddColorNoise(w, kNoise.amount); }>},
    {"Mono Noise.bmp", "Чёрный шум", "MonoNoise", [] { return std::any(kNoise); },
     Preview24<[](gfx::Dib24& w) { ops::AddMonoNoise(w, 70); }>,
     OnBase<[](gfx::Dib24& w) { ops::AddMonoNoise(w, kNoise.amount); }>},
    {"GrayScale.bmp", "Оттенки серого", "Gray", [] { return std::any(); }, Preview24<ops::GrayScale>,
     OnBase<ops::GrayScale>},
    {"Invert.bmp", "Негатив", "Negativ", [] { return std::any(); },
     [](const gfx::Bitmap32& small, const QString& path) {
       gfx::Bitmap32 copy;
       gfx::InvertRGB(copy, small);
       codecs::SaveBmp32(copy, FileArg(path));
     },
     // The replay of "Negativ" is the menu's invert, which leaves the picture opaque.
     OnBase<ops::Invert>},
    {"Wave.bmp", "Волна", "Wave", [] { return std::any(kWave); },
     Preview24<[](gfx::Dib24& w) { ops::Wave(w, 7, 20, 1); }>,
     OnBase<[](gfx::Dib24& w) {
       ops::Wave(w, kWave.amplitude, ops::WaveSettings::kInterference.Clamp(kWave.interference), kWave.style);
     }>},
};

// A folder that exists (made when missing) and takes a new file.
bool Usable(const QString& folder) {
  // mkpath also succeeds for a folder that already exists, which does not show that it can be
  // written to. The probe file does, and QTemporaryFile deletes it on return.
  if (!QDir().mkpath(folder)) return false;
  QTemporaryFile probe(folder + QStringLiteral("/.probe-XXXXXX"));
  return probe.open();
}

}  // namespace

std::span<const CatalogueEffect> CatalogueEffects() { return kEffects; }

const CatalogueEffect* FindCatalogueEffect(const QString& fileName) {
  // The comparison is exact, case included, so a file the table does not name gives null.
  for (const CatalogueEffect& e : kEffects)
    if (fileName == QLatin1String(e.file)) return &e;
  return nullptr;
}

// The width is 100 and the height follows, until that would pass 1000; then the height is 1000 and
// the width follows. 800 x 600 gives 100 x 75. 200 x 4000 would give 100 x 2000, so it becomes 50
// x 1000. 5000 x 10 rounds to a height of 0, raised to 1. Pictures narrower than 100 are enlarged
// by the same rule.
PreviewSize CataloguePreviewSize(int width, int height) {
  constexpr int kWidth = 100, kMaxHeight = 1000;
  if (width <= 0 || height <= 0) return {0, 0};
  // Held in 64 bits until the limit is checked: 1 x 100000000 gives 10000000000, too large for an
  // int.
  const int64_t h = gfx::Round(static_cast<long double>(height) / width * kWidth);
  if (h <= kMaxHeight) return {kWidth, int(std::max<int64_t>(h, 1))};
  const int64_t w = gfx::Round(static_cast<long double>(width) / height * kMaxHeight);
  return {int(std::max<int64_t>(w, 1)), kMaxHeight};
}

// The program's folder is tried first, then the user's data folder. The result ends with a slash,
// so a file name can be appended directly. Throws, naming the folders tried, when none takes a new
// file.
QString BrowserFolder(const QString& programFolder) {
  QStringList candidates;
  if (!programFolder.isEmpty()) candidates << QDir::cleanPath(programFolder + QStringLiteral("/Browser"));
  const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (!data.isEmpty()) candidates << QDir::cleanPath(data + QStringLiteral("/Tarnelo/Browser"));
  for (const QString& folder : candidates)
    if (Usable(folder)) return folder + QLatin1Char('/');
  throw std::runtime_error(QStringLiteral("Не удалось создать папку для образцов эффектов (%1)")
                               .arg(candidates.isEmpty() ? QStringLiteral("Browser") : candidates.join(QStringLiteral(", ")))
                               .toStdString());
}

}  // namespace dialogs

TBrowser::TBrowser(editor::Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("Browser"));
  setWindowTitle(QStringLiteral("Каталог эффектов"));
  setModal(true);

  Label1 = new QLabel(QStringLiteral("Выберите нужный эффект...."), this);
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::WindowText, QColor::fromRgb(gfx::WinColorToARGB(0x00E35400u)));
  Label1->setPalette(pal);

  FView = new thumbs::TTHumbview(this);
  FView->setObjectName(QStringLiteral("FView"));
  FView->setFixedSize(393, 265);
  FView->SetColor(Qt::white);
  FView->SetAsButtons(true);
  FView->SetScrollMode(thumbs::SMVertical);
  FView->SetSize(60);
  FView->SetThumbGap(4);
  FView->SetSorted(true);
  FView->SetTitlePlacement(thumbs::T_Down);
  FView->SetMinMemory(true);
  FView->SetAutoHandleKeyb(true);
  FView->SetAutoScrolling(true);
  FView->OnDblClick = [this](QObject*) { editor::Guarded([&] { FViewDblClick(); }); };
  FView->OnStopScanning = [this](QObject*) { SetTitles(); };

  Button4 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button4->setDefault(true);
  // Enter then goes to OK even with the focus on Cancel.
  Button2->setAutoDefault(false);
  connect(Button4, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button4Click(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button4);
  buttons->addWidget(Button2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Label1);
  v->addWidget(FView);
  v->addLayout(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
}

TBrowser::~TBrowser() {
  // Destroying an instance that is not the registered one leaves the global alone.
  if (Browser == this) Browser = nullptr;
}

void TBrowser::FormActivate() {
  const gfx::Bitmap32& base = editor_.Doc().Base();
  if (base.Empty()) return;
  const QString folder = dialogs::BrowserFolder(editor_.ProgramFolder());
  const dialogs::PreviewSize size = dialogs::CataloguePreviewSize(base.Width(), base.Height());
  gfx::Bitmap32 small(size.width, size.height);
  // The base is scaled once, and each sample maker works on its own copy of the result, so no
  // effect shows in another's sample.
  small.Draw(small.BoundsRect(), base);
  for (const dialogs::CatalogueEffect& e : dialogs::CatalogueEffects())
    e.preview(small, folder + QLatin1String(e.file));
  // Reached only when every sample was written; an exception before this leaves the earlier folder
  // and the grid as they were.
  folder_ = folder;
  // Before its first paint the grid only notes the folder; SetTitles runs when it reads.
  FView->SetDirectory(folder.chopped(1));
  FView->RefreshThumbs();
}

// The grid is sorted, so a position in it says nothing about the position in the table; the file
// name does. Files the table does not name keep the title they have.
void TBrowser::SetTitles() {
  for (int i = 0; i < FView->Count(); ++i)
    if (const dialogs::CatalogueEffect* e = dialogs::FindCatalogueEffect(FView->Thumbs().Strings(i)))
      FView->Thumbs().ThumbAt(i)->SetTitle(QString::fromUtf8(e->title));
}

bool TBrowser::ApplyIt() {
  // All checks come before the undo step, so a false result means that the document was not
  // touched and nothing was recorded.
  const int at = FView->Selected();
  if (at < 0) return false;
  const dialogs::CatalogueEffect* e = dialogs::FindCatalogueEffect(FView->Thumbs().Strings(at));
  editor::Document& doc = editor_.Doc();
  if (!e || doc.Base().Empty()) return false;
  // The effect changes the base picture whichever layer is selected: so does its undo step.
  editor_.UndoSteps().SaveUndoBase();
  // The undo step above needs the picture still unchanged. Recording comes after the effect, so
  // one that throws leaves no recorded action.
  e->apply(doc.Base());
  doc.NotifyChanged();
  // Without a frame kind CurrentImage follows the base picture; with one it is left as it is.
  if (doc.FrameKind.isEmpty()) doc.CurrentImage.Assign(doc.Base());
  editor_.RecordAction(e->key, e->settings());
  return true;
}

void TBrowser::Button4Click() {
  ApplyIt();
  accept();
}

// Here an accepted result means that an effect was applied and recorded.
void TBrowser::FViewDblClick() {
  if (ApplyIt())
    accept();
  else
    reject();
}

void TBrowser::showEvent(QShowEvent* event) {
  // A show that comes from the window system, such as restoring the window, must not write the
  // samples again.
  if (!event->spontaneous()) editor::Guarded([&] { FormActivate(); });
  QDialog::showEvent(event);
}
