/*
 * Lays a frame picture over the base picture and records the settings for the replay. Every
 * rendering reads the copy held in opening_, so trying several frames never stacks them; that copy
 * must be taken before LiteFrame runs. LName carries the file name: Preview fills it from the
 * grid, a replay through SetSettings.
 */
#include "dialogs/LitesDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/Assets.h"
#include "editor/Document.h"
#include "editor/Editor.h"

TLites* Lites = nullptr;

TLites::TLites(editor::Editor& editor, QWidget* parent)
    : TDecorDialog(editor, parent, QStringLiteral("Лёгкие рамки"), "Lites") {
  FView = dialogs::MakeCatalogue(this, dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Lite), 60,
                                 thumbs::SMVertical, true);
  FView->setObjectName(QStringLiteral("FView"));
  FView->setMinimumSize(3 * 124 + 4 + 24, 2 * 124 + 8);
  Dal = dialogs::MakeUpDown(ops::LiteFrameSettings::kDal, 3, this);
  Dal->setObjectName(QStringLiteral("Dal"));
  LName = new QLineEdit(this);
  LName->setObjectName(QStringLiteral("LName"));
  LName->hide();
  Button3 = previewButton_;
  Button4 = okButton_;
  Button2 = cancelButton_;

  auto* margin = new QHBoxLayout;
  margin->addWidget(new QLabel(QStringLiteral("Отдалить (в %)"), this));
  margin->addWidget(Dal);
  margin->addStretch(1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(FView, 1);
  v->addLayout(margin);
  v->addLayout(ButtonRow());
}

TLites::~TLites() {
  if (Lites == this) Lites = nullptr;
}

ops::LiteFrameSettings TLites::Settings() const { return {LName->text().toStdString(), Dal->value()}; }

void TLites::SetSettings(const ops::LiteFrameSettings& s) {
  LName->setText(QString::fromStdString(s.LName));
  Dal->setValue(s.Dal);
}

void TLites::FormActivate() { opening_.Take(editor_.Doc()); }

void TLites::FormClose() { opening_.Clear(); }

void TLites::LiteFrame() {
  const gfx::Bitmap32 frame = dialogs::LoadAsset(editor_.ProgramFolder(), dialogs::AssetKind::Lite, LName->text());
  ops::DecorationResult framed = ops::LiteFrame(opening_.Picture(), frame, Settings());
  // The document is still untouched here; keep steps that can fail above the changes below.
  dialogs::Check(framed);
  editor::Document& doc = editor_.Doc();
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  dialogs::PutBase(doc, std::move(framed.picture));
  doc.Flatten();
  editor_.FitView();
}

void TLites::ReplayFrame() {
  // Declared before the copy is taken, so the copy is freed even when LiteFrame throws.
  struct Release {
    TLites& d;
    ~Release() { d.FormClose(); }
  } release{*this};
  opening_.Take(editor_.Doc(), false);
  LiteFrame();
}

// Overwrites LName with the grid's selection, which is why ReplayFrame calls LiteFrame directly.
void TLites::Preview() {
  LName->setText(FView->SelectedFile());
  LiteFrame();
}

// Recording comes last: Settings then holds the file just used, and a rendering that throws leaves
// no record.
bool TLites::Confirm() {
  Preview();
  editor_.RecordAction("LiteFrame", Settings());
  return true;
}

void TLites::Restore() { opening_.GiveBack(editor_.Doc()); }
