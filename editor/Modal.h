#pragma once
// Every modal dialog of the commands runs through here, so a test can answer one
// without anything waiting on screen. The default runner is QDialog::exec().
#include <functional>

class QDialog;

namespace editor {

using ModalRunner = std::function<int(QDialog& dialog)>;
int RunModal(QDialog& dialog);
// Installs a runner (an empty one restores exec()); returns the previous one.
ModalRunner SetModalRunner(ModalRunner runner);

}  // namespace editor
