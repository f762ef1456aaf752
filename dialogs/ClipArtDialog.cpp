#include "dialogs/ClipArtDialog.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/Assets.h"
#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "thumbs/ThumbGrid.h"

TDecora* Decora = nullptr;

TDecora::TDecora(editor::Editor& editor, QWidget* parent)
    : TDecorDialog(editor, parent, QStringLiteral("Украшения"), "Decora") {
  const ops::DecorationSettings d;
  DAVIS = new QListWidget(this);
  DAVIS->setObjectName(QStringLiteral("DAVIS"));
  grid = new thumbs::ThumbGrid(DAVIS);
  DAVIS->setSelectionMode(QAbstractItemView::SingleSelection);
  // Four cells across and two rows with the scroll bar.
  DAVIS->setFixedSize(4 * (thumbs::kThumbSide + 2 * thumbs::kThumbBorder) + 24,
                      2 * (thumbs::kThumbSide + 2 * thumbs::kThumbBorder) + 8);
  LocBox = new QComboBox(this);
  for (const char* entry : ops::kDecorationPositions) LocBox->addItem(QString::fromUtf8(entry));
  DeSize = dialogs::MakeSpin(ops::DecorationSettings::kSize, d.size, this);
  OpsCh = dialogs::MakeSpin(ops::DecorationSettings::kTransparency, d.transparency, this);
  Button3 = previewButton_, Button4 = okButton_, Button2 = cancelButton_;

  auto* settings = new QGridLayout;
  settings->addWidget(new QLabel(QStringLiteral("Положение"), this), 0, 0);
  settings->addWidget(LocBox, 0, 1);
  settings->addWidget(new QLabel(QStringLiteral("Размер"), this), 1, 0);
  settings->addWidget(DeSize, 1, 1);
  settings->addWidget(new QLabel(QStringLiteral("Прозрачность"), this), 2, 0);
  settings->addWidget(OpsCh, 2, 1);
  settings->setColumnStretch(2, 1);
  auto* v = new QVBoxLayout(this);
  v->addWidget(DAVIS);
  v->addLayout(settings);
  v->addLayout(ButtonRow());
  v->setSizeConstraint(QLayout::SetFixedSize);

  connect(DAVIS, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
  FormCreate();
}

TDecora::~TDecora() {
  if (Decora == this) Decora = nullptr;
}

void TDecora::FormCreate() {
  grid->Clear();
  files_.clear();
  const QString program = editor_.ProgramFolder();
  if (!program.isEmpty()) {
    const QDir folder(dialogs::AssetFolder(program, dialogs::AssetKind::Decor));
    const QStringList names = folder.entryList({QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                                QStringLiteral("*.gif"), QStringLiteral("*.png")},
                                               QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
      const QString path = folder.filePath(name);
      const int i = int(files_.size());
      files_ << path;
      try {
        grid->InsertFile(i, path);
      } catch (const std::exception&) {
        // Shown blank; choosing it reports the loader's error.
      }
    }
  }
  if (!files_.isEmpty()) {
    grid->Select(0, true);
    grid->SetCurrent(0);
  }
  LocBox->setCurrentIndex(0);
  UpdateButtons();
}

void TDecora::UpdateButtons() {
  const bool chosen = !grid->Selected().empty();
  Button3->setEnabled(chosen);
  Button4->setEnabled(chosen);
}

ops::DecorationSettings TDecora::Settings() const {
  ops::DecorationSettings s;
  s.file = DecFile.toStdString();
  s.position = LocBox->currentIndex();
  s.size = DeSize->value();
  s.transparency = OpsCh->value();
  return s;
}

void TDecora::SetSettings(const ops::DecorationSettings& s) {
  DecFile = QString::fromStdString(s.file);
  LocBox->setCurrentIndex(ops::DecorationSettings::kPosition.Clamp(s.position));
  DeSize->setValue(ops::DecorationSettings::kSize.Clamp(s.size));
  OpsCh->setValue(ops::DecorationSettings::kTransparency.Clamp(s.transparency));
}

void TDecora::PlaceDecoration() {
  editor::Document& doc = editor_.Doc();
  const gfx::Bitmap32 clip = dialogs::LoadAsset(editor_.ProgramFolder(), dialogs::AssetKind::Decor, DecFile);
  ops::DecorationResult r = ops::PlaceDecoration(clip, doc.Base().Width(), doc.Base().Height(), Settings());
  dialogs::Check(r);
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  for (auto& layer : r.layers) doc.SetSelection(&doc.AddLayer(std::move(layer)));
}

bool TDecora::TakeChosen() {
  const std::vector<int> chosen = grid->Selected();
  if (chosen.empty() || chosen.front() >= files_.size()) return false;
  DecFile = files_[chosen.front()];
  return true;
}

void TDecora::Preview() {
  if (TakeChosen()) PlaceDecoration();
}

bool TDecora::Confirm() {
  if (!TakeChosen()) return false;
  PlaceDecoration();  // an error leaves the dialog open and the picture as it was
  editor_.RecordAction("Decorate", Settings());
  editor_.Doc().Flatten();
  return true;
}

void TDecora::Restore() {
  editor_.Doc().SetSelection(nullptr);
  editor_.Doc().RemoveAllLayers();
}
