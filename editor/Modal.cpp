/*
 * Keeps one process-wide runner in a function-local static, which RunModal calls when it is set,
 * falling back to the dialog's own exec().
 */
#include "editor/Modal.h"

#include <QDialog>

namespace editor {

namespace {
ModalRunner& Runner() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

int RunModal(QDialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.exec();
}

ModalRunner SetModalRunner(ModalRunner runner) {
  ModalRunner old = std::move(Runner());
  Runner() = std::move(runner);
  return old;
}

}  // namespace editor
