// Contact sheets: the set as a user would browse it, for the help pages and for checking
// the pictures by eye (seams show in the 3 × 3 tilings, mitres in the frame samples).
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "assets/gen/AssetSet.h"
#include "assets/gen/Font.h"
#include "codecs/Codecs.h"
#include "gfx/Resample.h"

namespace assetgen {

namespace {

// Lays the asset set out as captioned thumbnails and saves the pages as PNG files.
// WriteContactSheets walks the folders, collects each one's pictures as Items, has Section arrange
// them in a grid and saves the result. Tiled and FrameSample prepare the samples for the extra
// pages, which show how pictures repeat and how edge tiles look as a frame. The plain pages are
// also kept in memory, in folder order, so that Stack can join them into all.png at the end.
constexpr uint32_t kPaper = 0xFFEDEBE6u, kInk = 0xFF30302Cu, kRule = 0xFFB8B4AAu;
constexpr int kGap = 12, kLabel = 14;

struct Item {
  gfx::Bitmap32 pic;
  std::string name;
};

gfx::Bitmap32 Tiled(const gfx::Bitmap32& tile, int nx, int ny) {
  gfx::Bitmap32 out(tile.Width() * nx, tile.Height() * ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) out.Draw(i * tile.Width(), j * tile.Height(), tile);
  return out;
}

gfx::Bitmap32 Zoomed(const gfx::Bitmap32& pic, int zoom) {
  if (zoom <= 1) return pic;
  gfx::Bitmap32 out;
  gfx::Resample(pic, pic.Width() * zoom, pic.Height() * zoom, gfx::sfNearest, out);
  return out;
}

// Shrunk (never enlarged) to fit a box × box square.
gfx::Bitmap32 Fitted(const gfx::Bitmap32& pic, int box) {
  if (pic.Width() <= box && pic.Height() <= box) return pic;
  // The smaller ratio keeps the proportions and fits both sides. Adding 0.5 rounds to the nearest
  // pixel, and the floor of 1 keeps thin pictures alive: 1000 × 2 in a box of 96 gives a height of
  // 0.19, which would round to 0.
  const double k = std::min(double(box) / pic.Width(), double(box) / pic.Height());
  gfx::Bitmap32 out;
  gfx::Resample(pic, std::max(1, int(pic.Width() * k + 0.5)), std::max(1, int(pic.Height() * k + 0.5)),
                gfx::sfLinear2, out);
  return out;
}

// A frame laid from an edge tile at its own scale, mitred at the corners, round a grey
// picture of nx × ny tiles.
gfx::Bitmap32 FrameSample(const gfx::Bitmap32& tile, int nx, int ny) {
  // The tile's width serves both as the repeat length and as the depth of the band, so the tile
  // must have at least as many rows as columns.
  const int s = tile.Width();
  const int w = (nx + 2) * s, h = (ny + 2) * s;
  gfx::Bitmap32 out(w, h);
  out.Fill(0xFF8C8C8Cu);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Depth into the band from each side; the nearest side owns the pixel.
      const int top = y, bottom = h - 1 - y, left = x, right = w - 1 - x;
      // The distance to the nearest side is also the tile row to read, so row 0 lands on the outer
      // edge all round. Ties on the corner diagonals go to the first match below, which forms the
      // mitre: (3, 10) belongs to the left side and reads column 10, row 3.
      const int d = std::min({top, bottom, left, right});
      if (d >= s) continue;
      uint32_t c;
      if (d == top)
        c = tile.Pixel(x % s, top);
      else if (d == bottom)
        c = tile.Pixel(x % s, bottom);
      else if (d == left)
        c = tile.Pixel(y % s, left);
      else
        c = tile.Pixel(y % s, right);
      out.SetPixel(x, y, c);
    }
  return out;
}

gfx::Bitmap32 Section(const std::string& title, const std::vector<Item>& items, int box, int columns) {
  // Rounds up, so a part-filled last row still gets its space: 13 items in 6 columns make 3 rows.
  const int rows = (int(items.size()) + columns - 1) / columns;
  const int cellW = box + kGap, cellH = box + kLabel + kGap;
  // A long title may need more width than a grid with few columns.
  const int width = std::max(columns * cellW + kGap, TextWidth(title, 2) + 2 * kGap);
  gfx::Bitmap32 out(width, 40 + rows * cellH + kGap);
  out.Fill(kPaper);
  DrawText(out, kGap, 12, title, kInk, 2);
  out.FillRect(kGap, 34, width - kGap, 35, kRule);
  for (size_t i = 0; i < items.size(); ++i) {
    // Item 8 in 6 columns with a box of 160 goes to column 2, row 1: cx = 12 + 2 * 172 = 356 and
    // cy = 44 + 186 = 230.
    const int cx = kGap + int(i % size_t(columns)) * cellW, cy = 44 + int(i / size_t(columns)) * cellH;
    const gfx::Bitmap32 thumb = Fitted(items[i].pic, box);
    const int x = cx + (box - thumb.Width()) / 2, y = cy + (box - thumb.Height()) / 2;
    // Drawn before the thumbnail and one pixel larger on each side, so what stays visible is a
    // thin border.
    out.FillRect(x - 1, y - 1, x + thumb.Width() + 1, y + thumb.Height() + 1, kRule);
    out.Draw(x, y, thumb);
    std::string label = items[i].name;
    while (TextWidth(label) > box && label.size() > 1) label.pop_back();
    DrawText(out, cx + (box - TextWidth(label)) / 2, cy + box + 4, label, kInk);
  }
  return out;
}

gfx::Bitmap32 Stack(const std::vector<gfx::Bitmap32>& parts) {
  int w = 0, h = 0;
  for (const auto& p : parts) {
    w = std::max(w, p.Width());
    h += p.Height();
  }
  gfx::Bitmap32 out(w, h);
  out.Fill(kPaper);
  int y = 0;
  for (const auto& p : parts) {
    out.Draw(0, y, p);
    y += p.Height();
  }
  return out;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative values other than EOF, and char may
  // be signed.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

struct FolderLook {
  int box, columns, zoom;
};

FolderLook LookOf(const std::string& folder) {
  if (folder == "Patterns") return {96, 10, 2};
  if (folder == "Super") return {192, 6, 2};
  if (folder == "Lite") return {240, 5, 1};
  return {160, 6, 1};
}

}  // namespace

void WriteContactSheets(const std::vector<Asset>& set, const std::string& sheetsDir) {
  namespace fs = std::filesystem;
  fs::create_directories(sheetsDir);
  const auto out = [&](const std::string& name) { return (fs::path(sheetsDir) / name).string(); };
  std::vector<gfx::Bitmap32> all;
  for (const std::string& folder : AssetFolders()) {
    const FolderLook look = LookOf(folder);
    std::vector<Item> plain, tiled, frames;
    for (const Asset& a : set) {
      if (a.folder != folder) continue;
      plain.push_back({Zoomed(a.pixels, look.zoom), a.name});
      // Needs both directions; the edge tiles repeat in x only and get a single strip of four
      // below instead.
      if (a.seamlessX && a.seamlessY) tiled.push_back({Zoomed(Tiled(a.pixels, 3, 3), look.zoom), a.name});
      if (folder == "Super") {
        tiled.push_back({Tiled(a.pixels, 4, 1), a.name});
        frames.push_back({FrameSample(a.pixels, 5, 3), a.name});
      }
    }
    // All three lists are filled in the same pass, so an empty plain list means the others are
    // empty too.
    if (plain.empty()) continue;
    const std::string title = folder + " (" + std::to_string(plain.size()) + ")";
    gfx::Bitmap32 sheet = Section(title, plain, look.box, look.columns);
    codecs::SavePng(sheet, out(Lower(folder) + ".png"));
    // Moved only after saving, since the sheet's pixels are given away here.
    all.push_back(std::move(sheet));
    // Twice the box and half the columns keep this page about as wide as the plain one: 3 * 332 +
    // 12 = 1008 against 6 * 172 + 12 = 1044.
    if (!tiled.empty())
      codecs::SavePng(Section(folder + (folder == "Super" ? " along the edge" : " tiled 3x3"), tiled, look.box * 2, std::max(1, look.columns / 2)),
                      out(Lower(folder) + "-tiled.png"));
    if (!frames.empty()) codecs::SavePng(Section(folder, frames, 448, 3), out("super-frames.png"));
  }
  codecs::SavePng(Stack(all), out("all.png"));
}

}  // namespace assetgen
