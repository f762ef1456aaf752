#pragma once
// The texture window "Выбор текстуры": the catalogue of "Textures", the chosen file
// (TeNamo) and the size of its tiles (RTX). The mask and borders dialogs open it with
// their texture buttons and read its settings whenever they fill; one window serves
// both, so they share the chosen texture and its size. It lives from start-up to the end.
#include <QDialog>

#include <functional>
#include <optional>

#include "gfx/Bitmap32.h"
#include "ops/Fills.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace editor {
class Editor;
}
namespace thumbs {
class TTHumbview;
}

class TTextur : public QDialog {
  Q_OBJECT
 public:
  TTextur(editor::Editor& editor, QWidget* parent);
  ~TTextur() override;

  ops::TextureSettings Settings() const;
  // The replay writes a record's texture here; RTX is limited to the list.
  void SetSettings(const ops::TextureSettings& s);

  // Shows the window modally for the dialog whose texture button opened it. Its OK takes
  // the selected cell's file (none: TeNamo empties) and then runs rerender, that dialog's
  // preview, so the preview shows the texture at once. Returns the modal result.
  int Choose(std::function<void()> rerender);
  void Button1Click();  // OK

  // The chosen texture as a fill needs it, loaded before anything is drawn (the asset
  // path rules of dialogs/Assets.h). nullopt when the fill draws nothing: entry 0 with a
  // file that is not there. Throws dialogs::Refusal with "Пожалуйста, выберите текстуру."
  // when none is chosen, std::runtime_error with the loader's text when it cannot be read.
  std::optional<gfx::Bitmap32> LoadTexture() const;

  // `TextureIt`: dest filled with the chosen texture at the chosen size (entries 2 to 4
  // take the tile's width from the base picture shown). With no texture chosen the
  // message is shown, dest stays as it was and the result is false: the caller stops.
  // A texture that cannot be read or tiled throws std::runtime_error, dest unchanged.
  bool TextureIt(gfx::Bitmap32& dest);

  thumbs::TTHumbview* View;
  QLineEdit* TeNamo;  // hidden: the chosen texture's full path
  QComboBox* RTX;     // Размер текстуры
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

 private:
  editor::Editor& editor_;
  std::function<void()> rerender_;
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TTextur* Textur;
