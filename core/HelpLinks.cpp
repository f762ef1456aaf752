/*
 * Turns help commands into URLs and passes them on to be opened. Page commands go through
 * OpenHelpPage, which checks that the file exists, while mail goes straight to OpenUrl. OpenUrl is
 * the common exit: it calls the opener installed with SetUrlOpener, or the desktop if there is
 * none.
 */
#include "core/HelpLinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace core::help {

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
UrlOpener& Opener() {
  static UrlOpener opener;
  return opener;
}
}  // namespace

QString CompanionCaption(int index) {
  if (index < 0 || index >= int(kCompanions.size())) return {};
  return QString::fromUtf8(kCompanions[size_t(index)].caption);
}

QStringList CommandPages() {
  QStringList pages{QString::fromLatin1(kHelpIndex), QString::fromLatin1(kSitePage),
                    QString::fromLatin1(kMaterialsPage)};
  for (const Companion& c : kCompanions) pages << QString::fromLatin1(c.page);
  return pages;
}

QUrl SupportMailUrl() { return QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kSupportAddress)); }

// Folder "/opt/app" and page "cards.html" give "/opt/app/Help/cards.html"; QDir adds the separator
// only where it is lacking.
QString HelpPagePath(const QString& programFolder, const QString& page) {
  return QDir(programFolder).filePath(QString::fromLatin1(kHelpFolder) + u'/' + page);
}

void OpenUrl(const QUrl& url) {
  if (Opener()) {
    Opener()(url);
    return;
  }
  QDesktopServices::openUrl(url);  // its result is the desktop's business
}

UrlOpener SetUrlOpener(UrlOpener opener) {
  // Moved out before the new one goes in, so a caller can hand the returned opener back later to
  // restore it.
  UrlOpener old = std::move(Opener());
  Opener() = std::move(opener);
  return old;
}

void OpenHelpPage(const QString& programFolder, const QString& page) {
  if (programFolder.isEmpty()) return;  // no program folder known: no help to find
  const QFileInfo file(HelpPagePath(programFolder, page));
  if (!file.isFile()) return;
  OpenUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void OpenHelp(const QString& programFolder) { OpenHelpPage(programFolder, QString::fromLatin1(kHelpIndex)); }

void OpenSupportMail() { OpenUrl(SupportMailUrl()); }

void OpenCompanion(const QString& programFolder, int index) {
  // Checked before the array is read: -1 and 5 both stop here.
  if (index < 0 || index >= int(kCompanions.size())) return;
  OpenHelpPage(programFolder, QString::fromLatin1(kCompanions[size_t(index)].page));
}

}  // namespace core::help
