#pragma once
// The about box "About": the program's icon, its name and version, the maker's label (a
// click writes a mail to support) and a short description; OK closes it. Created once
// at start-up and shown modally by Справка, О программе.
#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QFrame;
class QPushButton;

namespace core {

// The program's icon, drawn like the tool-bar pictures; 32 x 32 unless asked otherwise.
QPixmap ProgramIcon(int size = 32);

// A label that paints its text a second time, offset, as a shadow below it.
class ShadowLabel : public QLabel {
 public:
  explicit ShadowLabel(const QString& text, QWidget* parent = nullptr);
  QColor shadowColor() const { return shadow_; }
  void setShadowColor(const QColor& c);
  QPoint shadowOffset() const { return offset_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor shadow_;
  QPoint offset_{1, 1};
};

// A label that acts on a left click (the maker's name).
class LinkLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> clicked;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

class TAboutZUL : public QDialog {
 public:
  explicit TAboutZUL(QWidget* parent = nullptr);

  static QString TitleText();          // "Tarnelo 1.45"
  static QString MakerText();          // the maker's label
  static QStringList DescriptionLines();  // the six lines, spaces as they stand
  static QColor TitleColor();          // the Windows colour 0x00E35400

  void Label1Click();  // the maker's label: a new mail to support

  QFrame* Panel1 = nullptr;  // raised inner and lowered outer bevel
  QLabel* ProgramIconLabel = nullptr;
  ShadowLabel* ProductName = nullptr;
  LinkLabel* Label1 = nullptr;
  QLabel* Comments = nullptr;  // the description, one line per row
  QPushButton* OKButton = nullptr;
};

// Created with the other windows at start-up; Справка, О программе shows it.
extern TAboutZUL* AboutZUL;

}  // namespace core
