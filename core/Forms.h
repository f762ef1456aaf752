#pragma once
// The windows created once at start-up, in their start-up order, living to the end.
class TRasm;
class THolst;
class TCropLa;
class TProGeomo;
class TPovor;

namespace core {

class TMainForm;
class TFull;
class TBatch;
class TNaScr;
class TLoadScript;
class TGifType;
class TCompress;

extern TMainForm* MainForm;
extern TFull* Full;
// The picture's save options: GIF colours and JPEG quality.
extern TGifType* GifType;
extern TCompress* Compress;
// Geometry windows: picture size, crop, and three that nothing opens.
extern ::TPovor* Povor;
extern ::TRasm* Rasm;
extern ::THolst* Holst;
extern ::TCropLa* CropLa;
extern ::TProGeomo* ProGeomo;  // its creation installs the idle hook for the whole run
// The batch window (its folder edit serves "Добавить папку") and the two script windows.
extern TBatch* Batch;
extern TNaScr* NaScr;
extern TLoadScript* LoadScript;

// Creates every window once, the main window first. Safe to call again: it does nothing.
void CreateForms();
// Destroys them in reverse order (the end of the program).
void DestroyForms();

}  // namespace core
