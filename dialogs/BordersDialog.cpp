/*
 * Builds the dialog for simple borders and turns its controls into a drawn border. Settings reads
 * the controls into one struct that feeds both Render and the recorded action, and SetSettings
 * writes such a struct back into the controls. The base class decides when Render runs and holds
 * the backup it draws on; this class loads the pattern or texture that the chosen fill needs. The
 * texture choice lives in the separate Textur window and is read from there.
 */
#include "dialogs/BordersDialog.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "codecs/Codecs.h"
#include "dialogs/Assets.h"
#include "dialogs/ColourPanel.h"
#include "dialogs/Controls.h"
#include "dialogs/TextureDialog.h"
#include "editor/Document.h"
#include "editor/Editor.h"

TSbor* Sbor = nullptr;

namespace {

constexpr int kIcon = 16;

// The pattern stretched onto (0, 0)–(2w − 1, 2h − 1) of a 16 × 16 icon, cut at its edges;
// white where nothing could be read.
QIcon PatternIcon(const QString& path) {
  QImage icon(kIcon, kIcon, QImage::Format_RGB32);
  icon.fill(Qt::white);
  try {
    const gfx::Bitmap32 pattern = codecs::LoadPicture(QFile::encodeName(path).toStdString());
    if (!pattern.Empty()) {
      // src borrows the pattern's pixels without copying them, so pattern has to stay alive until
      // the drawing is done.
      const QImage src(reinterpret_cast<const uchar*>(pattern.Bits()), pattern.Width(), pattern.Height(),
                       int(pattern.Width() * sizeof(uint32_t)), QImage::Format_RGB32);
      QPainter p(&icon);
      // An 8 × 8 pattern is drawn 15 × 15 (2 × 8 − 1); from 9 pixels on, a side would be 17 or
      // more and is cut by the icon.
      p.drawImage(QRect(0, 0, std::max(1, 2 * pattern.Width() - 1), std::max(1, 2 * pattern.Height() - 1)), src);
    }
  } catch (const std::exception&) {
    // A blank icon: the pattern is refused when it is used.
  }
  return QIcon(QPixmap::fromImage(icon));
}

}  // namespace

// Signals are connected after the controls have their defaults, so setting those runs no handler;
// FormCreate and UpdateObj are then called by hand to fill the pattern list and set which controls
// are enabled. The three fill buttons share the parent band, and that is what makes Qt treat them
// as one exclusive set.
TSbor::TSbor(editor::Editor& editor, QWidget* parent)
    : CanvasDecorationDialog(editor, parent, QStringLiteral("Простые границы"), "Sbor", "Borders",
                             QStringLiteral("BORD")) {
  const ops::BorderSettings d;
  Button1 = OkButton;

  auto* ring = new QGroupBox(QStringLiteral("Внутренний контур"), this);
  Cont = dialogs::MakeSpin(ops::BorderSettings::ContRange(d.Wd), d.Cont, ring);
  Panel1 = new dialogs::ColourPanel(d.Panel1, ring);
  auto* rg = new QGridLayout(ring);
  rg->addWidget(new QLabel(QStringLiteral("Толщина"), ring), 0, 0);
  rg->addWidget(Cont, 0, 1);
  rg->addWidget(new QLabel(QStringLiteral("Цвет"), ring), 1, 0);
  rg->addWidget(Panel1, 1, 1);
  rg->setColumnStretch(2, 1);

  auto* band = new QGroupBox(QStringLiteral("Параметры границ"), this);
  Wd = dialogs::MakeSpin(ops::BorderSettings::kWd, d.Wd, band);
  Relief = new QCheckBox(QStringLiteral("Рельефный контур рамки"), band);
  Relief->setChecked(d.Relief);
  Gradient = new QRadioButton(QStringLiteral("Использовать градиент"), band);
  k1 = new dialogs::ColourPanel(d.k1, band);
  k2 = new dialogs::ColourPanel(d.k2, band);
  Texturka = new QRadioButton(QStringLiteral("Использовать текстуру"), band);
  Button4 = new QPushButton(QStringLiteral("Выбрать"), band);
  // Push buttons in a dialog are auto-default, so without this Enter could press this one and open
  // the texture window.
  Button4->setAutoDefault(false);
  CheckBox1 = new QRadioButton(QStringLiteral("Использовать орнамент"), band);
  Gradient->setChecked(true);
  ListView1 = new QListWidget(band);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setIconSize(QSize(kIcon, kIcon));
  ListView1->setGridSize(QSize(40, 40));
  ListView1->setMovement(QListView::Static);
  ListView1->setResizeMode(QListView::Adjust);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setFixedSize(8 * 40 + 24, 3 * 40 + 6);
  auto* colours = new QHBoxLayout;
  colours->addWidget(k1);
  colours->addWidget(k2);
  colours->addStretch(1);
  auto* bg = new QGridLayout(band);
  bg->addWidget(new QLabel(QStringLiteral("Толщина"), band), 0, 0);
  bg->addWidget(Wd, 0, 1);
  bg->addWidget(Relief, 1, 0, 1, 3);
  bg->addWidget(Gradient, 2, 0, 1, 2);
  bg->addLayout(colours, 2, 2);
  bg->addWidget(Texturka, 3, 0, 1, 2);
  bg->addWidget(Button4, 3, 2, Qt::AlignLeft);
  bg->addWidget(CheckBox1, 4, 0, 1, 3);
  bg->addWidget(ListView1, 5, 0, 1, 3);

  auto* controls = new QWidget(this);
  auto* v = new QVBoxLayout(controls);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(ring);
  v->addWidget(band);
  Finish(controls);

  connect(Wd, &QSpinBox::valueChanged, this, [this] { Edit1Change(); });
  // One change of fill fires toggled twice, for the button going off and the one coming on.
  // UpdateObj reads all three states afresh, so the second call leaves the right controls enabled.
  for (QRadioButton* r : {Gradient, Texturka, CheckBox1}) connect(r, &QRadioButton::toggled, this, [this] { UpdateObj(); });
  // The click can lead to Draw, which throws on a refusal, and an exception must not travel out
  // through Qt's event loop.
  connect(Button4, &QPushButton::clicked, this, [this] { dialogs::TryShown([&] { Button4Click(); }); });
  FormCreate();
  UpdateObj();
}

TSbor::~TSbor() {
  // Only the registered window clears the global, so destroying another instance leaves Sbor
  // pointing at the live one.
  if (Sbor == this) Sbor = nullptr;
}

void TSbor::FormCreate() {
  ListView1->clear();
  const QString folder = dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Patterns);
  for (int i = 0; i < ops::kPatternCount; ++i) {
    // Without a program folder the path would be the relative "Patterns/…", looked up in whatever
    // directory the process runs in, so an empty path is passed.
    const QIcon icon = editor_.ProgramFolder().isEmpty()
                           ? PatternIcon(QString())
                           : PatternIcon(folder + QString::fromStdString(ops::PatternFileName(i)));
    // The row is the pattern's index from 0 and is what Settings stores; the label counts from 1,
    // so "5" is pattern 4.
    ListView1->addItem(new QListWidgetItem(icon, QString::number(i + 1)));
  }
}

ops::BorderSettings TSbor::Settings() const {
  ops::BorderSettings s;
  s.Wd = Wd->value();
  s.Cont = Cont->value();
  s.Panel1 = Panel1->Value();
  s.Relief = Relief->isChecked();
  s.fill = Texturka->isChecked() ? ops::kFillTexture : CheckBox1->isChecked() ? ops::kFillPattern : ops::kFillGradient;
  s.k1 = k1->Value();
  s.k2 = k2->Value();
  s.pattern = std::max(0, ListView1->currentRow());  // the first when none is chosen
  // If the texture window does not exist, s.texture keeps the struct's defaults.
  if (Textur) s.texture = Textur->Settings();
  return s;
}

void TSbor::SetSettings(const ops::BorderSettings& s) {
  // Wd goes first because Cont's maximum depends on it. With Wd at 5 and a record of Wd 20 and
  // Cont 12, setting Cont first would cut it to 4.
  Wd->setValue(ops::BorderSettings::kWd.Clamp(s.Wd));  // Cont's maximum follows
  Cont->setValue(ops::BorderSettings::ContRange(Wd->value()).Clamp(s.Cont));
  Panel1->SetValue(s.Panel1);
  k1->SetValue(s.k1);
  k2->SetValue(s.k2);
  Relief->setChecked(s.Relief);
  if (Textur) {
    // Starts from the window's present settings so that only the file changes.
    ops::TextureSettings t = Textur->Settings();
    t.TeNamo = s.texture.TeNamo;
    Textur->SetSettings(t);
  }
  ListView1->setCurrentRow(ops::BorderSettings::kPattern.Clamp(s.pattern));
  switch (ops::BorderSettings::kFill.Clamp(s.fill)) {
    case ops::kFillTexture: Texturka->setChecked(true); break;
    case ops::kFillPattern: CheckBox1->setChecked(true); break;
    default: Gradient->setChecked(true);
  }
  UpdateObj();
}

// The pattern goes back to the first at each activation, while the fill kind and the colours stay
// as they were. Settings from a record must therefore be written after this call, or their pattern
// is lost.
void TSbor::FormActivate() {
  Edit1Change();
  ListView1->setCurrentRow(0);
  CanvasDecorationDialog::FormActivate();
  UpdateObj();
}

// Lowering the maximum also lowers a value above it: Wd going from 10 to 5 takes Cont from 9 to 4,
// and raising Wd again does not bring the 9 back.
void TSbor::Edit1Change() { Cont->setMaximum(ops::BorderSettings::ContRange(Wd->value()).max); }

void TSbor::UpdateObj() {
  const bool gradient = Gradient->isChecked(), texture = Texturka->isChecked(), pattern = CheckBox1->isChecked();
  k1->setEnabled(gradient);
  k2->setEnabled(gradient);
  Button4->setEnabled(texture);
  ListView1->setEnabled(pattern);
}

void TSbor::Button4Click() {
  dialogs::Created(Textur).Choose([this] { Draw(); });
}

// Loads only the asset of the chosen fill. A pattern that fails to load becomes a null pointer for
// ApplySimpleBorder, while an error from the texture goes straight up to Draw or Confirm.
ops::DecorationResult TSbor::Render() const {
  const ops::BorderSettings s = Settings().Limited();
  std::optional<gfx::Bitmap32> pattern, texture;
  if (s.fill == ops::kFillPattern) {
    try {
      const QString name = QString::fromStdString(ops::PatternFileName(s.pattern));
      pattern = dialogs::LoadAsset(editor_.ProgramFolder(), dialogs::AssetKind::Patterns,
                                   dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Patterns) + name);
    } catch (const std::runtime_error&) {
      pattern.reset();  // told as the missing pattern
    }
  }
  if (s.fill == ops::kFillTexture) texture = dialogs::Created(Textur).LoadTexture();
  // The optionals own the pictures and the call gets plain pointers to them, valid until this
  // function returns.
  return ops::ApplySimpleBorder(Backup(), s, {pattern ? &*pattern : nullptr, texture ? &*texture : nullptr});
}
