// The texture window: what its OK takes from the catalogue, and the fill (TextureIt) at
// each size entry, with its refusals.
#include <QComboBox>
#include <QLineEdit>

#include "dialogs/TextureDialog.h"
#include "test_decor_fixture.h"

namespace {

using decortest::AssetKind;
using efftest::Close;

// The tests set the window's hidden path field and size list, then call TextureIt on a bitmap of
// their own, so most need no dialog to open. Only the last test goes through the window itself,
// where OK first stores the selected file and then calls the opener's preview.
class TextureWindow : public decortest::DecorTest {
 protected:
  void Choose(const QString& texture, int entry) {
    Textur->TeNamo->setText(texture);
    Textur->RTX->setCurrentIndex(entry);
  }
  // True when every pixel equals the one dx to the right and dy below.
  static bool Repeats(const gfx::Bitmap32& b, int dx, int dy) {
    // The bounds stop where the shifted pixel would leave the bitmap. A shift as large as the
    // bitmap compares nothing and gives true, so callers need a bitmap larger than one tile.
    for (int y = 0; y + dy < b.Height(); ++y)
      for (int x = 0; x + dx < b.Width(); ++x)
        if (b.Pixel(x, y) != b.Pixel(x + dx, y + dy)) return false;
    return true;
  }
};

TEST_F(TextureWindow, StartsWithTheMiddleSizeAndNothingChosen) {
  EXPECT_EQ(Textur->windowTitle(), QStringLiteral("Выбор текстуры"));
  EXPECT_EQ(Textur->RTX->count(), 5);
  EXPECT_EQ(Textur->RTX->currentIndex(), 2);
  EXPECT_EQ(Textur->RTX->itemText(2), QStringLiteral("15% от ширины изображения"));
  EXPECT_TRUE(Textur->TeNamo->text().isEmpty());
  // isVisibleTo asks whether the field would show if the window did, so the check works without
  // opening it.
  EXPECT_FALSE(Textur->TeNamo->isVisibleTo(Textur));
  EXPECT_TRUE(Textur->View->Directory().endsWith(QStringLiteral("Textures/")));
}

TEST_F(TextureWindow, TheOwnSizeRepeatsTheFileFromTheTopLeftCorner) {
  const gfx::Bitmap32 tex = decortest::Pattern(7, 5, 1);
  Choose(assets.Put(AssetKind::Textures, "t.png", tex), 0);
  // The size is no multiple of the 7 × 5 tile, so the last column and row of tiles are cut: 20 = 2
  // × 7 + 6 and 12 = 2 × 5 + 2.
  gfx::Bitmap32 dest(20, 12);
  ASSERT_TRUE(Textur->TextureIt(dest));
  bool tiled = true;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) tiled = tiled && dest.Pixel(x, y) == tex.Pixel(x % 7, y % 5);
  EXPECT_TRUE(tiled);
}

TEST_F(TextureWindow, ScaledEntriesTakeTheirWidthFromTheBitmapOrTheBasePicture) {
  // The height follows the file's proportions: entry 2 gives 670 / 6.7 = 100 wide and 25 × 100 /
  // 50 = 50 high. Bitmap and base widths differ in each case so that taking the wrong one shows:
  // entry 1 would give 9 instead of 50 if it used the base's 90.
  struct Case {
    int entry, texW, texH, destW, baseW;
    int tileW, tileH;  // the repeat
  } cases[] = {
      {1, 200, 100, 500, 90, 50, 25},   // a tenth of the bitmap being filled
      {2, 50, 25, 300, 670, 100, 50},   // the base picture's width / 6.7
      {3, 40, 40, 300, 400, 80, 80},    // a fifth
      {4, 40, 20, 300, 400, 100, 50},   // a quarter
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    ShowPicture(c.baseW, 10);
    Choose(assets.Put(AssetKind::Textures, "s.png", decortest::Pattern(c.texW, c.texH, c.entry)), c.entry);
    // Two tiles and a little more, so that the vertical checks have rows to compare.
    gfx::Bitmap32 dest(c.destW, 2 * c.tileH + 7);
    ASSERT_TRUE(Textur->TextureIt(dest));
    EXPECT_TRUE(Repeats(dest, c.tileW, 0));
    EXPECT_TRUE(Repeats(dest, 0, c.tileH));
    // A tile of half the size would also repeat at the full distance, so the checks above could
    // not tell it apart.
    EXPECT_FALSE(Repeats(dest, c.tileW / 2, 0)) << "the tile is not narrower";
    EXPECT_FALSE(Repeats(dest, 0, c.tileH / 2));
  }
}

TEST_F(TextureWindow, RefusalsLeaveTheBitmapAsItWas) {
  const gfx::Bitmap32 before = decortest::Pattern(30, 20, 9);
  const QString missing = assets.Folder(AssetKind::Textures) + "gone.png";
  // The bytes start with the PNG signature but hold no image data, so the file is recognised as a
  // PNG and fails only while being decoded.
  const QString broken = assets.PutBytes(AssetKind::Textures, "broken.png", "\x89PNG\r\n\x1a\n nothing more");
  struct Case {
    const char* what;
    QString file;
    int entry;
    // True doesn't promise a filled bitmap: a missing file at its own size gives true and leaves
    // the pixels alone. The value is not looked at for cases that throw.
    bool goesOn;          // TextureIt's result
    bool throws;
    QString messageHas;   // the box shown, or the error's text
  } cases[] = {
      {"none chosen", "", 2, false, false, QStringLiteral("Пожалуйста, выберите текстуру.")},
      {"missing at its own size: skipped silently", missing, 0, true, false, ""},
      {"missing at a scaled size", missing, 1, false, true, QStringLiteral("gone.png")},
      {"damaged", broken, 0, false, true, QStringLiteral("broken.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.texts.clear();
    Choose(c.file, c.entry);
    gfx::Bitmap32 dest = before;
    if (c.throws) {
      try {
        Textur->TextureIt(dest);
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.messageHas)) << e.what();
      }
    } else {
      EXPECT_EQ(Textur->TextureIt(dest), c.goesOn);
      EXPECT_EQ(boxes.texts, c.messageHas.isEmpty() ? QStringList() : QStringList{c.messageHas});
    }
    EXPECT_TRUE(SamePixels(dest, before));
  }
}

TEST_F(TextureWindow, ARecordedWindowsPathFindsTheTextureInOurFolder) {
  const gfx::Bitmap32 tex = decortest::Pattern(4, 4, 3);
  assets.Put(AssetKind::Textures, "linen.png", tex);
  Choose(QStringLiteral("C:\\Program Files\\Old\\Textures\\linen.png"), 0);
  // The bitmap has the size of one tile, so the result can be compared with the texture directly.
  gfx::Bitmap32 dest(4, 4);
  ASSERT_TRUE(Textur->TextureIt(dest));
  EXPECT_TRUE(SamePixels(dest, tex));
}

TEST_F(TextureWindow, OkTakesTheSelectedCellThenRendersTheOpenersPreview) {
  assets.Put(AssetKind::Textures, "a.png", decortest::Pattern(8, 8, 1));
  const QString b = assets.Put(AssetKind::Textures, "b.png", decortest::Pattern(8, 8, 2));
  decortest::Scan(Textur->View, assets.Folder(AssetKind::Textures));
  ASSERT_EQ(Textur->View->Count(), 2);

  QStringList seen;  // TeNamo as each preview saw it
  auto rerender = [&] { seen << Textur->TeNamo->text(); };
  // The order matters: the first case leaves b.png chosen, and the two cancelled ones select a.png
  // in the catalogue and must still find b.png in the field. The last shows that OK without a cell
  // clears the field and still calls the preview.
  struct Case {
    const char* what;
    std::function<void()> act;
    Close how;
    QString teNamo;
    QStringList previews;
  } cases[] = {
      {"OK", [] { decortest::SelectFile(Textur->View, "b.png"); }, Close::Ok, b, {b}},
      {"Cancel", [] { decortest::SelectFile(Textur->View, "a.png"); }, Close::Cancel, b, {}},
      {"close box", [] { decortest::SelectFile(Textur->View, "a.png"); }, Close::CloseBox, b, {}},
      {"OK with no cell", [] { Textur->View->SetSelected(-1); }, Close::Ok, "", {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    Expect([&](QDialog&) { c.act(); }, c.how);
    const int result = Textur->Choose(rerender);
    EXPECT_EQ(result, c.how == Close::Ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(Textur->TeNamo->text(), c.teNamo);
    EXPECT_EQ(seen, c.previews);
  }
  // Opened by no dialog, OK renders nothing.
  Expect(nullptr, Close::Ok);
  Textur->Choose(nullptr);
  // The one entry is from the last case above, as seen is emptied only inside the loop.
  EXPECT_EQ(seen.size(), 1);
}

}  // namespace
