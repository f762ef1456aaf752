#pragma once
// Tool-bar pictures, drawn at start-up.
#include <QIcon>

namespace core {

enum class ToolIcon {
  NewProject, OpenProject, Save, Print, CopyImage, SaveImage, Start, Balance, Brightness,
  EffectCatalogue, Caption, Frames, FullScreen, Zoom100, Fit
};
QIcon MakeToolIcon(ToolIcon kind);

}  // namespace core
