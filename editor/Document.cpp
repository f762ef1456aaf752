/*
 * Holds the base picture, the stack that owns the layers, and a plain pointer to the selected
 * layer. Each removal clears that pointer before the layer is destroyed, since it would otherwise
 * dangle, and has the attached undo steps adjusted too. NotifyChanged comes last in the methods
 * that call it, so listeners find the selection, stack and undo steps already in agreement.
 */
#include "editor/Document.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "editor/Undo.h"

namespace editor {

Document::Document() = default;
Document::~Document() = default;

gfx::BitmapLayer& Document::Layer(int index) {
  if (index < 0 || index >= LayerCount())
    throw std::out_of_range("Слой " + std::to_string(index) + " не существует");
  return *layers_[static_cast<size_t>(index)];
}

int Document::IndexOf(const gfx::BitmapLayer* layer) const {
  if (!layer) return -1;
  // Compares addresses only, so a pointer that is not in the stack is not dereferenced.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].get() == layer) return static_cast<int>(i);
  return -1;
}

void Document::SetBase(const gfx::Bitmap32& picture) {
  base_.Assign(picture);
  NotifyChanged();
}

gfx::BitmapLayer& Document::AddLayer(std::unique_ptr<gfx::BitmapLayer> layer) {
  if (!layer) throw std::invalid_argument("Пустой слой");
  layers_.push_back(std::move(layer));
  NotifyChanged();
  return *layers_.back();
}

void Document::SetSelection(gfx::BitmapLayer* layer) {
  if (selected_ != layer) selected_ = layer;
}

gfx::Bitmap32& Document::CurrentTarget() { return selected_ ? selected_->bitmap : base_; }

void Document::RenderComposite() { gfx::RenderComposite(CompositeBitmap, base_, layers_); }

void Document::Flatten() {
  // Goes first so that the helper layer is not merged into the picture.
  RemoveHelperLayer();
  if (undo_) undo_->ForgetAll();
  SetSelection(nullptr);
  // A separate bitmap, because base_ is itself an input of the drawing and the layers must live
  // until it is done.
  gfx::Bitmap32 merged;
  gfx::RenderComposite(merged, base_, layers_);
  layers_.clear();
  base_.Assign(merged);
  base_.stretchFilter = gfx::sfLinear;
  NotifyChanged();
}

void Document::DeleteSelectedLayer() {
  const int index = SelectedIndex();
  if (index < 0) return;
  // The index must be taken and passed on before the erase, while it still names this layer.
  if (undo_) undo_->LayerDeleted(index);
  SetSelection(nullptr);
  layers_.erase(layers_.begin() + index);
  NotifyChanged();
}

void Document::RemoveAllLayers() {
  SetSelection(nullptr);
  // Noted before the clear: an already empty stack causes no notification, though the undo steps
  // are told either way.
  const bool had = !layers_.empty();
  layers_.clear();
  // Whatever cleared the stack, no step may point at a layer that is gone.
  if (undo_) undo_->AllLayersRemoved();
  if (had) NotifyChanged();
}

void Document::RemoveHelperLayer() {
  auto it = std::find_if(layers_.begin(), layers_.end(),
                         [](const auto& l) { return l->tag == 3 || l->tag == 4; });
  if (it == layers_.end()) return;
  const int index = static_cast<int>(it - layers_.begin());
  // A helper layer is never a step's target, but keep the indexes right all the same.
  if (undo_) undo_->LayerDeleted(index);
  SetSelection(nullptr);
  layers_.erase(it);
  NotifyChanged();
}

void Document::ColorKeyToAlpha(uint32_t color) {
  // Works on layers only; with none selected the base picture is left alone.
  if (!selected_ || selected_->bitmap.Empty()) return;
  gfx::KeyColorToAlpha(selected_->bitmap, color);
  NotifyChanged();
}

void Document::RestoreBeforeEffect() {
  if (BeforeEffectBitmap.Empty()) return;
  CurrentTarget().Assign(BeforeEffectBitmap);
  NotifyChanged();
}

void Document::RefreshCurrentImage() {
  if (FrameKind.isEmpty()) CurrentImage.Assign(CurrentTarget());
}

}  // namespace editor
