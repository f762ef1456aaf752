/*
 * Builds three small dialogs in code and carries out saving and loading action scripts for the
 * main form. The form's handlers run a dialog through editor::RunModal and read its widgets only
 * after Accepted. Windows are reused between openings, so typed text and the selected script carry
 * over. FormActivate has to run before SelectedFile can name a file, because it sets the folder
 * that the name is joined to as well as filling the list.
 */
#include "core/ScriptDialogs.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/FileChooser.h"
#include "core/Forms.h"
#include "core/MainForm.h"
#include "core/ProjectFiles.h"
#include "editor/ActionRec.h"
#include "editor/Guard.h"
#include "editor/Modal.h"

namespace core {

TNaScr::TNaScr(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NaScr"));
  setWindowTitle(QStringLiteral("Введите название скрипта"));
  auto* lay = new QVBoxLayout(this);
  Edit1 = new QLineEdit;
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Button1 = new QPushButton(QStringLiteral("ОК"));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  lay->addWidget(Edit1);
  lay->addWidget(Button1, 0, Qt::AlignRight);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

TLoadScript::TLoadScript(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("LoadScript"));
  setWindowTitle(QStringLiteral("Загрузить скрипт"));
  auto* lay = new QVBoxLayout(this);
  SCBox = new QListWidget;
  SCBox->setObjectName(QStringLiteral("SCBox"));
  lay->addWidget(SCBox, 1);
  auto* row = new QHBoxLayout;
  Button1 = new QPushButton(QStringLiteral("Удалить"));
  Button2 = new QPushButton(QStringLiteral("Загрузить"));
  Button3 = new QPushButton(QStringLiteral("Закрыть"));
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3->setObjectName(QStringLiteral("Button3"));
  for (QPushButton* b : {Button1, Button2, Button3}) row->addWidget(b);
  lay->addLayout(row);
  // A failed deletion throws, and Qt does not support exceptions leaving a slot, so the handler
  // runs inside editor::Guarded.
  connect(Button1, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button1Click(); }); });
  // Accepts even with no row selected; Button18Click then gets an empty name and leaves the
  // actions alone.
  connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void TLoadScript::FormActivate() {
  folder_ = ScriptsFolder(ProgramFolder());
  // Kept as text because clear() destroys the items. A file of the same name is selected again
  // below; after a deletion nothing matches.
  const QString previous = SCBox->currentItem() ? SCBox->currentItem()->text() : QString();
  SCBox->clear();
  QDir dir(folder_);
  dir.setNameFilters({QStringLiteral("*.qzs")});
  // Without QDir::Dirs, a folder whose name ends in ".qzs" stays out of the list.
  dir.setFilter(QDir::Files | QDir::Hidden);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  SCBox->addItems(dir.entryList());
  const auto found = SCBox->findItems(previous, Qt::MatchExactly);
  if (!found.isEmpty()) SCBox->setCurrentItem(found.first());
}

QString TLoadScript::SelectedFile() const {
  const QListWidgetItem* item = SCBox->currentItem();
  // Qt tracks the current row and the selection separately, so a current row may be unselected and
  // must not be loaded or deleted.
  if (!item || !item->isSelected()) return QString();
  return folder_ + QLatin1Char('/') + item->text();
}

void TLoadScript::Button1Click() {
  const QString file = SelectedFile();
  if (file.isEmpty()) return;
  if (editor::AskYesNoCancel(QStringLiteral("Вы действительно хотите удалить данный скрипт?")) != QMessageBox::Yes) return;
  if (!QFile::remove(file))
    throw std::runtime_error(QStringLiteral("Не удалось удалить файл %1").arg(file).toStdString());
  FormActivate();
}

TBatch::TBatch(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Batch"));
  setWindowTitle(QStringLiteral("Пакетная обработка"));
  auto* lay = new QVBoxLayout(this);
  DE = new QLineEdit;
  DE->setObjectName(QStringLiteral("DE"));
  lay->addWidget(DE);
}

bool TBatch::ChooseFolder() {
  // The chooser gets this window's parent as its own, since the batch window is not on screen.
  const QString chosen = Chooser().folder(parentWidget(), QStringLiteral("Выберите папку"), DE->text());
  if (chosen.isEmpty()) return false;
  DE->setText(QDir::fromNativeSeparators(chosen));
  return true;
}

}  // namespace core

namespace core {

namespace {

// Finds the form's single window of type W: the global one if it belongs to this form, else a
// child already made, else a new one. The form owns a new window as its QObject parent, so callers
// never delete the result.
template <class W>
W& Window(TMainForm* form, W* global) {
  if (global && global->parent() == form) return *global;
  if (auto* w = form->findChild<W*>()) return *w;
  return *new W(form);
}

QStringList Captions(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

void TMainForm::Button17Click() {
  TNaScr& w = Window(this, NaScr);
  if (editor::RunModal(w) != QDialog::Accepted) return;
  const QString name = w.Edit1->text();
  const int n = std::min(ActList->count(), editor::kMaxActions);
  // Row i of the list belongs to ActionRecords[i + 1]; element 0 is skipped. With 3 rows, captions
  // 0..2 are written with records 1..3.
  WriteScript(ProgramFolder(), name, Captions(ActList).mid(0, n),
              std::span<const editor::TActionRec>(editor::ActionRecords.data() + 1, size_t(n)));
}

void TMainForm::Button18Click() {
  TLoadScript& w = Window(this, LoadScript);
  w.FormActivate();  // the list is read each time the window opens
  if (editor::RunModal(w) != QDialog::Accepted) return;
  const QString file = w.SelectedFile();
  if (file.isEmpty()) return;
  // Both files are read before the list changes: a damaged script leaves it as it was.
  const ActionFileData script = ReadScript(file);
  ActList->clear();
  ActList->addItems(script.captions);
  // Captions and records are matched by position, so both must be replaced together.
  editor::StoreActionRecords(script.records);
}

}  // namespace core
