// Commands whose work arrives with later parts of the program. Each is an empty
// definition here until its own file takes it over.
#include "core/MainForm.h"

namespace core {

// Saving, copying and printing the picture.
void TMainForm::N20Click() {}
void TMainForm::N21Click() {}
void TMainForm::N91Click() {}
void TMainForm::N62Click() {}
void TMainForm::N70Click() {}

// Help, about and links.
void TMainForm::N26Click() {}
void TMainForm::N97Click() {}
void TMainForm::N28Click() {}
void TMainForm::N93Click() {}
void TMainForm::N30Click() {}
void TMainForm::N96Click() {}
void TMainForm::N98Click() {}
void TMainForm::N99Click() {}
void TMainForm::N101Click() {}
void TMainForm::N102Click() {}

// The effect catalogue.
void TMainForm::N34Click() {}

// Decorations.
void TMainForm::N48Click() {}
void TMainForm::N76Click() {}
void TMainForm::N74Click() {}
void TMainForm::N90Click() {}
void TMainForm::N79Click() {}
void TMainForm::N80Click() {}
void TMainForm::N45Click() {}
void TMainForm::N44Click() {}

}  // namespace core
