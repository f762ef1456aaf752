/*
 * Builds a frame from an edge tile around the picture kept at opening. TakeSelectedTile() puts the
 * file name into FRN, Render() computes the frame from backup_ without touching the document, and
 * Show() puts the result in. Preview() and Confirm() both follow this path, and Restore() undoes
 * it. The shadow values live in the separate Shadow window, which Settings() and SetSettings()
 * need to exist.
 */
#include "dialogs/SuperDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/Assets.h"
#include "dialogs/Controls.h"
#include "dialogs/ShadowDialog.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Modal.h"
#include "editor/Undo.h"

TSuper* Super = nullptr;

namespace {
// The undo step of OK holds the picture of the opening, not the previewed one.
const QString kUndoSource = QStringLiteral("SUPER");
}  // namespace

TSuper::TSuper(editor::Editor& editor, QWidget* parent)
    : TDecorDialog(editor, parent, QStringLiteral("Классические рамки"), "Super") {
  FView = dialogs::MakeCatalogue(this, dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Super), 40,
                                 thumbs::SMVertical, false);
  FView->setObjectName(QStringLiteral("FView"));
  FView->setMinimumSize(5 * 84 + 4 + 24, 3 * 84 + 8);
  FView->OnDblClick = [this](QObject*) { Button3Click(); };
  Dal = dialogs::MakeUpDown(ops::ClassicFrameSettings::kDal, 10, this);
  Dal->setObjectName(QStringLiteral("Dal"));
  FITA = new QCheckBox(QStringLiteral("Умещать в окне при просмотре"), this);
  FITA->setObjectName(QStringLiteral("FITA"));
  FITA->setChecked(true);
  CheckBox1 = new QCheckBox(QStringLiteral("Интерполяция"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setChecked(true);
  // Though hidden, it still carries a value: Settings() reads it and SetSettings() writes it.
  CheckBox1->hide();
  FRN = new QLineEdit(this);
  FRN->setObjectName(QStringLiteral("FRN"));
  FRN->hide();
  Button3 = previewButton_;
  Button4 = okButton_;
  Button2 = cancelButton_;
  Button1 = new QPushButton(QStringLiteral("Настройка тени"), this);
  Button1->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { dialogs::TryShown([&] { Button1Click(); }); });

  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(QStringLiteral("Размер рамки (в %)"), this));
  size->addWidget(Dal);
  size->addStretch(1);
  size->addWidget(FITA);
  auto* v = new QVBoxLayout(this);
  v->addWidget(FView, 1);
  v->addLayout(size);
  v->addLayout(ButtonRow(Button1));

  // The callback gives a reference to backup_ itself, not a copy made now, so backup_ must be
  // filled by the time Confirm() saves the step.
  editor_.UndoSteps().SetCanvasSource(kUndoSource, [this]() -> const gfx::Bitmap32& { return backup_; });
}

TSuper::~TSuper() {
  if (Super == this) Super = nullptr;
}

ops::ClassicFrameSettings TSuper::Settings() const {
  ops::ClassicFrameSettings s;
  s.FRN = FRN->text().toStdString();
  s.Dal = Dal->value();
  s.FITA = FITA->isChecked();
  s.CheckBox1 = CheckBox1->isChecked();
  s.shadow = dialogs::Created(Shadow).Settings();
  return s;
}

void TSuper::SetSettings(const ops::ClassicFrameSettings& s) {
  FRN->setText(QString::fromStdString(s.FRN));
  Dal->setValue(s.Dal);
  FITA->setChecked(s.FITA);
  CheckBox1->setChecked(s.CheckBox1);
  dialogs::Created(Shadow).SetSettings(s.shadow);
}

void TSuper::FormActivate() {
  editor::Document& doc = editor_.Doc();
  // TMaski::Framo() sets this kind. Merging has to precede the copy, or backup_ would lack the
  // mask's layers and the frame would be built around the bare picture.
  if (doc.FrameKind == QLatin1String("MASK")) doc.Flatten();
  backup_ = doc.Base();
  // Show() hides the bottom layer, so its state is noted here for Restore(). Without layers the
  // value is true and goes unused.
  bottomVisible_ = doc.LayerCount() == 0 || doc.Layer(0).visible;
}

void TSuper::FormClose() { backup_.Clear(); }

ops::DecorationResult TSuper::Render() const {
  const gfx::Bitmap32 tile =
      dialogs::LoadAsset(editor_.ProgramFolder(), dialogs::AssetKind::Super, FRN->text());
  ops::DecorationResult frame = ops::Framing(backup_, tile, Settings());
  dialogs::Check(frame);
  return frame;
}

void TSuper::Show(ops::DecorationResult&& frame) {
  editor::Document& doc = editor_.Doc();
  if (doc.LayerCount() > 0) doc.Layer(0).visible = false;
  dialogs::PutBase(doc, std::move(frame.picture));
}

// Uses FRN as it stands, so a tile named by SetSettings() is kept; Preview() would replace it with
// the selection.
void TSuper::Framing() { Show(Render()); }

void TSuper::TakeSelectedTile() {
  // An empty catalogue has no first cell to select, hence the count test.
  if (FView->Selected() < 0 && FView->Count() > 0) FView->SetSelected(0);
  FRN->setText(FView->SelectedFile());
}

void TSuper::Preview() {
  TakeSelectedTile();
  Framing();
  if (FITA->isChecked()) editor_.FitView();
}

bool TSuper::Confirm() {
  TakeSelectedTile();
  // Rendered before the layers are removed: a tile that cannot be loaded throws while the document
  // is still whole.
  ops::DecorationResult frame = Render();
  editor::Document& doc = editor_.Doc();
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  // Follows the successful rendering, so a failed OK leaves no undo step behind.
  editor_.UndoSteps().SaveUndoCanvas(kUndoSource);
  Show(std::move(frame));
  if (FITA->isChecked()) editor_.FitView();
  editor_.RecordAction("ClassicFrame", Settings());
  doc.FrameKind = QStringLiteral("mon");
  return true;
}

void TSuper::Restore() {
  editor::Document& doc = editor_.Doc();
  if (doc.LayerCount() > 0) doc.Layer(0).visible = bottomVisible_;
  // The test keeps an empty bitmap from replacing the base picture when no copy is held. The move
  // gives the copy away, so it can be restored once per opening.
  if (!backup_.Empty()) dialogs::PutBase(doc, std::move(backup_));  // closing frees it anyway
}

void TSuper::Button1Click() {
  // Closing the shadow window by its title bar does not return Accepted, and no preview follows.
  if (editor::RunModal(dialogs::Created(Shadow)) == QDialog::Accepted) Preview();
}
