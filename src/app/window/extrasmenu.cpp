/*
 * Builds the menu once and handles its three kinds of entry: options, shutdown and language. The
 * language actions live in an exclusive group, whose triggered signal leads to
 * languageChanged_Slot. m_chosen remembers the accepted entry, because the group has already moved
 * the check mark by the time the slot can refuse a choice. The shutdown entry is enabled or
 * disabled each time the menu is about to show.
 */
#include "extrasmenu.h"

#include "comcenter.h"
#include "mainwindow.h"
#include "options.h"
#include "plainmessagebox.h"

#include "menutext.h"

#include "core/tesview.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

ExtrasMenu::ExtrasMenu(MainWindow* window) : QMenu(tr("E&xtras"), window), m_window(window)
{
    // Must come before the submenu, which takes its entries from the group made here.
    buildLanguages();
    m_options = addAction(tr("Options"), this, &ExtrasMenu::options_Slot);
    m_shutdown = addAction(tr("Shutdown Tesvaron"), this, &ExtrasMenu::shutdown_Slot);
    if (!TesView::LANGUAGES.isEmpty()) {
        QMenu* submenu = addMenu(tr("Languages"));
        submenu->setToolTipsVisible(true);
        submenu->addActions(m_languages->actions());
    }
    connect(this, &QMenu::aboutToShow, this, &ExtrasMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &ExtrasMenu::aboutToHide_Slot);
}

// A language's name comes from the languages file: a long one is shortened as the Window menu's
// program names are, in the menu's own font, which the menu takes when it is polished.
void ExtrasMenu::buildLanguages()
{
    ensurePolished();
    m_languages = new QActionGroup(this);
    m_languages->setObjectName(QStringLiteral("language actions"));
    m_languages->setExclusive(true);
    for (auto it = TesView::LANGUAGES.cbegin(); it != TesView::LANGUAGES.cend(); ++it) {
        // A language with an empty name gets no entry. If that is the current one, or the current
        // one is not in the list, nothing is checked and m_chosen stays null.
        if (it.value().isEmpty())
            continue;
        auto* action = new QAction(m_languages);
        MenuText::setEntry(action, QString(), it.value(), fontMetrics(), false);
        action->setObjectName(QStringLiteral("str action"));
        action->setData(it.key());
        action->setCheckable(true);
        if (it.key() == TesView::currentLanguage) {
            action->setChecked(true);
            m_chosen = action;
        }
    }
    connect(m_languages, &QActionGroup::triggered, this, &ExtrasMenu::languageChanged_Slot);
}

void ExtrasMenu::aboutToShow_Slot()
{
    m_shutdown->setEnabled(TesView::comCenter && TesView::comCenter->isConnected());
}

// The language takes effect at the next start. A language without its catalogue is refused, and
// the check mark goes back to the language that stays in force.
void ExtrasMenu::languageChanged_Slot(QAction* action)
{
    // The group also reports a click on the entry already checked; without this test it would
    // bring up the restart message again.
    if (!action || action == m_chosen)
        return;
    const QString code = action->data().toString();
    const QString catalogue = TesView::TRANSLATIONSDIR + QStringLiteral("/") + code + QStringLiteral(".qm");
    // codeLanguage is accepted without a catalogue file; every other code needs its .qm file in
    // TRANSLATIONSDIR.
    if (QFileInfo::exists(catalogue) || code == TesView::codeLanguage) {
        TesView::currentLanguage = code;
        m_chosen = action;
        QMessageBox box(QMessageBox::Information, TesView::CAPTION,
                        tr("Restart the application to let the new settings take effect."), QMessageBox::NoButton,
                        m_window);
        box.addButton(tr("Ok"), QMessageBox::AcceptRole);
        box.exec();
        return;
    }
    // Done before the warning, so the refused language is no longer checked while the message is
    // open.
    checkLanguage(m_chosen);
    //: %1:filename
    PlainMessageBox::warning(m_window, TesView::CAPTION, tr("Translationfile %1 not found.").arg(catalogue));
}

void ExtrasMenu::checkLanguage(QAction* action)
{
    if (action) {
        // Checking one entry is enough, as the exclusive group unchecks the other.
        action->setChecked(true);
        return;
    }
    // An exclusive group keeps one entry checked; none was before.
    m_languages->setExclusive(false);
    for (QAction* entry : m_languages->actions())
        entry->setChecked(false);
    // Exclusive again, so that the next choice unchecks the one before it.
    m_languages->setExclusive(true);
}

void ExtrasMenu::options_Slot()
{
    Options dialog(m_window, m_window->currentSheet());
    dialog.exec();
}

void ExtrasMenu::shutdown_Slot()
{
    QMessageBox box(QMessageBox::Warning, TesView::CAPTION, tr("Do you really want to shut down Tesvaron?"),
                    QMessageBox::NoButton, m_window);
    QPushButton* yes = box.addButton(tr("Yes"), QMessageBox::YesRole);
    QPushButton* cancel = box.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Return and Escape both lead to Cancel, so shutting down takes a deliberate choice of Yes.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() != yes)
        return;
    // The programs are stopped first, while the connection is still there, and only then is the
    // shutdown sent.
    m_window->stopAll();
    // Tested again here: the entry's enabled state dates from the opening of the menu, the
    // question has run an event loop since, and as a public slot this can be called without the
    // menu.
    if (TesView::comCenter)
        TesView::comCenter->sendShutdown();
}
