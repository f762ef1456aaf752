/*
 * Builds the main window and the secondary windows that hang from it, and takes them down again.
 * CreateForms hands MainForm to each later constructor as parent, so Qt's parent ownership frees
 * those windows when DestroyForms deletes it. The globals are therefore plain pointers for
 * reaching the windows, and none of the others is deleted on its own.
 */
#include "core/Forms.h"

#include "core/AboutBox.h"
#include "core/FullScreen.h"
#include "core/MainForm.h"
#include "core/PictureSaveDialogs.h"
#include "core/ScriptDialogs.h"
#include "dialogs/BordersDialog.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/CaptionDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/CropDialog.h"
#include "dialogs/EffectCatalog.h"
#include "dialogs/EffectDialogs.h"
#include "dialogs/GeometryWindowsDialogs.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/ReliefDialog.h"
#include "dialogs/ResizeDialog.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "dialogs/TextureDialog.h"

namespace core {

// Null until CreateForms has run, so code reached earlier must not dereference them. The leading
// :: picks types declared outside namespace core.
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
  // MainForm alone tells whether the set exists: a second call stops here, while a call after
  // DestroyForms builds the windows anew.
  if (MainForm) return;
  // Has to come first, because the calls below dereference it or pass it as parent.
  MainForm = new TMainForm;
  // The other windows follow in the program's start-up order; a new one takes its place in it.
  GifType = new TGifType(*MainForm, MainForm);
  Compress = new TCompress(*MainForm, MainForm);
  Raiser = new TRaiser(*MainForm, MainForm);
  Texter = new TTexter(*MainForm, MainForm);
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
  Maski = new TMaski(*MainForm, MainForm);
  CropLa = new TCropLa(MainForm);
  Textur = new TTextur(*MainForm, MainForm);
  ProGeomo = new TProGeomo(MainForm);
  Lites = new TLites(*MainForm, MainForm);
  Super = new TSuper(*MainForm, MainForm);
  Browser = new TBrowser(*MainForm, MainForm);
  Batch = new TBatch(MainForm);
  HSVD = new THSVD(*MainForm, MainForm);
  Shadow = new TShadow(MainForm);
  Sbor = new TSbor(*MainForm, MainForm);
  Decora = new TDecora(*MainForm, MainForm);
  NaScr = new TNaScr(MainForm);
  LoadScript = new TLoadScript(MainForm);
}

void DestroyForms() {
  delete MainForm;  // owns the dialogs parented to it
  MainForm = nullptr;
  // Cleared, not deleted: these objects went with their parent, and another delete would free them
  // twice.
  Full = nullptr;
  AboutZUL = nullptr;
  GifType = nullptr;
  Compress = nullptr;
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
