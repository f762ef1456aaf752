// Saving, copying and printing the shown picture: not built yet, so these commands do
// nothing.
#include "core/MainForm.h"

namespace core {

void TMainForm::N20Click() {}  // Правка, Копировать (Ctrl+C)
void TMainForm::N21Click() {}  // Проект, Копировать изображение
void TMainForm::N91Click() {}  // Проект, Сохранить изображение
void TMainForm::N62Click() {}  // Файл, Настройка печати
void TMainForm::N70Click() {}  // Файл, Печать

}  // namespace core
