/*
 * Keeps one shared set of dialog functions that callers reach through Chooser and SetChooser
 * replaces. The default functions open Qt dialogs, and the one for several files adds a preview
 * panel to its dialog. From then on a change of the selected file goes through the dialog's signal
 * to ShowPicturePreview, which empties the panel, asks PreviewShows and only then decodes and
 * draws. The panel is found again by its object name, so no pointer to it is kept.
 */
#include "core/FileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <exception>

#include "codecs/Codecs.h"

namespace core {

namespace {

bool Headless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

const char* const kPreviewName = "PicturePreview";
constexpr int kPreviewSide = 200;

FileChooser RealChooser() {
  FileChooser c;
  c.openFiles = [](QWidget* parent, const QString& title, const QString& filter) {
    if (Headless()) return QStringList();
    // Our own widgets, so the preview panel can stand beside the list.
    QFileDialog dialog(parent, title, QString(), filter);
    // Has to come before AddPicturePreview, which looks for the grid layout of Qt's own dialog
    // widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    AddPicturePreview(dialog);
    if (dialog.exec() != QDialog::Accepted) return QStringList();
    return dialog.selectedFiles();
  };
  c.openFile = [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    if (Headless()) return QString();
    return QFileDialog::getOpenFileName(parent, title, start, filter);
  };
  c.saveFile = [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    if (Headless()) return QString();
    // The dialog must not add an extension or ask about replacing: the caller decides both.
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
  };
  c.folder = [](QWidget* parent, const QString& title, const QString& start) {
    if (Headless()) return QString();
    return QFileDialog::getExistingDirectory(parent, title, start);
  };
  return c;
}

FileChooser& Current() {
  static FileChooser current = RealChooser();
  return current;
}

}  // namespace

// SetChooser assigns to the same object, so a reference kept from here sees handlers installed
// later.
const FileChooser& Chooser() { return Current(); }

bool PreviewShows(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return false;
  const QString name = info.fileName();
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  // Starts at the last dot: "a.tar.png" gives ".png", and a name without a dot gives an empty
  // extension, which is not skipped.
  const QString ext = dot < 0 ? QString() : name.mid(dot);
  for (const char* skipped : {".zul", ".lnk", ".tif", ".tiff"})
    if (ext == QLatin1String(skipped)) return false;
  return true;
}

void AddPicturePreview(QFileDialog& dialog) {
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QLatin1String(kPreviewName));
  preview->setFixedSize(kPreviewSide + 8, kPreviewSide + 8);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  // A new last column beside the whole grid: with 4 rows and 3 columns the panel goes to column 3
  // and spans rows 0 to 3.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                   [&dialog](const QString& path) { ShowPicturePreview(dialog, path); });
}

void ShowPicturePreview(QFileDialog& dialog, const QString& path) {
  auto* preview = dialog.findChild<QLabel*>(QLatin1String(kPreviewName));
  if (!preview) return;
  // Emptied first, so the early returns below leave no earlier file's picture on show.
  preview->clear();
  if (!PreviewShows(path)) return;
  QImage shown;
  try {
    const gfx::Bitmap32 picture = codecs::LoadPictureScaled(path.toStdString(), kPreviewSide, kPreviewSide);
    const QImage wrapped(reinterpret_cast<const uchar*>(picture.Bits()), picture.Width(), picture.Height(),
                         int(picture.Width() * sizeof(uint32_t)), QImage::Format_ARGB32);
    shown = wrapped.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  } catch (const std::exception&) {
    return;  // a file we cannot read simply has no preview
  }
  preview->setPixmap(QPixmap::fromImage(shown));
}

bool PreviewShown(const QFileDialog& dialog) {
  const auto* preview = dialog.findChild<QLabel*>(QLatin1String(kPreviewName));
  return preview && !preview->pixmap().isNull();
}

FileChooser SetChooser(FileChooser chooser) {
  // The gaps are filled from a fresh real set, not from the current one, so a handler installed
  // earlier does not carry over into the next set. The returned set is complete and can be passed
  // back to restore it.
  const FileChooser real = RealChooser();
  if (!chooser.openFiles) chooser.openFiles = real.openFiles;
  if (!chooser.openFile) chooser.openFile = real.openFile;
  if (!chooser.saveFile) chooser.saveFile = real.saveFile;
  if (!chooser.folder) chooser.folder = real.folder;
  FileChooser previous = Current();
  Current() = std::move(chooser);
  return previous;
}

}  // namespace core
