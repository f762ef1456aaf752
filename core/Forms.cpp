#include "core/Forms.h"

#include "core/FullScreen.h"
#include "core/MainForm.h"

namespace core {

TFull* Full = nullptr;

void CreateForms() {
  if (MainForm) return;
  MainForm = new TMainForm;
  // Later windows take their place here in the start-up order.
  Full = new TFull(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  Full = nullptr;
}

}  // namespace core
