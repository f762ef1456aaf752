#pragma once
// The main window. Its public methods keep the names of the commands they serve
// (N35Click is "Уместить в окне"), so a behaviour can be found by its command; the work
// lives in Document, Undo, ActionList, the view, the dialogs and the table of recorded
// operations (core/Operations.h). The dialogs see the window only as an editor::Editor.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "core/Shortcuts.h"
#include "editor/ActionList.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "editor/Undo.h"
#include "gfx/Dib24.h"

namespace thumbs {
class ThumbGrid;
}

namespace core {

class BatchRun;
class ImageStrip;
class LayerView;
class ProjectState;

// A colour dialog's current colour, as a Windows colour value 0x00BBGGRR.
struct ColorChoice {
  uint32_t value = 0;
};

// The tint of "Эффект сепия" (a Windows colour value), and how much each tint command
// lightens afterwards; the commands and their replay must agree.
constexpr uint32_t kSepiaColour = 0x0077BFC8u;
constexpr int kSepiaBrightness = 150, kColoriseBrightness = 70;

class TMainForm : public QMainWindow, public editor::Editor {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  editor::Document doc;
  editor::Undo undo{doc};
  std::unique_ptr<editor::ActionList> actions;
  // The open and save names, the recent list and the window record read at start.
  std::unique_ptr<ProjectState> project;
  BatchRun* batchRun = nullptr;  // the output page's run
  ColorChoice AllColor{kSepiaColour};
  ColorChoice BufColor{0x00808080};

  // ---- What the dialogs of the operations see (editor::Editor).
  editor::Document& Doc() override { return doc; }
  editor::Undo& UndoSteps() override { return undo; }
  bool RecordAction(std::string_view key, const std::any& settings = {}) override;
  void FitView() override { N35Click(); }
  void RefreshView() override;
  void SetStatus(int panel, const QString& text) override;
  QString ProgramFolder() const override;

  QString StatusText(int panel) const;
  // Presses a window key as the user would (enabler, then the command if enabled).
  bool PressKey(const QKeySequence& key) { return shortcuts_->Press(key); }

  // ---- Start and end.
  void FormCreate();
  void FormActivate();  // once, after the first show
  void FormShow() {}
  void FormCloseQuery(bool& canClose);
  void FormClose();
  void FormDestroy();
  void N5Click();  // Файл, Выход (F10)
  // Settings files and the recent list; replaceable so a failing disk can be simulated.
  std::function<void()> SettingsReader;
  std::function<void()> SettingsWriter;
  std::function<void()> RecentListWriter;

  // ---- Menu enablers (run on opening a menu and before its keys).
  void mnFileClick();
  void N8Click();
  void N40Click();
  void N6Click();
  void Dbl1Click();
  void N16Click();

  void PCChange();
  void ControlBar1Click();
  void Timer2Timer();

  // ---- Document.
  void SetSelection(gfx::BitmapLayer* layer) { doc.SetSelection(layer); }
  void RenderComposite() { doc.RenderComposite(); }
  void mnFlattenClick() { doc.Flatten(); }
  void mnDeleteClick() { doc.DeleteSelectedLayer(); }
  void ColorKeyToAlpha(uint32_t color) { doc.ColorKeyToAlpha(color); }
  void RemoveHelperLayer() { doc.RemoveHelperLayer(); }
  void LayerMouseDown() {}
  void ImgViewChange();
  void ImgViewContextPopup() {}

  // ---- View and zoom.
  void ImgViewMouseWheelDown();  // towards the user: zoom in
  void ImgViewMouseWheelUp();    // away from the user: zoom out
  void ScaleComboChange();
  void N1002Click();  // Масштаб 100%
  void N35Click();    // Уместить в окне
  void SIMGResize();
  void LimitorChange();
  void N13Click();    // Полноэкранный просмотр
  void N55Click() { N13Click(); }
  float Scale() const;
  void SetViewScale(float scale);  // keeps ModifiedFlag

  // ---- Undo.
  void SaveUndoEffect() { undo.SaveUndoEffect(); }
  void SaveUndoCanvas(const QString& source) { undo.SaveUndoCanvas(source); }
  void N17Click();  // Отменить
  void N18Click();  // Повторить

  // ---- Effect frame (MainFormEffects.cpp). Each run fills BeforeEffectBitmap (and
  // AlphaBackup for a layer), works on a 24-bit copy of the current image and writes it
  // back; none of them records anything.
  void ApplyNamedEffect(const QString& name);  // "spray", "Emboss", "invert", "mosa", "wave"
  void ApplyNoiseOrTint(const QString& name);  // "mod": tint with AllColor
  void ApplyBlur();                            // with the blur dialog's settings
  void ApplyGrayscale();

  // ---- Colour routines (MainFormColour.cpp); alpha is kept.
  void AdjustBrightness(gfx::Bitmap32& bitmap, int amount);
  void AdjustContrast(gfx::Bitmap32& bitmap, int amount);
  void ColorBalanceQuality(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue);
  void ColorBalanceFast(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue);

  // ---- Page "Изображения", Проект (MainFormProject.cpp): the project's files.
  void FilesAddB();     // Добавить файлы
  void Button4Click();  // Добавить папку
  void Button5Click();  // Удалить выделенное
  void Button6Click();  // Очистить список
  void N57Click();      // Удалить, in the list's pop-up menu
  void BListClick();
  void BAVIImageSelect();
  void ThumbaClick();   // Показать список / Показать эскизы
  void TPropaPopup();
  void TipTimerTimer();
  // The selected project file afresh in the editor, at the working size.
  void ShowProjectImage();

  // ---- Page "Действия" (MainForm.cpp, MainFormReplay.cpp, ScriptDialogs.cpp).
  void Button1Click();   // Удалить выделенное
  void Button16Click();  // Очистить список
  void Button17Click();  // Сохранить скрипт
  void Button18Click();  // Загрузить скрипт
  void PopupMenu1Popup();
  void N32Click();       // Del
  void Button19Click();  // Предварительный просмотр: the file with every action
  void Button24Click();  // Просмотр
  void FitosClick();     // Запуск выделенного действия
  // Replays ActionRecords[first..last] on bitmap (the base picture, no layer above it).
  void ReplayActions(gfx::Bitmap32& bitmap, int first, int last);

  // ---- Page "Вывод" (MainFormBatch.cpp).
  void Button20Click();  // Начать обработку
  void UpdateOutputControls();
  void TyposChange();
  void NameRulesChange();
  void LimitAllClick();
  void WCheckClick();
  void HCheckClick();
  void JPLevelChange();
  void OutWordChange();
  void Edit13Change();
  void Edit14Change();
  void OutFoldClick();

  // ---- Файл (MainFormFiles.cpp): projects and the recent list.
  void NewPrClick();
  void mnFileOpenClick();
  void N12Click();  // the recent submenu opens
  void N15Click();
  void RecentFileClick();
  void Save1Click();
  void N3Click();   // Сохранить как...
  bool ConfirmSaveProject();  // the save question; true means go on

  // ---- Saving, copying and printing the picture (MainFormPicture.cpp).
  void N20Click();
  void N21Click();
  void N91Click();
  void N62Click();
  void N70Click();

  // ---- Изображение (MainFormColour.cpp, MainFormGeometry.cpp).
  void N38Click();     // Яркость / контраст
  void N39Click();     // Цветовой баланс
  void N51Click();     // Оттенок / насыщенность
  void N37Click();     // Размер изображения
  void N114Click();    // Обрезать изображение
  void MaskosClick();  // На 90° вправо
  void N903Click();    // На 90° влево
  void N1801Click();   // На 180°
  void N106Click();    // Зеркально
  void N105Click();    // Вертикально
  // ResizeImage flattens the layers first, so bitmap must not be a layer's bitmap.
  void ResizeImage(gfx::Bitmap32& bitmap, int newWidth, int newHeight, int filter);
  bool RotateFlipByName(gfx::Bitmap32& bitmap, const QString& name);
  bool ConfirmFrameRemoval();  // before a turn; true means go on
  void N41Click();             // takes the decoration off: base := CurrentImage

  // ---- Эффекты (MainFormEffects.cpp).
  void N50Click();   // Разбрызгивание
  void N75Click();   // Размытие
  void N85Click();   // Мозаика
  void N46Click();   // Рельеф
  void N86Click();   // Волна
  void N111Click();  // Эффект сепия
  void N84Click();   // Обратить цвета
  void N77Click();   // Сделать чёрно-белым
  void N49Click();   // Оттенки одного цвета
  void N34Click();   // Каталог эффектов

  // ---- Оформление (MainFormDecor.cpp).
  void N48Click();  // Классические рамки
  void N76Click();  // Лёгкие рамки
  void N74Click();  // Маски
  void N90Click();  // Рельефный контур
  void N79Click();  // Границы
  void N80Click();  // Тень
  // The shadow of the shadow settings around the base picture (layers stay where they
  // are), the view fitted; with undoStep, a "holst" undo step of the picture before it.
  // A shadow that cannot be made throws, and nothing changes.
  void ApplyShadow(bool undoStep = false);
  void N45Click();  // Украшения
  void N44Click();  // Надпись
  // The borders dialog's border drawn from its copy of the picture (its preview, OK, the
  // texture window's OK, the replay).
  void ApplySimpleBorder();
  // The caption dialog's layer above the base picture, selected (its preview, OK, replay).
  void AddTextLayer();

  // ---- Справка, Новые программы (MainFormHelp.cpp).
  void N26Click();
  void N97Click();
  void N28Click();
  void N93Click();
  void N30Click();
  void N96Click();
  void N98Click();
  void N99Click();
  void N101Click();
  void N102Click();

  // ---- Widgets (object names as the commands know them).
  QToolBar* ToolBar1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* SidePanel = nullptr;
  QTabWidget* PageControl2 = nullptr;
  QComboBox* ScaleCombo = nullptr;
  QComboBox* Limitor = nullptr;
  QTabWidget* MPCO = nullptr;
  QSplitter* RxSplitter1 = nullptr;
  ImageStrip* SIMG = nullptr;
  LayerView* ImgView = nullptr;
  QLabel* StatusPanels[2] = {nullptr, nullptr};
  // Изображения
  QPushButton* AddFiles = nullptr;
  QPushButton* Button4 = nullptr;
  QRadioButton* Lista = nullptr;
  QRadioButton* Thumba = nullptr;
  QListWidget* BList = nullptr;
  QListWidget* BAVI = nullptr;
  thumbs::ThumbGrid* thumbGrid = nullptr;  // BAVI's cells
  QMenu* TPropa = nullptr;
  QTimer* TipTimer = nullptr;
  // Действия
  QListWidget* ActList = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button24 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  // Вывод
  QLineEdit* OutFold = nullptr;
  QPushButton* OutFoldButton = nullptr;
  QComboBox* Typos = nullptr;
  QSpinBox* JPLevel = nullptr;  // with its up-down CompOut
  QSpinBox* CompOut = nullptr;
  QComboBox* NameRules = nullptr;
  QLineEdit* OutWord = nullptr;
  QCheckBox* LimitAll = nullptr;
  QRadioButton* WCheck = nullptr;
  QRadioButton* HCheck = nullptr;
  QSpinBox* Edit13 = nullptr;  // with OutW
  QSpinBox* OutW = nullptr;
  QSpinBox* Edit14 = nullptr;  // with OutH
  QSpinBox* OutH = nullptr;
  QProgressBar* PBOne = nullptr;
  QProgressBar* PBAll = nullptr;
  QPushButton* Button19 = nullptr;
  QPushButton* Button20 = nullptr;
  // Pop-up menu of the view.
  QMenu* SMen = nullptr;

  // Menus and items, by the names the commands use.
  QMenu* mnFile = nullptr;
  QMenu* mnEdit = nullptr;
  QMenu* mnProject = nullptr;
  QMenu* mnImage = nullptr;
  QMenu* mnEffects = nullptr;
  QMenu* mnDecor = nullptr;
  QMenu* mnView = nullptr;
  QMenu* mnHelp = nullptr;
  QMenu* N12 = nullptr;  // Недавние файлы
  QAction* N15 = nullptr;
  QAction* Save1 = nullptr;
  QAction* N3 = nullptr;
  QAction* N17 = nullptr;
  QAction* N18 = nullptr;
  QAction* N67 = nullptr;  // Начать обработку
  QAction* ItemFit = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The settings files read at creation and written at closing, the recent list written
  // at both exits (MainFormFiles.cpp); SettingsReader and the writers call them.
  void ReadSettingsFiles();
  void WriteSettingsFiles();
  void WriteRecentList();
  bool SaveProjectForClose();  // Save1Click; true when the project was written

  void BuildMenus();
  void BuildToolBar();
  void BuildPanels();
  QWidget* BuildImagesPage();
  QWidget* BuildActionsPage();
  QWidget* BuildOutputPage();
  void BuildStatusBar();
  // A menu item bound to handler; the handler runs inside the error guard.
  QAction* Item(QMenu* menu, const QString& text, const char* name, void (TMainForm::*handler)());
  // A handler as a slot that runs inside the error guard.
  auto Slot(void (TMainForm::*handler)()) {
    return [this, handler] { editor::Guarded([&] { (this->*handler)(); }); };
  }
  QPushButton* Button(const QString& text, const char* name, void (TMainForm::*handler)());
  void EnableAll(QMenu* menu, bool on);
  void ZoomTo(float scale);

  // Widgets only the window itself uses.
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button16 = nullptr;
  QPushButton* Button17 = nullptr;
  QPushButton* Button18 = nullptr;
  QTimer* Timer2 = nullptr;
  QTimer* MasTime = nullptr;
  QAction* Item100 = nullptr;
  QAction* ItemFullScreen = nullptr;

  MenuShortcuts* shortcuts_ = nullptr;
  bool activated_ = false;
};

// The one main window.
extern TMainForm* MainForm;

// The executable's folder with a trailing "/", one for the whole program: set before the
// main window is created, because creation reads the settings files from it; empty when
// not known (then no settings file is read or written).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

}  // namespace core
