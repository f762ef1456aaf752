/*
 * Turns an exception from a command into a message box. Guarded picks the text by exception type
 * and hands it to ShowError, which ends in ShowBox; there an installed handler answers, or else a
 * Qt box opens over the active window.
 */
#include "editor/Guard.h"

#include <QApplication>
#include <QWidget>
#include <exception>
#include <new>

namespace editor {
namespace {

MessageBoxHandler& Handler() {
  // Built on first use, so it is ready even for a call made during static initialisation.
  static MessageBoxHandler handler;
  return handler;
}

QMessageBox::StandardButton RealBox(BoxKind kind, const QString& text, QMessageBox::StandardButtons buttons) {
  QWidget* parent = QApplication::activeWindow();
  const QString title = QApplication::applicationDisplayName();
  switch (kind) {
    case BoxKind::Information:
      return QMessageBox::information(parent, title, text, buttons);
    case BoxKind::Error:
      return QMessageBox::critical(parent, title, text, buttons);
    case BoxKind::Question:
      return QMessageBox::question(parent, title, text, buttons);
  }
  return QMessageBox::NoButton;
}

}  // namespace

QMessageBox::StandardButton ShowBox(BoxKind kind, const QString& text, QMessageBox::StandardButtons buttons) {
  if (Handler()) return Handler()(kind, text, buttons);
  return RealBox(kind, text, buttons);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler old = std::move(Handler());
  // Assigned at once, because a moved-from std::function has an unspecified state.
  Handler() = std::move(handler);
  return old;
}

bool Guarded(const std::function<void()>& work) {
  QString text;
  try {
    work();
    return true;
  } catch (const std::bad_alloc&) {
    // Caught ahead of its base class std::exception, or this text would never be chosen.
    text = QStringLiteral("Недостаточно памяти");
  } catch (const std::exception& e) {
    // Read as UTF-8, so code that throws has to supply its text in that encoding.
    text = QString::fromUtf8(e.what());
  } catch (...) {
    text = QStringLiteral("Неизвестная ошибка");
  }
  // The box itself must not let anything escape either.
  try {
    ShowError(text);
  } catch (...) {
  }
  return false;
}

}  // namespace editor
