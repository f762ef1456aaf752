// The Оформление commands of borders, relief contours, clip-art and captions. Each only
// shows its decoration's dialog, whose own buttons preview, confirm (apply and record) and
// cancel; the dialogs are not built yet, so these commands do nothing.
#include "core/MainForm.h"

namespace core {

void TMainForm::N90Click() {}  // Рельефный контур
void TMainForm::N79Click() {}  // Границы
void TMainForm::N45Click() {}  // Украшения
void TMainForm::N44Click() {}  // Надпись

}  // namespace core
