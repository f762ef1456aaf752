// The Оформление commands. Each only shows its decoration's dialog, whose own buttons
// preview, confirm (apply and record) and cancel; the dialogs are not built yet, so these
// commands do nothing.
#include "core/MainForm.h"

namespace core {

void TMainForm::N48Click() {}  // Классические рамки
void TMainForm::N76Click() {}  // Лёгкие рамки
void TMainForm::N74Click() {}  // Маски
void TMainForm::N90Click() {}  // Рельефный контур
void TMainForm::N79Click() {}  // Границы
void TMainForm::N80Click() {}  // Тень
void TMainForm::N45Click() {}  // Украшения
void TMainForm::N44Click() {}  // Надпись

}  // namespace core
