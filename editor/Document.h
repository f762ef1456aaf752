#pragma once
// The picture the editor shows: one base picture and a stack of bitmap layers above
// it (index 0 lowest), at most one selected, plus the shared working bitmaps and the
// flags other windows read.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"

namespace editor {

class Undo;

// Values of ModifiedFlag: only kModified counts as a change.
constexpr int kModified = 777;
constexpr int kSaved = 100;

class Document : public QObject {
  Q_OBJECT
 public:
  using LayerList = std::vector<std::unique_ptr<gfx::BitmapLayer>>;

  Document();
  ~Document() override;

  // The undo steps that layer removal must keep consistent.
  void AttachUndo(Undo* undo) { undo_ = undo; }

  gfx::Bitmap32& Base() { return base_; }
  const gfx::Bitmap32& Base() const { return base_; }
  LayerList& Layers() { return layers_; }
  const LayerList& Layers() const { return layers_; }
  int LayerCount() const { return static_cast<int>(layers_.size()); }
  gfx::BitmapLayer& Layer(int index);  // throws on a bad index
  int IndexOf(const gfx::BitmapLayer* layer) const;  // -1 when not in the stack

  // Base picture := a copy of picture (stretch filter linear as every shown picture).
  void SetBase(const gfx::Bitmap32& picture);
  // New layer on top; the stack owns it. Returns it.
  gfx::BitmapLayer& AddLayer(std::unique_ptr<gfx::BitmapLayer> layer);

  // The selected layer or nullptr (base picture current). Only SetSelection writes it.
  gfx::BitmapLayer* SelectedLayer() const { return selected_; }
  int SelectedIndex() const { return IndexOf(selected_); }
  void SetSelection(gfx::BitmapLayer* layer);
  // The selected layer's bitmap, else the base picture.
  gfx::Bitmap32& CurrentTarget();

  // CompositeBitmap := base and visible layers drawn into one picture at scale 1.
  void RenderComposite();
  // Merges every layer into the base picture; both undo kinds become "none".
  void Flatten();
  // Deletes the selected layer and renumbers or empties the undo steps.
  void DeleteSelectedLayer();
  // Deletes every layer; undo steps that refer to a layer become "none".
  void RemoveAllLayers();
  // The first layer tagged 3 or 4 goes; the selection is cleared.
  void RemoveHelperLayer();
  // The selected layer's alpha := 0 where the pixel equals color, 255 elsewhere.
  void ColorKeyToAlpha(uint32_t color);

  // The current image := BeforeEffectBitmap, when it holds a picture (an effect dialog's
  // preview and Cancel start from there).
  void RestoreBeforeEffect();
  // CurrentImage := the current image, while no decoration is on the picture.
  void RefreshCurrentImage();

  // Tells the view and its listeners that picture or layers changed (synchronously).
  void NotifyChanged() { emit changed(); }

  // Working bitmaps shared with the dialogs.
  gfx::Bitmap32 CurrentImage;
  gfx::Bitmap32 CompositeBitmap;
  gfx::Bitmap32 BeforeEffectBitmap;
  gfx::Bitmap32 AlphaBackup;

  int ModifiedFlag = 0;
  int SavedModifiedFlag = 0;
  // "", "MASK" or "mon": the decoration a turn must remove first.
  QString FrameKind;

 signals:
  void changed();

 private:
  gfx::Bitmap32 base_;
  LayerList layers_;
  gfx::BitmapLayer* selected_ = nullptr;
  Undo* undo_ = nullptr;
};

// On leaving a command's scope, whatever happened inside it, no effect is pending.
struct ForgetBeforeEffect {
  Document& doc;
  ~ForgetBeforeEffect() { doc.BeforeEffectBitmap.Clear(); }
};

}  // namespace editor
