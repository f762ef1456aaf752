/*
 * Writes small pictures and raw files to disk and answers the file and modal dialogs while a test
 * runs. ChooserScript installs its callbacks on construction, answers from queues that the test
 * fills beforehand and puts the former callbacks back on destruction, so it must outlive the
 * commands it answers. The picture writers return the path they were given, so a call can go
 * straight into such a queue.
 */
#pragma once
// Picture files and dialog answers for the project page tests.
#include "editor/Modal.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>

#include "codecs/Codecs.h"
#include "core/FileChooser.h"
#include "gfx/Bitmap32.h"

namespace coretest {

// A w × h picture whose pixels tell its size apart from others: a gradient over a colour.
inline gfx::Bitmap32 Picture(int w, int h, uint32_t base = 0xFF204060u) {
  gfx::Bitmap32 b(w, h);
  // The offset stays in 0..63, so with the default blue of 0x60 it reaches at most 0x9F and does
  // not carry into green.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, base + uint32_t((x * 7 + y * 3) & 0x3F));
  return b;
}

inline QString WritePng(const QString& path, int w, int h, uint32_t base = 0xFF204060u) {
  codecs::SavePng(Picture(w, h, base), path.toStdString());
  return path;
}

inline QString WriteJpeg(const QString& path, int w, int h) {
  codecs::SaveJpeg(Picture(w, h), path.toStdString(), 90);
  return path;
}

// A failed ASSERT ends this helper and not the test that called it.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

inline QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Answers the file dialogs from queues; counts how often each was shown. An empty queue
// answers "cancelled".
struct ChooserScript {
  std::deque<QStringList> openFiles;
  std::deque<QString> openFile, saveFile, folder;
  std::deque<int> modal;
  std::function<void(QDialog&)> beforeModal;
  int openFilesShown = 0, openFileShown = 0, saveFileShown = 0, folderShown = 0, modalShown = 0;
  QStringList folderStarts;
  core::FileChooser previous;
  editor::ModalRunner previousModal;

  // The callbacks hold this object's address, so it must not be copied or moved while they are
  // installed.
  ChooserScript() {
    core::FileChooser c;
    c.openFiles = [this](QWidget*, const QString&, const QString&) {
      ++openFilesShown;
      return Pop(openFiles, QStringList());
    };
    c.openFile = [this](QWidget*, const QString&, const QString&, const QString&) {
      ++openFileShown;
      return Pop(openFile, QString());
    };
    c.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
      ++saveFileShown;
      return Pop(saveFile, QString());
    };
    c.folder = [this](QWidget*, const QString&, const QString& start) {
      ++folderShown;
      folderStarts << start;
      return Pop(folder, QString());
    };
    previous = core::SetChooser(c);
    previousModal = editor::SetModalRunner([this](QDialog& d) {
      ++modalShown;
      // Runs before the answer is taken, so the hook can still push one for this dialog.
      if (beforeModal) beforeModal(d);
      return Pop(modal, int(QDialog::Rejected));
    });
  }
  ~ChooserScript() {
    editor::SetModalRunner(previousModal);
    core::SetChooser(previous);
  }

  template <class T>
  static T Pop(std::deque<T>& q, T none) {
    if (q.empty()) return none;
    T v = q.front();
    q.pop_front();
    return v;
  }
};

}  // namespace coretest
