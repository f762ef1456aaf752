#pragma once
// The small windows of the action and project pages: the script name, the script list, and
// the hidden batch window whose folder edit serves "Добавить папку".
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace core {

// "Введите название скрипта": Edit1 keeps the last name typed for the whole run.
class TNaScr : public QDialog {
  Q_OBJECT
 public:
  explicit TNaScr(QWidget* parent = nullptr);
  QLineEdit* Edit1 = nullptr;
  QPushButton* Button1 = nullptr;  // ОК
};

// "Загрузить скрипт": the scripts of the program's "Scripts" folder.
class TLoadScript : public QDialog {
  Q_OBJECT
 public:
  explicit TLoadScript(QWidget* parent = nullptr);
  // Points the list at the "Scripts" folder (names of "*.qzs" files); run before each showing.
  void FormActivate();
  // Удалить: asks, then deletes the selected ".qzs" file only; the list is read again.
  void Button1Click();
  // The full name of the selected file; empty when none is selected.
  QString SelectedFile() const;
  QString Folder() const { return folder_; }

  QListWidget* SCBox = nullptr;
  QPushButton* Button1 = nullptr;  // Удалить
  QPushButton* Button2 = nullptr;  // Загрузить
  QPushButton* Button3 = nullptr;  // Закрыть

 private:
  QString folder_;
};

// The batch window: no command opens it; its folder edit DE keeps the last folder chosen.
class TBatch : public QDialog {
  Q_OBJECT
 public:
  explicit TBatch(QWidget* parent = nullptr);
  QLineEdit* DE = nullptr;
  // The folder dialog, starting at DE's text; a chosen folder becomes DE's text. False when
  // cancelled (DE keeps its text).
  bool ChooseFolder();
};

}  // namespace core
