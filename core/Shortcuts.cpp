/*
 * Keeps a list of key bindings and gives each a window-wide QShortcut that leads to Press, where
 * the enabler and the action run.
 */
#include "core/Shortcuts.h"

#include <QShortcut>

#include "editor/Guard.h"

namespace core {

MenuShortcuts::MenuShortcuts(QWidget* window) : QObject(window), window_(window) {}

void MenuShortcuts::Add(QAction* action, const QKeySequence& key, std::function<void()> enabler) {
  // The action itself gets no shortcut: Qt would skip it while disabled or hidden.
  QString text = action->text();
  // Cuts off a key shown earlier, so "Open\tF2" bound to F3 becomes "Open\tF3".
  const int tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) text.truncate(tab);
  action->setText(text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
  bindings_.push_back({key, action, std::move(enabler)});
  auto* sc = new QShortcut(key, window_);
  sc->setContext(Qt::WindowShortcut);
  connect(sc, &QShortcut::activated, this, [this, key] { editor::Guarded([&] { Press(key); }); });
}

bool MenuShortcuts::Press(const QKeySequence& key) {
  for (const Binding& b : bindings_) {
    if (b.key != key) continue;
    if (b.enabler) b.enabler();
    // Checked after the enabler, which may have just changed it. The first binding of a key
    // decides; later ones are not tried.
    if (!b.action->isEnabled()) return false;
    b.action->trigger();
    return true;
  }
  return false;
}

}  // namespace core
