#pragma once
// A project on disk: the ".qzp" list of image paths wherever the user keeps it, and three
// side files in the program folder's "PScripts", named after the project file's bare name:
// ".qzs" (action records), ".qzs.lst" (their captions), ".pos" (output settings).
// Scripts are the same record and caption pair in "Scripts".
// Reading is all or nothing: every file is read and checked before anything is returned, so
// a caller replaces its project only with a complete one. Errors are std::runtime_error with
// a Russian text naming the file.
#include "editor/ActionRec.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

namespace core {

// The settings of the output page.
struct OutputSettings {
  QString folder;
  int format = 0;     // 0 BMP, 1 JPEG, 2 GIF, 3 PNG, 4 TIFF
  int quality = 100;  // 10..100
  int rule = 0;       // naming rule 0..3
  QString word = QStringLiteral("Фото №");
  bool limitAll = false;
  bool byWidth = true;
  bool byHeight = false;
  int width = 480;   // 5..10000
  int height = 320;  // 5..10000
};

// The eight ".pos" lines.
QStringList OutputSettingsLines(const OutputSettings& s);
// Applies ".pos" lines over current (the limit's sides and sizes stay as they are unless line
// 7 is exactly "Limit"). Values are limited to the controls' ranges. Throws on fewer than 8
// lines or a number that is not one.
OutputSettings ParseOutputSettings(const QStringList& lines, const OutputSettings& current,
                                   const QString& fileName = QStringLiteral(".pos"));

struct ActionFiles {
  QString records;   // ".qzs"
  QString captions;  // ".qzs.lst"
};
struct ProjectSideFiles : ActionFiles {
  QString output;  // ".pos"
};

QString ProjectSideFolder(const QString& programFolder);  // programFolder + "/PScripts"
ProjectSideFiles ProjectSideFilesFor(const QString& programFolder, const QString& projectFile);

struct ActionFileData {
  QStringList captions;  // at most kMaxActions
  std::vector<editor::TActionRec> records;  // one per caption
};

struct ProjectData {
  QStringList files;
  ActionFileData actions;
  OutputSettings output;
};

// Reads the ".qzp", its ".qzs.lst" (first 50 lines), ".qzs" and ".pos".
ProjectData ReadProject(const QString& programFolder, const QString& projectFile,
                        const OutputSettings& currentOutput);
// Writes the four files, creating "PScripts" when missing: all of them, or, on a failure,
// none (the error says the project was not saved). records must hold at least one record
// per caption.
void WriteProject(const QString& programFolder, const QString& projectFile, const QStringList& files,
                  const QStringList& captions, std::span<const editor::TActionRec> records,
                  const OutputSettings& output);

// Both files of an action list, read together; a record file shorter than its caption list
// or not a whole number of records is damaged.
ActionFileData ReadActionList(const ActionFiles& files);
// Both files or neither.
void WriteActionList(const ActionFiles& files, const QStringList& captions, std::span<const editor::TActionRec> records);

QString ScriptsFolder(const QString& programFolder);  // programFolder + "/Scripts"
// Empty when the name may be used; else the message to show.
QString CheckScriptName(const QString& name);
ActionFiles ScriptFilesFor(const QString& programFolder, const QString& name);
// The pair for a script's ".qzs" file as the load window lists it: F and F + ".lst".
ActionFiles ScriptFilesOf(const QString& recordFile);
// Checks the name, creates "Scripts" when missing, writes both files or neither.
void WriteScript(const QString& programFolder, const QString& name, const QStringList& captions,
                 std::span<const editor::TActionRec> records);
ActionFileData ReadScript(const QString& recordFile);

}  // namespace core
