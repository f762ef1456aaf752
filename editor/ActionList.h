#pragma once
// The action list: captions in ActList, parallel by position to ActionRecords[1..].
// Every command that records an action goes through Record().
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <QString>
#include <functional>

#include "editor/ActionRec.h"

namespace editor {

// Status panel 0's text when a command finds the list full (short: the panel is narrow).
inline const QString kActionListFull = QStringLiteral("Список действий полон (50): действие не записано");

class ActionList : public QObject {
 public:
  using StatusSink = std::function<void(const QString&)>;
  ActionList(QListWidget* list, StatusSink status, QObject* parent = nullptr);

  QListWidget* List() const { return list_; }
  int Count() const { return list_->count(); }

  // ActionIndex := count + 1; writes the key, lets fill write the key's fields and adds
  // the caption. With the list full nothing is written, the status bar says so, and the
  // result is false.
  bool Record(const QString& key, const std::function<void(TActionRec&)>& fill, const QString& caption);

  // Removes the selected caption and moves the later records one slot down.
  void DeleteSelected();
  // Empties the captions; the records stay but no longer count.
  void Clear() { list_->clear(); }
  bool HasSelection() const;
  // Pop-up menu state: every item but the second follows the selection.
  void UpdatePopup(QMenu* popup) const;

  // Caption of a "Text" action from its first line.
  static QString TextCaption(const QString& firstLine);

 private:
  QListWidget* list_;
  StatusSink status_;
};

}  // namespace editor
