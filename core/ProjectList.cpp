#include "core/ProjectList.h"

#include <QDir>
#include <QFileInfo>

#include "codecs/Codecs.h"
#include "gfx/Numbers.h"

namespace core {

QString AddBatchFilter() {
  return QStringLiteral(
      "Все форматы (*.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf *.png *.jpe *.tif *.tiff);;"
      "GIF Image (*.gif);;JPEG Image File (*.jpg *.jpeg *.jpe);;Bitmaps (*.bmp);;Icons (*.ico);;"
      "Enhanced Metafiles (*.emf);;Metafiles (*.wmf);;TIFF (*.tif *.tiff);;PNG Image (*.png)");
}

QStringList ListFolderPictures(const QString& folder) {
  // "*tif" without a dot: any name ending in "tif" is a picture too.
  const QStringList mask{QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                         QStringLiteral("*.gif"), QStringLiteral("*.png"), QStringLiteral("*tif"),
                         QStringLiteral("*tiff")};
  QDir dir(folder);
  dir.setNameFilters(mask);
  dir.setFilter(QDir::Files | QDir::Hidden);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  return dir.entryList();
}

std::vector<int> RemovalWalk(const std::vector<bool>& selected) {
  std::vector<int> out;
  int removed = 0;
  for (int i = 0; i < int(selected.size()); ++i) {
    if (!selected[size_t(i)]) continue;
    out.push_back(i - removed);
    ++removed;
  }
  return out;
}

std::vector<bool> SelectionFromThumbs(int count, int current, const std::vector<int>& selected) {
  std::vector<bool> out(size_t(std::max(0, count)), false);
  if (current >= 0 && current < count) out[size_t(current)] = true;
  for (int k : selected)
    if (k >= 0 && k < count) out[size_t(k)] = true;
  return out;
}

std::vector<ResizeStep> WorkingSizeSteps(const WorkingSize& c, int width, int height) {
  std::vector<ResizeStep> steps;
  if (width <= 0 || height <= 0) return steps;
  const long double a = static_cast<long double>(width) / height;
  auto side = [](int64_t v) { return int(std::clamp<int64_t>(v, 1, 1 << 20)); };
  static constexpr int kWidths[] = {320, 480, 640, 800, 1024};
  if (c.item >= 0 && c.item <= 4) {
    const int w = kWidths[c.item];
    steps.push_back({w, side(gfx::Round(w / a))});
  } else if (c.item == 6 && c.limitAll) {
    if (c.byWidth) steps.push_back({side(c.outW), side(gfx::Round(c.outW / a))});
    if (c.byHeight) steps.push_back({side(gfx::Round(c.outH * a)), side(c.outH)});
  }
  return steps;
}

QString PictureStatusText(const QString& path, int width, int height) {
  return QFileInfo(path).fileName() + QStringLiteral(" - ") + QString::number(width) + QStringLiteral(" x ") +
         QString::number(height);
}

gfx::Bitmap32 ReadProjectPicture(const QString& path) { return codecs::LoadPicture(path.toStdString()); }

}  // namespace core
