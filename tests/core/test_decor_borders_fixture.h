#pragma once
// The main window with the decoration dialogs of borders, relief contours, clip-art and
// captions, a program folder of its own for their small asset pictures, and the dialogs'
// modal runs answered by the test.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

#include "codecs/Codecs.h"
#include "core/Operations.h"
#include "core/Replay.h"
#include "dialogs/Assets.h"
#include "editor/ActionRec.h"
#include "editor/Undo.h"
#include "test_effects_ui_fixture.h"

namespace decortest {

using efftest::Close;

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

class DecorTest : public efftest::EffectsUiTest {
 protected:
  void SetUp() override {
    EffectsUiTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    program = dir_.path() + QLatin1Char('/');
    core::SetProgramFolder(program);
    for (const char* folder : {"Decor", "Patterns", "Textures"}) ASSERT_TRUE(QDir().mkpath(program + folder));
  }

  // Writes picture into the asset folder of kind as name (PNG, or 24-bit BMP for ".bmp").
  QString WriteAsset(dialogs::AssetKind kind, const QString& name, const gfx::Bitmap32& picture) {
    const QString path = dialogs::AssetFolder(program, kind) + name;
    const std::string file = QFile::encodeName(path).toStdString();
    if (name.endsWith(QLatin1String(".bmp"))) {
      gfx::Dib24 dib;
      dib.From(picture);
      codecs::SaveBmp24(dib, file);
    } else {
      codecs::SavePng(picture, file);
    }
    return path;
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

  // A picture whose every pixel differs from its neighbours, opaque.
  static gfx::Bitmap32 Picture(int w, int h, uint32_t salt = 1) { return Opaque(Varied(w, h, salt)); }

  QString program;  // with its trailing "/"

 private:
  QTemporaryDir dir_;
};

}  // namespace decortest
