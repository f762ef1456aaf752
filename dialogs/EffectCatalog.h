#pragma once
// "Каталог эффектов": nine ready-made effects shown as small previews of the base picture
// in a thumbnail grid; the one picked is applied to the base picture and recorded under
// the key of the menu command it stands for, so the replay gives the same pixels.
//
// Every opening writes the nine previews into the "Browser" folder and has the grid read
// it. An effect is known by its preview's file name, never by its place in the grid, so
// another picture in the folder changes nothing but the grid.
#include <QDialog>
#include <QString>
#include <any>
#include <span>

#include "gfx/Bitmap32.h"

class QLabel;
class QPushButton;

namespace editor {
class Editor;
}
namespace thumbs {
class TTHumbview;
}

namespace dialogs {

// One entry of the catalogue.
struct CatalogueEffect {
  const char* file;   // its preview in "Browser"
  const char* title;  // the cell's caption
  const char* key;    // the record key of its menu command
  std::any (*settings)();  // what its record holds (nothing for a key without fields)
  // Makes the preview file from the small copy of the picture (which stays as it is).
  void (*preview)(const gfx::Bitmap32& small, const QString& path);
  // The effect on the base picture, exactly as the replay of its record applies it.
  void (*apply)(gfx::Bitmap32& base);
};

// The entries in the order their previews are written (the random ones draw from the
// shared generator in this order: spray, colour noise, mono noise).
std::span<const CatalogueEffect> CatalogueEffects();
// The entry whose preview file is named fileName (exactly); null for any other name.
const CatalogueEffect* FindCatalogueEffect(const QString& fileName);

// Size of the small copy of a width × height picture: 100 wide and round(h / w × 100)
// high, at least 1 row; a picture more than ten times as high as wide gets 1000 rows and
// a width that keeps its shape (at least 1), so previews never grow with the picture.
struct PreviewSize {
  int width, height;
  friend bool operator==(const PreviewSize&, const PreviewSize&) = default;
};
PreviewSize CataloguePreviewSize(int width, int height);

// The folder the previews go to, with a trailing "/", made when missing: "Browser" in the
// program folder; when that cannot be made or written (an installed program's folder is
// read-only, or the program folder is not known), "Tarnelo/Browser" in the user's data
// folder. Throws std::runtime_error naming the folder when neither can be used.
QString BrowserFolder(const QString& programFolder);

}  // namespace dialogs

class TBrowser : public QDialog {
  Q_OBJECT
 public:
  TBrowser(editor::Editor& editor, QWidget* parent);
  ~TBrowser() override;

  // Each opening: the previews of the base picture written, the grid told to read them.
  // The titles follow as soon as the grid has read the folder (before its first paint it
  // reads only once painted).
  void FormActivate();
  void Button4Click();   // OK: applies the selected entry, then closes
  void FViewDblClick();  // double click in the grid: the same, then closes
  // The selected entry applied to the base picture with its undo step and its record;
  // false (and nothing changed, nothing saved) when no entry of ours is selected.
  bool ApplyIt();
  // The folder of the last opening's previews; empty before the first.
  const QString& PreviewFolder() const { return folder_; }

  QLabel* Label1;
  thumbs::TTHumbview* FView;
  QPushButton* Button4;  // OK
  QPushButton* Button2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void SetTitles();
  editor::Editor& editor_;
  QString folder_;
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TBrowser* Browser;
