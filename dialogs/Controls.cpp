#include "dialogs/Controls.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace dialogs {

QSlider* MakeGauge(int minimum, int maximum, int position, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(minimum, maximum);
  s->setValue(position);
  s->setPageStep(std::max(1, (maximum - minimum) / 10));
  s->setMinimumWidth(220);
  return s;
}

void SetQuietly(QSlider* slider, int value) {
  const QSignalBlocker block(slider);
  slider->setValue(value);
}

}  // namespace dialogs
