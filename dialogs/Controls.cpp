#include "dialogs/Controls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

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

QSpinBox* MakeSpin(ops::Range range, int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setRange(range.min, range.max);
  s->setValue(value);
  return s;
}

PreviewButtons MakePreviewButtons(QWidget* dialog) {
  PreviewButtons b{new QPushButton(QStringLiteral("Просмотр"), dialog), new QPushButton(QStringLiteral("OK"), dialog),
                   new QPushButton(QStringLiteral("Cancel"), dialog), new QHBoxLayout};
  b.ok->setDefault(true);
  b.preview->setAutoDefault(false);
  b.cancel->setAutoDefault(false);
  b.row->addWidget(b.preview);
  b.row->addStretch(1);
  b.row->addWidget(b.ok);
  b.row->addWidget(b.cancel);
  return b;
}

void StackAboveButtons(QWidget* dialog, QWidget* controls, QHBoxLayout* buttons) {
  auto* v = new QVBoxLayout(dialog);
  v->addWidget(controls);
  v->addLayout(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
}

void SetQuietly(QSlider* slider, int value) {
  const QSignalBlocker block(slider);
  slider->setValue(value);
}

}  // namespace dialogs
