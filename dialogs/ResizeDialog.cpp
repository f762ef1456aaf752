/*
 * Keeps width, height and kilobytes in step while any one of them is edited, and reports the
 * chosen size and method without resizing anything itself. Each change handler blocks the signals
 * of the fields it writes, so an edit runs one handler and stops there. FormActivate() has to come
 * before the user edits: it stores the base size and the ratio on which the handlers and
 * SizeChanged() rely.
 */
#include "dialogs/ResizeDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "gfx/Numbers.h"
#include "ops/Geometry.h"

namespace {
constexpr int kMaxSide = ops::ResizeSettings::kSide.max;
constexpr int kMaxKilobytes = ops::ResizeSettings::kKilobytes.max;

// Narrows a 64-bit result to what a spin box takes: 3000000000 becomes 2147483647 and a negative
// number becomes 0, which the field's own minimum then raises to 1.
int ToField(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, INT32_MAX)); }
}  // namespace

TRasm::TRasm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Размер изображения"));
  auto* group = new QGroupBox(QStringLiteral("Размеры"), this);
  auto* grid = new QGridLayout(group);
  // edit is a reference to the member pointer, so the call itself fills Edit1, Edit2 or Edit3.
  auto addRow = [&](int row, const QString& label, QSpinBox*& edit, const char* name, int max, const QString& unit) {
    edit = new QSpinBox(group);
    edit->setObjectName(QLatin1String(name));
    edit->setRange(1, max);
    grid->addWidget(new QLabel(label, group), row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(new QLabel(unit, group), row, 2);
  };
  addRow(0, QStringLiteral("Ширина"), Edit1, "Edit1", kMaxSide, QStringLiteral("точек"));
  addRow(1, QStringLiteral("Высота"), Edit2, "Edit2", kMaxSide, QStringLiteral("точек"));
  addRow(2, QStringLiteral("Размер"), Edit3, "Edit3", kMaxKilobytes, QStringLiteral("КБайт"));
  Prop = new QCheckBox(QStringLiteral("Сохранять пропорции"), group);
  Prop->setObjectName(QStringLiteral("Prop"));
  Prop->setChecked(true);
  grid->addWidget(Prop, 3, 0, 1, 3);

  Resample = new QComboBox(this);
  Resample->setObjectName(QStringLiteral("Resample"));
  Resample->addItems({QStringLiteral("Ближайший сосед"), QStringLiteral("Билинейная (оптимально)"),
                      QStringLiteral("Сплайн (мягко)")});

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(new QLabel(QStringLiteral("Метод ресэмплинга:"), this));
  layout->addWidget(Resample);
  layout->addWidget(buttons);

  // The controls alone make a dialog narrower than its title, which the window manager
  // then cuts in the middle ("Размер… ажения"): leave room for the title in the title
  // bar's font and for the bar's icon and buttons.
  QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  setMinimumWidth(title.horizontalAdvance(windowTitle()) + 6 * title.height());

  // Connected last on purpose: setRange() already moves a new spin box from 0 to 1, and a handler
  // run at that moment would use fields not yet created.
  connect(Edit1, &QSpinBox::valueChanged, this, &TRasm::Edit1Change);
  connect(Edit2, &QSpinBox::valueChanged, this, &TRasm::Edit2Change);
  connect(Edit3, &QSpinBox::valueChanged, this, &TRasm::Edit3Change);
}

void TRasm::FormActivate(int width, int height) {
  baseWidth_ = std::max(width, 0);
  baseHeight_ = std::max(height, 0);
  // Without the blockers, writing the width would run Edit1Change() and compute a height from the
  // previous picture's ratio.
  const QSignalBlocker b1(Edit1), b2(Edit2), b3(Edit3);
  // Photographs are often larger than the usual ranges: the fields must hold the
  // picture's own size, or OK without an edit would resize.
  Edit1->setMaximum(std::max(kMaxSide, baseWidth_));
  Edit2->setMaximum(std::max(kMaxSide, baseHeight_));
  Edit1->setValue(baseWidth_);
  Edit2->setValue(baseHeight_);
  SetKilobytes(ops::PictureKilobytes(baseWidth_, baseHeight_));
  Resample->setCurrentIndex(0);
  // For a picture with an empty side the earlier ratio stays. The handlers take 0 as no ratio
  // known.
  if (baseWidth_ > 0 && baseHeight_ > 0) ratio_ = static_cast<double>(baseWidth_) / baseHeight_;
}

// The field shows its largest value for pictures beyond it.
void TRasm::SetKilobytes(int64_t kb) { Edit3->setValue(ToField(std::min<int64_t>(kb, kMaxKilobytes))); }

void TRasm::Edit1Change() {
  const QSignalBlocker b2(Edit2), b3(Edit3);
  // The ratio is the opening one, not that of the current fields, so rounding errors do not add up
  // over many edits. For a 1600 × 1200 picture, a width of 800 gives 800 / 1.333 = 600.
  if (Prop->isChecked() && ratio_ != 0)
    Edit2->setValue(ToField(gfx::Round(static_cast<long double>(Edit1->value()) / ratio_)));
  // Reads the fields back, so the kilobytes match the sizes the spin boxes accepted after applying
  // their limits.
  SetKilobytes(ops::PictureKilobytes(Edit1->value(), Edit2->value()));
}

void TRasm::Edit2Change() {
  const QSignalBlocker b1(Edit1), b3(Edit3);
  if (Prop->isChecked() && ratio_ != 0)
    Edit1->setValue(ToField(gfx::Round(static_cast<long double>(Edit2->value()) * ratio_)));
  SetKilobytes(ops::PictureKilobytes(Edit1->value(), Edit2->value()));
}

// Scales both sides of the opening size by one factor, whether or not Prop is checked. For 1600 ×
// 1200, own is 7500 KB; entering 1875 gives s = sqrt(7500 / 1875) = 2 and so 800 × 600. The typed
// number stays as it is, even where rounding the sides makes the real size differ a little.
void TRasm::Edit3Change() {
  const int kb = Edit3->value();
  // Either an empty base side or zero kilobytes would lead to a division by zero below.
  if (kb <= 0 || baseWidth_ <= 0 || baseHeight_ <= 0) return;
  const QSignalBlocker b1(Edit1), b2(Edit2);
  // Multiplied in 64 bits, since 30000 × 20000 × 4 is 2400000000 and does not fit an int.
  const long double own = static_cast<long double>(int64_t(baseWidth_) * baseHeight_ * 4) / 1024;
  const long double s = std::sqrt(own / kb);
  Edit1->setValue(ToField(gfx::Round(baseWidth_ / s)));
  Edit2->setValue(ToField(gfx::Round(baseHeight_ / s)));
}

int TRasm::NewWidth() const { return Edit1->value(); }
int TRasm::NewHeight() const { return Edit2->value(); }
int TRasm::ResampleIndex() const { return Resample->currentIndex(); }
bool TRasm::SizeChanged() const { return NewWidth() != baseWidth_ || NewHeight() != baseHeight_; }

ops::ResizeSettings TRasm::Settings() const {
  // Filled by position, so the order must follow the fields of ResizeSettings.
  return {NewWidth(), NewHeight(), ResampleIndex(), Prop->isChecked()};
}

void TRasm::SetSettings(const ops::ResizeSettings& s) {
  // Lets a width and height of any proportion be written as given; with signals on and Prop
  // checked, the second write would recompute the first.
  const QSignalBlocker b1(Edit1), b2(Edit2), b3(Edit3);
  Edit1->setValue(s.width);
  Edit2->setValue(s.height);
  SetKilobytes(ops::PictureKilobytes(Edit1->value(), Edit2->value()));
  Resample->setCurrentIndex(ops::ResizeSettings::kFilter.Clamp(s.filter));
  // Prop has no handler: checking it changes no size until the next edit.
  Prop->setChecked(s.proportional);
}
