#include "core/Forms.h"

#include "core/FullScreen.h"
#include "core/MainForm.h"
#include "core/ScriptDialogs.h"
#include "ops/ColourDialogs.h"
#include "ops/CropDialog.h"
#include "ops/EffectDialogs.h"
#include "ops/GeometryWindowsDialogs.h"
#include "ops/ResizeDialog.h"

namespace core {

TFull* Full = nullptr;
::TPovor* Povor = nullptr;
::TRasm* Rasm = nullptr;
::THolst* Holst = nullptr;
::TCropLa* CropLa = nullptr;
::TProGeomo* ProGeomo = nullptr;
TBatch* Batch = nullptr;
TNaScr* NaScr = nullptr;
TLoadScript* LoadScript = nullptr;

void CreateForms() {
  if (MainForm) return;
  MainForm = new TMainForm;
  // Later windows take their place here in the start-up order.
  Gamma = new TGamma(MainForm);
  Povor = new TPovor(MainForm);
  Brid = new TBrid(MainForm);
  Rasm = new TRasm(MainForm);
  Holst = new THolst(MainForm);
  Full = new TFull(MainForm);
  DeFoc = new TDeFoc(MainForm);
  SprayWin = new TSprayWin(MainForm);
  Waves = new TWaves(MainForm);
  CropLa = new TCropLa(MainForm);
  ProGeomo = new TProGeomo(MainForm);
  Batch = new TBatch(MainForm);
  HSVD = new THSVD(MainForm);
  NaScr = new TNaScr(MainForm);
  LoadScript = new TLoadScript(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  Full = nullptr;
  Povor = nullptr;
  Rasm = nullptr;
  Holst = nullptr;
  CropLa = nullptr;
  ProGeomo = nullptr;
  Batch = nullptr;
  NaScr = nullptr;
  LoadScript = nullptr;
}

}  // namespace core
