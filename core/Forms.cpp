#include "core/Forms.h"

#include "core/AboutBox.h"
#include "core/FullScreen.h"
#include "core/MainForm.h"
#include "core/ScriptDialogs.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/CropDialog.h"
#include "dialogs/EffectDialogs.h"
#include "dialogs/GeometryWindowsDialogs.h"
#include "dialogs/ResizeDialog.h"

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
  // The other windows follow in the program's start-up order; a new one takes its place in it.
  Gamma = new TGamma(*MainForm, MainForm);
  Povor = new TPovor(MainForm);
  Brid = new TBrid(*MainForm, MainForm);
  Rasm = new TRasm(MainForm);
  Holst = new THolst(MainForm);
  Full = new TFull(MainForm);
  DeFoc = new TDeFoc(*MainForm, MainForm);
  SprayWin = new TSprayWin(*MainForm, MainForm);
  Waves = new TWaves(*MainForm, MainForm);
  AboutZUL = new TAboutZUL(MainForm);
  CropLa = new TCropLa(MainForm);
  ProGeomo = new TProGeomo(MainForm);
  Batch = new TBatch(MainForm);
  HSVD = new THSVD(*MainForm, MainForm);
  NaScr = new TNaScr(MainForm);
  LoadScript = new TLoadScript(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  Full = nullptr;
  AboutZUL = nullptr;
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
