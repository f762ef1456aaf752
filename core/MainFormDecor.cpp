// The Оформление commands of frames, masks and shadows. Each only shows its decoration's
// dialog, whose own buttons preview, confirm (apply and record) and cancel; the dialogs are
// not built yet, so these commands do nothing.
#include "core/MainForm.h"

namespace core {

void TMainForm::N48Click() {}  // Классические рамки
void TMainForm::N76Click() {}  // Лёгкие рамки
void TMainForm::N74Click() {}  // Маски
void TMainForm::N80Click() {}  // Тень

}  // namespace core
