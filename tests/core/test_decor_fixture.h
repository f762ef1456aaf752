#pragma once
// A main window with the decoration dialogs over a program folder of the test's own: its
// asset folders hold small pictures the test writes, so every pixel is known.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "codecs/Codecs.h"
#include "dialogs/Assets.h"
#include "test_effects_ui_fixture.h"
#include "thumbs/ThumbnailView.h"

namespace decortest {

using dialogs::AssetKind;

// A program folder with every asset folder, empty until the test puts pictures there.
struct AssetDir {
  QTemporaryDir dir;
  QString program;
  AssetDir() : program(dir.path() + QLatin1Char('/')) {
    for (AssetKind k : {AssetKind::Super, AssetKind::Lite, AssetKind::Masks, AssetKind::Textures})
      QDir().mkpath(dialogs::AssetFolder(program, k));
  }
  QString Folder(AssetKind kind) const { return dialogs::AssetFolder(program, kind); }
  // Writes picture as a PNG (or a 32-bit BMP for a ".bmp" name); returns its full path.
  QString Put(AssetKind kind, const QString& name, const gfx::Bitmap32& picture) const {
    const QString path = Folder(kind) + name;
    const std::string file = QFile::encodeName(path).toStdString();
    if (name.endsWith(QLatin1String(".bmp")))
      codecs::SaveBmp32(picture, file);
    else
      codecs::SavePng(picture, file);
    return path;
  }
  QString PutBytes(AssetKind kind, const QString& name, const QByteArray& bytes) const {
    const QString path = Folder(kind) + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
  }
};

// The grid reads folder now: at once when it has been painted, else after its first
// paint (which the grab makes) from the event loop.
inline void Scan(thumbs::TTHumbview* grid, const QString& folder) {
  grid->SetDirectory(folder);
  grid->grab();
  for (int i = 0; i < 50 && (!grid->Painted() || grid->Scanning()); ++i) QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// Selects the cell of file name in grid (the grid holds that folder).
inline bool SelectFile(thumbs::TTHumbview* grid, const QString& name) {
  for (int i = 0; i < grid->Count(); ++i)
    if (grid->Thumbs().ThumbAt(i)->Filename().endsWith(QLatin1Char('/') + name)) {
      grid->SetSelected(i);
      return true;
    }
  return false;
}

// Opaque pictures whose pixels differ from their neighbours.
inline gfx::Bitmap32 Pattern(int w, int h, uint32_t salt) {
  gfx::Bitmap32 b(w, h);
  uint32_t s = 0x2545F491u * (salt + 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      b.SetPixel(x, y, 0xFF000000u | (s >> 8));
    }
  return b;
}

// One small picture of each kind: an 8 × 8 edge tile, a 40 × 30 light frame whose middle
// is one key colour, a 32 × 24 oval mask with soft edges, a 10 × 10 texture.
struct SmallAssets {
  static constexpr uint32_t kKey = 0xFF10E020u;
  QString tile, frame, mask, texture;
  explicit SmallAssets(const AssetDir& dir) {
    tile = dir.Put(AssetKind::Super, "tile.png", Pattern(8, 8, 11));
    gfx::Bitmap32 f = Pattern(40, 30, 12);
    f.FillRect(6, 6, 34, 24, kKey);
    frame = dir.Put(AssetKind::Lite, "frame.png", f);
    gfx::Bitmap32 m(32, 24);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 32; ++x) {
        const double dx = (x - 15.5) / 12, dy = (y - 11.5) / 9, d = dx * dx + dy * dy;
        const int v = d < 0.8 ? 255 : d > 1.2 ? 0 : int((1.2 - d) / 0.4 * 255);
        m.SetPixel(x, y, 0xFF000000u | uint32_t(v) * 0x010101u);
      }
    mask = dir.Put(AssetKind::Masks, "oval.png", m);
    texture = dir.Put(AssetKind::Textures, "cloth.png", Pattern(10, 10, 13));
  }
};

class DecorTest : public efftest::EffectsUiTest {
 protected:
  void SetUp() override {
    EffectsUiTest::SetUp();
    core::SetProgramFolder(assets.program);
  }
  // A fresh window and dialogs over the same program folder.
  void ResetAll() {
    Reset();
    core::SetProgramFolder(assets.program);
  }
  gfx::Bitmap32& Base() { return doc().Base(); }

  AssetDir assets;
};

}  // namespace decortest
