#pragma once
// A colour swatch with the button beside it that opens the colour dialog, as the
// decoration dialogs show their colours. The value is a Windows colour value
// (0x00BBGGRR, or a system colour as a record may hold one); the swatch shows it resolved.
#include <QWidget>
#include <cstdint>

class QFrame;
class QToolButton;

namespace dialogs {

class ColourPanel : public QWidget {
  Q_OBJECT
 public:
  ColourPanel(uint32_t value, QWidget* parent);

  uint32_t Value() const { return value_; }
  // Sets the colour without the change signal.
  void SetValue(uint32_t value);
  // The colour dialog, started at the current colour; the chosen colour is taken when the
  // user confirms (with the change signal). True when a colour was taken.
  bool Choose();

  QFrame* Swatch;
  QToolButton* Button;  // "..."

 signals:
  void changed();

 private:
  void Show();
  uint32_t value_;
};

}  // namespace dialogs
