#!/usr/bin/env bash
# Makes the committed seed corpora in fuzz/corpus/: small valid files of every kind the
# targets read, the pictures by ImageMagick's, netpbm's and cjpeg's encoders (see deps.sh), the
# program's own files and the hand-made BMP codes by the small writers below. Each seed
# ends with the choice bytes its target takes off (see the targets' first lines). Run it
# here when a target is added or changed, and commit the result.
set -euo pipefail
cd "$(dirname "$0")"
IM=/usr/bin/convert-im6.q16
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
rm -rf corpus
mkdir -p corpus

# ---- Source pictures: a colour gradient with a disc, a few colours, grey, with alpha.
$IM -size 23x17 gradient:red-blue -fill yellow -draw "circle 10,8 14,8" "$TMP/rgb.png"
$IM "$TMP/rgb.png" +dither -colors 12 "$TMP/pal.png"
$IM "$TMP/rgb.png" -colorspace Gray "$TMP/grey.png"
$IM -size 23x17 gradient:red-blue -fill yellow -draw "circle 10,8 14,8" -alpha set \
    -channel A -fx "i/w" +channel "$TMP/alpha.png"
$IM -seed 7 -size 64x40 plasma:fractal "$TMP/photo.png"

P=$TMP/pictures
mkdir -p "$P"
# Without dates and comments, so that the seeds come out the same at every run.
im() { $IM "${@:1:$#-1}" -strip -define png:exclude-chunks=date,time "${@: -1}"; }
# BMP
im "$TMP/rgb.png" BMP3:"$P/rgb24.bmp"
im "$TMP/alpha.png" -define bmp:format=bmp4 BMP:"$P/argb32.bmp"
im "$TMP/rgb.png" -define bmp:subtype=RGB565 BMP:"$P/rgb565.bmp"
im "$TMP/pal.png" -type Palette BMP3:"$P/pal8.bmp"
im "$TMP/pal.png" -type Palette -compress RLE BMP3:"$P/rle8.bmp"
im "$TMP/pal.png" -colors 8 -type Palette BMP3:"$P/pal4.bmp"
im "$TMP/rgb.png" -monochrome BMP3:"$P/mono.bmp"
im "$TMP/rgb.png" BMP2:"$P/os2.bmp"
# JPEG
im "$TMP/photo.png" -quality 75 "$P/base420.jpg"
im "$TMP/photo.png" -quality 95 -sampling-factor 1x1 "$P/base444.jpg"
im "$TMP/photo.png" -quality 80 -interlace Plane "$P/progressive.jpg"
im "$TMP/grey.png" -quality 80 "$P/grey.jpg"
im "$TMP/photo.png" -colorspace CMYK -quality 70 "$P/cmyk.jpg"
im "$TMP/photo.png" -quality 70 -define jpeg:restart-interval=1 "$P/restart.jpg"
$IM "$TMP/photo.png" PPM:- | cjpeg -arithmetic -quality 80 >"$P/arithmetic.jpg"
# PNG
im "$TMP/rgb.png" PNG24:"$P/rgb.png"
im "$TMP/alpha.png" PNG32:"$P/rgba.png"
im "$TMP/pal.png" PNG8:"$P/pal.png"
im "$TMP/grey.png" -depth 16 PNG48:"$P/grey16.png"
im "$TMP/rgb.png" -interlace PNG PNG24:"$P/interlaced.png"
im "$TMP/rgb.png" -monochrome "$P/mono.png"
# GIF
im "$TMP/pal.png" "$P/pal.gif"
im "$TMP/alpha.png" -channel A -threshold 50% +channel "$P/transparent.gif"
im "$TMP/pal.png" -interlace GIF "$P/interlaced.gif"
im -delay 10 "$TMP/pal.png" "$TMP/grey.png" "$P/frames.gif"
# TIFF
im "$TMP/rgb.png" -compress None "$P/none.tif"
im "$TMP/rgb.png" -compress LZW "$P/lzw.tif"
im "$TMP/rgb.png" -compress Zip "$P/zip.tif"
im "$TMP/rgb.png" -compress RLE "$P/packbits.tif"
im "$TMP/photo.png" -compress JPEG "$P/jpeg.tif"
im "$TMP/rgb.png" -monochrome -compress Group4 "$P/g4.tif"
im "$TMP/alpha.png" -compress LZW "$P/rgba.tif"
im "$TMP/pal.png" -type Palette "$P/pal.tif"
im "$TMP/grey.png" -depth 16 "$P/grey16.tif"
im "$TMP/pal.png" -compress LZW -define tiff:tile-geometry=16x16 "$P/tiled.tif"
im "$TMP/rgb.png" -interlace Plane "$P/planar.tif"
im "$TMP/rgb.png" -endian MSB -compress LZW -define tiff:predictor=2 "$P/msb.tif"
# Icons
im "$TMP/alpha.png" -resize 16x16! "$TMP/i16.png"
im "$TMP/rgb.png" -resize 32x32! -colors 16 -type Palette "$TMP/i32.png"
im "$TMP/i16.png" "$P/alpha16.ico"
im "$TMP/i32.png" "$TMP/i16.png" "$P/two.ico"
im -size 256x256 xc:"#3366cc" -fill white -draw "circle 128,128 128,60" -colors 4 PNG8:"$TMP/i256.png"
im "$TMP/i16.png" -alpha off -colors 16 PPM:- | ppmtowinicon 2>/dev/null >"$P/pal16.ico"
im "$TMP/i16.png" -monochrome PPM:- | ppmtowinicon 2>/dev/null >"$P/mono.ico"

# Hand-made files the encoders above do not write: a PNG icon; BMP codes RLE4, RLE8 with delta and early end
# of bitmap, top-down rows, bit fields with an alpha mask.
python3 - "$P" "$TMP/i256.png" <<'PY'
import struct, sys
out = sys.argv[1]
# An icon whose 256 x 256 image is a PNG.
png = open(sys.argv[2], "rb").read()
with open(f"{out}/png256.ico", "wb") as f:
    f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 22) + png)
def bmp(name, w, h, bpp, comp, data, palette=b"", hsize=40, extra=b""):
    colors = len(palette) // 4
    info = struct.pack("<IiiHHIIiiII", hsize, w, h, 1, bpp, comp, len(data), 3780, 3780, colors, 0)
    info += extra + b"\0" * (hsize - len(info) - len(extra))
    off = 14 + len(info) + len(palette)
    with open(f"{out}/{name}", "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", off + len(data), 0, 0, off) + info + palette + data)
pal16 = b"".join(struct.pack("<BBBB", (i * 16) % 256, (i * 40) % 256, 255 - i * 16, 0) for i in range(16))
# RLE4: runs, an absolute run, end of line, end of bitmap
rle4 = bytes([6, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 0, 4, 0xAB, 0, 0, 8, 0xCD, 0, 1])
bmp("rle4.bmp", 10, 3, 4, 2, rle4, pal16)
# RLE8: a delta over two rows and three pixels, then the end of the bitmap before the last row
rle8 = bytes([3, 1, 2, 2, 0, 0, 0, 2, 3, 2, 0, 3, 4, 5, 6, 0, 0, 0, 0, 1])
bmp("rle8_delta.bmp", 8, 6, 8, 1, rle8, pal16)
# top-down 24-bit
rows = b"".join(bytes((x * 40 + y * 20) % 256 for x in range(9)) + b"\0\0\0" for y in range(4))
bmp("topdown.bmp", 3, -4, 24, 0, rows)
# 32-bit bit fields with an alpha mask (version 4 header)
px = b"".join(struct.pack("<I", (i * 0x01020304) & 0xFFFFFFFF) for i in range(12))
masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
bmp("fields32.bmp", 4, 3, 32, 3, px, hsize=108, extra=masks)
PY

for f in "$P"/*; do  # within the smallest input cap of the picture targets, 4096
  [ "$(stat -c %s "$f")" -le 4000 ] || { echo "seed too large: $f" >&2; exit 1; }
done

# Each seed with its choice bytes: a varied but fixed selection per file.
seed() {  # seed TARGET FILE BYTE...
  local target=$1 file=$2
  shift 2
  mkdir -p "corpus/$target"
  { cat "$file"; for b in "$@"; do printf "\\x$(printf %02x "$b")"; done; } >"corpus/$target/$(basename "$file")"
}
i=0
for f in "$P"/*; do
  i=$((i + 1))
  seed picture_load "$f" $(( (i % 3 == 0 ? 128 : 0) + i % 9 ))
  seed picture_scaled "$f" $((i % 2)) $(( (i * 37) % 256 ))
done
for f in "$P"/*.bmp; do i=$((i + 1)); seed bmp "$f" $((i % 2)) $(( i % 4 == 0 ? 0 : (i * 53) % 256 )); done
for f in "$P"/*.ico; do i=$((i + 1)); seed ico "$f" $((i % 2)) $(( i % 3 == 0 ? 0 : (i * 53) % 256 )); done

# ---- PCX and TGA by netpbm and ImageMagick.
$IM "$TMP/rgb.png" -compress none PPM:"$TMP/rgb.ppm"
$IM "$TMP/pal.png" -colors 16 -compress none PPM:"$TMP/c16.ppm"
$IM "$TMP/grey.png" -compress none PGM:"$TMP/grey.pgm"
$IM "$TMP/rgb.png" -monochrome -compress none PBM:"$TMP/mono.pbm"
$IM "$TMP/alpha.png" PAM:"$TMP/alpha.pam"
T=$TMP/thumbs
mkdir -p "$T"
ppmtopcx "$TMP/mono.pbm" >"$T/mono.pcx" 2>/dev/null
ppmtopcx "$TMP/c16.ppm" >"$T/c16.pcx" 2>/dev/null
ppmtopcx -8bit "$TMP/c16.ppm" >"$T/c256.pcx" 2>/dev/null
ppmtopcx -24bit "$TMP/rgb.ppm" >"$T/rgb.pcx" 2>/dev/null
$IM "$TMP/rgb.png" PCX:"$T/rgb_im.pcx"
$IM "$TMP/pal.png" -type Palette PCX:"$T/pal_im.pcx"
ppmtotga -rgb -norle "$TMP/rgb.ppm" >"$T/t2_24.tga" 2>/dev/null
ppmtotga -rgb "$TMP/rgb.ppm" >"$T/t10_24.tga" 2>/dev/null
ppmtotga -cmap -norle "$TMP/c16.ppm" >"$T/t1_8.tga" 2>/dev/null
ppmtotga -cmap "$TMP/c16.ppm" >"$T/t9_8.tga" 2>/dev/null
ppmtotga -mono -norle "$TMP/grey.pgm" >"$T/t3_8.tga" 2>/dev/null
ppmtotga -mono "$TMP/grey.pgm" >"$T/t11_8.tga" 2>/dev/null
pamtotga -rgb -norle "$TMP/alpha.pam" >"$T/t2_32.tga" 2>/dev/null
pamtotga -rgb "$TMP/alpha.pam" >"$T/t10_32.tga" 2>/dev/null
$IM "$TMP/rgb.png" -orient TopLeft "$T/t2_topleft.tga"
$IM "$TMP/rgb.png" -orient TopRight "$T/t2_topright.tga"
$IM "$TMP/rgb.png" -compress RLE -orient TopLeft "$T/t10_topleft.tga"
$IM "$TMP/rgb.png" -define tga:bits-per-pixel=16 "$T/t2_16.tga" 2>/dev/null || true
for f in "$T"/*.pcx; do i=$((i + 1)); seed pcx "$f" $(( i % 3 == 0 ? 0 : (i * 53) % 256 )); done
for f in "$T"/*.tga; do i=$((i + 1)); seed tga "$f" $(( i % 3 == 0 ? 0 : (i * 53) % 256 )); done

# ---- Metafiles: EMF by libEMF (the metafile tests' writer, built in the main tree) and by the
# small writers below, which also make the WMF files and the bitmap records libEMF leaves out.
EMF_WRITER=${TARNELO_BUILD:-../build}/tests/metafile/metafile_emf_writer
[ -x "$EMF_WRITER" ] || { echo "make-seeds.sh: build the main tree first ($EMF_WRITER is missing)" >&2; exit 1; }
M=$TMP/metafiles
mkdir -p "$M/emf" "$M/wmf"
"$EMF_WRITER" "$M/emf"
python3 - "$M" <<'PY'
import struct, sys
out = sys.argv[1]
def pad4(b):
    return b + b"\0" * (-len(b) % 4)
def bmi(w, h, bpp, palette=b""):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, 0, 3780, 3780, len(palette) // 4, 0) + palette
def rows(w, h, bpp, f):  # bottom-up rows padded to 4 bytes; f(x, y) gives the pixel's bytes
    stride = (w * bpp + 31) // 32 * 4
    data = b""
    for y in range(h):
        r = b"".join(f(x, y) for x in range(w)) if bpp >= 8 else f(0, y)
        data += r + b"\0" * (stride - len(r))
    return data
rgb = lambda x, y: bytes([(x * 60) % 256, (y * 80) % 256, 200])
pal4 = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in ((255, 0, 0), (0, 160, 0), (0, 0, 255), (250, 200, 0)))
# ---- EMF
def rec(t, *fields, raw=b""):
    payload = pad4(b"".join(fields) + raw)
    return struct.pack("<II", t, 8 + len(payload)) + payload
I = lambda *v: struct.pack(f"<{len(v)}i", *v)
U = lambda *v: struct.pack(f"<{len(v)}I", *v)
F = lambda *v: struct.pack(f"<{len(v)}f", *v)
def emf(name, w, h, records, handles=8):
    records = records + [rec(14, U(0, 16, 20))]
    desc = pad4("Tarnelo\0seed\0\0".encode("utf-16-le"))
    size = 108 + len(desc)
    total = size + sum(len(r) for r in records)
    # A reference device of 1024 x 768 pixels on 320 x 240 mm: 3.2 pixels a millimetre.
    head = U(1, size) + I(0, 0, w - 1, h - 1) + I(0, 0, w * 1000 // 32, h * 1000 // 32) + U(0x464D4520, 0x10000)
    head += U(total, len(records) + 1) + struct.pack("<HH", handles, 0) + U(len(desc) // 2, 108, 0)
    head += I(1024, 768, 320, 240) + U(0, 0, 0) + I(320000, 240000)
    with open(f"{out}/emf/{name}", "wb") as f:
        f.write(head + desc + b"".join(records))
def stretch_dib(x, y, w, h, dw, dh, info, bits, rop=0x00CC0020):
    return rec(81, I(x, y, x + dw, y + dh), I(x, y, 0, 0, w, h), U(80, len(info), 80 + len(info), len(bits), 0, rop),
               I(dw, dh), raw=info + bits)
def dib_to_device(x, y, w, h, info, bits):
    return rec(80, I(x, y, x + w, y + h), I(x, y, 0, 0, w, h), U(76, len(info), 76 + len(info), len(bits), 0, 0, h),
               raw=info + bits)
def blit(x, y, w, h, info, bits, rop=0x00CC0020):
    return rec(76, I(x, y, x + w, y + h), I(x, y, w, h), U(rop), I(0, 0), F(1, 0, 0, 1, 0, 0), U(0xFFFFFF, 0),
               U(100, len(info), 100 + len(info), len(bits)), raw=info + bits)
def region(*rects):
    data = b"".join(I(*r) for r in rects)
    l, t = min(r[0] for r in rects), min(r[1] for r in rects)
    rt, b = max(r[2] for r in rects), max(r[3] for r in rects)
    return U(32, 1, len(rects), len(data)) + I(l, t, rt, b) + data
def brush(ih, colour, style=0, hatch=0):
    return rec(39, U(ih, style, colour, hatch))
select = lambda ih: rec(37, U(ih))
box = lambda t, l, tp, r, b: rec(t, I(l, tp, r, b))
emf("dib_records.emf", 64, 48, [
    stretch_dib(2, 2, 4, 3, 20, 15, bmi(4, 3, 24), rows(4, 3, 24, rgb)),
    dib_to_device(30, 4, 4, 2, bmi(4, 2, 4, pal4), rows(4, 2, 4, lambda x, y: bytes([0x01 + 0x22 * y, 0x23]))),
    blit(40, 20, 2, 2, bmi(2, -2, 32), b"".join(struct.pack("<I", c) for c in (0xFF0000, 0x00FF00, 0x0000FF, 0x808080))),
    stretch_dib(4, 30, 8, 1, 16, 8, bmi(8, 1, 1, pal4[:8]), b"\xA5\0\0\0", rop=0x008800C6),
])
emf("clip_regions.emf", 64, 48, [
    brush(1, 0x0000FF), select(1),
    rec(94, U(2, 0, 32, 40 + 8, 32 + 48, 32), raw=bmi(8, 8, 1, pal4[:8]) + b"".join(bytes([0xAA >> (y % 2), 0, 0, 0]) for y in range(8))),
    rec(33), box(30, 4, 4, 40, 30), box(43, 0, 0, 64, 48), rec(34, I(-1)),
    rec(75, U(len(region((10, 10, 20, 20), (30, 5, 50, 15))), 1), raw=region((10, 10, 20, 20), (30, 5, 50, 15))),
    select(2), box(42, 5, 5, 60, 40),
    rec(75, U(0, 5)),
    rec(71, I(0, 0, 63, 47), U(len(region((40, 30, 60, 46))), 1), raw=region((40, 30, 60, 46))),
    rec(118, I(0, 0, 63, 10), U(2, 1, 0), I(0, 0), struct.pack("<4H", 0xFF00, 0, 0, 0), I(63, 10),
        struct.pack("<4H", 0, 0, 0xFF00, 0), U(0, 1)),
    rec(40, U(2)),
])
emf("path_pen.emf", 64, 48, [
    rec(95, U(1, 0, 0, 0, 0), U(0x00010000 | 0x1, 3, 0, 0x00008000, 0, 0)),  # geometric dashed pen, 3 wide
    select(1), brush(2, 0x00C0C0), select(2),
    rec(59), rec(27, I(5, 40)), rec(88, I(5, 5, 60, 40), U(3), struct.pack("<6h", 20, 0, 40, 0, 60, 40)),
    rec(54, I(30, 45)), rec(61), rec(60), rec(63, I(5, 0, 60, 45)),
    rec(35, F(0.9, 0.2, -0.2, 0.9, 8, 2)), rec(41, I(32, 24), U(12), F(30, 200)),
    rec(36, F(1, 0, 0, 1, 0, 0), U(1)),
    rec(87, I(0, 0, 63, 47), U(4), struct.pack("<8h", 1, 1, 62, 1, 62, 46, 1, 46)),
    rec(17, U(8)), rec(9, I(640, 480)), rec(11, I(64, 48)), rec(44, I(100, 100, 300, 200), I(40, 30)),
])
emf("text_records.emf", 96, 32, [
    rec(82, U(1), I(-18, 0, 0, 0, 700), bytes([0, 1, 0, 204, 0, 0, 0, 0]), pad4(("Arial".ljust(32, "\0")).encode("utf-16-le"))),
    select(1), rec(24, U(0x0000A0)), rec(22, U(24)),
    rec(84, I(0, 0, 95, 31), U(1), F(1, 1), I(4, 24), U(6, 76, 0), I(0, 0, 0, 0), U(76 + 12),
        raw="Привет".encode("utf-16-le") + I(12, 12, 12, 12, 12, 12)),
    rec(83, I(0, 0, 95, 31), U(1), F(1, 1), I(50, 24), U(4, 76, 4), I(48, 4, 90, 28), U(0), raw=b"\xcf\xf0\xe8\xe2"),
])
# ---- WMF: the records' 16-bit parameters in the order the file keeps them
def wrec(fn, *params, raw=b""):
    body = struct.pack(f"<{len(params)}H", *[p & 0xFFFF for p in params]) + raw
    body += b"\0" * (len(body) % 2)
    return struct.pack("<IH", 3 + len(body) // 2, fn) + body
def colour(c):
    return (c & 0xFFFF, c >> 16)
def wmf(name, records, place=None, objects=8):
    records = records + [wrec(0)]
    body = b"".join(records)
    head = b""
    if place:
        head = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, *place, 0)
        s = 0
        for i in range(0, len(head), 2):
            s ^= struct.unpack_from("<H", head, i)[0]
        head += struct.pack("<H", s)
    biggest = max(len(r) // 2 for r in records)
    head += struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, objects, biggest, 0)
    with open(f"{out}/wmf/{name}", "wb") as f:
        f.write(head + body)
def packed_dib(w, h, bpp, palette, bits):
    return bmi(w, h, bpp, palette) + bits
wmf("shapes.wmf", [
    wrec(0x020B, 0, 0), wrec(0x020C, 480, 640),
    wrec(0x02FA, 0, 3, 0, *colour(0x000000)), wrec(0x012D, 0),
    wrec(0x02FC, 0, *colour(0x0000FF), 0), wrec(0x012D, 1),
    wrec(0x041B, 200, 300, 20, 20),  # bottom, right, top, left
    wrec(0x02FC, 2, *colour(0x00A000), 3), wrec(0x012D, 2),
    wrec(0x0418, 460, 620, 260, 340), wrec(0x061C, 60, 60, 460, 300, 240, 20),
    wrec(0x0324, 3, 400, 60, 450, 200, 400, 340),  # a triangle: count, then x, y
    wrec(0x0538, 2, 4, 3, 500, 20, 600, 20, 600, 120, 500, 120, 520, 40, 580, 40, 550, 100),
    wrec(0x0817, 300, 600, 200, 500, 460, 620, 260, 340), wrec(0x081A, 250, 150, 250, 100, 300, 200, 200, 100),
    wrec(0x0830, 400, 200, 400, 100, 460, 200, 360, 100),
    wrec(0x0214, 470, 10), wrec(0x0213, 470, 630), wrec(0x041F, *colour(0xFF00FF), 5, 5),
    wrec(0x0106, 2), wrec(0x0104, 7), wrec(0x041B, 100, 100, 50, 50), wrec(0x01F0, 1),
], place=(0, 0, 640, 480, 1440))
wmf("text.wmf", [
    wrec(0x0103, 8), wrec(0x020C, 120, 400), wrec(0x020E, 30, 100),
    wrec(0x02FB, raw=struct.pack("<5h8B", -40, 0, 0, 0, 700, 1, 0, 0, 204, 0, 0, 0, 0) + b"Arial\0"),
    wrec(0x012D, 0), wrec(0x0209, *colour(0x0000C0)), wrec(0x012E, 24), wrec(0x0102, 2), wrec(0x0201, *colour(0xE0E0E0)),
    wrec(0x0521, 6, raw=b"\xcf\xf0\xe8\xe2\xe5\xf2" + struct.pack("<hh", 40, 10)),
    wrec(0x0A32, 100, 200, 4, 2, raw=struct.pack("<4h", 190, 60, 380, 110) + b"Test" + struct.pack("<4h", 30, 30, 30, 30)),
], objects=4)
img = packed_dib(4, 3, 24, b"", rows(4, 3, 24, rgb))
pal_img = packed_dib(4, 2, 4, pal4, rows(4, 2, 4, lambda x, y: bytes([0x01 + 0x22 * y, 0x23])))
wmf("dib.wmf", [
    wrec(0x020B, 0, 0), wrec(0x020C, 48, 64),
    wrec(0x0F43, *colour(0x00CC0020), 0, 3, 4, 0, 0, 15, 20, 2, 2, raw=img),  # rop, usage, src h, w, y, x, dest h, w, y, x
    wrec(0x0B41, *colour(0x00CC0020), 3, 4, 0, 0, 10, 12, 30, 40, raw=img),
    wrec(0x0940, *colour(0x00CC0020), 0, 0, 2, 4, 2, 30, raw=pal_img),
    wrec(0x0D33, 0, 2, 0, 0, 0, 2, 4, 40, 4, raw=pal_img),
    wrec(0x0142, 0, 0, raw=packed_dib(8, 8, 1, pal4[:8], b"".join(bytes([0x55 << (y % 2) & 0xFF, 0, 0, 0]) for y in range(8)))),
    wrec(0x012D, 0), wrec(0x061D, *colour(0x00F00021), 10, 20, 34, 2),
], place=(0, 0, 64, 48, 96))
wmf("regions.wmf", [
    wrec(0x020B, 0, 0), wrec(0x020C, 48, 64),
    wrec(0x00F7, 0x300, 2, raw=struct.pack("<8B", 255, 0, 0, 0, 0, 0, 255, 0)), wrec(0x0234, 0),
    wrec(0x02FC, 0, 0, 0x0100, 0),  # a palette-index brush
    wrec(0x06FF, 0, 0, 0, 0, 0, 2, 4, 5, 5, 60, 40, raw=struct.pack("<5h", 2, 5, 15, 5, 30) + struct.pack("<h", 2)
         + struct.pack("<7h", 4, 20, 40, 10, 20, 40, 60) + struct.pack("<h", 4)),
    wrec(0x0228, 2, 1), wrec(0x0429, 2, 1, 2, 2), wrec(0x012A, 2), wrec(0x012C, 2),
    wrec(0x001E), wrec(0x0416, 40, 50, 10, 10), wrec(0x0415, 30, 30, 20, 20), wrec(0x041B, 48, 64, 0, 0),
    wrec(0x0127, 0xFFFF), wrec(0x0220, 3, 3), wrec(0x0418, 45, 60, 25, 30),
], place=(0, 0, 64, 48, 96))
wmf("plain.wmf", [
    wrec(0x0103, 8), wrec(0x020B, -100, -50), wrec(0x020C, 200, 300), wrec(0x0410, 1, 2, 1, 1),
    wrec(0x02FC, 0, *colour(0x808000), 0), wrec(0x012D, 0), wrec(0x0418, 100, 200, -50, -100),
    wrec(0x0325, 3, -100, -50, 0, 100, 200, -50),
])
PY
for f in "$M"/*/*; do i=$((i + 1)); seed "$(basename "$(dirname "$f")")" "$f" $(( i % 3 == 0 ? 0 : (i * 53) % 256 )); done

# ---- The program's own files.
python3 - <<'PY'
import os, struct
SEP = b"\x1e\x1e\x1e\x1e"
def put(target, name, data):
    os.makedirs(f"corpus/{target}", exist_ok=True)
    with open(f"corpus/{target}/{name}", "wb") as f:
        f.write(data)
def cp(s):
    return s.encode("cp1251")
def text(s, cap):
    b = cp(s)[:cap]
    return bytes([len(b)]) + b + b"\0" * (cap - len(b))
def record(name, ks=(0,) * 5, ps=(0,) * 4, s=("",) * 4, b1=0, scale=(0.0, 0.0), flags=(0, 0),
           fs=(0.0,) * 4, cs=(0,) * 3, pad=b"\0"):
    r = text(name, 183) + struct.pack("<5i4i", *ks, *ps)
    r += text(s[0], 240) + text(s[1], 240) + text(s[2], 240) + text(s[3], 120)
    r += bytes([b1]) + pad * 7 + struct.pack("<dd", *scale) + bytes(flags) + pad * 2
    r += struct.pack("<4f3I", *fs, *cs)
    assert len(r) == 1120, len(r)
    return r
recs = [
    record("invert"),
    record("wave", ks=(12, 30, 1, 0, 0), fs=(0.5, 1.25, 0, 0)),
    record("Надпись", ks=(10, 20, 0, 0, 0), s=("Привет, мир", "", "", "Arial"), cs=(0x0000FF, 0xFFFFFF, 0),
           flags=(1, 0)),
    record("mod", ks=(640, 480, 1, 0, 0), scale=(1.5, 0.75), b1=1, pad=b"\xAA"),
]
put("action_records", "one", bytes([1]) + recs[0])
put("action_records", "three", bytes([3]) + b"".join(recs[:3]))
put("action_records", "fewer_asked", bytes([2]) + b"".join(recs))
put("action_records", "padding", bytes([1]) + recs[3])

# One valid record of every key, replayed on picture choice pic (the key byte 255 keeps the
# record's own name). Asset paths are those of another machine: found by their file names.
home = "C:\\Program Files\\Tarnelo\\"
def replay(name, pic, **fields):
    put("replay_record", name + ("" if pic == 0 else f"_{pic}"), bytes([255, pic]) + record(name, **fields))
replay("Contrast", 0, ps=(20, 30, 0, 0))
replay("Balance", 3, ps=(10, -20, 30, 0), flags=(1, 0))
replay("Balance", 0, ps=(-50, 50, 5, 0))
replay("Hue&Sat", 0, ps=(40, -30, 0, 0))
replay("Resize", 0, ks=(2, 0, 0, 0, 0), scale=(1.5, 0.5))
replay("Resize", 4, ks=(0, 0, 0, 0, 0), scale=(0.01, 3.0))
replay("Crop", 0, fs=(0.1, 0.2, 0.8, 0.9))
for key in ("Rot90CW", "Rot90CCW", "Rot180", "Mirror", "Flip", "Mosaic", "Sepia", "Gray", "Negativ", "Emboss"):
    replay(key, 2 if key.startswith("Rot") else 0)
replay("Spray", 0, ps=(5, 0, 0, 0))
replay("Blur", 3, ps=(3, 0, 0, 0), flags=(1, 0))
replay("Wave", 3, ps=(10, 5, 1, 0))
replay("Colorise", 0, cs=(0x00336699, 0, 0))
replay("MonoNoise", 0, ps=(30, 0, 0, 0))
replay("ColorNoise", 8, ps=(40, 0, 0, 0))
replay("ClassicFrame", 3, s=("", home + "Super\\tile.png", "", ""), ps=(12, 9, 2, 0), flags=(1, 0),
       cs=(0x00336699, 0, 0))
replay("Mask", 3, s=("", home + "Masks\\oval.png", "", ""), ps=(2, 0, 60, 0), ks=(0, 0, 0, 1, 3), flags=(1, 0),
       cs=(0x00102030, 0x00C0B0A0, 0x000000FF))
replay("Mask", 0, s=(home + "Textures\\cloth.png", home + "Masks\\oval.png", "", ""), ps=(3, 1, 100, 0),
       ks=(0, 0, 0, 4, 1))
replay("LiteFrame", 3, s=("", home + "Lite\\frame.png", "", ""), ps=(5, 0, 0, 0))
replay("Borders", 3, ps=(10, 5, 0, 0), ks=(1, 0, 0, 0, 0), cs=(0x00102030, 0x00FF0000, 0x0000FF00))
replay("Borders", 0, ps=(6, 2, 0, 0), ks=(2, 0, 0, 0, 0), s=(home + "Textures\\cloth.png", "", "", ""), flags=(1, 0))
replay("Borders", 7, ps=(4, 1, 0, 0), ks=(3, 0, 0, 1, 0))
replay("Raiser", 3, ps=(4, 30, 0, 0), flags=(1, 0), cs=(0x00336699, 0, 0))
replay("Shadow", 0, ps=(0, 11, 3, 0), flags=(1, 0), cs=(0x00204080, 0, 0))
replay("Decorate", 3, s=(home + "Decor\\square.png", "", "", ""), ps=(4, 50, 30, 0))
replay("Text", 3, s=("Привет", "", "мир", "DejaVu Sans"), ks=(0, 10, 5, 18, 0), ps=(20, 0, 0, 0), b1=1,
       cs=(0x00FFFFFF, 0, 0x000000FF), flags=(0, 1))
replay("Text", 0, s=("Надпись", "третья", "вторая", "Liberation Serif"), ks=(0, 0, 0, 8, 0), flags=(1, 0))

lines = ["Инвертировать", "Волна", "", "Надпись «Привет»"]
put("text_lines", "utf8_crlf", "".join(l + "\r\n" for l in lines).encode())
put("text_lines", "cp1251_lf", "\n".join(lines).encode("cp1251"))
put("text_lines", "cr_only", b"one\rtwo\r\rthree")
put("text_lines", "bom", "\ufeffпервая\r\nвторая\r\n".encode())
put("text_lines", "empty", b"")

pos = ["/home/user/Фото/вывод", "1", "85", "2", "Фото №", "640", "Nol", "Limit"]
put("output_settings", "limit_width", "".join(l + "\r\n" for l in pos).encode())
put("output_settings", "limit_height", "\r\n".join(pos[:5] + ["Nol", "480", "Limit"]).encode("cp1251"))
put("output_settings", "no_limit", "\r\n".join(pos[:7] + ["Nol"]).encode())

qzp = "/home/user/Фото/1.jpg\r\n/home/user/Фото/2.png\r\n".encode()
lst = "Инвертировать\r\nВолна\r\n".encode()
put("project", "two_actions", SEP.join([qzp, lst, recs[0] + recs[1], "".join(l + "\r\n" for l in pos).encode()]))
put("project", "no_actions", SEP.join([qzp, b"", b"", "\r\n".join(pos[:7] + ["Nol"]).encode("cp1251")]))
put("script", "two_actions", SEP.join([lst, recs[0] + recs[1]]))
put("script", "captions_only", SEP.join([lst, b""]))

put("dirs_lst", "three", "/home/user/a.qzp\r\n/home/user/Проект.qzp\r\n/tmp/c.qzp\r\n".encode())
put("dirs_lst", "clear", b"Clear\r\n")
put("dirs_lst", "seven", "".join(f"/p/{i}.qzp\r\n" for i in range(7)).encode())
put("view_atp", "view", b"View")
put("view_atp", "long", ("Вид " * 20 + "\r\nвторая").encode("cp1251"))

def cform(state, l, t, w, h, preview, side, limit, pad=b"\0"):
    def t10(s):
        b = s.encode("cp1251")[:10]
        return bytes([len(b)]) + b + pad * (10 - len(b))
    r = bytes([state]) + pad * 3 + struct.pack("<4i", l, t, w, h) + t10(preview) + t10(side) + t10(limit)
    r += pad * (56 - len(r))
    assert len(r) == 56
    return r
put("cform_atp", "normal", cform(0, 100, 80, 909, 616, "257", "Right", "0"))
put("cform_atp", "maximised_list", cform(2, -8, -8, 1936, 1056, "300", "Left", "6", pad=b"\x55"))
put("cform_atp", "damaged", cform(7, 0, 0, 0, -5, "abc", "Up", "9"))
PY
mkdir -p dict
printf '# The separator of the files in one input.\n"\\x1e\\x1e\\x1e\\x1e"\n"Limit"\n"Nol"\n"\\x0d\\x0a"\n' >dict/project.dict
cp dict/project.dict dict/script.dict
# The metafiles' record types (EMF: 32 bits, WMF: 16), as the players name them.
{
  echo '# EMF record types and the signature.'
  echo '" EMF"'
  sed -n '/^enum : uint32_t {/,/^};/p' ../metafile/Emf.cpp | grep -oP '= \K[0-9]+' |
    while read -r n; do printf '"\\x%02x\\x00\\x00\\x00"\n' "$n"; done
} >dict/emf.dict
{
  echo '# WMF record functions and the placeable key.'
  echo '"\xd7\xcd\xc6\x9a"'
  grep -oP 'k\w+ = 0x\K[0-9A-F]{4}' ../metafile/Wmf.cpp |
    while read -r h; do printf '"\\x%s\\x%s"\n' "${h:2:2}" "${h:0:2}"; done
} >dict/wmf.dict
du -sh corpus/*
