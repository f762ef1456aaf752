// One action record replayed on a small picture, as the batch replays a script: the main
// window and its dialogs made once, the picture put in as the batch puts each file in, the
// record replayed and the picture rendered. The decorations find their asset files in a
// program folder of the target's own, made at start.
//
// Input: the key (a byte below the table's length names that entry, over the record's own
// name; any other keeps the name), the picture (size and content), then the record's
// bytes (zero beyond the input). A refusal must be a std::runtime_error (what the batch's
// guard shows); the replay opens no dialog.
#include <QDir>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <stdexcept>
#include <string>

#include "codecs/Codecs.h"
#include "core/Forms.h"
#include "core/MainForm.h"
#include "core/Operations.h"
#include "dialogs/Assets.h"
#include "editor/ActionRec.h"
#include "editor/Guard.h"
#include "editor/Modal.h"
#include "gfx/Numbers.h"
#include "metafile/Metafile.h"
#include "ops/Borders.h"
#include "ops/caption/Caption.h"
#include "support/FuzzSupport.h"
#include "support/QtApp.h"

constexpr size_t kMaxLen = 1122;  // the two choice bytes and a record
static_assert(kMaxLen == 2 + editor::kActionRecSize);

namespace {

using dialogs::AssetKind;

// A picture whose neighbouring pixels differ; some half transparent when asked.
gfx::Bitmap32 Pattern(int w, int h, uint32_t salt, bool alpha) {
  gfx::Bitmap32 b(w, h);
  uint32_t s = 0x9E3779B9u * (salt + 1);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      const uint32_t a = alpha && (x + y) % 3 == 0 ? 0x80u : 0xFFu;
      b.SetPixel(x, y, (a << 24) | (s >> 8));
    }
  return b;
}

void Put(const QString& program, AssetKind kind, const std::string& name, const gfx::Bitmap32& picture) {
  const QString folder = dialogs::AssetFolder(program, kind);
  QDir().mkpath(folder);
  const std::string path = QFile::encodeName(folder).toStdString() + name;
  if (name.ends_with(".bmp"))
    codecs::SaveBmp32(picture, path);
  else
    codecs::SavePng(picture, path);
}

// The asset folders with a small picture of each kind the records name (the seeds name
// them by a Windows path of another machine, so they are found by their file names).
void MakeProgramFolder(const QString& program) {
  Put(program, AssetKind::Super, "tile.png", Pattern(8, 8, 1, false));
  gfx::Bitmap32 frame = Pattern(40, 30, 2, false);
  frame.FillRect(6, 6, 34, 24, 0xFF10E020u);
  Put(program, AssetKind::Lite, "frame.png", frame);
  // A mask: white inside a diamond, black outside, grey steps between.
  gfx::Bitmap32 mask(32, 24);
  mask.Fill(0xFF000000u);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x)
      if (const int edge = 22 - std::abs(2 * x - 31) / 2 - std::abs(2 * y - 23) / 2; edge > 0)
        mask.SetPixel(x, y, 0xFF000000u | uint32_t(std::min(255, edge * 40)) * 0x010101u);
  Put(program, AssetKind::Masks, "oval.png", mask);
  Put(program, AssetKind::Textures, "cloth.png", Pattern(10, 10, 3, false));
  for (int i = 0; i < 2; ++i) Put(program, AssetKind::Patterns, ops::PatternFileName(i), Pattern(6, 6, 4 + i, false));
  gfx::Bitmap32 art(40, 30);
  art.Fill(0xFF00FF00u);
  art.FillRect(5, 5, 35, 25, 0xFFC02030u);
  Put(program, AssetKind::Decor, "square.png", art);
}

core::TMainForm& Form() {
  static core::TMainForm* form = [] {
    fuzz::EnsureWidgetApplication();
    metafile::InstallDecoder();
    fuzz::LimitPictures(int64_t(1) << 22);
    const QString program = QString::fromStdString(fuzz::ScratchFolder::Get().Path()) + "/program/";
    MakeProgramFolder(program);
    core::SetProgramFolder(program);
    // A box is answered as a user would close it; the replay must open no dialog.
    editor::SetMessageBoxHandler([](editor::BoxKind, const QString&, QMessageBox::StandardButtons) {
      return QMessageBox::Ok;
    });
    editor::SetModalRunner([](QDialog&) -> int {
      FUZZ_CHECK(!"a replay opened a dialog");
      return 0;
    });
    core::CreateForms();
    return core::MainForm;
  }();
  return *form;
}

struct Size {
  int w, h;
};
constexpr std::array<Size, 8> kSizes = {{{24, 18}, {1, 1}, {3, 40}, {64, 48}, {17, 5}, {2, 2}, {40, 1}, {31, 31}}};

// What a record may make in a unit's time and memory: resized pictures of up to about 4
// megapixels, captions of up to about 2 (a caption's bitmap covers its text: 109 letters at
// size 999 lawfully take 644 MB, 3 letters two seconds of the sanitizers' time, and one of
// 4 megapixels over a second on a busy machine).
constexpr int64_t kMaxMade = int64_t(1) << 22;
constexpr int64_t kMaxCaption = int64_t(1) << 21;

bool TooLargeToMake(const editor::TActionRec& r, int w, int h) {
  if (r.Name == "Resize") {
    try {
      const core::ReplaySize to = core::ReplayResizeSize(w, h, r.ScaleX, r.ScaleY);
      return to.width > kMaxMade || to.height > kMaxMade || to.width * to.height > kMaxMade;
    } catch (const std::runtime_error&) {
      return false;  // refused by the replay
    }
  }
  if (r.Name == "Text") {
    // About two sizes squared a letter and line: the letters of the longest text with the
    // caption's spaces, on as many lines as it draws (a text's own line breaks and the
    // wrapping make them).
    const int64_t size = std::clamp(r.K3, 1, 999);
    const int64_t longest = std::max({r.S1.size(), r.S2.size(), r.S3.size()}) + 3;
    return longest * ops::kCaptionMaxLines * size * size * 2 > kMaxCaption;
  }
  return false;
}

}  // namespace

// The window and its dialogs are made before the first unit: their start is no unit's time.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Form();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > kMaxLen) return 0;
  core::TMainForm& f = Form();
  std::array<uint8_t, editor::kActionRecSize> bytes{};
  std::copy(data + 2, data + size, bytes.begin());
  editor::TActionRec record = editor::TActionRec::FromBytes(bytes.data());
  const auto table = core::Operations();
  if (data[0] < table.size()) record.SetName(QString::fromLatin1(table[data[0]].key));

  const Size s = kSizes[data[1] % kSizes.size()];
  if (TooLargeToMake(record, s.w, s.h)) return 0;

  // As the batch starts each file: no layer, no selection, the picture in the base.
  editor::Document& doc = f.doc;
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  f.undo.ForgetAll();
  gfx::Bitmap32 picture = Pattern(s.w, s.h, data[1] >> 4, data[1] & 8);
  std::swap(doc.Base(), picture);
  gfx::SetRandomSeed(0x2545F491u);
  doc.NotifyChanged();
  editor::ActionRecords[1] = record;
  try {
    f.ReplayActions(doc.Base(), 1, 1);
    doc.RenderComposite();
  } catch (const std::runtime_error&) {
    return 0;
  }
  fuzz::CheckPicture(doc.Base());
  fuzz::CheckPicture(doc.CompositeBitmap);
  doc.CompositeBitmap.Clear();
  return 0;
}
