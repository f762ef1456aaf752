// The Файл menu's project commands, the save question's save, the recent-projects submenu
// and the settings files read at creation and written at closing.
#include "core/MainFormFiles.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>

#include "core/FileChooser.h"
#include "core/ImageStrip.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "core/MainFormIcons.h"
#include "core/ProjectList.h"
#include "core/ProjectState.h"
#include "core/TextFiles.h"
#include "editor/Guard.h"
#include "thumbs/ThumbGrid.h"

namespace core {

namespace {

// Shown on the status line only while LoadProject reads; a failed read puts the earlier text back.
const QString kLoading = QStringLiteral("Идёт загрузка проекта");
const QString kStartHint = QStringLiteral("Начните работу с добавления файлов в проект");
const QString kNoPicture = QStringLiteral("Нет изображения");
const QString kProjectFilter = QStringLiteral("Проект Tarnelo (*.qzp)");

QString Folder() { return ProgramFolder(); }
bool HaveProgramFolder() { return !ProgramFolder().isEmpty(); }
// Adds the slash only when the folder lacks one. An empty folder would turn "View.atp" into
// "/View.atp", so the settings readers and writers test HaveProgramFolder first.
QString InFolder(const QString& name) {
  QString f = Folder();
  if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
  return f + name;
}

// Row order is kept, because saved captions are matched to their action records by position.
QStringList Lines(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// The submenu's items in order: N15, then the created items that have joined.
std::vector<QAction*> RecentItems(TMainForm& form) {
  // Entry 0 is N15 and entry i is created[i - 1]: a count of 3 gives N15, created[0], created[1].
  // MirrorRecent must have run before, as it makes the created actions.
  ProjectState& st = *form.project;
  std::vector<QAction*> items{form.N15};
  for (int i = 1; i < st.recent.Count(); ++i) items.push_back(st.created[size_t(i - 1)]);
  return items;
}

// Makes the submenu show the model.
void MirrorRecent(TMainForm& form) {
  ProjectState& st = *form.project;
  for (size_t i = 0; i < st.created.size(); ++i) {
    if (!st.created[i]) {
      // Made once, owned by the form and reused afterwards. The captured number stays right
      // because created[i] only ever shows caption i + 1.
      st.created[i] = new QAction(&form);
      st.created[i]->setObjectName(QStringLiteral("RecentItem%1").arg(i + 1));
      const int item = int(i) + 1;
      QObject::connect(st.created[i], &QAction::triggered, &form,
                       [&form, item] { editor::Guarded([&] { RecentItemClick(form, item); }); });
    }
    // Every created item leaves the menu first, so a shorter list drops its surplus and the rest
    // rejoin in model order.
    form.N12->removeAction(st.created[i]);
  }
  const QStringList& caps = st.recent.Captions();
  static const QIcon opened = MakeToolIcon(ToolIcon::OpenProject);
  for (int i = 0; i < caps.size(); ++i) {
    QAction* a = i == 0 ? form.N15 : st.created[size_t(i - 1)];
    if (i > 0) form.N12->addAction(a);
    a->setText(caps[i]);
    // The others get a null icon explicitly; RecentIconItem finds the opened project by that
    // difference.
    a->setIcon(i == st.recent.IconIndex() ? opened : QIcon());
    a->setIconVisibleInMenu(true);
  }
}

void SaveProjectTo(TMainForm& form, const QString& target) {
  // Captions and records are cut to the same count, so the two saved lists stay in step even if
  // the list box holds more than kMaxActions rows.
  const int n = std::min(form.ActList->count(), editor::kMaxActions);
  // Records are counted from 1: the action in row 0 is ActionRecords[1], hence the + 1.
  WriteProject(Folder(), target, Lines(form.BList), Lines(form.ActList).mid(0, n),
               std::span<const editor::TActionRec>(editor::ActionRecords.data() + 1, size_t(n)), OutputFromControls(form));
  form.Save1->setEnabled(true);
  form.N3->setEnabled(true);
  form.SetStatus(0, QDir::toNativeSeparators(target));
}

// Save As; true when all four files were written.
bool SaveAs(TMainForm& form) {
  ProjectState& st = *form.project;
  const QString chosen = Chooser().saveFile(&form, QStringLiteral("Сохранить как..."), st.saveName, kProjectFilter);
  // Cancelling counts as not saved, and Save passes that on to SaveProjectForClose.
  if (chosen.isEmpty()) return false;
  const QString target = ProjectFileName(QDir::fromNativeSeparators(chosen));
  SaveProjectTo(form, target);
  // Both names change only after the write, so a throw leaves the project under its earlier name.
  st.openName.clear();
  st.saveName = QDir::fromNativeSeparators(chosen);
  form.doc.ModifiedFlag = editor::kSaved;
  if (IsNotInRecent(form, target)) AddToRecent(form, target);
  form.ImgView->viewport()->update();
  return true;
}

// Save; true when all four files were written.
bool Save(TMainForm& form) {
  ProjectState& st = *form.project;
  // A project that was neither opened nor saved has no target yet and must ask for one.
  if (st.openName.isEmpty() && st.saveName.isEmpty()) return SaveAs(form);
  SaveProjectTo(form, st.SaveTarget());
  form.doc.ModifiedFlag = editor::kSaved;
  return true;
}

}  // namespace

// ---- Output settings as one value.

OutputSettings OutputFromControls(const TMainForm& f) {
  // Format and rule are kept as list positions, so reordering the items of Typos or NameRules
  // changes what stored settings mean.
  OutputSettings s;
  s.folder = f.OutFold->text();
  s.format = f.Typos->currentIndex();
  s.quality = f.CompOut->value();
  s.rule = f.NameRules->currentIndex();
  s.word = f.OutWord->text();
  s.limitAll = f.LimitAll->isChecked();
  s.byWidth = f.WCheck->isChecked();
  s.byHeight = f.HCheck->isChecked();
  s.width = f.OutW->value();
  s.height = f.OutH->value();
  return s;
}

void ApplyOutputToControls(TMainForm& f, const OutputSettings& s) {
  // The blockers hold until return, so no handler sees half-applied settings. Whatever depends on
  // these controls has to be refreshed by the caller, as LoadProject does with
  // UpdateOutputControls.
  const QSignalBlocker b0(f.OutFold), b1(f.Typos), b2(f.CompOut), b3(f.NameRules), b4(f.OutWord), b5(f.LimitAll),
      b6(f.WCheck), b7(f.HCheck), b8(f.OutW), b9(f.OutH);
  f.OutFold->setText(s.folder);
  // An index from a file may not fit the list: with 4 formats, 9 becomes 3 and -1 becomes 0. The
  // list must not be empty, since clamp needs an upper bound of at least 0.
  f.Typos->setCurrentIndex(std::clamp(s.format, 0, f.Typos->count() - 1));
  f.CompOut->setValue(s.quality);
  f.NameRules->setCurrentIndex(std::clamp(s.rule, 0, f.NameRules->count() - 1));
  f.OutWord->setText(s.word);
  f.LimitAll->setChecked(s.limitAll);
  // The two sides are radio buttons of one group: turning one off alone needs the group
  // released for a moment.
  f.WCheck->setAutoExclusive(false);
  f.HCheck->setAutoExclusive(false);
  f.WCheck->setChecked(s.byWidth);
  f.HCheck->setChecked(s.byHeight);
  f.WCheck->setAutoExclusive(true);
  f.HCheck->setAutoExclusive(true);
  f.OutW->setValue(s.width);
  f.OutH->setValue(s.height);
}

// ---- Opening.

void LoadProject(TMainForm& f, const QString& fileName) {
  const QString before = f.StatusText(0);
  f.SetStatus(0, kLoading);
  ProjectData data;
  try {
    data = ReadProject(Folder(), fileName, OutputFromControls(f));
  } catch (...) {
    // Up to here only the status text has changed, so restoring it leaves the previous project
    // whole.
    f.SetStatus(0, before);
    throw;
  }
  thumbs::ThumbGrid& grid = *f.thumbGrid;
  f.BList->clear();
  grid.Clear();
  QStringList unreadable;
  thumbs::AppendProjectFiles(f.BList, grid, data.files, &unreadable);
  // Brought to native form so that the duplicate test for the first picture below compares like
  // with like.
  for (QString& name : unreadable) name = QDir::toNativeSeparators(name);
  f.ActList->clear();
  f.ActList->addItems(data.actions.captions);
  // Replaced together with the captions above; SaveProjectTo pairs the two by row.
  editor::StoreActionRecords(data.actions.records);
  ApplyOutputToControls(f, data.output);
  if (!data.files.isEmpty()) {
    try {
      f.SIMG->SetPicture(ReadProjectPicture(data.files[0]));
    } catch (const std::exception&) {
      // An unreadable first picture does not stop the opening: the strip is emptied and the file
      // joins the message, unless the thumbnails already reported it.
      f.SIMG->SetPicture(gfx::Bitmap32());
      if (!unreadable.contains(QDir::toNativeSeparators(data.files[0])))
        unreadable.prepend(QDir::toNativeSeparators(data.files[0]));
    }
    f.ShowProjectImage();
    f.SetStatus(0, QDir::toNativeSeparators(fileName));
    f.TipTimer->start();
    f.UpdateOutputControls();
  }
  if (!unreadable.isEmpty())
    editor::ShowError(QStringLiteral("Не удалось прочитать изображения проекта:\n") + unreadable.join(QLatin1Char('\n')));
}

void OpenProjectFromDialog(TMainForm& f) {
  ProjectState& st = *f.project;
  // The caller must have set openName; a throw from the load passes through before the recent list
  // is touched.
  LoadProject(f, st.openName);
  if (IsNotInRecent(f, st.openName)) AddToRecent(f, st.openName);
}

// ---- Recent projects.

void HookRecentItems(TMainForm& f) { MirrorRecent(f); }

bool IsNotInRecent(TMainForm& f, const QString& name) { return f.project->recent.IsNotInRecent(name); }

// Changes the model, then the menu. The list reaches the disk only through WriteRecentList.
void AddToRecent(TMainForm& f, const QString& name) {
  f.project->recent.AddToRecent(name);
  MirrorRecent(f);
}

QStringList RecentCaptions(TMainForm& f) {
  QStringList out;
  for (QAction* a : RecentItems(f)) out << a->text();
  return out;
}

int RecentIconItem(TMainForm& f) {
  const auto items = RecentItems(f);
  for (size_t i = 0; i < items.size(); ++i)
    if (!items[i]->icon().isNull()) return int(i);
  return -1;
}

void RecentItemClick(TMainForm& f, int item) {
  ProjectState& st = *f.project;
  // Ignores positions outside the list and placeholder entries, which name no project.
  if (item < 0 || item >= st.recent.Count() || st.recent.IsPlaceholder(item)) return;
  f.doc.BeforeEffectBitmap.Clear();
  if (!f.doc.Base().Empty() && !f.ConfirmSaveProject()) return;
  // Copied out, not referenced, because opening may add to the list that holds it.
  const QString name = st.recent.Captions()[item];
  // Read first: a project that cannot be read leaves everything, the icon included, as it was.
  const QString previous = st.openName;
  // Set before the call because OpenProjectFromDialog takes the file name from here; the catch
  // puts the old one back.
  st.openName = name;
  try {
    OpenProjectFromDialog(f);
  } catch (...) {
    st.openName = previous;
    throw;
  }
  st.recent.MarkOpened(item);
  MirrorRecent(f);
  // The kept undo steps belong to the picture just replaced.
  f.undo.ForgetAll();
  f.SidePanel->setVisible(true);
  const QSize client = f.ImgView->viewport()->size();
  // Leaves a 20 pixel allowance: in a view 800 wide, a picture of 780 passes and one of 781 runs
  // N35Click.
  if (f.doc.Base().Width() > client.width() - 20 || f.doc.Base().Height() > client.height() - 20) f.N35Click();
  f.doc.ModifiedFlag = editor::kSaved;
  f.N8Click();
  f.N40Click();
  f.Dbl1Click();
}

void TMainForm::N12Click() { HookRecentItems(*this); }
void TMainForm::N15Click() { RecentItemClick(*this, 0); }

void TMainForm::RecentFileClick() {
  auto* item = qobject_cast<QAction*>(sender());
  const auto items = RecentItems(*this);
  // The vector holds copies of the pointers and the actions are reused, so the loop can go on
  // after a click has rebuilt the submenu.
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) RecentItemClick(*this, int(i));
}

// ---- Файл.

void TMainForm::NewPrClick() {
  if (BList->count() == 0) return;
  if (!ConfirmSaveProject()) return;
  // Held across the clearing and put back at the end, so emptying the window does not itself alter
  // the modified state.
  const int flag = doc.ModifiedFlag;
  thumbGrid->Clear();
  BList->clear();
  ActList->clear();
  {
    const QSignalBlocker block(OutFold);
    OutFold->setText(QDir::homePath());
  }
  if (doc.LayerCount() > 0) {
    // The selection goes first, so it cannot refer to a layer that is being removed.
    doc.SetSelection(nullptr);
    doc.RemoveAllLayers();
  }
  doc.SetBase(gfx::Bitmap32());
  SIMG->SetPicture(gfx::Bitmap32());
  SetStatus(0, kStartHint);
  SetStatus(1, kNoPicture);
  TipTimer->stop();
  ProjectState& st = *project;
  // With both names empty the next Save asks for a file instead of overwriting the old project.
  st.openName.clear();
  st.saveName.clear();
  doc.ModifiedFlag = flag;
}

void TMainForm::mnFileOpenClick() {
  doc.BeforeEffectBitmap.Clear();
  if (!doc.Base().Empty() && !ConfirmSaveProject()) return;
  ProjectState& st = *project;
  const QString chosen = Chooser().openFile(this, QStringLiteral("Открыть проект"), st.openName, kProjectFilter);
  if (chosen.isEmpty()) return;
  const QString name = QDir::fromNativeSeparators(chosen);
  LoadProject(*this, name);
  // Assigned after the load, so a project that fails to read leaves the name, the recent list and
  // the flag alone.
  st.openName = name;
  if (IsNotInRecent(*this, name)) AddToRecent(*this, name);
  ImgView->viewport()->update();
  doc.ModifiedFlag = editor::kSaved;
}

void TMainForm::Save1Click() { Save(*this); }
void TMainForm::N3Click() { SaveAs(*this); }

bool TMainForm::SaveProjectForClose() {
  // Stays false if Save throws or the user cancels, so an unsaved project is not reported as
  // saved.
  bool saved = false;
  editor::Guarded([&] { saved = Save(*this); });
  return saved;
}

// ---- Settings files.

void TMainForm::ReadSettingsFiles() {
  if (!HaveProgramFolder()) return;  // no program folder known: nothing to read
  // Failures are gathered and shown once at the end; one bad file does not keep the others from
  // being read.
  QStringList errors;
  try {
    ReadViewFile(InFolder(QStringLiteral("View.atp")));
  } catch (const std::exception& e) {
    errors << QString::fromUtf8(e.what());
  }
  // Width and height are the client area below the menu bar, as the window was designed.
  const int menuHeight = menuBar()->sizeHint().height();
  WindowPlacement defaults;
  defaults.width = width();
  defaults.height = height() - menuHeight;
  defaults.left = x();
  defaults.top = y();
  const WindowSettingsRead r = ReadWindowSettingsFile(InFolder(QStringLiteral("CForm.atp")), defaults);
  if (!r.error.isEmpty()) errors << r.error;
  ProjectState& st = *project;
  // Kept for closing, when WriteSettingsFiles hands it to MakeWindowSettings along with the new
  // values.
  st.windowRecord = r.record;
  st.haveWindowRecord = true;
  WindowPlacement v = r.values;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) {
    // A damaged record may ask for billions of pixels: no larger than the screen, or than
    // the designed window on a small one.
    const QRect avail = screen->availableGeometry();
    v.width = std::min(v.width, std::max(avail.width(), kDesignedClientWidth));
    v.height = std::min(v.height, std::max(avail.height() - menuHeight, kDesignedClientHeight));
  }
  v.previewHeight = std::min(v.previewHeight, v.height);
  // The floor of 1 covers zero or negative sizes. The menu height is added back because the stored
  // height excludes it.
  resize(std::max(1, v.width), std::max(1, v.height) + menuHeight);
  // The window opens centred; only the size and the state last.
  if (screen) {
    const QRect avail = screen->availableGeometry();
    // Follows the resize, since centring uses the final size. A window larger than the screen
    // starts at the top left corner instead of beyond it.
    move(avail.left() + std::max(0, (avail.width() - width()) / 2),
         avail.top() + std::max(0, (avail.height() - height()) / 2));
  }
  // Applied after size and position, so leaving the maximized or minimized state returns to them.
  if (v.windowState == 2)
    setWindowState(Qt::WindowMaximized);
  else if (v.windowState == 1)
    setWindowState(Qt::WindowMinimized);
  if (RxSplitter1) {
    QList<int> sizes = RxSplitter1->sizes();
    if (sizes.size() >= 2) {
      const int total = sizes[0] + sizes[1];
      sizes[0] = v.previewHeight;
      // The panes share a fixed total: 200 and 400 with a preview of 250 become 250 and 350. A
      // preview above the total leaves the second pane 0.
      sizes[1] = std::max(0, total - v.previewHeight);
      RxSplitter1->setSizes(sizes);
    }
  }
  SIMG->resize(SIMG->width(), v.previewHeight);
  (v.listView ? Lista : Thumba)->setChecked(true);
  // Called by hand because setChecked emits no clicked signal.
  ThumbaClick();
  {
    const QSignalBlocker block(Limitor);
    Limitor->setCurrentIndex(std::clamp(v.limitIndex, 0, Limitor->count() - 1));
  }
  try {
    st.recent = ReadRecentFile(InFolder(QStringLiteral("Dirs.lst")));
  } catch (const std::exception& e) {
    errors << QString::fromUtf8(e.what());
    // Falls back to a fresh list, so MirrorRecent below still has a valid model to show.
    st.recent = RecentList();
  }
  MirrorRecent(*this);
  if (!errors.isEmpty()) editor::ShowError(errors.join(QLatin1Char('\n')));
}

void TMainForm::WriteRecentList() {
  if (!HaveProgramFolder()) return;
  WriteRecentFile(InFolder(QStringLiteral("Dirs.lst")), project->recent);
}

void TMainForm::WriteSettingsFiles() {
  if (!HaveProgramFolder()) return;
  WriteViewFile(InFolder(QStringLiteral("View.atp")));
  WindowPlacement p;
  p.windowState = isMaximized() ? 2 : (isMinimized() ? 1 : 0);
  // A maximized or minimized window stores its normal bounds; otherwise the next start would take
  // the screen-filling size as the ordinary one.
  const QRect bounds = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  p.left = bounds.x();
  p.top = bounds.y();
  p.width = bounds.width();
  // The inverse of the resize in ReadSettingsFiles; if only one of them counted the menu bar, the
  // height would drift with each run.
  p.height = bounds.height() - menuBar()->sizeHint().height();
  p.previewHeight = SIMG->height();
  p.listView = !Thumba->isChecked();
  p.limitIndex = Limitor->currentIndex();
  ProjectState& st = *project;
  // Passes null when no earlier record was read.
  WriteWindowSettingsFile(InFolder(QStringLiteral("CForm.atp")),
                          MakeWindowSettings(p, st.haveWindowRecord ? &st.windowRecord : nullptr));
}

}  // namespace core
