/*
 * Gathers a mask's shape, fill and effects from three tabs and turns them into layers over the
 * base picture. The values travel as one MaskSettings: Settings() reads the controls,
 * SetSettings() writes them, and Framo() passes them to ops::Framo and swaps the document's layers
 * for the result. Preview, OK, a double click in the catalogue and the texture window's callback
 * all end in Framo(). The hidden MaskName field, not the catalogue's selection, names the mask
 * that is loaded, so it has to be set first. FormActivate() fills opening_, from which Restore()
 * later gives the document back.
 */
#include "dialogs/MaskDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

#include "dialogs/Assets.h"
#include "dialogs/ColourBar.h"
#include "dialogs/Controls.h"
#include "dialogs/TextureDialog.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Undo.h"

TMaski* Maski = nullptr;

namespace {

// Hands the page's layout back through body as a plain QLayout. It is a QVBoxLayout in every case,
// which is what makes the static_casts in the constructor valid.
QWidget* Page(QTabWidget* tabs, const QString& title, const QString& label, QLayout*& body) {
  auto* page = new QWidget(tabs);
  auto* v = new QVBoxLayout(page);
  v->addWidget(new QLabel(label, page));
  body = v;
  tabs->addTab(page, title);
  return page;
}

}  // namespace

TMaski::TMaski(editor::Editor& editor, QWidget* parent)
    : TDecorDialog(editor, parent, QStringLiteral("Маски"), "Maski") {
  using ops::MaskSettings;
  PageControl1 = new QTabWidget(this);
  // Overwritten by each Page() call, so a page's contents have to be added before the next page is
  // made.
  QLayout* body = nullptr;

  QWidget* shape = Page(PageControl1, QStringLiteral("Форма"), QStringLiteral("Выберите форму создаваемой маски:"), body);
  View = dialogs::MakeCatalogue(shape, dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Masks), 50,
                                thumbs::SMVertical, false);
  View->setObjectName(QStringLiteral("View"));
  View->setMinimumSize(4 * 104 + 4 + 24, 2 * 104 + 8);
  View->OnClick = [this](QObject*) { ViewClick(); };
  View->OnDblClick = [this](QObject*) { ViewDblClick(); };
  // Being separate from the catalogue, the field lets SetSettings() name a mask without moving the
  // selection.
  MaskName = new QLineEdit(shape);
  MaskName->setObjectName(QStringLiteral("MaskName"));
  MaskName->hide();
  body->addWidget(View);

  QWidget* fill = Page(PageControl1, QStringLiteral("Фон"), QStringLiteral("Выберите наполнение создаваемой маски:"), body);
  ColorC = new QRadioButton(QStringLiteral("Использовать цвет"), fill);
  SolC = new TColourBar(MaskSettings{}.SolC, false, fill);
  GradientC = new QRadioButton(QStringLiteral("Использовать градиент"), fill);
  GK1 = new TColourBar(MaskSettings{}.GK1, false, fill);
  GK2 = new TColourBar(MaskSettings{}.GK2, false, fill);
  TexturkaC = new QRadioButton(QStringLiteral("Использовать текстуру"), fill);
  Button4 = new QPushButton(QStringLiteral("Выбрать текстуру"), fill);
  // Push buttons in a QDialog are auto-default; without this, Enter could open the texture window
  // instead of pressing the dialog's default button.
  Button4->setAutoDefault(false);
  ColorC->setChecked(true);
  auto* fills = new QGridLayout;
  fills->addWidget(ColorC, 0, 0);
  fills->addWidget(SolC, 0, 1);
  fills->addWidget(GradientC, 1, 0);
  fills->addWidget(GK1, 1, 1);
  fills->addWidget(GK2, 1, 2);
  fills->addWidget(TexturkaC, 2, 0);
  fills->addWidget(Button4, 2, 1);
  // Row 3 is empty: its stretch takes the spare height and keeps the fill rows at the top.
  fills->setRowStretch(3, 1);
  static_cast<QVBoxLayout*>(body)->addLayout(fills, 1);
  // The three buttons share one parent and so exclude each other. clicked comes from the user
  // only, not from setChecked().
  for (QRadioButton* r : {ColorC, GradientC, TexturkaC}) connect(r, &QRadioButton::clicked, this, [this] { UpdateObj(); });
  connect(Button4, &QPushButton::clicked, this, [this] { dialogs::TryShown([&] { CondaClick(); }); });

  QWidget* effects = Page(PageControl1, QStringLiteral("Эффекты"), QStringLiteral("Выберите эффекты создаваемой маски:"), body);
  Opina = dialogs::MakeUpDown(MaskSettings::kOpina, 100, effects);
  MEFECTS = new QComboBox(effects);
  for (const char* entry : ops::kMaskEffects) MEFECTS->addItem(QString::fromUtf8(entry));
  MEFECTS->setCurrentIndex(0);
  MCont = new QCheckBox(QStringLiteral("Использовать внутренний контур"), effects);
  MC = dialogs::MakeUpDown(MaskSettings::kMC, 10, effects);
  MasColor = new TColourBar(MaskSettings{}.MasColor, true, effects);
  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Уровень прозрачности"), effects), 0, 0);
  g->addWidget(Opina, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Эффекты маски"), effects), 1, 0);
  g->addWidget(MEFECTS, 1, 1);
  g->addWidget(MCont, 2, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Толщина контура, точек"), effects), 3, 0);
  g->addWidget(MC, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Цвет контура"), effects), 4, 0);
  g->addWidget(MasColor, 4, 1);
  g->setRowStretch(5, 1);
  static_cast<QVBoxLayout*>(body)->addLayout(g, 1);
  connect(MCont, &QCheckBox::clicked, this, [this] { MContClick(); });

  const std::pair<QObject*, const char*> names[] = {
      {ColorC, "ColorC"}, {SolC, "SolC"},   {GradientC, "GradientC"}, {GK1, "GK1"}, {GK2, "GK2"},
      {TexturkaC, "TexturkaC"}, {Button4, "Button4"}, {Opina, "Opina"}, {MEFECTS, "MEFECTS"},
      {MCont, "MCont"}, {MC, "MC"}, {MasColor, "MasColor"}};
  for (const auto& [object, name] : names) object->setObjectName(QString::fromLatin1(name));

  // The base class made these buttons; the members are second names for them.
  Button3 = previewButton_;
  Button2 = okButton_;
  Conda = cancelButton_;
  auto* v = new QVBoxLayout(this);
  v->addWidget(PageControl1, 1);
  v->addLayout(ButtonRow());
  UpdateObj();
  MContClick();
}

TMaski::~TMaski() {
  // Another instance may be the registered one, so the global is cleared only if it points here.
  if (Maski == this) Maski = nullptr;
}

ops::MaskSettings TMaski::Settings() const {
  ops::MaskSettings s;
  s.MaskName = MaskName->text().toStdString();
  // With neither the gradient nor the texture checked, the plain colour is the one left. The
  // numbers 1, 2 and 3 must agree with the switch in SetSettings() and the test for 3 in Framo().
  s.fill = GradientC->isChecked() ? 2 : TexturkaC->isChecked() ? 3 : 1;
  s.SolC = SolC->Colour();
  s.GK1 = GK1->Colour();
  s.GK2 = GK2->Colour();
  // Read for every fill, not just 3, so the texture window is needed even for a plain colour.
  s.texture = dialogs::Created(Textur).Settings();
  s.Opina = Opina->value();
  s.MEFECTS = MEFECTS->currentIndex();
  s.MCont = MCont->isChecked();
  s.MC = MC->value();
  s.MasColor = MasColor->Colour();
  return s;
}

void TMaski::SetSettings(const ops::MaskSettings& s) {
  MaskName->setText(QString::fromStdString(s.MaskName));
  switch (ops::MaskSettings::kFill.Clamp(s.fill)) {
    case 1:
      ColorC->setChecked(true);
      SolC->SetColour(s.SolC);
      break;
    case 2:
      GradientC->setChecked(true);
      GK1->SetColour(s.GK1);
      GK2->SetColour(s.GK2);
      break;
    default:
      TexturkaC->setChecked(true);
      dialogs::Created(Textur).SetSettings(s.texture);
      break;
  }
  Opina->setValue(s.Opina);
  // The spin boxes limit a value themselves, but a combo box given an index outside its entries
  // would end with none selected, hence the clamp.
  MEFECTS->setCurrentIndex(ops::MaskSettings::kMEFECTS.Clamp(s.MEFECTS));
  MCont->setChecked(s.MCont);
  MC->setValue(s.MC);
  MasColor->SetColour(s.MasColor);
  // setChecked() does not emit clicked, so the enabled states are brought up to date by hand.
  UpdateObj();
  MContClick();
}

void TMaski::FormActivate() {
  opening_.Take(editor_.Doc());
  UpdateObj();
}

void TMaski::FormClose() { opening_.Clear(); }

// Changes only the enabled states: a colour set for one fill survives switching to another and
// back.
void TMaski::UpdateObj() {
  SolC->setEnabled(ColorC->isChecked());
  GK1->setEnabled(GradientC->isChecked());
  GK2->setEnabled(GradientC->isChecked());
  Button4->setEnabled(TexturkaC->isChecked());
}

void TMaski::MContClick() {
  MC->setEnabled(MCont->isChecked());
  MasColor->setEnabled(MCont->isChecked());
}

void TMaski::Framo() {
  const ops::MaskSettings s = Settings();
  if (s.MaskName.empty()) throw dialogs::Refusal(ops::kNoMaskText);
  const QString folder = editor_.ProgramFolder();
  const gfx::Bitmap32 mask = dialogs::LoadAsset(folder, dialogs::AssetKind::Masks, MaskName->text());
  // Stays empty for fills 1 and 2, and ops::Framo then gets a null texture pointer.
  std::optional<gfx::Bitmap32> texture;
  if (s.fill == 3) texture = dialogs::Created(Textur).LoadTexture();
  editor::Document& doc = editor_.Doc();
  // Starts from the base picture, which this method does not replace, so a second preview does not
  // build on the first.
  ops::DecorationResult built = ops::Framo(doc.Base(), mask, texture ? &*texture : nullptr, s);
  dialogs::Check(built);

  // Loading and building must stay above this line, because a throw after it would leave the
  // document half changed. The old layers go before the new ones are added, or those of earlier
  // previews would pile up.
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  for (auto& layer : built.layers) doc.AddLayer(std::move(layer));
  // TSuper::FormActivate() looks for this value to decide whether to merge the layers.
  doc.FrameKind = QStringLiteral("MASK");
  editor_.UndoSteps().ForgetAll();
  editor_.FitView();
}

void TMaski::ViewClick() { MaskName->setText(View->SelectedFile()); }

void TMaski::ViewDblClick() {
  ViewClick();
  // Without a file the double click simply ends, while Preview() would go on to the refusal in
  // Framo().
  if (!MaskName->text().isEmpty()) dialogs::TryShown([&] { Framo(); });
}

void TMaski::CondaClick() {
  // The preview takes the selected mask as "Просмотр" does: the catalogue shows it chosen.
  dialogs::Created(Textur).Choose([this] { dialogs::TryShown([&] { Preview(); }); });
}

// Replaces MaskName with the catalogue's selection. A name written by SetSettings() is therefore
// used only when Framo() is called directly.
void TMaski::Preview() {
  ViewClick();
  Framo();
}

bool TMaski::Confirm() {
  // Builds again instead of keeping the last preview, so controls changed since then count. If it
  // throws, nothing is recorded or merged.
  Preview();
  editor::Document& doc = editor_.Doc();
  doc.FrameKind = QStringLiteral("MASK");
  editor_.RecordAction("Mask", Settings());
  doc.Flatten();
  return true;
}

void TMaski::Restore() { opening_.GiveBack(editor_.Doc()); }
