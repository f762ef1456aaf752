#pragma once
// Window-wide keys that behave like menu shortcuts of the classic kind: the owning
// menu's enabler runs first, and the item's command runs only if the item is enabled
// afterwards. Works whether or not the menu is visible (the hidden edit menu relies
// on it); the key is shown in the item's text.
#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QWidget>
#include <functional>
#include <vector>

namespace core {

class MenuShortcuts : public QObject {
 public:
  explicit MenuShortcuts(QWidget* window);

  // Binds key to action; enabler is the owning menu's handler (may be empty).
  void Add(QAction* action, const QKeySequence& key, std::function<void()> enabler);

  // What the key does: enabler, then the action when enabled. False for an unknown key
  // or a disabled item. Used by the key itself and by tests.
  bool Press(const QKeySequence& key);

 private:
  struct Binding {
    QKeySequence key;
    QAction* action;
    std::function<void()> enabler;
  };
  QWidget* window_;
  std::vector<Binding> bindings_;
};

}  // namespace core
