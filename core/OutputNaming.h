#pragma once
// Output names and sizes of the batch run.
// A name is a stem per naming rule with the format's extension appended, so dots in the word
// or in the source's own name stay part of the name.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace core {

// ".bmp", ".jpg", ".gif", ".png", ".tif" for formats 0..4.
QString FormatExtension(int format);

// The sequence number n (from 1) with leading zeros by the number of files in the list:
// 1..8 files none, 9..98 two digits, 99 and more three (numbers from 1000 on in full).
QString SequenceNumber(int n, int fileCount);

// Stem of the output name: rule 0 the source's name without extension; 1 word + " " + that;
// 2 that + " " + word; 3 word + " " + the sequence number of index (from 0).
QString OutputStem(int rule, const QString& sourcePath, const QString& word, int index, int fileCount);
QString OutputPath(const QString& folder, int rule, int format, const QString& sourcePath, const QString& word,
                   int index, int fileCount);

// Empty when the run may start with these settings; else the message to show. The word
// counts only for the rules that use it.
QString CheckOutputTarget(const QString& folder, int rule, const QString& word);

struct PictureSize {
  int64_t width = 0;
  int64_t height = 0;
  bool operator==(const PictureSize&) const = default;
};
// The size the limit gives a width x height picture: by width w := limit, h := round(limit / r)
// with r = width / height; by height likewise; unchanged when off. Every side at least 1.
// Throws std::runtime_error for an empty picture or a result beyond the pixel limit.
PictureSize LimitedSize(int64_t width, int64_t height, bool limitAll, bool byWidth, bool byHeight,
                        int outWidth, int outHeight);

// The canonical path of a file, or of its folder joined with its name when it does not exist.
QString FileKey(const QString& path);
// True when both name the same file (canonical paths where they exist).
bool SameFile(const QString& a, const QString& b);
// Index of the first project file whose path equals one of the run's output paths, else -1.
int FindOverwrittenSource(const QStringList& projectFiles, const QStringList& outputPaths);

}  // namespace core
