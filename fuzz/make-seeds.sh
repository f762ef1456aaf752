#!/usr/bin/env bash
# Makes the committed seed corpora in fuzz/corpus/: small valid files of every kind the
# targets read, the pictures by ImageMagick's and netpbm's encoders (see deps.sh), the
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
du -sh corpus/*
