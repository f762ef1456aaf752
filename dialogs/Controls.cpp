/*
 * Builds the sliders and spin boxes that the operation dialogs share.
 */
#include "dialogs/Controls.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace dialogs {

QSlider* MakeGauge(int minimum, int maximum, int position, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(minimum, maximum);
  s->setValue(position);
  // A tenth of the range: -100..100 pages by 20, while 0..5 would give 0 and is raised to 1.
  s->setPageStep(std::max(1, (maximum - minimum) / 10));
  s->setMinimumWidth(220);
  return s;
}

QSpinBox* MakeSpin(ops::Range range, int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(range.min, range.max);
  s->setValue(value);
  return s;
}

void SetQuietly(QSlider* slider, int value) {
  // The blocker lasts until return, then restores the slider's earlier signal state.
  const QSignalBlocker block(slider);
  slider->setValue(value);
}

}  // namespace dialogs
