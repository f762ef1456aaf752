// Справка and Файл, Новые программы: the help file, the web pages and the about box are
// not built yet, so these commands do nothing.
#include "core/MainForm.h"

namespace core {

void TMainForm::N26Click() {}   // Справка (F1)
void TMainForm::N97Click() {}   // Техническая поддержка
void TMainForm::N28Click() {}   // Сайт Tarnelo
void TMainForm::N93Click() {}   // Графические материалы
void TMainForm::N30Click() {}   // О программе
void TMainForm::N96Click() {}   // Tarnelo Frames
void TMainForm::N98Click() {}   // Tarnelo Album
void TMainForm::N99Click() {}   // Tarnelo Collage
void TMainForm::N101Click() {}  // Tarnelo Cards
void TMainForm::N102Click() {}  // Tarnelo Slides

}  // namespace core
