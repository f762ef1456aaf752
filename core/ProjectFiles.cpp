#include "core/ProjectFiles.h"

#include "core/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace core {

namespace {

[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

constexpr int kPosLines = 8;
const QString kNol = QStringLiteral("Nol");
const QString kLimit = QStringLiteral("Limit");

int ParseNumber(const QString& text, const QString& fileName, int lineNo) {
  bool ok = false;
  const int v = text.toInt(&ok, 10);
  if (!ok)
    Fail(QStringLiteral("Файл %1, строка %2: «%3» не является допустимым целым числом")
             .arg(fileName).arg(lineNo + 1).arg(text));
  return v;
}

void EnsureFolder(const QString& folder) {
  if (QFileInfo(folder).isDir()) return;
  if (!QDir().mkpath(folder)) Fail(QStringLiteral("Не удалось создать папку %1").arg(Shown(folder)));
}

void RequireRecords(const QStringList& captions, std::span<const editor::TActionRec> records) {
  if (records.size() < size_t(captions.size()))
    throw std::invalid_argument("fewer action records than captions");
}

// Both files of an action list, into a save that may hold more.
void AddActionList(FileSet& set, const ActionFiles& files, const QStringList& captions,
                   std::span<const editor::TActionRec> records) {
  RequireRecords(captions, records);
  set.Add(files.records, editor::SerializeActionRecords(records.first(size_t(captions.size()))));
  set.AddLines(files.captions, captions);
}

// Runs one save of several files; a failure says what was not saved and that the files
// on disk are still the earlier ones.
void Saving(const QString& what, const QString& kept, const std::function<void()>& save) {
  try {
    save();
  } catch (const codecs::PartlyWrittenError& e) {
    Fail(QStringLiteral("%1 сохранён не полностью. %2.").arg(what, QString::fromUtf8(e.what())));
  } catch (const std::runtime_error& e) {
    Fail(QStringLiteral("%1 не сохранён. %2.\n%3").arg(what, QString::fromUtf8(e.what()), kept));
  }
}

}  // namespace

QStringList OutputSettingsLines(const OutputSettings& s) {
  return {s.folder,
          QString::number(s.format),
          QString::number(s.quality),
          QString::number(s.rule),
          s.word,
          s.byWidth ? QString::number(s.width) : kNol,
          s.byHeight ? QString::number(s.height) : kNol,
          s.limitAll ? kLimit : kNol};
}

OutputSettings ParseOutputSettings(const QStringList& lines, const OutputSettings& current,
                                   const QString& fileName) {
  if (lines.size() < kPosLines)
    Fail(QStringLiteral("Файл настроек вывода %1 повреждён: в нём %2 строк вместо %3")
             .arg(fileName).arg(lines.size()).arg(kPosLines));
  OutputSettings s = current;
  s.folder = lines[0];
  s.format = std::clamp(ParseNumber(lines[1], fileName, 1), 0, 4);
  s.quality = std::clamp(ParseNumber(lines[2], fileName, 2), 10, 100);
  s.rule = std::clamp(ParseNumber(lines[3], fileName, 3), 0, 3);
  s.word = lines[4];
  s.limitAll = lines[7] == kLimit;
  if (s.limitAll) {
    // The two sides are radio buttons of one group, set in this order: a height line that
    // is a number takes the choice from the width.
    s.byWidth = lines[5] != kNol;
    if (s.byWidth) s.width = std::clamp(ParseNumber(lines[5], fileName, 5), 5, 10000);
    s.byHeight = lines[6] != kNol;
    if (s.byHeight) {
      s.height = std::clamp(ParseNumber(lines[6], fileName, 6), 5, 10000);
      s.byWidth = false;
    }
  }
  return s;
}

QString ProjectSideFolder(const QString& programFolder) { return QDir::cleanPath(programFolder + QStringLiteral("/PScripts")); }

ProjectSideFiles ProjectSideFilesFor(const QString& programFolder, const QString& projectFile) {
  const QString base = ProjectSideFolder(programFolder) + u'/' + QFileInfo(projectFile).fileName();
  ProjectSideFiles f;
  f.records = base + QStringLiteral(".qzs");
  f.captions = base + QStringLiteral(".qzs.lst");
  f.output = base + QStringLiteral(".pos");
  return f;
}

ActionFileData ReadActionList(const ActionFiles& files) {
  ActionFileData list;
  list.captions = ReadTextLines(files.captions).mid(0, editor::kMaxActions);
  const QByteArray bytes = ReadFileBytes(files.records);
  try {
    list.records = editor::ParseActionRecords(bytes, int(list.captions.size()));
  } catch (const std::exception& e) {
    Fail(QStringLiteral("%1: %2").arg(Shown(files.records), QString::fromUtf8(e.what())));
  }
  return list;
}

void WriteActionList(const ActionFiles& files, const QStringList& captions, std::span<const editor::TActionRec> records) {
  FileSet set;
  AddActionList(set, files, captions, records);
  set.Commit();
}

ProjectData ReadProject(const QString& programFolder, const QString& projectFile,
                        const OutputSettings& currentOutput) {
  const ProjectSideFiles side = ProjectSideFilesFor(programFolder, projectFile);
  ProjectData p;
  p.files = ReadTextLines(projectFile);
  p.actions = ReadActionList(side);
  p.output = ParseOutputSettings(ReadTextLines(side.output), currentOutput, Shown(side.output));
  return p;
}

void WriteProject(const QString& programFolder, const QString& projectFile, const QStringList& files,
                  const QStringList& captions, std::span<const editor::TActionRec> records,
                  const OutputSettings& output) {
  RequireRecords(captions, records);
  const ProjectSideFiles side = ProjectSideFilesFor(programFolder, projectFile);
  Saving(QStringLiteral("Проект"), QStringLiteral("Файлы проекта на диске остались прежними."), [&] {
    EnsureFolder(ProjectSideFolder(programFolder));
    FileSet set;
    set.AddLines(projectFile, files);
    AddActionList(set, side, captions, records);
    set.AddLines(side.output, OutputSettingsLines(output));
    set.Commit();
  });
}

QString ScriptsFolder(const QString& programFolder) { return QDir::cleanPath(programFolder + QStringLiteral("/Scripts")); }

QString CheckScriptName(const QString& name) {
  if (name.isEmpty()) return QStringLiteral("Введите название скрипта.");
  if (name == u"." || name == u"..")
    return QStringLiteral("Название скрипта не может быть «.» или «..».");
  if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)))
    return QStringLiteral("Название скрипта не может содержать знаки «/» и «\\» и нулевой символ.");
  return {};
}

ActionFiles ScriptFilesFor(const QString& programFolder, const QString& name) {
  return ScriptFilesOf(ScriptsFolder(programFolder) + u'/' + name + QStringLiteral(".qzs"));
}

ActionFiles ScriptFilesOf(const QString& recordFile) {
  ActionFiles f;
  f.records = recordFile;
  f.captions = recordFile + QStringLiteral(".lst");
  return f;
}

void WriteScript(const QString& programFolder, const QString& name, const QStringList& captions,
                 std::span<const editor::TActionRec> records) {
  const QString refusal = CheckScriptName(name);
  if (!refusal.isEmpty()) Fail(refusal);
  RequireRecords(captions, records);
  Saving(QStringLiteral("Скрипт"), QStringLiteral("Файлы скрипта на диске остались прежними."), [&] {
    EnsureFolder(ScriptsFolder(programFolder));
    WriteActionList(ScriptFilesFor(programFolder, name), captions, records);
  });
}

ActionFileData ReadScript(const QString& recordFile) { return ReadActionList(ScriptFilesOf(recordFile)); }

}  // namespace core
