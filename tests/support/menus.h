#pragma once

// Menus used as a person uses them: a click on the title in the menu bar, a click on each submenu's
// entry along the path, a click on the entry. Entries are named as they read, without the mnemonic
// mark and without the key written after a tab ("Save as...", not "Save &as...\tCtrl+Shift+S").
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// The name an entry shows, without its mnemonic mark and the key written after a tab.
QString entryName(const QAction* action);

// A menu entry's, button's or tab's text as it reads: "&&" shows as one "&", a single "&" does not
// show but underlines the letter after it.
QString withoutShortcutMarks(const QString& text);

// The entry of that name among the actions; null when there is none. Separators have no name.
QAction* findEntry(const QList<QAction*>& actions, const QString& name);

// Opens the menu along the path on the shown window: its title in the menu bar, then the submenus.
// The menu that opened last; null, with a test failure, when one did not open.
QMenu* openMenu(QMainWindow& window, const QStringList& path);

// Clicks an entry of an open menu. A modal dialog the entry opens runs inside this call; answer it
// beforehand with answerNextModal (support/modal.h).
void clickEntry(QMenu* menu, const QString& name);

// Opens the menu along the path and clicks the entry in it: a person's choice of a menu entry.
void chooseEntry(QMainWindow& window, const QStringList& path, const QString& name);

// Closes an open menu with Escape, and leaves the menu bar with a second one, as a person does.
void closeMenu(QMainWindow& window, QMenu* menu);

// Chooses the entry of the context menu that open brings up (a right click): the menu runs its own
// event loop inside that call, so the choice is arranged before it. A failure when no menu came or
// it has no such entry, which closes it.
void chooseFromContextMenu(const std::function<void()>& open, const QString& name);
