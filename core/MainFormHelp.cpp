// Справка and Файл, Новые программы: the program's own help pages, the support mail and
// the about box. Nothing the desktop answers is examined.
#include "core/AboutBox.h"
#include "core/HelpLinks.h"
#include "core/MainForm.h"
#include "editor/Modal.h"

namespace core {

void TMainForm::N26Click() { help::OpenHelp(ProgramFolder()); }                            // Справка (F1)
void TMainForm::N97Click() { help::OpenSupportMail(); }                                     // Техническая поддержка
void TMainForm::N28Click() { help::OpenHelpPage(ProgramFolder(), help::kSitePage); }       // Сайт Tarnelo
void TMainForm::N93Click() { help::OpenHelpPage(ProgramFolder(), help::kMaterialsPage); }  // Графические материалы
void TMainForm::N30Click() {                                                                 // О программе
  if (!AboutZUL) AboutZUL = new TAboutZUL(this);
  editor::RunModal(*AboutZUL);
}
void TMainForm::N96Click() { help::OpenCompanion(ProgramFolder(), 0); }
void TMainForm::N98Click() { help::OpenCompanion(ProgramFolder(), 1); }
void TMainForm::N99Click() { help::OpenCompanion(ProgramFolder(), 2); }
void TMainForm::N101Click() { help::OpenCompanion(ProgramFolder(), 3); }
void TMainForm::N102Click() { help::OpenCompanion(ProgramFolder(), 4); }

}  // namespace core
