#pragma once
// Parts every operation dialog is made of: the window created at start-up, gauges whose
// range is the setting's declared range, and setting a control without its change handler.
#include <stdexcept>

#include "ops/Range.h"

class QSlider;
class QSpinBox;
class QWidget;

namespace dialogs {

// The window, or a clear error when start-up has not created it.
template <class D>
D& Created(D* window) {
  if (!window) throw std::logic_error("Окно настроек не создано");
  return *window;
}

// A horizontal slider with the integer range and starting position given.
QSlider* MakeGauge(int minimum, int maximum, int position, QWidget* parent);
inline QSlider* MakeGauge(ops::Range range, int position, QWidget* parent) {
  return MakeGauge(range.min, range.max, position, parent);
}

// An up-down with its edit over the setting's range, starting at value.
QSpinBox* MakeSpin(ops::Range range, int value, QWidget* parent);

// Sets the slider without running what its change would run.
void SetQuietly(QSlider* slider, int value);

}  // namespace dialogs
