// The Оформление commands of borders, relief contours, clip-art and captions. Each only
// shows its decoration's dialog, whose own buttons preview, confirm (apply and record) and
// cancel.
#include "core/MainForm.h"
#include "dialogs/BordersDialog.h"
#include "dialogs/CaptionDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/Controls.h"
#include "dialogs/ReliefDialog.h"
#include "editor/Modal.h"

namespace core {

using dialogs::Created;

void TMainForm::N90Click() { editor::RunModal(Created(Raiser)); }  // Рельефный контур
void TMainForm::N79Click() { editor::RunModal(Created(Sbor)); }    // Границы
void TMainForm::N45Click() { editor::RunModal(Created(Decora)); }  // Украшения
void TMainForm::N44Click() { editor::RunModal(Created(Texter)); }  // Надпись

void TMainForm::ApplySimpleBorder() { Created(Sbor).ApplySimpleBorder(); }
void TMainForm::AddTextLayer() { Created(Texter).AddTextLayer(); }

}  // namespace core
