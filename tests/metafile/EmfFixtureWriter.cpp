// Writes the EMF fixtures of the metafile tests with libEMF, an independent writer of the
// format: each file is 320 x 240 pixels on libEMF's reference device (3.2 pixels per mm),
// and the tests check what these calls draw. (libEMF leaves out bitmaps: the tests
// assemble those records themselves.)
#include <libEMF/emf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// 320 x 240 pixels in hundredths of a millimetre.
const RECT kFrame = {0, 0, 10000, 7500};

HDC Begin(const std::string& dir, const char* name) {
  const std::string path = dir + "/" + name;
  return CreateEnhMetaFileA(0, path.c_str(), &kFrame, "Tarnelo test\0fixture\0");
}

void End(HDC dc) { DeleteEnhMetaFile(CloseEnhMetaFile(dc)); }

HBRUSH Solid(COLORREF c) { return CreateSolidBrush(c); }

void Use(HDC dc, HGDIOBJ obj) { SelectObject(dc, obj); }

void Shapes(const std::string& dir) {
  HDC dc = Begin(dir, "shapes.emf");
  Use(dc, GetStockObject(NULL_PEN));
  Use(dc, Solid(RGB(255, 0, 0)));
  Rectangle(dc, 10, 10, 110, 60);
  Use(dc, CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
  Use(dc, Solid(RGB(0, 160, 0)));
  Ellipse(dc, 130, 10, 230, 60);
  Use(dc, Solid(RGB(0, 0, 255)));
  POINT tri[] = {{250, 60}, {300, 60}, {275, 10}};
  Polygon(dc, tri, 3);
  Use(dc, CreatePen(PS_SOLID, 5, RGB(0, 0, 0)));
  POINT line[] = {{10, 100}, {300, 100}};
  Polyline(dc, line, 2);
  // Two squares, one inside the other: a hole with the alternate rule, none with winding.
  Use(dc, GetStockObject(NULL_PEN));
  Use(dc, Solid(RGB(255, 128, 0)));
  POINTS squares16[] = {{10, 130}, {90, 130}, {90, 210}, {10, 210}, {30, 150}, {70, 150}, {70, 190}, {30, 190}};
  POINT squares[8];
  for (int i = 0; i < 8; ++i) squares[i] = {squares16[i].x, squares16[i].y};
  INT counts[] = {4, 4};
  SetPolyFillMode(dc, ALTERNATE);
  PolyPolygon(dc, squares, counts, 2);
  for (POINT& p : squares) p.x += 200;
  SetPolyFillMode(dc, WINDING);
  PolyPolygon(dc, squares, counts, 2);
  // The upper right quarter of a circle around (140, 170), radius 40.
  Use(dc, CreatePen(PS_SOLID, 3, RGB(0, 0, 0)));
  Arc(dc, 100, 130, 180, 210, 180, 170, 140, 130);
  SetPixel(dc, 300, 230, RGB(255, 0, 255));
  End(dc);
}

void Text(const std::string& dir) {
  HDC dc = Begin(dir, "text.emf");
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  Use(dc, CreateFontA(-40, 0, 0, 0, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "Arial"));
  const wchar_t* hello = L"Привет";
  std::vector<WCHAR> wide(hello, hello + 6);
  ExtTextOutW(dc, 10, 10, 0, nullptr, wide.data(), UINT(wide.size()), nullptr);
  Use(dc, CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman"));
  SetTextAlign(dc, TA_CENTER | TA_BASELINE);
  SetTextColor(dc, RGB(0, 0, 200));
  ExtTextOutA(dc, 160, 200, 0, nullptr, "Hello", 5, nullptr);
  // Rotated a quarter turn: the text climbs.
  SetTextAlign(dc, TA_LEFT | TA_BASELINE);
  SetTextColor(dc, RGB(0, 0, 0));
  Use(dc, CreateFontA(-24, 0, 900, 900, FW_NORMAL, 0, 0, 0, RUSSIAN_CHARSET, 0, 0, 0, 0, "Courier New"));
  const wchar_t* up = L"Вверх";
  std::vector<WCHAR> upw(up, up + 5);
  ExtTextOutW(dc, 300, 230, 0, nullptr, upw.data(), UINT(upw.size()), nullptr);
  // An opaque background behind a text.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 0));
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  Use(dc, CreateFontA(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial"));
  ExtTextOutA(dc, 10, 100, 0, nullptr, "Fill", 4, nullptr);
  End(dc);
}

void Mapping(const std::string& dir) {
  HDC dc = Begin(dir, "mapping.emf");
  Use(dc, GetStockObject(NULL_PEN));
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrgEx(dc, 0, 0, nullptr);
  SetWindowExtEx(dc, 1000, 1000, nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
  SetViewportExtEx(dc, 320, 240, nullptr);
  Use(dc, Solid(RGB(0, 0, 255)));
  Rectangle(dc, 500, 500, 1000, 1000);  // the lower right quarter
  SaveDC(dc);
  SetViewportOrgEx(dc, 160, 0, nullptr);
  Use(dc, Solid(RGB(255, 0, 0)));
  Rectangle(dc, 0, 0, 500, 500);  // the upper right quarter, shifted by the viewport
  RestoreDC(dc, -1);
  Use(dc, Solid(RGB(0, 160, 0)));
  Rectangle(dc, 0, 500, 250, 1000);  // after the restore: the left half of the lower left
  End(dc);
}

void HiMetric(const std::string& dir) {
  HDC dc = Begin(dir, "himetric.emf");
  Use(dc, GetStockObject(NULL_PEN));
  SetMapMode(dc, MM_HIMETRIC);  // hundredths of a millimetre, y upwards
  Use(dc, Solid(RGB(0, 0, 255)));
  Rectangle(dc, 0, 0, 5000, -2500);  // 160 x 80 pixels at the top left
  End(dc);
}

void World(const std::string& dir) {
  HDC dc = Begin(dir, "world.emf");
  Use(dc, GetStockObject(NULL_PEN));
  XFORM x = {2, 0, 0, 2, 100, 50};
  SetWorldTransform(dc, &x);
  Use(dc, Solid(RGB(255, 0, 0)));
  Rectangle(dc, 0, 0, 20, 10);  // (100, 50) - (140, 70)
  XFORM shift = {1, 0, 0, 1, 0, 50};
  ModifyWorldTransform(dc, &shift, MWT_LEFTMULTIPLY);
  Use(dc, Solid(RGB(0, 0, 255)));
  Rectangle(dc, 0, 0, 20, 10);  // (100, 150) - (140, 170)
  End(dc);
}

void Paths(const std::string& dir) {
  HDC dc = Begin(dir, "path.emf");
  Use(dc, GetStockObject(NULL_PEN));
  Use(dc, Solid(RGB(255, 0, 0)));
  BeginPath(dc);
  MoveToEx(dc, 20, 20, nullptr);
  LineTo(dc, 120, 20);
  LineTo(dc, 70, 100);
  CloseFigure(dc);
  EndPath(dc);
  FillPath(dc);
  Use(dc, CreatePen(PS_SOLID, 4, RGB(0, 0, 0)));
  Use(dc, Solid(RGB(0, 160, 0)));
  BeginPath(dc);
  MoveToEx(dc, 160, 20, nullptr);
  POINT curve[] = {{200, 0}, {260, 120}, {300, 20}};
  PolyBezierTo(dc, curve, 3);
  LineTo(dc, 300, 110);
  LineTo(dc, 160, 110);
  CloseFigure(dc);
  EndPath(dc);
  StrokeAndFillPath(dc);
  Use(dc, CreatePen(PS_SOLID, 6, RGB(0, 0, 255)));
  BeginPath(dc);
  MoveToEx(dc, 20, 200, nullptr);
  LineTo(dc, 300, 200);
  EndPath(dc);
  StrokePath(dc);
  End(dc);
}

void Brushes(const std::string& dir) {
  HDC dc = Begin(dir, "brushes.emf");
  Use(dc, GetStockObject(NULL_PEN));
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 0));
  LOGBRUSH cross = {BS_HATCHED, RGB(0, 0, 255), HS_CROSS};
  Use(dc, CreateBrushIndirect(&cross));
  Rectangle(dc, 10, 10, 110, 110);  // blue hatch on yellow
  Use(dc, Solid(RGB(255, 0, 0)));
  Rectangle(dc, 150, 10, 250, 110);
  SetBkMode(dc, TRANSPARENT);
  LOGBRUSH lines = {BS_HATCHED, RGB(0, 0, 255), HS_HORIZONTAL};
  Use(dc, CreateBrushIndirect(&lines));
  Rectangle(dc, 150, 10, 250, 110);  // blue lines over the red
  Use(dc, GetStockObject(GRAY_BRUSH));
  Rectangle(dc, 10, 150, 60, 200);
  // A dashed one-pixel line and a wide line with flat ends.
  Use(dc, CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
  MoveToEx(dc, 100, 160, nullptr);
  LineTo(dc, 300, 160);
  LOGBRUSH black = {BS_SOLID, RGB(0, 0, 0), 0};
  Use(dc, ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 9, &black, 0, nullptr));
  MoveToEx(dc, 100, 200, nullptr);
  LineTo(dc, 300, 200);
  End(dc);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  Shapes(dir);
  Text(dir);
  Mapping(dir);
  HiMetric(dir);
  World(dir);
  Paths(dir);
  Brushes(dir);
  return 0;
}
