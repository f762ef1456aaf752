#pragma once
// A colour bar: the sixteen standard colours (and, where asked, some system colours) as
// swatches in a list, and "Другой цвет...", which opens the colour dialog. Its value is a
// Windows colour value, 0x00BBGGRR, or a system colour 0x800000nn, as records keep it.
#include <QComboBox>

#include <cstdint>

class TColourBar : public QComboBox {
  Q_OBJECT
 public:
  TColourBar(uint32_t colour, bool systemColours, QWidget* parent);

  uint32_t Colour() const;
  // A value the list lacks gets an entry of its own, just above "Другой цвет...".
  void SetColour(uint32_t colour);

 private:
  void AddEntry(uint32_t colour, const QString& name, int at = -1);
  void Activated(int index);
  int previous_ = 0;
};
