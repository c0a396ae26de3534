#include "helpmenu.h"

#include "aboutdialog.h"
#include "comcenter.h"
#include "infodialog.h"
#include "mainwindow.h"

#include "core/tesview.h"

HelpMenu::HelpMenu(MainWindow* window) : QMenu(tr("&Help"), window), m_window(window)
{
    // F1 is the main window's own shortcut; a second binding of the same key in the window would
    // make both ambiguous, so the entry only names the key.
    addAction(tr("Dynamic Help") + QStringLiteral("\tF1"), this, &HelpMenu::helpDynamic_Slot);
    addSeparator();
    addAction(tr("Contents"), this, &HelpMenu::helpContents_Slot);
    addSeparator();
    addAction(tr("About"), this, &HelpMenu::about_Slot);
    addSeparator();
    m_info = addAction(tr("Info"), this, &HelpMenu::info_Slot);
    connect(this, &QMenu::aboutToShow, this, &HelpMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &HelpMenu::aboutToHide_Slot);
}

void HelpMenu::aboutToShow_Slot()
{
    m_info->setEnabled(TesView::comCenter && TesView::comCenter->connectCount() != 0);
}

void HelpMenu::helpContents_Slot()
{
    TesView::currentHelpTopic = 0;
    m_window->help();
}

void HelpMenu::helpDynamic_Slot()
{
    m_window->help();
}

void HelpMenu::about_Slot()
{
    AboutDialog dialog(m_window);
    dialog.exec();
}

void HelpMenu::info_Slot()
{
    InfoDialog dialog(m_window);
    dialog.exec();
}
