// Commands whose work arrives with later parts of the program. Each is an empty
// definition here until its own file takes it over.
#include "core/MainForm.h"

namespace core {

// Replay engine.
void TMainForm::Button19Click() {}
void TMainForm::FitosClick() {}
void TMainForm::Button24Click() {}

// Batch run and output settings.
void TMainForm::Button20Click() {}
void TMainForm::UpdateOutputControls() {}
void TMainForm::TyposChange() {}
void TMainForm::NameRulesChange() {}
void TMainForm::LimitAllClick() {}
void TMainForm::WCheckClick() {}
void TMainForm::HCheckClick() {}
void TMainForm::JPLevelChange() {}
void TMainForm::OutWordChange() {}
void TMainForm::Edit13Change() {}
void TMainForm::Edit14Change() {}
void TMainForm::OutFoldClick() {}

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
