#pragma once
// Saving the shown picture: the picture-save dialog SID and the two option windows that
// write JPEG (TCompress) and GIF (TGifType) files themselves.
#include <QDateTime>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QString>
#include <QStringList>

#include "codecs/Codecs.h"
#include "editor/Editor.h"
#include "gfx/Bitmap32.h"

namespace core {

// SID's filters, in their order.
enum class PictureFilter { Bmp = 0, Jpeg = 1, Gif = 2, Png = 3 };
QStringList PictureSaveFilters();
QString FilterExtension(PictureFilter filter);  // ".bmp", ".jpg", ".gif", ".png"

// The file a save writes for the name chosen with filter: the name itself when it already
// ends in the filter's extension (any letter case), else the name with it appended.
QString PictureSaveTarget(const QString& chosen, PictureFilter filter);

// "Сохранить изображение": the main window's picture-save dialog. Its name and filter stay
// from one use to the next; the batch run's last output takes the name's place when it was
// written after the dialog's last use. Replacing an existing target is asked before the
// dialog closes; No keeps it open.
class TSID : public QFileDialog {
  Q_OBJECT
 public:
  explicit TSID(QWidget* parent);

  // Prepares a showing: the last name (or the batch's newer output) and filter selected.
  void Prepare(const QString& batchLastOutput);
  // After an accepted showing: the chosen name as typed, its filter and the file to write.
  QString Chosen() const;
  PictureFilter Filter() const;
  QString Target() const { return PictureSaveTarget(Chosen(), Filter()); }

  QString FileName;  // kept between uses
  PictureFilter FilterIndex = PictureFilter::Bmp;

  void accept() override;

 private:
  QString batchSeen_;
  QDateTime usedAt_;
};

// The main window's SID (made on first use).
TSID& SidOf(QWidget& mainWindow);

// "Настройка компрессии JPEG": the quality slider and its up-down follow each other; the
// quality stays for the whole run. "Сохранить" writes the composite to Target at that
// quality and closes; closing the window any other way writes nothing.
class TCompress : public QDialog {
  Q_OBJECT
 public:
  TCompress(editor::Editor& editor, QWidget* parent);
  ~TCompress() override;

  QString Target;
  int Quality() const { return UpDown1->value(); }

  void TrackBar1Change();
  void UpDown1Click();
  void ImageWidthChange();
  void BitBtn1Click();  // Сохранить

  QSlider* TrackBar1 = nullptr;
  QSpinBox* ImageWidth = nullptr;  // the edit with its up-down UpDown1
  QSpinBox* UpDown1 = nullptr;
  QPushButton* Button1 = nullptr;

 private:
  editor::Editor& editor_;
};

// "Настройка GIF": tells the composite's colour count, offers 2, 16, 256 or Auto colours
// (the choice stays for the whole run); "Сохранять" writes Target and closes.
class TGifType : public QDialog {
  Q_OBJECT
 public:
  TGifType(editor::Editor& editor, QWidget* parent);
  ~TGifType() override;

  QString Target;
  // Each showing: the window's copy of the composite, and its colour count in Panel1.
  void FormActivate();
  void BitBtn1Click();  // Сохранять
  void FormClose() {}
  codecs::GifColors Colors() const;

  QLabel* Panel1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // 2
  QRadioButton* RadioButton3 = nullptr;  // 16
  QRadioButton* RadioButton2 = nullptr;  // 256
  QRadioButton* RadioButton4 = nullptr;  // Auto
  QPushButton* Button1 = nullptr;

  void done(int result) override;

 private:
  editor::Editor& editor_;
  gfx::Bitmap32 copy_;
};

// "Данное изображение содержит " n " цветов."
QString ColourCountText(int64_t count);

extern TCompress* Compress;
extern TGifType* GifType;

}  // namespace core
