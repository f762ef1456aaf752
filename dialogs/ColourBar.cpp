#include "dialogs/ColourBar.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include "editor/Modal.h"
#include "gfx/Color.h"

namespace {

struct Named {
  uint32_t colour;
  const char* name;
};

constexpr Named kStandard[] = {
    {0x00000000, "Чёрный"},     {0x00000080, "Тёмно-красный"}, {0x00008000, "Зелёный"},
    {0x00008080, "Оливковый"},  {0x00800000, "Тёмно-синий"},   {0x00800080, "Фиолетовый"},
    {0x00808000, "Сине-зелёный"}, {0x00808080, "Серый"},       {0x00C0C0C0, "Серебристый"},
    {0x000000FF, "Красный"},    {0x0000FF00, "Ярко-зелёный"},  {0x0000FFFF, "Жёлтый"},
    {0x00FF0000, "Синий"},      {0x00FF00FF, "Пурпурный"},     {0x00FFFF00, "Голубой"},
    {0x00FFFFFF, "Белый"},
};

constexpr Named kSystem[] = {
    {0x80000005, "Фон окна"},     {0x80000008, "Текст окна"},     {0x8000000F, "Поверхность кнопки"},
    {0x80000010, "Тень кнопки"},  {0x8000000D, "Выделение"},      {0x80000018, "Фон подсказки"},
    {0x80000001, "Рабочий стол"},
};

// Marks the entry that opens the colour dialog.
constexpr int kOtherRole = Qt::UserRole + 1;

QIcon Swatch(uint32_t colour) {
  QPixmap p(22, 14);
  const gfx::Color32 c = gfx::WinColorToARGB(colour);
  p.fill(QColor(gfx::RedOf(c), gfx::GreenOf(c), gfx::BlueOf(c)));
  QPainter painter(&p);
  painter.setPen(Qt::darkGray);
  painter.drawRect(0, 0, p.width() - 1, p.height() - 1);
  return QIcon(p);
}

}  // namespace

TColourBar::TColourBar(uint32_t colour, bool systemColours, QWidget* parent) : QComboBox(parent) {
  setIconSize(QSize(22, 14));
  for (const Named& n : kStandard) AddEntry(n.colour, QString::fromUtf8(n.name));
  if (systemColours)
    for (const Named& n : kSystem) AddEntry(n.colour, QString::fromUtf8(n.name));
  addItem(QStringLiteral("Другой цвет..."));
  setItemData(count() - 1, true, kOtherRole);
  SetColour(colour);
  connect(this, &QComboBox::activated, this, [this](int index) { Activated(index); });
}

void TColourBar::AddEntry(uint32_t colour, const QString& name, int at) {
  if (at < 0)
    addItem(Swatch(colour), name, QVariant::fromValue(colour));
  else
    insertItem(at, Swatch(colour), name, QVariant::fromValue(colour));
}

uint32_t TColourBar::Colour() const { return currentData().value<uint32_t>(); }

void TColourBar::SetColour(uint32_t colour) {
  int index = findData(QVariant::fromValue(colour));
  if (index < 0) {
    index = count() - 1;  // just above "Другой цвет..."
    const gfx::Color32 c = gfx::WinColorToARGB(colour);
    AddEntry(colour, QColor(gfx::RedOf(c), gfx::GreenOf(c), gfx::BlueOf(c)).name().toUpper(), index);
  }
  setCurrentIndex(index);
  previous_ = index;
}

void TColourBar::Activated(int index) {
  if (!itemData(index, kOtherRole).toBool()) {
    previous_ = index;
    return;
  }
  const gfx::Color32 now = gfx::WinColorToARGB(itemData(previous_).value<uint32_t>());
  QColorDialog dialog(QColor(gfx::RedOf(now), gfx::GreenOf(now), gfx::BlueOf(now)), this);
  dialog.setWindowTitle(QStringLiteral("Цвет"));
  if (editor::RunModal(dialog) == QDialog::Accepted) {
    const QColor c = dialog.currentColor();
    SetColour(gfx::ARGBToWinColor(gfx::ARGB(255, uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()))));
  } else {
    setCurrentIndex(previous_);
  }
}
