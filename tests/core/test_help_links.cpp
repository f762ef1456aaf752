// The Справка menu's links, the about box, and the help as the build lays it out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <vector>

#include "core/AboutBox.h"
#include "core/Forms.h"
#include "core/HelpLinks.h"
#include "core/MainForm.h"
#include "editor/ActionRec.h"
#include "editor/Modal.h"

namespace {

namespace help = core::help;

// Keeps every URL handed to the desktop instead of opening it.
struct OpenedUrls {
  std::vector<QUrl> urls;
  help::UrlOpener previous;
  // The lambda holds this, so the object must stay where it was made while its opener is in place.
  OpenedUrls() {
    previous = help::SetUrlOpener([this](const QUrl& u) { urls.push_back(u); });
  }
  // Putting the previous opener back keeps later commands from writing into a destroyed list;
  // nested objects undo each other in reverse order.
  ~OpenedUrls() { help::SetUrlOpener(previous); }
};

void Touch(const QString& path) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<!DOCTYPE html>");
}

// A program folder whose help holds every page a command opens.
struct ProgramFolder {
  // The folder and its files are deleted along with this object, so it must outlive the commands
  // that look for a page in it.
  QTemporaryDir dir;
  QString path() const { return dir.path() + u'/'; }
  QString page(const QString& name) const { return dir.path() + QStringLiteral("/Help/") + name; }
  void AddHelp() {
    for (const QString& p : help::CommandPages()) Touch(page(p));
  }
};

QUrl PageUrl(const ProgramFolder& pf, const QString& page) { return QUrl::fromLocalFile(pf.page(page)); }

TEST(HelpLinks, EachCommandOpensItsOwnAddress) {
  ProgramFolder pf;
  ASSERT_TRUE(pf.dir.isValid());
  pf.AddHelp();
  const QUrl mail(QStringLiteral("mailto:support@tarnelo.example"));
  const std::pair<std::function<void()>, QUrl> cases[] = {
      {[&] { help::OpenHelp(pf.path()); }, PageUrl(pf, QStringLiteral("index.html"))},               // F1
      {[&] { help::OpenSupportMail(); }, mail},                                                         // Техническая поддержка
      {[&] { help::OpenHelpPage(pf.path(), help::kSitePage); }, PageUrl(pf, QStringLiteral("site.html"))},
      {[&] { help::OpenHelpPage(pf.path(), help::kMaterialsPage); }, PageUrl(pf, QStringLiteral("materials.html"))},
      {[&] { help::OpenCompanion(pf.path(), 0); }, PageUrl(pf, QStringLiteral("collage.html"))},
      {[&] { help::OpenCompanion(pf.path(), 1); }, PageUrl(pf, QStringLiteral("cards.html"))},
      {[&] { help::OpenCompanion(pf.path(), 2); }, PageUrl(pf, QStringLiteral("calendar.html"))},
      {[&] { help::OpenCompanion(pf.path(), 3); }, PageUrl(pf, QStringLiteral("slideshow.html"))},
      {[&] { help::OpenCompanion(pf.path(), 4); }, PageUrl(pf, QStringLiteral("album.html"))},
  };
  int i = 0;
  for (const auto& [command, expected] : cases) {
    // A new list for each command, so a count of 1 belongs to that command alone.
    OpenedUrls opened;
    command();
    ASSERT_EQ(opened.urls.size(), 1u) << "case " << i;
    EXPECT_EQ(opened.urls[0], expected) << "case " << i << ": " << opened.urls[0].toString().toStdString();
    ++i;
  }
  // The program folder may come without its trailing "/".
  OpenedUrls opened;
  help::OpenHelp(pf.dir.path());
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], PageUrl(pf, QStringLiteral("index.html")));
}

TEST(HelpLinks, CompanionCaptionsAndPagesAreDistinct) {
  // Sets drop duplicates, so sizes of 5 after five insertions mean that no two captions or pages
  // are the same.
  QSet<QString> captions, pages;
  for (int i = 0; i < int(help::kCompanions.size()); ++i) {
    const QString caption = help::CompanionCaption(i);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Tarnelo "))) << caption.toStdString();
    captions.insert(caption);
    pages.insert(QString::fromLatin1(help::kCompanions[size_t(i)].page));
  }
  EXPECT_EQ(captions.size(), 5);
  EXPECT_EQ(pages.size(), 5);
  // -1 and 5 lie just outside the valid indexes 0 to 4 and must give an empty caption, not a read
  // past the array.
  EXPECT_TRUE(help::CompanionCaption(-1).isEmpty());
  EXPECT_TRUE(help::CompanionCaption(5).isEmpty());
  // The index, site and materials pages plus the five companion pages make 8.
  EXPECT_EQ(help::CommandPages().size(), 8);
}

TEST(HelpLinks, MissingHelpOpensNothing) {
  OpenedUrls opened;
  ProgramFolder empty;  // no Help folder at all
  help::OpenHelp(empty.path());
  help::OpenHelpPage(empty.path(), help::kSitePage);
  help::OpenCompanion(empty.path(), 0);

  ProgramFolder partial;  // a Help folder without its index; a folder named like the page
  Touch(partial.page(QStringLiteral("site.html")));
  // A folder named like the page exists, so a test for mere existence would accept it; only a
  // regular file counts.
  ASSERT_TRUE(QDir().mkpath(partial.page(QStringLiteral("index.html"))));
  help::OpenHelp(partial.path());

  help::OpenHelp(QString());  // no program folder known
  ProgramFolder full;
  // Every page is there this time, so only the index out of range can stop the next two calls.
  full.AddHelp();
  help::OpenCompanion(full.path(), -1);
  help::OpenCompanion(full.path(), 5);
  EXPECT_TRUE(opened.urls.empty());
}

TEST(HelpLinks, HelpComesFromTheProgramFolderWhateverTheCurrentFolder) {
  ProgramFolder program, other;
  program.AddHelp();
  // The other folder has a full help as well, so a lookup through the current folder would succeed
  // and show up as a wrong URL.
  other.AddHelp();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(other.dir.path()));
  OpenedUrls opened;
  help::OpenHelp(program.path());
  // The current folder belongs to the whole process. It is put back before the ASSERT, which could
  // leave the test early, and before the temporary folder is deleted.
  QDir::setCurrent(before);
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], PageUrl(program, QStringLiteral("index.html")));
}

// ---- The about box.

TEST(AboutBox, TextsAndLayout) {
  core::TAboutZUL box;
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(box.ProductName->text(), QStringLiteral("Tarnelo 1.45"));
  EXPECT_TRUE(box.ProductName->font().bold());
  EXPECT_EQ(box.ProductName->font().pixelSize(), 24);
  // family() returns the name that was asked for, not the font found on the machine, so this holds
  // where the font is not installed.
  EXPECT_EQ(box.ProductName->font().family(), QStringLiteral("MS Sans Serif"));
  // Windows stores colours as 0x00BBGGRR, so E3 is the blue byte, 54 the green and 00 the red;
  // QColor takes them in the other order.
  const QColor blue(0x00, 0x54, 0xE3);  // the Windows colour 0x00E35400
  EXPECT_EQ(box.ProductName->palette().color(QPalette::WindowText), blue);
  EXPECT_TRUE(box.ProductName->shadowColor().isValid());
  EXPECT_NE(box.ProductName->shadowColor(), blue);

  EXPECT_FALSE(box.Label1->text().isEmpty());
  EXPECT_TRUE(box.Label1->font().underline());
  EXPECT_EQ(box.Label1->palette().color(QPalette::WindowText), blue);
  EXPECT_EQ(box.Label1->cursor().shape(), Qt::PointingHandCursor);

  // The six lines, their doubled spaces and trailing blanks as they stand.
  const QString lines = QStringLiteral(
      "Tarnelo - удобная программа для пакетной\n"
      "обработки  фотографий,  обладающая    широкими \n"
      "возможностями    редактирования    изображений.\n"
      "Доступно   также   использования  спецэффектов \n"
      "и   оформление  фотографий:   добавление границ,\n"
      "рамок, украшений и надписей.");
  EXPECT_EQ(box.Comments->text(), lines);
  // Rich text would fold the doubled spaces and line ends into single blanks.
  EXPECT_EQ(box.Comments->textFormat(), Qt::PlainText);
  EXPECT_EQ(box.OKButton->text(), QStringLiteral("OK"));

  box.adjustSize();
  box.show();
  QApplication::processEvents();
  // The 32 x 32 icon at the panel's top left; everything else of the panel right of it or below it.
  EXPECT_EQ(box.ProgramIconLabel->pixmap().size(), QSize(32, 32));
  EXPECT_EQ(box.ProgramIconLabel->size(), QSize(32, 32));
  EXPECT_EQ(box.ProgramIconLabel->parentWidget(), box.Panel1);
  const QRect icon = box.ProgramIconLabel->geometry();
  // geometry() is relative to the parent, so comparing these with the icon makes sense only if all
  // of them sit in Panel1. The casts give the list one element type.
  for (QWidget* w : {static_cast<QWidget*>(box.ProductName), static_cast<QWidget*>(box.Label1),
                     static_cast<QWidget*>(box.Comments)}) {
    EXPECT_EQ(w->parentWidget(), box.Panel1);
    EXPECT_TRUE(w->geometry().left() >= icon.right() || w->geometry().top() >= icon.bottom())
        << w->objectName().toStdString();
    EXPECT_GE(w->geometry().top(), icon.top());
  }
  EXPECT_LT(box.ProductName->geometry().top(), box.Label1->geometry().top());
  EXPECT_LT(box.Label1->geometry().bottom(), box.Comments->geometry().top());
  // Nothing is cut: every line of the description fits.
  EXPECT_GE(box.Comments->width(), box.Comments->sizeHint().width());
  EXPECT_GE(box.ProductName->width(), box.ProductName->sizeHint().width());
  // The OK button below the panel, centred.
  const QRect panel = box.Panel1->geometry(), ok = box.OKButton->geometry();
  EXPECT_GT(ok.top(), panel.bottom());
  EXPECT_LE(std::abs(ok.center().x() - panel.center().x()), 1);
  // The title is drawn in its colour: some pixel of the label is the brand blue.
  const QImage title = box.ProductName->grab().toImage();
  // The palette check above shows only that the colour is set; this looks for it in the drawn
  // label. The match is exact, which pixels blended at letter edges would miss, so one hit is
  // enough and ends both loops.
  bool blueSeen = false;
  for (int y = 0; y < title.height() && !blueSeen; ++y)
    for (int x = 0; x < title.width() && !blueSeen; ++x) blueSeen = QColor(title.pixel(x, y)) == blue;
  EXPECT_TRUE(blueSeen);
}

TEST(AboutBox, OkClosesTheModalBox) {
  core::TAboutZUL box;
  bool ran = false;
  const editor::ModalRunner previous = editor::SetModalRunner([&](QDialog& d) {
    ran = true;
    // The zero timer fires once exec() runs its event loop, so the click lands while the box is
    // open. Clicked before exec(), the button would have nothing to close.
    QTimer::singleShot(0, &d, [&box] { box.OKButton->click(); });
    return d.exec();
  });
  const int result = editor::RunModal(box);
  editor::SetModalRunner(previous);
  EXPECT_TRUE(ran);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_FALSE(box.isVisible());
  // exec() makes a dialog modal only for its own run, so a true value afterwards shows that the
  // box itself is set modal.
  EXPECT_TRUE(box.isModal());
}

TEST(AboutBox, MakersLabelWritesToSupport) {
  core::TAboutZUL box;
  box.show();
  QApplication::processEvents();
  OpenedUrls opened;
  const QPointF inside(box.Label1->width() / 2.0, box.Label1->height() / 2.0);
  const QPointF global = box.Label1->mapToGlobal(inside);
  QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // On release the buttons argument is NoButton because the left button is no longer held.
  // sendEvent delivers at once, so the list can be read right after.
  QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box.Label1, &press);
  QApplication::sendEvent(box.Label1, &release);
  ASSERT_EQ(opened.urls.size(), 1u);
  EXPECT_EQ(opened.urls[0], help::SupportMailUrl());
  EXPECT_EQ(opened.urls[0].scheme(), QStringLiteral("mailto"));
  // A right click, or a release outside the label, writes nothing.
  QMouseEvent right(QEvent::MouseButtonRelease, inside, global, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box.Label1, &right);
  const QPointF outside(-5, -5);
  QMouseEvent away(QEvent::MouseButtonRelease, outside, box.Label1->mapToGlobal(outside), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(box.Label1, &away);
  EXPECT_EQ(opened.urls.size(), 1u);
}

TEST(AboutBox, ProgramIconIsDrawn) {
  for (int size : {32, 64}) {
    const QImage icon = core::ProgramIcon(size).toImage();
    ASSERT_EQ(icon.size(), QSize(size, size));
    int opaque = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (qAlpha(icon.pixel(x, y)) == 255) ++opaque;
        colours.insert(icon.pixel(x, y));
      }
    // At 32 this asks for more than 341 fully opaque pixels, at 64 for more than 1365, so an empty
    // or nearly empty icon fails.
    EXPECT_GT(opaque, size * size / 3) << size;
    EXPECT_GT(colours.size(), 20) << size;
    EXPECT_EQ(qAlpha(icon.pixel(0, size - 1)), 0) << "a free corner stays transparent";
  }
}

// ---- The help in the laid-out program folder.

QString HelpDir() { return QStringLiteral(TARNELO_PROGRAM_DIR "/Help"); }

// A file that cannot be opened gives empty text and leaves *valid as it was, so a caller who
// passes it must set it to false first.
QString ReadUtf8(const QString& path, bool* valid = nullptr) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = f.readAll();
  // Stateless decoding reports a character cut off at the end of the file as an error instead of
  // keeping its bytes for a next call.
  QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoding happens when the result becomes a QString, so hasError() may be asked only after
  // this line; with auto in place of QString it would be asked too early.
  QString text = decode(bytes);
  if (valid) *valid = !decode.hasError();
  return text;
}

// Every href and src of a page, and its ids.
struct PageLinks {
  QStringList targets;
  QSet<QString> ids;
};
// Takes the text between double quotes as it stands: href="a.html#x" gives a.html#x, with the
// fragment left for the caller to split off.
PageLinks LinksOf(const QString& html) {
  PageLinks out;
  static const QRegularExpression attr(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""));
  static const QRegularExpression id(QStringLiteral("\\bid\\s*=\\s*\"([^\"]*)\""));
  for (auto m = attr.globalMatch(html); m.hasNext();) out.targets << m.next().captured(1);
  for (auto m = id.globalMatch(html); m.hasNext();) out.ids.insert(m.next().captured(1));
  return out;
}

// Reads the folder's top level only. A page that cannot be opened counts as not UTF-8, since valid
// starts as false. A bad page still goes into the map, so the others are read too.
std::map<QString, QString> ReadPages(const QString& dir) {
  std::map<QString, QString> pages;
  for (const QString& name : QDir(dir).entryList({QStringLiteral("*.html")}, QDir::Files)) {
    bool valid = false;
    pages[name] = ReadUtf8(dir + u'/' + name, &valid);
    EXPECT_TRUE(valid) << name.toStdString() << " is not UTF-8";
  }
  return pages;
}

TEST(HelpPages, EveryCommandPageIsLaidOut) {
  const QDir help(HelpDir());
  ASSERT_TRUE(help.exists()) << HelpDir().toStdString();
  for (const QString& page : help::CommandPages())
    EXPECT_TRUE(QFileInfo(help.filePath(page)).isFile()) << page.toStdString();
  EXPECT_TRUE(QFileInfo(help.filePath(QStringLiteral("style.css"))).isFile());
  // Each companion page is titled with its menu caption and says it is being prepared.
  for (int i = 0; i < int(help::kCompanions.size()); ++i) {
    const QString html = ReadUtf8(help.filePath(QString::fromLatin1(help::kCompanions[size_t(i)].page)));
    EXPECT_TRUE(html.contains(QStringLiteral("<h1>") + help::CompanionCaption(i) + QStringLiteral("</h1>")))
        << help::CompanionCaption(i).toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("готовится"))) << i;
  }
  EXPECT_TRUE(ReadUtf8(help.filePath(QStringLiteral("site.html"))).contains(QStringLiteral("готовится")));
}

TEST(HelpPages, EveryLocalLinkResolvesAndNothingLeavesTheMachine) {
  const QString dir = HelpDir();
  const std::map<QString, QString> pages = ReadPages(dir);
  // Without a lower bound an empty folder would pass, as the loops would have nothing to check.
  ASSERT_GE(pages.size(), 20u);
  const QString root = QDir(dir).canonicalPath();
  std::map<QString, PageLinks> links;
  // All links are gathered before any is checked, because an anchor may point into a page that
  // comes later in the map.
  for (const auto& [name, html] : pages) links[name] = LinksOf(html);

  int checked = 0;
  for (const auto& [name, html] : pages) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"ru\">")));
    EXPECT_FALSE(html.contains(QStringLiteral("{{"))) << "a placeholder left over";
    for (const QString& target : links[name].targets) {
      SCOPED_TRACE(target.toStdString());
      ASSERT_FALSE(target.isEmpty());
      const QUrl url(target);
      if (url.scheme() == QStringLiteral("mailto")) {
        EXPECT_EQ(url, help::SupportMailUrl());
        continue;
      }
      // Offline: no scheme, no host, no absolute path.
      EXPECT_TRUE(url.scheme().isEmpty());
      EXPECT_TRUE(url.host().isEmpty());
      EXPECT_FALSE(target.startsWith(u'/'));
      const QString path = url.path(), fragment = url.fragment();
      // A target "#x" has an empty path and means the page it stands on; "b.html#x" gives file
      // b.html and fragment x.
      const QString file = path.isEmpty() ? name : path;
      const QFileInfo fi(dir + u'/' + file);
      ASSERT_TRUE(fi.isFile()) << "no file " << file.toStdString();
      // The added "/" matters: without it a neighbour folder such as Help2 would match the prefix
      // Help.
      EXPECT_TRUE(fi.canonicalFilePath().startsWith(root + u'/')) << "outside the help";
      if (!fragment.isEmpty()) {
        // Asked before links[file] is used, because operator[] would add an empty entry and the
        // failure would read as a missing id.
        ASSERT_TRUE(links.count(file)) << "an anchor into a file that is no page";
        EXPECT_TRUE(links[file].ids.contains(fragment)) << "no id " << fragment.toStdString();
      }
      ++checked;
    }
  }
  // Fails if the link pattern stops matching, which would otherwise leave nothing to check and
  // pass.
  EXPECT_GT(checked, 500);
}

TEST(HelpPages, EveryPageIsReachableFromTheIndex) {
  const std::map<QString, QString> pages = ReadPages(HelpDir());
  ASSERT_TRUE(pages.count(QStringLiteral("index.html")));
  // A page is marked when it is queued, not when it is read, so pages that link to each other
  // enter once and the walk ends.
  QSet<QString> seen{QStringLiteral("index.html")};
  QStringList queue{QStringLiteral("index.html")};
  while (!queue.isEmpty()) {
    const QString page = queue.takeFirst();
    for (const QString& target : LinksOf(pages.at(page)).targets) {
      // path() drops the fragment, so a link to b.html#x counts as reaching b.html.
      const QString file = QUrl(target).path();
      // Names without a page are skipped, as pages.at() would throw on them.
      if (file.endsWith(QStringLiteral(".html")) && pages.count(file) && !seen.contains(file)) {
        seen.insert(file);
        queue << file;
      }
    }
  }
  for (const auto& [name, html] : pages) EXPECT_TRUE(seen.contains(name)) << name.toStdString();
}

// ---- The layout script: pictures of the asset set only where they exist.

struct Layout {
  // The folders last as long as the object, so sheets added between runs pile up and each run
  // writes into the same output.
  QTemporaryDir out, sheets, shots;
  QString Run() {
    const QString src = QStringLiteral(TARNELO_TEST_DATA "/../assets/help");
    QProcess cmake;
    // CMake hands -D values to a script only when they come before -P.
    cmake.start(QStringLiteral(TARNELO_CMAKE),
                {QStringLiteral("-DSRC=") + src, QStringLiteral("-DDST=") + out.path(),
                 QStringLiteral("-DSHOTS=") + shots.path(), QStringLiteral("-DSHEETS=") + sheets.path(),
                 QStringLiteral("-DLINKS=" TARNELO_TEST_DATA "/../core/HelpLinks.h"), QStringLiteral("-P"),
                 src + QStringLiteral("/layout.cmake")});
    // EXPECT rather than ASSERT, because the function returns a value and ASSERT needs a void one.
    // The wait is at most 60 seconds.
    EXPECT_TRUE(cmake.waitForFinished(60000));
    EXPECT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().toStdString();
    return ReadUtf8(out.path() + QStringLiteral("/materials.html"));
  }
  void AddSheet(const QString& name) {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    ASSERT_TRUE(img.save(sheets.path() + u'/' + name));
  }
};

// Keeps repeats: a sheet shown as a picture inside a link is listed twice.
QStringList SheetPictures(const QString& html) {
  QStringList out;
  for (const QString& t : LinksOf(html).targets)
    if (t.startsWith(QStringLiteral("img/sheets/"))) out << t;
  return out;
}

TEST(HelpLayout, MaterialsPageShowsTheSheetsThatExist) {
  Layout layout;
  const QString note = QStringLiteral("<p class=\"note\">Листы с образцами");

  // None made: no picture named, the note says so.
  QString html = layout.Run();
  ASSERT_FALSE(html.isEmpty());
  EXPECT_TRUE(SheetPictures(html).isEmpty());
  EXPECT_TRUE(html.contains(note));
  EXPECT_FALSE(html.contains(QStringLiteral("<!--sheet")));

  // One made: its picture, copied beside the pages; the note stays for the others.
  layout.AddSheet(QStringLiteral("super.png"));
  html = layout.Run();
  EXPECT_EQ(SheetPictures(html), QStringList({QStringLiteral("img/sheets/super.png"),
                                              QStringLiteral("img/sheets/super.png")}));  // link and picture
  EXPECT_TRUE(QFileInfo(layout.out.path() + QStringLiteral("/img/sheets/super.png")).isFile());
  EXPECT_TRUE(html.contains(note));

  // All made: every one shown, no note.
  const QStringList all = {QStringLiteral("super.png"),    QStringLiteral("super-frames.png"),
                           QStringLiteral("lite.png"),     QStringLiteral("masks.png"),
                           QStringLiteral("textures.png"), QStringLiteral("textures-tiled.png"),
                           QStringLiteral("patterns.png"), QStringLiteral("patterns-tiled.png"),
                           QStringLiteral("decor.png"),    QStringLiteral("all.png")};
  for (const QString& s : all) layout.AddSheet(s);
  html = layout.Run();
  QSet<QString> shown;
  // Cut to the bare file name; the set folds the link and the picture of a sheet into one entry.
  for (const QString& t : SheetPictures(html)) shown.insert(t.mid(QStringLiteral("img/sheets/").size()));
  EXPECT_EQ(shown, QSet<QString>(all.begin(), all.end()));
  EXPECT_FALSE(html.contains(note));

  // Every page of the contents is written, with the support address from the code.
  const QString site = ReadUtf8(layout.out.path() + QStringLiteral("/site.html"));
  EXPECT_TRUE(site.contains(QStringLiteral("mailto:") + QString::fromLatin1(help::kSupportAddress)));
}

}  // namespace

namespace {

// The window's own commands reach the help, the mail and the about box.
TEST(HelpMenu, TheWindowsCommandsOpenTheirPages) {
  ProgramFolder pf;
  ASSERT_TRUE(pf.dir.isValid());
  pf.AddHelp();
  for (auto& r : editor::ActionRecords) r.Clear();
  editor::ActionIndex = 0;
  core::CreateForms();  // without a program folder: no settings files are read
  core::SetProgramFolder(pf.path());
  core::TMainForm& form = *core::MainForm;
  {
    OpenedUrls opened;
    EXPECT_TRUE(form.PressKey(QKeySequence(Qt::Key_F1)));
    form.findChild<QAction*>(QStringLiteral("N97"))->trigger();
    form.findChild<QAction*>(QStringLiteral("N102"))->trigger();
    ASSERT_EQ(opened.urls.size(), 3u);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(pf.page(QStringLiteral("index.html"))));
    EXPECT_EQ(opened.urls[1], QUrl(QStringLiteral("mailto:support@tarnelo.example")));
    EXPECT_EQ(opened.urls[2], QUrl::fromLocalFile(pf.page(QStringLiteral("album.html"))));
  }
  EXPECT_EQ(form.findChild<QAction*>(QStringLiteral("N96"))->text(), help::CompanionCaption(0));
  QDialog* shown = nullptr;
  // This runner does not call exec(), which would wait for a user; it notes the dialog and answers
  // as if OK were pressed.
  const editor::ModalRunner previous = editor::SetModalRunner([&](QDialog& d) {
    shown = &d;
    return int(QDialog::Accepted);
  });
  form.findChild<QAction*>(QStringLiteral("N30"))->trigger();
  editor::SetModalRunner(previous);
  // The command must show the shared box core::AboutZUL, not a new one made for the occasion.
  EXPECT_EQ(shown, static_cast<QDialog*>(core::AboutZUL));
  EXPECT_EQ(form.doc.ModifiedFlag, 0);
  // The folder is reset because pf deletes it at the end of the test, and form is not to be used
  // once DestroyForms has run.
  core::SetProgramFolder(QString());
  core::DestroyForms();
}

}  // namespace
