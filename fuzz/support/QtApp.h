#pragma once
// The Qt application of a target that draws (fonts, the painter) or builds windows: made
// once on the offscreen platform and kept to the end of the process.
namespace fuzz {

void EnsureGuiApplication();     // QGuiApplication: the metafile player
void EnsureWidgetApplication();  // QApplication: the main window and its dialogs

}  // namespace fuzz
