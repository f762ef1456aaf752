/*
 * Draws and assembles a small modal dialog: a bevelled panel holding a painted icon, a shadowed
 * title, a clickable name and plain text, with an OK button beneath. The custom widgets paint
 * themselves from the palette, so the constructor sets colours there instead of passing them to
 * the paint code. A click or key press on the link label runs a stored callback, which the
 * constructor points at Label1Click. Qt parent links own the widgets and layouts, so there is no
 * destructor.
 */
#include "core/AboutBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/HelpLinks.h"

namespace core {

// Starts null and is not set by the constructor, so whoever creates the box has to store the
// pointer here.
TAboutZUL* AboutZUL = nullptr;

namespace {

// The grey of a desktop scroll-bar track, under the title.
const QColor kScrollBarGrey(0xC8, 0xC8, 0xC8);

// A panel drawn with a lowered outer and a raised inner bevel, one pixel each.
class BevelPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    // The bottom and right lines come second, so they own the two corners shared with the left and
    // top lines.
    auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
      p.setPen(topLeft);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(bottomRight);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect outer = rect();
    bevel(outer, dark, light);                               // lowered
    bevel(outer.adjusted(1, 1, -1, -1), light, dark);        // raised
  }
};

}  // namespace

// All shapes are laid out on a 32 x 32 grid and scaled to the asked size: at 64 the frame's left
// edge, 8.5, lands on 17. The half coordinates let a one-unit pen cover whole pixels at size 32.
// Later shapes cover earlier ones, so the drawing order matters.
QPixmap ProgramIcon(int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 32.0, size / 32.0);
  const QPen outline(QColor(0x30, 0x30, 0x30), 1);

  // The photograph behind: the batch.
  p.save();
  // The origin moves before the turn, so the rectangles below tilt about (13, 14); save and
  // restore keep this from the shapes that follow.
  p.translate(13, 14);
  p.rotate(-14);
  p.setPen(outline);
  p.setBrush(QColor(0xf4, 0xf4, 0xf0));
  p.drawRect(QRectF(-11.5, -9.5, 22, 17));
  p.fillRect(QRectF(-9.5, -7.5, 18, 13), QColor(0x9c, 0xb8, 0xd8));
  p.restore();

  // The framed photograph in front.
  const QRectF frame(8.5, 10.5, 22, 19);
  QLinearGradient gold(frame.topLeft(), frame.bottomRight());
  gold.setColorAt(0, QColor(0xf6, 0xd8, 0x6a));
  gold.setColorAt(0.5, QColor(0xc8, 0x8e, 0x1e));
  gold.setColorAt(1, QColor(0x8a, 0x5a, 0x10));
  p.setPen(outline);
  p.setBrush(gold);
  p.drawRect(frame);
  // Three units inside the frame on each side: 11.5 to 27.5 across, 13.5 to 26.5 down. The sky,
  // hills and sun are placed from its edges.
  const QRectF picture = frame.adjusted(3, 3, -3, -3);
  QLinearGradient sky(picture.topLeft(), picture.bottomLeft());
  sky.setColorAt(0, QColor(0x00, 0x54, 0xe3));
  sky.setColorAt(1, QColor(0x9c, 0xd0, 0xf5));
  p.fillRect(picture, sky);
  QPainterPath hills;
  hills.moveTo(picture.left(), picture.bottom());
  hills.lineTo(picture.left(), picture.bottom() - 4);
  hills.quadTo(picture.left() + 5, picture.bottom() - 9, picture.left() + 9, picture.bottom() - 5);
  hills.quadTo(picture.left() + 12, picture.bottom() - 8, picture.right(), picture.bottom() - 4);
  hills.lineTo(picture.right(), picture.bottom());
  hills.closeSubpath();
  p.fillPath(hills, QColor(0x3c, 0x9a, 0x3c));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xd2, 0x3c));
  p.drawEllipse(QPointF(picture.right() - 4, picture.top() + 3.5), 2, 2);
  // Without this the outline below would fill the whole picture with the sun's yellow.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x5a, 0x3a, 0x08), 1));
  p.drawRect(picture);

  // A spark: the effects.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xff, 0xff));
  QPainterPath star;
  const QPointF c(26, 6);
  // Eight points, 45 degrees apart and clockwise from the top, alternate between radius 5 and 1.4,
  // giving four rays: i = 0 is (26, 1), i = 2 is (31, 6).
  for (int i = 0; i < 8; ++i) {
    const double r = (i % 2) ? 1.4 : 5.0;
    const double a = i * 3.14159265358979 / 4;
    const QPointF pt(c.x() + r * std::sin(a), c.y() - r * std::cos(a));
    i ? star.lineTo(pt) : star.moveTo(pt);
  }
  star.closeSubpath();
  p.setPen(QPen(QColor(0xc8, 0x8e, 0x1e), 0.8));
  p.setBrush(QColor(0xff, 0xf0, 0x9a));
  p.drawPath(star);
  p.end();
  return pm;
}

ShadowLabel::ShadowLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ShadowLabel::setShadowColor(const QColor& c) {
  shadow_ = c;
  update();
}

// Room for one line of text plus the shadow's offset and 2 spare pixels. With offset (1, 1), text
// 100 wide and 20 high asks for 103 x 21. It also serves as the minimum size, so a layout does not
// squeeze the text.
QSize ShadowLabel::sizeHint() const {
  const QFontMetrics fm(font());
  return QSize(fm.horizontalAdvance(text()) + offset_.x() + 2, fm.height() + offset_.y());
}

// Replaces QLabel's own painting, so the label's alignment, word wrap and rich text have no effect
// here. The text area is shrunk by the offset so that the shifted copy still fits, and the shadow
// goes first to lie beneath the text.
void ShadowLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  const QRect r = rect().adjusted(0, 0, -offset_.x(), -offset_.y());
  const int flags = int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine;
  p.setPen(shadow_);
  p.drawText(r.translated(offset_), flags, text());
  p.setPen(palette().color(QPalette::WindowText));
  p.drawText(r, flags, text());
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A press dragged off the label and released outside does nothing. The callback is tested
  // because calling an empty std::function throws.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked) clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return) && clicked) {
    clicked();
    // Returning without the base call leaves the event accepted, so Return does not travel on to
    // the dialog and press its default button.
    return;
  }
  QLabel::keyPressEvent(event);
}

QString TAboutZUL::TitleText() { return QStringLiteral("Tarnelo 1.45"); }

QString TAboutZUL::MakerText() { return QStringLiteral("Команда Tarnelo"); }

QStringList TAboutZUL::DescriptionLines() {
  return {QStringLiteral("Tarnelo - удобная программа для пакетной"),
          QStringLiteral("обработки  фотографий,  обладающая    широкими "),
          QStringLiteral("возможностями    редактирования    изображений."),
          QStringLiteral("Доступно   также   использования  спецэффектов "),
          QStringLiteral("и   оформление  фотографий:   добавление границ,"),
          QStringLiteral("рамок, украшений и надписей.")};
}

QColor TAboutZUL::TitleColor() { return QColor(0x00, 0x54, 0xE3); }  // 0x00E35400 as 0x00BBGGRR

TAboutZUL::TAboutZUL(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutZUL"));
  setWindowTitle(QStringLiteral("About"));
  // CustomizeWindowHint drops the default title-bar buttons, leaving just the ones named here.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);

  Panel1 = new BevelPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));

  ProgramIconLabel = new QLabel(Panel1);
  ProgramIconLabel->setObjectName(QStringLiteral("ProgramIcon"));
  ProgramIconLabel->setPixmap(ProgramIcon(32));
  ProgramIconLabel->setFixedSize(32, 32);

  // A copy of the dialog's palette with one role changed; both the title's paint code and the
  // plain QLabel take their text colour from WindowText.
  QPalette brand = palette();
  brand.setColor(QPalette::WindowText, TitleColor());

  ProductName = new ShadowLabel(TitleText(), Panel1);
  ProductName->setObjectName(QStringLiteral("ProductName"));
  QFont title(QStringLiteral("MS Sans Serif"));
  title.setStyleHint(QFont::SansSerif);
  // A size in pixels keeps the title's height independent of the screen's font DPI.
  title.setPixelSize(24);
  title.setBold(true);
  ProductName->setFont(title);
  ProductName->setPalette(brand);
  ProductName->setShadowColor(kScrollBarGrey);

  Label1 = new LinkLabel(MakerText(), Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont maker = Label1->font();
  maker.setUnderline(true);
  Label1->setFont(maker);
  Label1->setPalette(brand);
  Label1->setCursor(Qt::PointingHandCursor);
  // Keyboard focus is what lets Space and Return reach the label; a plain QLabel takes none.
  Label1->setFocusPolicy(Qt::TabFocus);
  Label1->setToolTip(QString::fromLatin1(help::kSupportAddress));
  Label1->clicked = [this] { Label1Click(); };

  Comments = new QLabel(DescriptionLines().join(u'\n'), Panel1);
  Comments->setObjectName(QStringLiteral("Comments"));
  // Plain text keeps the runs of spaces inside the lines, which rich text would collapse.
  Comments->setTextFormat(Qt::PlainText);

  auto* heading = new QVBoxLayout;
  heading->setSpacing(2);
  heading->addWidget(ProductName);
  heading->addWidget(Label1);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  top->addWidget(ProgramIconLabel, 0, Qt::AlignTop);
  top->addLayout(heading, 1);
  auto* inside = new QVBoxLayout(Panel1);
  inside->setContentsMargins(10, 10, 10, 12);
  inside->setSpacing(12);
  inside->addLayout(top);
  inside->addWidget(Comments);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  OKButton->setFixedWidth(75);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  lay->setSpacing(8);
  lay->addWidget(Panel1);
  lay->addWidget(OKButton, 0, Qt::AlignHCenter);
  // Holds the dialog at its layout's size hint, so it follows the fonts in use and the user cannot
  // resize it.
  lay->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutZUL::Label1Click() { help::OpenSupportMail(); }

}  // namespace core
