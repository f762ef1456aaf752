#include "core/Forms.h"

#include "core/FullScreen.h"
#include "core/MainForm.h"
#include "core/ScriptDialogs.h"

namespace core {

TFull* Full = nullptr;
TBatch* Batch = nullptr;
TNaScr* NaScr = nullptr;
TLoadScript* LoadScript = nullptr;

void CreateForms() {
  if (MainForm) return;
  MainForm = new TMainForm;
  // Later windows take their place here in the start-up order.
  Full = new TFull(MainForm);
  Batch = new TBatch(MainForm);
  NaScr = new TNaScr(MainForm);
  LoadScript = new TLoadScript(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  Full = nullptr;
  Batch = nullptr;
  NaScr = nullptr;
  LoadScript = nullptr;
}

}  // namespace core
