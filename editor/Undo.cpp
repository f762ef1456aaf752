/*
 * Holds a single level of undo and redo as two slots of full bitmap copies. A save, made before
 * the document is altered, goes into UndoStep; UndoLast and RedoLast then hand both slots to
 * Exchange in opposite order, which trades the stored picture for the document's and empties the
 * slot it used. The layer methods renumber stored indexes when a layer goes, or drop the steps
 * that pointed at it.
 */
#include "editor/Undo.h"

#include "editor/Document.h"

namespace editor {

Undo::Undo(Document& doc) : doc_(doc) { doc_.AttachUndo(this); }

void Undo::SetCanvasSource(const QString& name, std::function<const gfx::Bitmap32&()> provider) {
  sources_[name] = std::move(provider);
}

gfx::Bitmap32& Undo::StepTarget(const Glop& step) {
  if (step.Kind == kStepEffect && step.LayerIndex != kBaseLayer) return doc_.Layer(step.LayerIndex).bitmap;
  return doc_.Base();
}

void Undo::SaveUndoEffect() {
  UndoStep.Kind = kStepEffect;
  if (gfx::BitmapLayer* layer = doc_.SelectedLayer()) {
    UndoStep.LayerIndex = doc_.SelectedIndex();
    UndoStep.Bitmap.Assign(layer->bitmap);
  } else {
    UndoStep.LayerIndex = kBaseLayer;
    UndoStep.Bitmap.Assign(doc_.Base());
  }
}

void Undo::SaveUndoBase() {
  UndoStep.Kind = kStepEffect;
  UndoStep.LayerIndex = kBaseLayer;
  UndoStep.Bitmap.Assign(doc_.Base());
}

void Undo::SaveUndoCanvas(const QString& source) {
  UndoStep.Kind = kStepCanvas;
  if (source.isEmpty()) {
    UndoStep.Bitmap.Assign(doc_.Base());
  } else if (auto it = sources_.find(source); it != sources_.end()) {
    UndoStep.Bitmap.Assign(it->second());
  }
}

// Puts from's image into the document and keeps what it replaces in to. Undo and redo
// are the same move in opposite directions.
void Undo::Exchange(Glop& from, Glop& to) {
  if (from.Kind == kStepEffect) {
    gfx::Bitmap32& target = StepTarget(from);
    to.Kind = kStepEffect;
    to.LayerIndex = from.LayerIndex;
    // Copy the target out before the next line overwrites it; in the other order the replaced
    // pixels would be lost.
    to.Bitmap.Assign(target);
    target.Assign(from.Bitmap);
  } else if (from.Kind == kStepCanvas) {
    to.Kind = kStepCanvas;
    to.Bitmap.Assign(doc_.Base());
    doc_.Base().Assign(from.Bitmap);
  } else {
    return;
  }
  // Emptying the used slot makes a second undo in a row do nothing until a redo or a new save
  // refills it.
  from.Kind = kStepNone;
  doc_.CurrentImage.Assign(doc_.CurrentTarget());
  doc_.NotifyChanged();
}

void Undo::UndoLast() { Exchange(UndoStep, RedoStep); }
void Undo::RedoLast() { Exchange(RedoStep, UndoStep); }

void Undo::ForgetAll() {
  UndoStep.Kind = kStepNone;
  RedoStep.Kind = kStepNone;
}

void Undo::LayerDeleted(int index) {
  for (Glop* step : {&UndoStep, &RedoStep}) {
    // Without this skip, deleting layer 2 would turn the base marker 777 into 776, just as a step
    // on layer 3 becomes 2.
    if (step->LayerIndex == kBaseLayer) continue;
    if (step->LayerIndex == index)
      step->Kind = kStepNone;
    else if (step->LayerIndex > index)
      --step->LayerIndex;
  }
}

// Only an "effect" step reaches a layer; a canvas step keeps its picture.
void Undo::AllLayersRemoved() {
  for (Glop* step : {&UndoStep, &RedoStep})
    if (step->Kind == kStepEffect && step->LayerIndex != kBaseLayer) step->Kind = kStepNone;
}

}  // namespace editor
