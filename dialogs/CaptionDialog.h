#pragma once
// "Надпись - не более трёх строк": up to three lines of text in one font, size, style and
// colour, drawn as a layer above the picture at one of nine places. The edit is plain
// text in the caption's font, each paragraph with its own alignment, wrapped at a fixed
// width while "Переносить по словам" is on; its display lines are the caption's lines.
// "Просмотр" replaces the previous caption layer; OK records the action and flattens the
// layer into the picture; Cancel, Esc and the title bar's close button delete it.
#include "dialogs/DecorDialog.h"
#include "ops/caption/Caption.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTextEdit;
class QToolButton;

namespace dialogs {
class ColourPanel;
}

class TTexter : public TDecorDialog {
  Q_OBJECT
 public:
  TTexter(editor::Editor& editor, QWidget* parent);
  ~TTexter() override;

  // The controls as the caption settings (the size is the last one accepted).
  ops::CaptionSettings Settings() const;
  // Every control, the edit's paragraphs included; values limited to their ranges, the
  // marker on the column and row its left and top name (anything else: left, top).
  void SetSettings(const ops::CaptionSettings& s);
  // The caption's lines as the edit shows them (its display lines).
  std::vector<ops::CaptionLine> Lines() const;

  void FormActivate() override;  // the edit's wrap follows Peren; the font settings applied
  void FormClose() override {}
  // Font, size and colours into the edit. When the size text is not a whole number from
  // 1 to 999 it goes back to the last size taken and dialogs::Refusal is thrown.
  void SetParams();
  // TMainForm.AddTextLayer: the caption layer for the base picture in place of the
  // selected layer, selected. Throws std::runtime_error when it cannot be made (nothing
  // changes then).
  void AddTextLayer();
  void Button3Click() { PreviewClick(); }  // Просмотр
  void Button1Click() { OkClick(); }       // OK
  void TLClick(int column, int row);  // the marker onto a position button
  void PerenClick();

  QTextEdit* Rtf;
  QComboBox* Fontos;
  QComboBox* FoSize;
  QToolButton* BoldButton;
  QToolButton* ItBut;
  QToolButton* Under;
  dialogs::ColourPanel* FoColo;  // text colour
  dialogs::ColourPanel* BcColo;  // background colour
  QToolButton* ToolButton12;  // left
  QToolButton* ToolButton13;  // centre
  QToolButton* ToolButton14;  // right
  QCheckBox* Alpha;  // Прозрачный фон
  QCheckBox* Peren;  // Переносить по словам
  QSpinBox* TexOp;   // Прозрачность
  QToolButton* Positions[3][3];  // [row][column]: TL TM TR / ML MM MR / BL BM RM
  QPushButton* Button3;  // Просмотр
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

 protected:
  // Enter in the size field takes the size; it does not press OK.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void Preview() override;
  bool Confirm() override;
  void Restore() override;  // the preview's layer goes

 private:
  void ApplyFont();  // the font settings into the edit, without a word
  void ShowAlignment();
  void ShowMarker();
  int size_ = 30;  // the last size taken from FoSize
  int column_ = 1, row_ = 0;  // the marker, on TM
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TTexter* Texter;
