#pragma once
// Every command runs inside one guard: an error is shown in a message box with its
// own text and the event loop goes on. No exception crosses Qt's event dispatch.
//
// All message boxes go through one replaceable function, so tests can answer them
// without a modal box ever waiting on screen.
#include <QMessageBox>
#include <QString>
#include <functional>

namespace editor {

enum class BoxKind { Information, Error, Question };

// Shows a box and returns the button pressed (QMessageBox::Ok, Yes, No, Cancel...).
using MessageBoxHandler =
    std::function<QMessageBox::StandardButton(BoxKind kind, const QString& text, QMessageBox::StandardButtons buttons)>;

// The current handler: a real QMessageBox unless a test installed its own.
QMessageBox::StandardButton ShowBox(BoxKind kind, const QString& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// Installs a handler (an empty function restores the real boxes); returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

inline void ShowError(const QString& text) { ShowBox(BoxKind::Error, text); }
inline void ShowMessage(const QString& text) { ShowBox(BoxKind::Information, text); }
inline QMessageBox::StandardButton AskYesNoCancel(const QString& text) {
  return ShowBox(BoxKind::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

// Runs work; an exception is reported in an error box. Returns false when one was caught.
bool Guarded(const std::function<void()>& work);

// Wraps a handler so that connecting it to a signal keeps exceptions inside.
template <class F>
auto GuardedSlot(F f) {
  return [f](auto&&... args) { Guarded([&] { f(args...); }); };
}

}  // namespace editor
