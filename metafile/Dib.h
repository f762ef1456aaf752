#pragma once
// Device-independent bitmaps inside metafile records, decoded by our BMP reader.
#include <QImage>
#include <string>

#include "metafile/Device.h"

namespace metafile::detail {

// info is the header with its colour table, bits the pixel rows. usage 1 means the colour
// table holds 16-bit indexes into the device's palette. With alpha, a 32-bit bitmap keeps
// its fourth byte as premultiplied alpha; else the picture is opaque. A damaged bitmap
// gives a null image. Decoding is charged to the device's work.
QImage DecodeDib(Device& dev, Bytes info, Bytes bits, uint32_t usage, const std::string& name, bool alpha = false);
// The same for a packed bitmap (the header, colour table and rows one after the other).
QImage DecodePackedDib(Device& dev, Bytes dib, uint32_t usage, const std::string& name);

}  // namespace metafile::detail
