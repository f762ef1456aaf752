#pragma once
// The batch run of the output page: every project file loaded, size-limited, replayed,
// rendered and written into the output folder. The start button's caption is the run's
// state; a click while running asks the run to stop before its next file.
//
// The replay stays on the main thread, which lets the event loop run between files; the
// files are read ahead and the outputs written behind it on other threads. While the run
// goes on, every command but the start button and its menu item is refused, and closing
// the window asks the run to stop and closes when it has.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

#include "gfx/Bitmap32.h"

class QAction;
class QShortcut;
class QWidget;

namespace core {

class TMainForm;

inline const QString kRunIdle = QStringLiteral("Начать обработку");
inline const QString kRunGoing = QStringLiteral("Остановить...");
inline const QString kRunStopping = QStringLiteral("Подождите...");
inline const QString kAskCreateFolder = QStringLiteral("Указанной папки не существует. Создать папку?");
inline const QString kAskReplaceOriginals =
    QStringLiteral("Результат обработки будет записан поверх файла проекта «%1». Заменить исходные файлы?");
inline const QString kAskSameOutput = QStringLiteral(
    "Файлы проекта «%1» и «%2» получат одно и то же имя «%3»: записанный позже заменит прежний. Продолжить?");
inline const QString kRelativeFolder = QStringLiteral(
    "Папка для сохранения «%1» указана не полным путём. Укажите папку полностью, начиная с «/».");

// "Обработано " i " изображений из " N "."
QString StoppedMessage(int done, int total);

// Writes picture in output format 0..4 (BMP 32, JPEG at quality, GIF, PNG, TIFF) to path
// through a temporary file renamed over the target.
void WriteOutputPicture(const gfx::Bitmap32& picture, int format, int quality, const QString& path);

// The button of the output folder: the folder dialog starts at the folder's text and puts
// the choice there. Choosing does not count as a change of the project.
void ChooseOutputFolder(TMainForm& form);

// Index of the output page in MPCO.
constexpr int kOutputPage = 2;

class BatchRun : public QObject {
 public:
  // The run of form's output page; form owns it.
  explicit BatchRun(TMainForm* form);

  // The start button and its menu item.
  void Click();
  bool Running() const;
  // The last output path written (the picture-save dialog starts with it).
  const QString& LastOutputPath() const { return lastOutput_; }

  // Files read and size-limited ahead on worker threads while the main thread replays;
  // 0 follows the cores (BatchDepth). No result depends on it.
  int depth = 0;
  // Called as file i (from 0) begins, after the stop test; tests act "during" a file here.
  std::function<void(int index)> fileStarted;
  // For tests, to slow one side: called on a reader thread once file i is read, and on the
  // writer thread before output i is written.
  std::function<void(int index)> sourceRead, outputWriting;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();
  void Lock();
  void Unlock();
  bool AllowedInput(QObject* receiver) const;

  TMainForm* form_;
  QString lastOutput_;
  bool closeAfterRun_ = false;
  bool locked_ = false;
  std::vector<std::pair<QPointer<QWidget>, bool>> widgets_;
  std::vector<std::pair<QPointer<QAction>, bool>> actions_;
  std::vector<std::pair<QPointer<QShortcut>, bool>> shortcuts_;
};

}  // namespace core
