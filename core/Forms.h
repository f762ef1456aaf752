#pragma once
// The windows created once at start-up, in their start-up order, living to the end.
namespace core {

class TMainForm;
class TFull;

extern TMainForm* MainForm;
extern TFull* Full;

// Creates every window once, the main window first. Safe to call again: it does nothing.
void CreateForms();
// Destroys them in reverse order (the end of the program).
void DestroyForms();

}  // namespace core
