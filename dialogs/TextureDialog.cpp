/*
 * Lets the user pick a texture file and a tile size, and fills bitmaps from that choice. OK copies
 * the catalogue's selected file into the hidden TeNamo; after that everything reads TeNamo and
 * RTX, not the catalogue, so settings written by SetSettings work without the window being shown.
 * TextureIt goes through LoadTexture before it fills, so a failed load leaves the destination
 * untouched.
 */
#include "dialogs/TextureDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/Assets.h"
#include "dialogs/DecorDialog.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "editor/Modal.h"
#include "thumbs/ThumbnailView.h"

TTextur* Textur = nullptr;

TTextur::TTextur(editor::Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("Textur"));
  setWindowTitle(QStringLiteral("Выбор текстуры"));
  setModal(true);
  View = dialogs::MakeCatalogue(this, dialogs::AssetFolder(editor_.ProgramFolder(), dialogs::AssetKind::Textures), 50,
                                thumbs::SMHorizontal, false);
  View->setObjectName(QStringLiteral("View"));
  View->setMinimumSize(480, 250);
  TeNamo = new QLineEdit(this);
  TeNamo->setObjectName(QStringLiteral("TeNamo"));
  TeNamo->hide();
  RTX = new QComboBox(this);
  RTX->setObjectName(QStringLiteral("RTX"));
  for (const char* entry : ops::kTextureSizeEntries) RTX->addItem(QString::fromUtf8(entry));
  // Has to follow the loop: a combo box selects entry 0 when its first item arrives, and this
  // moves the default to the third entry.
  RTX->setCurrentIndex(2);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setDefault(true);
  // Push buttons in a dialog are auto-default, so without this Cancel would take over the Enter
  // key from OK whenever it had the focus.
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* size = new QHBoxLayout;
  size->addWidget(new QLabel(QStringLiteral("Размер текстуры"), this));
  size->addWidget(RTX, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(View, 1);
  v->addLayout(size);
  v->addLayout(buttons);
}

TTextur::~TTextur() {
  // Clears the global only when it points at this window; destroying another instance leaves it
  // alone.
  if (Textur == this) Textur = nullptr;
}

ops::TextureSettings TTextur::Settings() const { return {TeNamo->text().toStdString(), RTX->currentIndex()}; }

void TTextur::SetSettings(const ops::TextureSettings& s) {
  TeNamo->setText(QString::fromStdString(s.TeNamo));
  RTX->setCurrentIndex(ops::TextureSettings::kRTX.Clamp(s.RTX));
}

int TTextur::Choose(std::function<void()> rerender) {
  rerender_ = std::move(rerender);
  const int result = editor::RunModal(*this);
  // Kept only for the modal run: a later Button1Click outside Choose finds no callback and just
  // accepts.
  rerender_ = nullptr;
  return result;
}

void TTextur::Button1Click() {
  // Stored before the callback runs, because the preview reads the chosen texture from TeNamo.
  // Cancel is wired to reject and never comes here, so it keeps the previous choice.
  TeNamo->setText(View->SelectedFile());
  // The dialog that opened the window shows the texture before the window closes; its
  // own failure is its own to report.
  if (rerender_) editor::Guarded(rerender_);
  accept();
}

std::optional<gfx::Bitmap32> TTextur::LoadTexture() const {
  const ops::TextureSettings s = Settings();
  const QString folder = editor_.ProgramFolder();
  const QString path = dialogs::ResolveAssetPath(folder, dialogs::AssetKind::Textures, TeNamo->text());
  // The file test needs the resolved path, not the raw name in TeNamo. Only Load leaves the switch
  // and goes on to the loader.
  switch (ops::TextureSourceFor(s, QFileInfo(path).isFile())) {
    case ops::TextureSource::NoneChosen: throw dialogs::Refusal(ops::kNoTextureText);
    case ops::TextureSource::Skip: return std::nullopt;
    case ops::TextureSource::Load: break;
  }
  return dialogs::LoadAsset(folder, dialogs::AssetKind::Textures, TeNamo->text());
}

bool TTextur::TextureIt(gfx::Bitmap32& dest) {
  std::optional<gfx::Bitmap32> texture;
  try {
    texture = LoadTexture();
  } catch (const dialogs::Refusal& e) {
    editor::ShowMessage(QString::fromUtf8(e.what()));
    return false;
  }
  // A skipped texture arrives here as a null pointer, not as an error. TextureFill reports trouble
  // through the returned text, which becomes an exception below; an empty text means success.
  const std::string error =
      ops::TextureFill(dest, texture ? &*texture : nullptr, RTX->currentIndex(), editor_.Doc().Base().Width());
  if (!error.empty()) throw std::runtime_error(error);
  return true;
}
