#pragma once
// What the Справка menu, the about box and the Новые программы submenu open: pages of
// the program's own help (in the program folder's "Help"), and a mail message to the
// support address. Everything goes to the desktop's default handler; nothing it returns
// is examined, and the program never waits for it.
#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <functional>

namespace core::help {

// The one support address: every mail item writes to it.
inline constexpr const char* kSupportAddress = "support@tarnelo.example";

// The help lies in this folder of the program folder; F1 opens its index.
inline constexpr const char* kHelpFolder = "Help";
inline constexpr const char* kHelpIndex = "index.html";
// "Сайт Tarnelo" and "Графические материалы": the program has no web site, so both are
// pages of the help.
inline constexpr const char* kSitePage = "site.html";
inline constexpr const char* kMaterialsPage = "materials.html";

// The items of Файл, Новые программы, in menu order (N96, N98, N99, N101, N102): our
// companion programs, each with a page of the help.
struct Companion {
  const char* caption;  // UTF-8
  const char* page;
};
inline constexpr std::array<Companion, 5> kCompanions{{
    {"Tarnelo Коллаж", "collage.html"},
    {"Tarnelo Открытки", "cards.html"},
    {"Tarnelo Календарь", "calendar.html"},
    {"Tarnelo Слайд-шоу", "slideshow.html"},
    {"Tarnelo Фотоальбом", "album.html"},
}};
QString CompanionCaption(int index);

// Every page a command opens: the index, the site page, the materials page and the five
// companion pages.
QStringList CommandPages();

// "mailto:" and the support address.
QUrl SupportMailUrl();
// The page's file: programFolder + "Help/" + page (programFolder may lack its trailing "/").
QString HelpPagePath(const QString& programFolder, const QString& page);

// Hands a URL to the desktop (QDesktopServices::openUrl) or to the installed opener.
void OpenUrl(const QUrl& url);
using UrlOpener = std::function<void(const QUrl&)>;
// Installs an opener in place of the desktop (an empty one restores it); returns the previous one.
UrlOpener SetUrlOpener(UrlOpener opener);

// Opens a page of the help as a file:// URL; does nothing when the page's file is missing.
void OpenHelpPage(const QString& programFolder, const QString& page);
// Справка (F1): the help's index.
void OpenHelp(const QString& programFolder);
// Техническая поддержка, and the maker's label of the about box.
void OpenSupportMail();
// Новые программы: item index 0..4 (other indexes open nothing).
void OpenCompanion(const QString& programFolder, int index);

}  // namespace core::help
