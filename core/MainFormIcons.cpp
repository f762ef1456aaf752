/*
 * Draws the program's icons in code with QPainter, so they need no image files. Each MakeToolIcon
 * call paints one switch case on a new transparent pixmap, starting from a thin dark pen, no brush
 * and antialiasing. Page and Picture supply shapes that several cases share; they outline with
 * whatever pen is set, so the cases call them before choosing a thicker or coloured one. Nothing
 * is cached here, so a caller that needs an icon repeatedly keeps it, as the recent-projects
 * submenu does.
 */
#include "core/MainFormIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace core {
namespace {

// The shapes use literal coordinates on a 24 by 24 grid, so changing this alone crops or pads the
// drawings and does not scale them.
constexpr int kSize = 24;

// The top right corner is cut by 5 pixels: a page 13 wide at (5.5, 2.5) runs along the top to
// (13.5, 2.5), then slants to (18.5, 7.5).
void Page(QPainter& p, QRectF r, QColor fill) {
  QPainterPath path;
  path.moveTo(r.left(), r.top());
  path.lineTo(r.right() - 5, r.top());
  path.lineTo(r.right(), r.top() + 5);
  path.lineTo(r.right(), r.bottom());
  path.lineTo(r.left(), r.bottom());
  path.closeSubpath();
  p.fillPath(path, fill);
  p.drawPath(path);
}

void Picture(QPainter& p, QRectF r) {
  p.fillRect(r, QColor(0x9c, 0xd0, 0xf5));
  p.drawRect(r);
  QPainterPath hill;
  hill.moveTo(r.left(), r.bottom());
  // Hill points are fractions of the rectangle, so the scene fits any size: at (2.5, 2.5) with 17
  // by 14 the first peak is at about (9.3, 8.8). The sun keeps a radius of 2.
  hill.lineTo(r.left() + r.width() * 0.4, r.top() + r.height() * 0.45);
  hill.lineTo(r.left() + r.width() * 0.65, r.top() + r.height() * 0.7);
  hill.lineTo(r.right() - r.width() * 0.15, r.top() + r.height() * 0.5);
  hill.lineTo(r.right(), r.bottom());
  hill.closeSubpath();
  p.fillPath(hill, QColor(0x3c, 0x9a, 0x3c));
  p.setBrush(QColor(0xff, 0xd2, 0x3c));
  p.drawEllipse(QPointF(r.left() + r.width() * 0.25, r.top() + r.height() * 0.3), 2, 2);
  // Cleared so that the caller's next shape is not filled with the sun's yellow.
  p.setBrush(Qt::NoBrush);
}

}  // namespace

QIcon MakeToolIcon(ToolIcon kind) {
  QPixmap pm(kSize, kSize);
  // A new pixmap has undefined contents, so it must be cleared before anything is painted.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // With a 1 pixel pen, edges at .5 coordinates cover exactly one pixel row or column and stay
  // sharp under antialiasing.
  p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
  switch (kind) {
    case ToolIcon::NewProject:
      Page(p, QRectF(5.5, 2.5, 13, 19), Qt::white);
      p.setPen(QPen(QColor(0xe0, 0x90, 0x10), 2));
      p.drawLine(QPointF(17, 14), QPointF(17, 22));
      p.drawLine(QPointF(13, 18), QPointF(21, 18));
      break;
    case ToolIcon::OpenProject: {
      p.setBrush(QColor(0xf0, 0xc8, 0x50));
      p.drawRect(QRectF(2.5, 6.5, 18, 13));
      p.setBrush(QColor(0xf8, 0xdc, 0x80));
      // Painted after the back of the folder, so it covers the lower part and leaves the top edge
      // visible.
      QPolygonF flap{QPointF(5.5, 10.5), QPointF(22.5, 10.5), QPointF(19.5, 19.5), QPointF(2.5, 19.5)};
      p.drawPolygon(flap);
      break;
    }
    case ToolIcon::Save:
      p.setBrush(QColor(0x40, 0x60, 0xb0));
      p.drawRect(QRectF(3.5, 3.5, 17, 17));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 3.5, 11, 7));
      p.setBrush(QColor(0xd0, 0xd0, 0xd0));
      p.drawRect(QRectF(7.5, 14.5, 9, 6));
      break;
    case ToolIcon::Print:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7.5, 2.5, 9, 8));
      p.setBrush(QColor(0x90, 0x90, 0x98));
      p.drawRoundedRect(QRectF(2.5, 9.5, 19, 9), 2, 2);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(6.5, 15.5, 11, 6));
      break;
    case ToolIcon::CopyImage:
      Page(p, QRectF(2.5, 2.5, 12, 15), QColor(0xe8, 0xe8, 0xe8));
      Picture(p, QRectF(9.5, 8.5, 12, 13));
      break;
    case ToolIcon::SaveImage:
      Picture(p, QRectF(2.5, 2.5, 17, 14));
      p.setPen(QPen(QColor(0x20, 0x70, 0x20), 2.5));
      p.drawLine(QPointF(17, 13), QPointF(17, 21));
      p.drawLine(QPointF(13.5, 17.5), QPointF(17, 21));
      p.drawLine(QPointF(20.5, 17.5), QPointF(17, 21));
      break;
    case ToolIcon::Start: {
      p.setBrush(QColor(0x30, 0xa0, 0x40));
      QPolygonF tri{QPointF(6.5, 3.5), QPointF(20.5, 12), QPointF(6.5, 20.5)};
      p.drawPolygon(tri);
      break;
    }
    case ToolIcon::Balance:
      p.setPen(Qt::NoPen);
      // Overlaps darken like filters: red (255, 80, 80) over green (80, 224, 80) gives about (80,
      // 70, 25). On the still transparent ground a colour stays as it is.
      p.setCompositionMode(QPainter::CompositionMode_Multiply);
      p.setBrush(QColor(0xff, 0x50, 0x50));
      p.drawEllipse(QPointF(9, 9), 6, 6);
      p.setBrush(QColor(0x50, 0xe0, 0x50));
      p.drawEllipse(QPointF(15, 9), 6, 6);
      p.setBrush(QColor(0x50, 0x70, 0xff));
      p.drawEllipse(QPointF(12, 15), 6, 6);
      break;
    case ToolIcon::Brightness:
      p.setBrush(QColor(0xff, 0xd0, 0x30));
      p.drawEllipse(QPointF(12, 12), 5, 5);
      p.setPen(QPen(QColor(0xe0, 0x90, 0x10), 2));
      for (int i = 0; i < 8; ++i) {
        // Each ray is the same upward line turned about the centre; i = 2 turns it 90 degrees, to
        // the right. Without save and restore the turns would add up.
        p.save();
        p.translate(12, 12);
        p.rotate(i * 45.0);
        p.drawLine(QPointF(0, -7.5), QPointF(0, -10.5));
        p.restore();
      }
      break;
    case ToolIcon::EffectCatalogue:
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
          // Hues step by 40 from 0 to 320, so the nine cells differ and stay below 360, where the
          // circle would repeat.
          p.setBrush(QColor::fromHsv((x + y * 3) * 40, 160, 230));
          p.drawRect(QRectF(2.5 + x * 7, 2.5 + y * 7, 5, 5));
        }
      break;
    case ToolIcon::Caption: {
      QFont f = p.font();
      // Sized in pixels, not points, so the letter fits the pixmap whatever the screen resolution.
      f.setPixelSize(20);
      f.setBold(true);
      p.setFont(f);
      p.setPen(QColor(0x80, 0x20, 0x80));
      p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
      break;
    }
    case ToolIcon::Frames:
      p.setBrush(QColor(0xa0, 0x70, 0x30));
      p.drawRect(QRectF(1.5, 1.5, 21, 21));
      Picture(p, QRectF(5.5, 5.5, 13, 13));
      break;
    case ToolIcon::FullScreen:
      p.setBrush(QColor(0x20, 0x20, 0x20));
      p.drawRect(QRectF(1.5, 4.5, 21, 15));
      p.setPen(QPen(Qt::white, 1.5));
      p.drawPolyline(QPolygonF{QPointF(4, 10), QPointF(4, 7), QPointF(7, 7)});
      p.drawPolyline(QPolygonF{QPointF(17, 7), QPointF(20, 7), QPointF(20, 10)});
      p.drawPolyline(QPolygonF{QPointF(4, 14), QPointF(4, 17), QPointF(7, 17)});
      p.drawPolyline(QPolygonF{QPointF(17, 17), QPointF(20, 17), QPointF(20, 14)});
      break;
    case ToolIcon::Zoom100: {
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(10, 10), 7.5, 7.5);
      p.setPen(QPen(QColor(0x30, 0x30, 0x30), 3));
      // Starts just outside the lens, whose rim crosses this diagonal at about 15.3.
      p.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
      QFont f = p.font();
      f.setPixelSize(8);
      f.setBold(true);
      p.setFont(f);
      p.setPen(QColor(0x20, 0x40, 0xa0));
      p.drawText(QRectF(2.5, 2.5, 15, 15), Qt::AlignCenter, QStringLiteral("1:1"));
      break;
    }
    case ToolIcon::Fit:
      p.setBrush(Qt::white);
      p.drawRect(QRectF(2.5, 2.5, 19, 19));
      p.setPen(QPen(QColor(0x20, 0x40, 0xa0), 2));
      p.drawLine(QPointF(6, 6), QPointF(18, 18));
      p.drawLine(QPointF(18, 6), QPointF(6, 18));
      p.drawPolyline(QPolygonF{QPointF(6, 10), QPointF(6, 6), QPointF(10, 6)});
      p.drawPolyline(QPolygonF{QPointF(14, 18), QPointF(18, 18), QPointF(18, 14)});
      break;
  }
  // Painting must be finished before the pixmap is handed to the icon.
  p.end();
  return QIcon(pm);
}

}  // namespace core
