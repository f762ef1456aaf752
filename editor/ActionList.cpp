#include "editor/ActionList.h"

#include <vector>

namespace editor {

ActionList::ActionList(QListWidget* list, StatusSink status, QObject* parent)
    : QObject(parent), list_(list), status_(std::move(status)) {}

bool ActionList::Record(const QString& key, const std::function<void(TActionRec&)>& fill, const QString& caption) {
  ActionIndex = Count() + 1;
  if (ActionIndex > kMaxActions) {
    if (status_) status_(kActionListFull);
    return false;
  }
  TActionRec& rec = ActionRecords[static_cast<size_t>(ActionIndex)];
  rec.SetName(key);
  if (fill) fill(rec);
  list_->addItem(caption);
  return true;
}

bool ActionList::HasSelection() const {
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) return true;
  return false;
}

void ActionList::DeleteSelected() {
  // Positions first: removing the current row makes the list select its neighbour, which
  // a walk that asks the list as it goes would delete as well.
  std::vector<int> selected;
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->isSelected()) selected.push_back(i);
  // From the last, so that the positions still to be removed stay where they were.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const int p = *it;
    const int oldCount = list_->count();
    delete list_->takeItem(p);
    for (int k = p + 2; k <= oldCount && k <= kMaxActions; ++k)
      ActionRecords[static_cast<size_t>(k - 1)] = ActionRecords[static_cast<size_t>(k)];
  }
}

void ActionList::UpdatePopup(QMenu* popup) const {
  const bool sel = HasSelection();
  const auto actions = popup->actions();
  for (int i = 0; i < actions.size(); ++i)
    if (i != 1) actions[i]->setEnabled(sel);
}

QString ActionList::TextCaption(const QString& firstLine) {
  return QStringLiteral("Добавление надписи \"") + firstLine.left(15) + QStringLiteral("...\"");
}

}  // namespace editor
