#include "core/Forms.h"

#include "core/FullScreen.h"
#include "core/MainForm.h"
#include "ops/ColourDialogs.h"
#include "ops/EffectDialogs.h"

namespace core {

TFull* Full = nullptr;

void CreateForms() {
  if (MainForm) return;
  MainForm = new TMainForm;
  // Later windows take their place here in the start-up order.
  Gamma = new TGamma(MainForm);
  Brid = new TBrid(MainForm);
  Full = new TFull(MainForm);
  DeFoc = new TDeFoc(MainForm);
  SprayWin = new TSprayWin(MainForm);
  Waves = new TWaves(MainForm);
  HSVD = new THSVD(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  Full = nullptr;
}

}  // namespace core
