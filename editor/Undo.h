#pragma once
// One undo step and one redo step, each a full copy of an image.
#include <QString>
#include <functional>
#include <map>

#include "gfx/Bitmap32.h"

namespace editor {

class Document;

inline const QString kStepNone = QStringLiteral("none");
inline const QString kStepEffect = QStringLiteral("effect");   // pixels of the current image
inline const QString kStepCanvas = QStringLiteral("holst");    // the base picture, size included
constexpr int kBaseLayer = 777;                                // LayerIndex of the base picture

struct Glop {
  gfx::Bitmap32 Bitmap;
  gfx::Bitmap32 Bitmap2;  // kept for kinds no command makes
  QString Kind = kStepNone;
  int LayerIndex = kBaseLayer;
  QString SubKind;
  gfx::FloatRect Location;
  int CropDX = 0, CropDY = 0;

  bool Empty() const { return Kind == kStepNone; }
  bool RefersToLayer() const { return Kind != kStepNone && LayerIndex != kBaseLayer; }
};

class Undo {
 public:
  explicit Undo(Document& doc);

  Glop UndoStep;
  Glop RedoStep;

  // Before the current image's pixels change.
  void SaveUndoEffect();
  // Step "effect" of the base picture, whichever layer is selected.
  void SaveUndoBase();
  // Before the base picture is replaced: Source "" saves the base picture; another name
  // saves the picture its provider hands out (the borders and relief dialogs register
  // theirs as "BORD" and "FRAME"); an unknown name changes only the kind.
  void SaveUndoCanvas(const QString& source);
  void SetCanvasSource(const QString& name, std::function<const gfx::Bitmap32&()> provider);

  bool CanUndo() const { return !UndoStep.Empty(); }
  bool CanRedo() const { return !RedoStep.Empty(); }
  void UndoLast();  // Ctrl+Z
  void RedoLast();  // Ctrl+Y

  // Layer bookkeeping of the document.
  void ForgetAll();                  // both kinds "none"
  void LayerDeleted(int index);      // that layer's steps "none", higher indexes move down
  void AllLayersRemoved();           // every step that refers to a layer becomes "none"

 private:
  gfx::Bitmap32& StepTarget(const Glop& step);
  void Exchange(Glop& from, Glop& to);
  Document& doc_;
  std::map<QString, std::function<const gfx::Bitmap32&()>> sources_;
};

}  // namespace editor
