#pragma once
// Enhanced (EMF) and Windows (WMF) metafiles, played record by record by our own
// drawing device over QPainter onto a white picture of the file's own size.
#include <cstdint>
#include <span>
#include <string>

#include "gfx/Bitmap32.h"

namespace metafile {

// Draws the EMF or WMF file in data (name is the file name the error texts show) into an
// opaque picture. maxW, maxH > 0 ask for a smaller drawing that still covers the fit of
// the picture into maxW × maxH; the picture is never drawn above its own size. A
// damaged, oversized or too costly file throws codecs::CodecError naming the file; a
// record that does not make sense is skipped, as the system's own player does.
// Needs a QGuiApplication (fonts); safe to call from several threads at once.
gfx::Bitmap32 Render(std::span<const uint8_t> data, const std::string& name, int maxW = 0, int maxH = 0);

// Lets the picture loader (codecs) read EMF and WMF files through Render.
void InstallDecoder();

}  // namespace metafile
