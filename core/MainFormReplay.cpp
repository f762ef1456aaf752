// The preview commands: the selected project file shown afresh with the action list
// (or one of its actions) replayed on it.
#include "core/MainForm.h"
#include "core/Replay.h"

namespace core {

void TMainForm::ReplayActions(gfx::Bitmap32& bitmap, int first, int last) {
  core::ReplayActions(*this, bitmap, first, last);
}

// Предварительный просмотр; Проект, Обработать выделенное; Обработать; Запуск всех действий
void TMainForm::Button19Click() {
  ShowProjectImage();
  if (ActList->count() > 0) ReplayActions(doc.Base(), 1, ActList->count());
}

// Просмотр on the page "Действия"
void TMainForm::Button24Click() { Button19Click(); }

// Запуск выделенного действия
void TMainForm::FitosClick() {
  ShowProjectImage();
  const int i = ActList->currentRow() + 1;
  if (i >= 1) ReplayActions(doc.Base(), i, i);
}

}  // namespace core
