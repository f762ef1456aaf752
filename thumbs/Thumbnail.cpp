/*
 * Shows one picture file as a framed panel with a title strip and a fitted picture child.
 * SetFilename drives a load: LoadPicture picks the reader by extension, decodes in full or to a
 * reduced copy and notes the picture's real size, after which the panel reads the file's data and
 * places the image. Placement works in whole percent and does not enlarge (FitPicture), whereas
 * FitSize, which sizes the reduced copy, can return more than the picture's own size. A pending
 * title is settled at the next paint, and mouse events feed the owning grid and the click
 * handlers.
 */
#include "thumbs/Thumbnail.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "codecs/Codecs.h"
#include "thumbs/Pcx.h"
#include "thumbs/Tga.h"
#include "thumbs/ThumbnailRows.h"
#include "thumbs/ThumbnailView.h"

namespace thumbs {

// Rounds away from zero, not just upwards: 2.1 gives 3, -2.1 gives -3 and 2.0 stays 2.
int RoundUp(long double x) {
  const long double t = std::trunc(x);
  int r = int(t);
  if (x > t) ++r;
  if (x < t) --r;
  return r;
}

// Scales by the smaller of the two percentages, fractions kept: 400 × 300 in a 120 × 120 box has
// 30 and 40 percent and becomes 120 × 90. It also enlarges, 60 × 30 becoming 120 × 60, so callers
// must check for that. A side of 0 counts as 0 percent and makes the result 0 × 0.
FitResult FitSize(int sw, int sh, int bw, int bh) {
  const float px = sw == 0 ? 0.0f : float((long double)bw / sw * 100.0L);
  const float py = sh == 0 ? 0.0f : float((long double)bh / sh * 100.0L);
  const float p = px > py ? py : px;
  return {int(std::trunc((long double)sw / 100.0L * p)), int(std::trunc((long double)sh / 100.0L * p))};
}

// Cuts the scale to a whole percent, at most 100: 400 × 300 with 112 × 90 free has 28 and 30
// percent and becomes 112 × 84, at left 4 in a cell 120 wide. Below 1 percent both sides become 0,
// as for 20000 pixels in 112.
PictureBox FitPicture(int pw, int ph, int cellW, int cellH, int freeW, int freeH, TTitlePos placement,
                      int titleHeight) {
  int p = 100;
  if (pw > freeW || ph > freeH) {
    const float px = float((long double)freeW / pw * 100.0L);
    const float py = float((long double)freeH / ph * 100.0L);
    p = std::clamp(int(std::trunc(std::min(px, py))), 0, 100);
  }
  PictureBox b{};
  b.width = int(std::floor((long double)pw * p / 100.0L));
  b.height = int(std::floor((long double)ph * p / 100.0L));
  b.left = (cellW - b.width) / 2;
  b.top = cellH / 2 - b.height / 2;
  // Half the title's height moves the picture to the middle of the area the strip leaves free.
  if (placement == T_Up) b.top += titleHeight / 2;
  if (placement == T_Down) b.top -= titleHeight / 2;
  return b;
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole path.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

namespace {

// The extension decides the reader: the file name's text from its last dot, upper-cased.
QString Extension(const QString& path) {
  // Taken from the name alone, so a dot in a folder name is not mistaken for an extension.
  const QString name = FileNamePart(path);
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toUpper();
}

QImage ToImage(const gfx::Dib24& dib) {
  if (dib.Empty()) return {};
  // The QImage made here only wraps the bitmap's memory; copy() gives the result pixels of its own
  // that outlive dib.
  return QImage(dib.Bits(), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_BGR888).copy();
}

QImage ToImage(const gfx::Bitmap32& bmp) {
  if (bmp.Empty()) return {};
  return QImage(reinterpret_cast<const uchar*>(bmp.Bits()), bmp.Width(), bmp.Height(), bmp.Width() * 4,
                QImage::Format_RGB32)
      .copy();
}

// A file time as local date and time in 2-second steps, "Unknown" outside 1980 to 2107.
QString FileTimeText(const QDateTime& time) {
  if (!time.isValid()) return QStringLiteral("Unknown");
  const QDateTime local = time.toLocalTime();
  const QDate d = local.date();
  if (d.year() < 1980 || d.year() > 2107) return QStringLiteral("Unknown");
  const QTime t = local.time();
  // Integer division drops the odd second, so 13 becomes 12.
  const QTime even(t.hour(), t.minute(), t.second() / 2 * 2);
  const QLocale locale;
  QString text = locale.toString(d, QLocale::ShortFormat);
  // A time of exactly midnight after that rounding is left out and the date stands alone.
  if (even != QTime(0, 0)) text += QLatin1Char(' ') + even.toString(QStringLiteral("H:mm:ss"));
  return text;
}

}  // namespace

TThumbTitle::TThumbTitle(QWidget* parent) : QLabel(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  // Inside a thumbnail the label lets mouse events through, so the panel receives them in its own
  // coordinates.
  setAttribute(Qt::WA_TransparentForMouseEvents, qobject_cast<Tthumbnail*>(parent) != nullptr);
}

tThumbimage::tThumbimage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents, qobject_cast<Tthumbnail*>(parent) != nullptr);
}

void tThumbimage::SetPicture(QImage picture, bool reduced) {
  picture_ = std::move(picture);
  // The scaled copy belongs to the old picture; a null one makes the next paint build it anew.
  shown_ = QImage();
  modified_ = reduced;
  update();
}

void tThumbimage::ClearPicture() { SetPicture(QImage(), modified_); }

void tThumbimage::paintEvent(QPaintEvent*) {
  if (picture_.isNull() || width() <= 0 || height() <= 0) return;
  // Scaling is done once per widget size and kept, so plain repaints only draw. The aspect ratio
  // can be ignored because the panel has already shaped this widget to fit.
  if (shown_.size() != size())
    shown_ = picture_.size() == size()
                 ? picture_
                 : picture_.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(this).drawImage(0, 0, shown_);
}

// A grid passed as owner is remembered in grid_ and not made the Qt parent; any other owner
// becomes the parent as usual.
Tthumbnail::Tthumbnail(QWidget* owner)
    : QFrame(qobject_cast<TTHumbview*>(owner) ? nullptr : owner), grid_(qobject_cast<TTHumbview*>(owner)) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  // A panel of its own colour, whatever the grid's background.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Button));
  setPalette(pal);
  setAutoFillBackground(true);
  image_ = new tThumbimage(this);
  title_ = new TThumbTitle(this);
  titleColor_ = palette().color(QPalette::Button);
  // Must be set before SetTitleColor runs, which writes both colours into the label's palette.
  titleFontColor_ = palette().color(QPalette::WindowText);
  titleFont_ = title_->font();
  SetTitleColor(titleColor_);
  if (grid_)
    resize(grid_->MaxWidth(), grid_->MaxHeight());
  else
    resize(120, 120);
  move(10, 10);
  // Qt holds back the resize event of a hidden widget until it is shown, so the strip is placed
  // here directly.
  PlaceTitle();
}

Tthumbnail::~Tthumbnail() = default;

int Tthumbnail::ClientWidth() const { return std::max(width() - 8, 0); }
int Tthumbnail::ClientHeight() const { return std::max(height() - kTitleHeight - 8, 0); }

void Tthumbnail::SetTitle(const QString& title) {
  if (title == titleText_) return;
  titleText_ = title;
  title_->setText(title);
}

void Tthumbnail::SetTitleColor(const QColor& c) {
  titleColor_ = c;
  QPalette pal = title_->palette();
  pal.setColor(QPalette::Window, titleColor_);
  pal.setColor(QPalette::WindowText, titleFontColor_);
  title_->setPalette(pal);
}

void Tthumbnail::SetTitleFont(const QFont& f) {
  titleFont_ = f;
  title_->setFont(f);
}

void Tthumbnail::SetTitleFontColor(const QColor& c) {
  titleFontColor_ = c;
  SetTitleColor(titleColor_);
}

void Tthumbnail::PlaceTitle() {
  // The strip is aligned inside the panel's bevel.
  const int y = placement_ == T_Down ? height() - 1 - kTitleHeight : 1;
  title_->setGeometry(1, y, std::max(width() - 2, 0), kTitleHeight);
}

void Tthumbnail::SetTitlePlacement(TTitlePos p) {
  if (p == T_None)
    title_->hide();
  placement_ = p;
  PlaceTitle();
  FitImage();
}

void Tthumbnail::SetShowTitle(bool show) {
  if (show == showTitle_) return;
  showTitle_ = show;
  title_->setVisible(show);
}

// Returns false when the fit leaves nothing visible, so that the caller can try another size.
bool Tthumbnail::FitImageTo(int pw, int ph) {
  const PictureBox b = FitPicture(pw, ph, width(), height(), ClientWidth(), ClientHeight(), placement_, kTitleHeight);
  image_->setGeometry(b.left, b.top, b.width, b.height);
  return b.width > 0 && b.height > 0;
}

void Tthumbnail::FitImage() {
  const QSize s = image_->Picture().size();
  FitImageTo(std::max(s.width(), 0), std::max(s.height(), 0));
}

void Tthumbnail::RefreshThumb() {
  FitImage();
  update();
}

void Tthumbnail::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  PlaceTitle();
  FitImage();
}

void Tthumbnail::LoadPicture(const QString& path, bool minimize) {
  const std::string file = QFile::encodeName(path).toStdString();
  const QString ext = Extension(path);
  const int boxW = grid_ ? grid_->MaxWidth() : width(), boxH = grid_ ? grid_->MaxHeight() : height();
  // The reduced copy's size: the fit into the box, unless the picture is smaller than
  // that fit both ways, when it stays as it is.
  bool reduced = false;
  // Sets reduced as well as the size. In a 120 × 120 box 60 × 30 would grow to 120 × 60, so it
  // stays as it is; 400 × 300 becomes 120 × 90 and counts as reduced.
  auto target = [&](int w, int h, int& tw, int& th) {
    const FitResult f = FitSize(w, h, boxW, boxH);
    reduced = !(w < f.width && h < f.height);
    tw = reduced ? f.width : w;
    th = reduced ? f.height : h;
  };
  QImage picture;
  int fullW = 0, fullH = 0;
  image_->SetAngle(AT0);
  if (ext == QLatin1String(".PCX") || ext == QLatin1String(".TGA")) {
    image_->ClearPicture();
    auto read = [&](PictureSink& sink) {
      if (ext == QLatin1String(".PCX"))
        PcxReader().Read(file, sink);
      else
        TgaReader().Read(file, sink);
    };
    if (minimize) {
      ReducingSink sink(target);
      read(sink);
      fullW = sink.SourceWidth();
      fullH = sink.SourceHeight();
      picture = ToImage(sink.Finish());
    } else {
      gfx::Dib dib;
      DibSink sink(dib);
      read(sink);
      fullW = dib.Width();
      fullH = dib.Height();
      picture = ToImage(ReduceDib(dib, fullW, fullH));
    }
  } else if (minimize) {
    const gfx::Bitmap32 bmp = codecs::LoadPictureScaled(file, boxW, boxH);
    fullW = bmp.Width();
    fullH = bmp.Height();
    // The loader may have decoded at a reduced scale: the header tells the real size
    // when it agrees with what was decoded.
    QImageReader probe(path);
    // Goes by the file's content, so a wrong extension does not spoil the size. A size that cannot
    // be read is -1 × -1 and fails the test below.
    probe.setDecideFormatFromContent(true);
    const QSize s = probe.size();
    // Compares the proportions by cross-multiplying, with slack for rounded sides. 250 × 188
    // decoded from 1000 × 750 differs by 500, within 1750, so the header's size is taken; 188 ×
    // 250 differs by 109000 and the decoded size stays. 64-bit products keep large pictures from
    // overflowing.
    if (s.width() >= fullW && s.height() >= fullH &&
        std::llabs(int64_t(fullW) * s.height() - int64_t(fullH) * s.width()) <= int64_t(s.width()) + s.height()) {
      fullW = s.width();
      fullH = s.height();
    }
    int tw = 0, th = 0;
    // Judged by the full size, so a picture the loader already scaled down still counts as
    // reduced.
    if (!bmp.Empty()) target(fullW, fullH, tw, th);
    picture = ToImage(ReduceBitmap(bmp, tw, th));
  } else {
    const gfx::Bitmap32 bmp = codecs::LoadPicture(file);
    fullW = bmp.Width();
    fullH = bmp.Height();
    picture = ToImage(bmp);
  }
  imageWidth_ = fullW;
  imageHeight_ = fullH;
  image_->SetPicture(std::move(picture), minimize && reduced && fullW > 0 && fullH > 0);
}

void Tthumbnail::ReadFileInfo(const QString& path) {
  const QFileInfo info(path);
  // A missing file leaves the earlier values standing.
  if (!info.exists()) return;
  fileAccessed_ = FileTimeText(info.lastRead());
  fileChanged_ = FileTimeText(info.lastModified());
  // File systems that record no birth time give an invalid date, which reads as "Unknown".
  fileCreated_ = FileTimeText(info.birthTime());
  // Keeps the low 32 bits: a file of 4294967306 bytes shows as 10.
  fileSize_ = uint32_t(uint64_t(info.size()));
}

// Without autoload the name is just recorded. Otherwise the file is loaded, and a failure ends
// with an empty filename_ and imageReady_ false instead of an exception to the caller.
void Tthumbnail::SetFilename(const QString& path) {
  QString loaded;
  if (!autoload_) {
    loaded = path;
  } else {
    try {
      imageReady_ = false;
      // Joins the path of a failed load, so an empty name is handled by the same catch.
      if (path.isEmpty()) throw ReadError("no file");
      LoadPicture(path, minimizeMemory_);
      imageReady_ = true;
      // Makes the next paint ask for the title again.
      titleAsked_ = false;
      ReadFileInfo(path);
      // The picture is placed by its own size (a later refit goes by the reduced copy),
      // unless that size is over a hundred times the free area, where whole percent
      // would leave nothing to see.
      if (!FitImageTo(imageWidth_, imageHeight_)) FitImage();
      image_->show();
      loaded = path;
    } catch (...) {
      loaded.clear();
    }
  }
  // The title follows the file only while it is empty or still the old file's name: "a.pcx" turns
  // into "b.tga", but "Holiday" stays. filename_ must still hold the old name here, so it is
  // assigned last.
  if (loaded == path && (titleText_ == FileNamePart(filename_) || titleText_.isEmpty())) SetTitle(FileNamePart(path));
  filename_ = loaded;
}

// Switching on shrinks the held picture without touching the file; switching off has to read the
// file again, as the full pixels are gone. With no picture held only the flag changes.
void Tthumbnail::SetMinimizeMemory(bool on) {
  if (!image_->Empty() && on != minimizeMemory_) {
    if (on) {
      ReduceHeldPicture();
    } else {
      try {
        LoadPicture(filename_, false);
      } catch (...) {
        // The reduced copy stays.
      }
    }
  }
  minimizeMemory_ = on;
}

// Follows the size rule of LoadPicture but starts from the pixels in memory. imageWidth_ and
// imageHeight_ are left alone and go on giving the full size.
void Tthumbnail::ReduceHeldPicture() {
  const QImage& held = image_->Picture();
  const int boxW = grid_ ? grid_->MaxWidth() : width(), boxH = grid_ ? grid_->MaxHeight() : height();
  const FitResult f = FitSize(held.width(), held.height(), boxW, boxH);
  if (held.width() < f.width && held.height() < f.height) return;
  // Gives 4 bytes per pixel whatever the held format, which the row copy below relies on.
  const QImage src = held.convertToFormat(QImage::Format_RGB32);
  gfx::Bitmap32 bmp(src.width(), src.height());
  for (int y = 0; y < src.height(); ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(src.constScanLine(y)), src.width(), bmp.ScanLine(y));
  image_->SetPicture(ToImage(ReduceBitmap(bmp, f.width, f.height)), true);
}

void Tthumbnail::paintEvent(QPaintEvent* e) {
  if (!titleAsked_) {
    // The handler starts from the current title. Without a handler, only an empty title is
    // replaced by the file name.
    QString t = titleText_;
    if (OnGetTitle)
      OnGetTitle(this, filename_, t);
    else if (t.isEmpty())
      t = FileNamePart(filename_);
    SetTitle(t);
    titleAsked_ = true;
  }
  QFrame::paintEvent(e);
}

// Panel and title strip take opposite bevels, and both flip together.
void Tthumbnail::ShowPressed(bool pressed) {
  setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised);
  title_->setFrameShadow(pressed ? QFrame::Raised : QFrame::Sunken);
}

// Called for any button, from single and double presses: only the left one works the button look,
// but the grid hears of them all.
void Tthumbnail::LeftDown(const QPoint& pos, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  if (asButton_ && button == Qt::LeftButton) {
    pressed_ = true;
    ShowPressed(true);
  }
  // mapTo needs the viewport to be an ancestor of this widget, so the parent chain is tested
  // first.
  if (grid_ && parentWidget() && parentWidget()->parentWidget() == grid_->viewport()) {
    const QPoint at = mapTo(grid_->viewport(), pos);
    grid_->ThumbMouseDown(button, mods, at.x(), at.y());
  }
}

void Tthumbnail::mousePressEvent(QMouseEvent* e) {
  // Any other button pressed meanwhile disarms the click.
  clickArmed_ = e->button() == Qt::LeftButton;
  LeftDown(e->position().toPoint(), e->button(), e->modifiers());
  e->accept();
}

void Tthumbnail::mouseDoubleClickEvent(QMouseEvent* e) {
  clickArmed_ = false;  // the release after a double click is no click
  if (e->button() == Qt::LeftButton && OnDblClick) {
    // The handler may delete this thumbnail; the guarded pointer turns null then and no member is
    // touched afterwards.
    QPointer<Tthumbnail> self(this);
    OnDblClick(this);
    if (!self) return;
  }
  // Qt sends the second press as a double click instead of a press, so it is passed on from here.
  LeftDown(e->position().toPoint(), e->button(), e->modifiers());
  e->accept();
}

void Tthumbnail::mouseMoveEvent(QMouseEvent* e) {
  if (asButton_ && pressed_) {
    const QPoint p = e->position().toPoint();
    // Dragging off the panel raises it and coming back sinks it again; pressed_ stays set until
    // the release.
    ShowPressed(p.x() >= 0 && p.x() <= width() && p.y() >= 0 && p.y() <= height());
  }
}

void Tthumbnail::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  if (asButton_) {
    pressed_ = false;
    ShowPressed(false);
  }
  // A click needs a left press that is still armed and a release inside the panel, whether or not
  // it acts as a button.
  const bool click = clickArmed_ && rect().contains(e->position().toPoint());
  clickArmed_ = false;
  // Called last, with the state already reset, so nothing here is used after the handler returns.
  if (click && OnClick) OnClick(this);
}

}  // namespace thumbs
