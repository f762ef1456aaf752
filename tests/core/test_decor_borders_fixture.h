#pragma once
// The decoration tests of borders, relief contours, clip-art and captions: the decoration
// fixture (a program folder of the test's own, the dialogs' modal runs answered by the
// test) with folders for patterns and clip-art and a few helpers for records.
#include <QDir>

#include <string>

#include "core/Operations.h"
#include "core/Replay.h"
#include "editor/ActionRec.h"
#include "editor/Undo.h"
#include "test_decor_fixture.h"

namespace bordertest {

using dialogs::AssetKind;
using efftest::Close;

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

class BordersTest : public decortest::DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    program = assets.program;
    for (AssetKind k : {AssetKind::Decor, AssetKind::Patterns}) ASSERT_TRUE(QDir().mkpath(assets.Folder(k)));
  }

  // Writes picture into the asset folder of kind (a PNG, or a BMP for a ".bmp" name).
  QString WriteAsset(AssetKind kind, const QString& name, const gfx::Bitmap32& picture) {
    return assets.Put(kind, name, picture);
  }

  // The record of key with fill writing its fields.
  static editor::TActionRec Record(const char* key, const std::function<void(editor::TActionRec&)>& fill) {
    editor::TActionRec r;
    r.SetName(QString::fromLatin1(key));
    if (fill) fill(r);
    return r;
  }

  // The replay's error text for record on the current picture (empty when it replayed).
  std::string ReplayError(const editor::TActionRec& record) {
    try {
      core::ReplayRecord(*form, doc().Base(), record);
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }

  // 600 × 400 shown with a layer above it, as a picture may have while a decoration is open.
  gfx::Bitmap32 Start() {
    const gfx::Bitmap32 start = Picture(600, 400, 3);
    doc().SetBase(start);
    doc().AddLayer(coretest::MakeLayer(10, 10, 0x80FF0000u, {0, 0, 10, 10}));
    return start;
  }

  // A picture whose every pixel differs from its neighbours, opaque.
  static gfx::Bitmap32 Picture(int w, int h, uint32_t salt = 1) { return Opaque(Varied(w, h, salt)); }

  QString program;  // with its trailing "/"
};

}  // namespace bordertest
