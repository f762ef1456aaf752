/*
 * Runs the picture-save dialog and the two option windows for JPEG and GIF. The save dialog turns
 * a typed name and a filter into a target path, asks before replacing a file, and remembers name,
 * filter and time only once it has really been accepted. The option windows write to their Target
 * in the button handler and close after that. The JPEG window reads the composite at the moment of
 * saving, while the GIF window saves a copy that FormActivate must have taken during the same
 * showing.
 */
#include "core/PictureSaveDialogs.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/FileChooser.h"
#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Guard.h"

namespace core {

TCompress* Compress = nullptr;
TGifType* GifType = nullptr;

// The order must match PictureFilter: Prepare() uses the enum value as an index into this list,
// and Filter() turns the index back into the enum.
QStringList PictureSaveFilters() {
  return {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("JPEG Image File (*.jpg)"),
          QStringLiteral("GIF Image (*.gif)"), QStringLiteral("PNG Image (*.png)")};
}

QString FilterExtension(PictureFilter filter) {
  switch (filter) {
    case PictureFilter::Jpeg:
      return QStringLiteral(".jpg");
    case PictureFilter::Gif:
      return QStringLiteral(".gif");
    case PictureFilter::Png:
      return QStringLiteral(".png");
    case PictureFilter::Bmp:
      break;
  }
  return QStringLiteral(".bmp");
}

// An extension of another format counts as part of the name: "photo.png" with the JPEG filter
// becomes "photo.png.jpg", while "photo.JPG" stays as it is.
QString PictureSaveTarget(const QString& chosen, PictureFilter filter) {
  const QString ext = FilterExtension(filter);
  if (chosen.endsWith(ext, Qt::CaseInsensitive)) return chosen;
  // "photo." gets "photo.jpg", not "photo..jpg".
  if (chosen.endsWith(QLatin1Char('.'))) return chosen + ext.mid(1);
  return chosen + ext;
}

// ---- SID

TSID::TSID(QWidget* parent) : QFileDialog(parent) {
  setObjectName(QStringLiteral("SID"));
  setWindowTitle(QStringLiteral("Сохранить изображение"));
  setOption(QFileDialog::DontUseNativeDialog);  // our widgets: the preview panel stands in them
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  // The dialog's own question would be about the typed name; accept() asks about the
  // file that is really written.
  setOption(QFileDialog::DontConfirmOverwrite);
  setNameFilters(PictureSaveFilters());
  AddPicturePreview(*this);
}

void TSID::Prepare(const QString& batchLastOutput) {
  // The batch run leaves its last output as the name, unless the dialog was used since:
  // a new path, or the same path written again after that use.
  if (!batchLastOutput.isEmpty()) {
    // The batch name wins if its path differs from the last one seen, if the dialog has not been
    // accepted yet, or if the file was modified after the last accepted use. Otherwise the user's
    // own last name stays.
    if (batchLastOutput != batchSeen_ || !usedAt_.isValid() || QFileInfo(batchLastOutput).lastModified() > usedAt_)
      FileName = batchLastOutput;
    // Remembered even when the name was not taken over, so the next showing compares with the
    // latest batch path.
    batchSeen_ = batchLastOutput;
  }
  selectNameFilter(PictureSaveFilters().value(int(FilterIndex)));
  if (!FileName.isEmpty()) selectFile(FileName);
}

QString TSID::Chosen() const {
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

PictureFilter TSID::Filter() const {
  // A selected filter that is not in the list gives -1 and falls back to BMP.
  const int index = int(PictureSaveFilters().indexOf(selectedNameFilter()));
  return index < 0 ? PictureFilter::Bmp : PictureFilter(index);
}

void TSID::accept() {
  const QString chosen = Chosen();
  // A folder skips the question, since accepting it only navigates into it.
  if (!chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
    const QString target = PictureSaveTarget(chosen, Filter());
    if (QFileInfo::exists(target) &&
        editor::ShowBox(editor::BoxKind::Question,
                        QStringLiteral("Файл «%1» уже существует.\nЗаменить его?").arg(QFileInfo(target).fileName()),
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;  // the dialog stays open for another name
  }
  // QFileDialog::accept() can return without closing, for instance after entering a folder.
  // Resetting the result first makes Accepted afterwards mean that this very call closed the
  // dialog; otherwise the fields below could be updated for a choice not yet made.
  setResult(QDialog::Rejected);
  QFileDialog::accept();  // a folder is opened instead
  if (result() != QDialog::Accepted) return;
  // The chosen name is kept without the appended extension, so "photo" saved as JPEG does not
  // carry ".jpg" into a later save with another filter.
  FileName = chosen;
  FilterIndex = Filter();
  usedAt_ = QDateTime::currentDateTime();
}

TSID& SidOf(QWidget& mainWindow) {
  // The empty name matches any object name, so the type alone decides. The new dialog is owned by
  // the main window, which is how the next call finds it.
  if (auto* sid = mainWindow.findChild<TSID*>(QString(), Qt::FindDirectChildrenOnly)) return *sid;
  return *new TSID(&mainWindow);
}

// ---- TCompress

TCompress::TCompress(editor::Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("Compress"));
  setWindowTitle(QStringLiteral("Настройка компрессии JPEG"));
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel(QStringLiteral("Качество изображения")));
  auto* row = new QHBoxLayout;
  TrackBar1 = dialogs::MakeGauge(1, 100, 70, this);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setTickPosition(QSlider::TicksBelow);
  TrackBar1->setTickInterval(10);
  ImageWidth = new QSpinBox(this);
  ImageWidth->setObjectName(QStringLiteral("ImageWidth"));
  ImageWidth->setRange(1, 100);
  ImageWidth->setValue(70);
  // Two names for one widget: blocking the signals of UpDown1 silences ImageWidth as well.
  UpDown1 = ImageWidth;
  row->addWidget(TrackBar1, 1);
  row->addWidget(ImageWidth);
  lay->addLayout(row);
  Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  lay->addWidget(Button1, 0, Qt::AlignRight);
  connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
  // The up-down's arrows and any edit of the text both change the spin box's value.
  connect(ImageWidth, &QSpinBox::valueChanged, this, [this] { ImageWidthChange(); });
  connect(Button1, &QPushButton::clicked, this, [this] { editor::Guarded([&] { BitBtn1Click(); }); });
}

TCompress::~TCompress() {
  // The global is cleared only if it still points to this window, so destroying another instance
  // leaves it alone.
  if (Compress == this) Compress = nullptr;
}

void TCompress::TrackBar1Change() {
  // Without the blocker the spin box would report the change and ImageWidthChange() would write
  // back to the slider that started it.
  const QSignalBlocker block(UpDown1);
  UpDown1->setValue(TrackBar1->value());
}

void TCompress::UpDown1Click() { dialogs::SetQuietly(TrackBar1, UpDown1->value()); }

void TCompress::ImageWidthChange() { UpDown1Click(); }

void TCompress::BitBtn1Click() {
  // Saving comes before accept(): if SaveJpeg throws, accept() is not reached and the window is
  // not closed as if the file had been written.
  codecs::SaveJpeg(editor_.Doc().CompositeBitmap, Target.toStdString(), Quality());
  accept();
}

// ---- TGifType

QString ColourCountText(int64_t count) { return QStringLiteral("Данное изображение содержит %1 цветов.").arg(count); }

TGifType::TGifType(editor::Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("GifType"));
  setWindowTitle(QStringLiteral("Настройка GIF"));
  auto* lay = new QVBoxLayout(this);
  Panel1 = new QLabel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  Panel1->setAlignment(Qt::AlignCenter);
  Panel1->setWordWrap(true);
  Panel1->setMinimumSize(300, 40);
  lay->addWidget(Panel1);
  auto* group = new QGroupBox(QStringLiteral("Установите число цветов"), this);
  auto* choices = new QHBoxLayout(group);
  // The numbers in the names do not follow the colour counts: RadioButton3 stands for 16 and
  // RadioButton2 for 256. Colors() depends on this pairing.
  RadioButton1 = new QRadioButton(QStringLiteral("2"), group);
  RadioButton3 = new QRadioButton(QStringLiteral("16"), group);
  RadioButton2 = new QRadioButton(QStringLiteral("256"), group);
  RadioButton4 = new QRadioButton(QStringLiteral("Auto"), group);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
  for (QRadioButton* b : {RadioButton1, RadioButton3, RadioButton2, RadioButton4}) choices->addWidget(b);
  RadioButton4->setChecked(true);
  lay->addWidget(group);
  Button1 = new QPushButton(QStringLiteral("Сохранять"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  lay->addWidget(Button1, 0, Qt::AlignRight);
  connect(Button1, &QPushButton::clicked, this, [this] { editor::Guarded([&] { BitBtn1Click(); }); });
}

TGifType::~TGifType() {
  if (GifType == this) GifType = nullptr;
}

// Must run at each showing, because done() empties the copy. The count shown and the file written
// then come from the same pixels, even if the composite changes meanwhile.
void TGifType::FormActivate() {
  copy_ = editor_.Doc().CompositeBitmap;
  Panel1->setText(ColourCountText(codecs::CountUniqueColors(copy_)));
}

codecs::GifColors TGifType::Colors() const {
  if (RadioButton1->isChecked()) return codecs::GifColors::Two;
  if (RadioButton3->isChecked()) return codecs::GifColors::Sixteen;
  if (RadioButton2->isChecked()) return codecs::GifColors::Colors256;
  return codecs::GifColors::Auto;
}

void TGifType::BitBtn1Click() {
  // If SaveGif throws, done() is not reached, so the copy is still there for another try.
  codecs::SaveGif(copy_, Target.toStdString(), Colors(), true);
  accept();
}

// Both accept() and reject() end here, so the copy is dropped however the window is closed.
void TGifType::done(int result) {
  copy_.Clear();  // a photograph's copy is not kept while the window is hidden
  QDialog::done(result);
}

}  // namespace core
