/*
 * Turns the bytes of an EMF or WMF file into a finished picture and supplies the helpers declared
 * for the players. Render picks the player from the bytes themselves and turns lack of memory into
 * an error that names the file. Once InstallDecoder has registered Render, the picture loader
 * reaches it through that hook.
 */
#include "metafile/Metafile.h"

#include <QGuiApplication>
#include <cmath>
#include <new>
#include <stdexcept>

#include "codecs/Codecs.h"
#include "metafile/Players.h"
#include "metafile/Record.h"

namespace metafile {

namespace detail {

void Damaged(const std::string& name, const std::string& why) {
  throw codecs::CodecError("Файл «" + name + "» повреждён: " + why);
}

void CheckPictureSize(const std::string& name, int64_t w, int64_t h) {
  if (w < 1 || h < 1) Damaged(name, "неверные размеры рисунка");
  // The painter's rasteriser is limited to sides of 32767 pixels; the pixels to the loader's
  // limit (lowered in tests), as a metafile of a few bytes may claim any size.
  if (w > 32767 || h > 32767 || w * h > codecs::PixelLimit())
    throw codecs::CodecError("Изображение в файле «" + name + "» слишком велико (" + std::to_string(w) + " x " +
                             std::to_string(h) + ")");
}

// The smaller ratio wins: 400 x 200 into 100 x 100 gives min(1, 0.25, 0.5) = 0.25. One bound of 0
// is enough to get the full size.
double DrawScale(double w, double h, int maxW, int maxH) {
  if (maxW <= 0 || maxH <= 0 || w <= 0 || h <= 0) return 1;
  return std::min({1.0, maxW / w, maxH / h});
}

// Rounds up, but the 1e-9 absorbs floating-point noise: 100 * 0.07 comes out a hair above 7 and
// would otherwise give 8.
int ScaledSide(double side, double s) { return std::max(1, int(std::ceil(side * s - 1e-9))); }

Canvas::Canvas(const std::string& name, int w, int h) {
  try {
    bitmap_.SetSizeUninitialized(w, h);
  } catch (const std::length_error&) {
    CheckPictureSize(name, int64_t(gfx::kMaxPixels) + 1, 1);
  }
  bitmap_.Fill(0xFFFFFFFFu);
  image_ = QImage(reinterpret_cast<uchar*>(bitmap_.Bits()), w, h, qsizetype(w) * 4, QImage::Format_RGB32);
}

gfx::Bitmap32 Canvas::Finish() {
  // The QImage only borrows the bitmap's pixels, so it must go before they are moved out.
  image_ = QImage();
  uint32_t* p = bitmap_.Bits();
  // Qt gives the top byte of an RGB32 pixel no meaning, so full alpha is set here.
  for (size_t i = 0, n = bitmap_.PixelCount(); i < n; ++i) p[i] |= 0xFF000000u;
  return std::move(bitmap_);
}

}  // namespace detail

gfx::Bitmap32 Render(std::span<const uint8_t> data, const std::string& name, int maxW, int maxH) {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw codecs::CodecError("Файл «" + name + "»: формат EMF/WMF не поддерживается");
  try {
    switch (codecs::DetectFormat(data)) {
      case codecs::PictureFormat::Emf: return detail::PlayEmf(data, name, maxW, maxH);
      case codecs::PictureFormat::Wmf: return detail::PlayWmf(data, name, maxW, maxH);
      default: detail::Damaged(name, "неверный заголовок");
    }
  } catch (const std::bad_alloc&) {
    throw codecs::CodecError("Недостаточно памяти для изображения из файла «" + name + "»");
  } catch (const detail::BadRecord&) {
    detail::Damaged(name, "неверная запись");  // the players skip such records; never reached
  }
}

void InstallDecoder() { codecs::SetMetafileDecoder(&Render); }

}  // namespace metafile
