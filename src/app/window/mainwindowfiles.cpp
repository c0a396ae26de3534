// Creating, opening, saving and closing programs.
#include "centralwidget.h"
#include "filehistory.h"
#include "mainwindow.h"
#include "plainmessagebox.h"
#include "plaintext.h"
#include "saveitemsdialog.h"
#include "toolbar.h"
#include "typedinput.h"

#include "core/keptcopy.h"
#include "core/regularfile.h"
#include "core/tesview.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

// Names are made absolute where they enter, so a later change of the current directory never
// makes a program point at another file.
QString absoluteName(const QString& fileName)
{
    return QFileInfo(fileName).absoluteFilePath();
}

bool askYesNo(QWidget* parent, const QString& text, bool yesByDefault = false)
{
    PlainMessageBox box(yesByDefault ? QMessageBox::Question : QMessageBox::Warning, TesView::CAPTION, text,
                        QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(MainWindow::tr("Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(MainWindow::tr("No"), QMessageBox::NoRole);
    box.setDefaultButton(yesByDefault ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace

void MainWindow::newState()
{
    if (State* state = m_stateManager->createState(m_central))
        addSheet(state);
}

void MainWindow::newStateChart()
{
    if (StateChart* chart = m_stateManager->createStateChart(m_central))
        addSheet(chart);
}

void MainWindow::addSheet(StateBase* sheet)
{
    m_central->addView(sheet);
    sheet->postCreate();
    m_toolbar->updateButtons(currentSheet());
}

int MainWindow::load(const QString& name, QString* reason)
{
    const QString fileName = absoluteName(name);
    if (StateBase* open = m_stateManager->find(fileName)) {
        m_central->setActiveView(open);
        return int(open->kind());
    }
    ProjectFile file(fileName);
    QString why = file.error();
    StateBase* sheet = file.isValid() ? loadStateBase(fileName, file.root(), &why) : nullptr;
    if (!sheet) {
        if (reason)
            *reason = why;
        if (TesView::fileHistory)
            TesView::fileHistory->remove(fileName);
        return -1;
    }
    if (TesView::fileHistory)
        TesView::fileHistory->add(sheet);
    return int(sheet->kind());
}

StateBase* MainWindow::loadStateBase(const QString& fileName, xmlNode* root, QString* reason)
{
    if (StateBase* open = m_stateManager->find(fileName))
        return open;
    StateBase* sheet = nullptr;
    switch (ProjectFile::kindOf(root)) {
    case ProjectFile::FunctionBlockProgram:
        sheet = m_stateManager->loadState(m_central, fileName, root, reason);
        break;
    case ProjectFile::FlowControlProgram: {
        const QList<StateBase*> before = m_stateManager->stateBaseList();
        StateBase* shown = currentSheet();
        sheet = m_stateManager->loadStateChart(m_central, fileName, root, reason);
        if (!sheet)
            closeOpenedSince(before, shown);
        break;
    }
    case ProjectFile::Invalid:
        if (reason) {
            //: Die Datei ist kein Programm.
            *reason = tr("The file is not a program.");
        }
        break;
    }
    if (sheet)
        addSheet(sheet);
    return sheet;
}

// A refused chart leaves the window as it was: the programs its program blocks opened before one
// of them failed go again, and the program in front before the load is in front again.
void MainWindow::closeOpenedSince(const QList<StateBase*>& before, StateBase* shown)
{
    for (StateBase* sheet : m_stateManager->stateBaseList()) {
        if (!before.contains(sheet) && sheet->kind() == StateBase_t::STATE)
            removeState(static_cast<State*>(sheet));
    }
    if (shown && m_stateManager->hasStateBase(shown))
        m_central->setActiveView(shown);
}

void MainWindow::open(const QString& name)
{
    if (!name.endsWith(QLatin1String(".tsn")))
        return;
    const QString fileName = absoluteName(name);
    std::fprintf(stderr, "%s\n", qPrintable(fileName));
    // A file that is gone is refused with its reason like any other: a later start hands its
    // files over and ends, so this box is the only place that can say so.
    if (QFileInfo::exists(fileName))
        QDir::setCurrent(QFileInfo(fileName).absolutePath());
    if (StateBase* sheet = m_stateManager->find(fileName))
        m_central->setActiveView(sheet);
    else
        loadOrSayWhy(fileName);
}

int MainWindow::loadOrSayWhy(const QString& fileName)
{
    QString reason;
    const int kind = load(fileName, &reason);
    if (kind < 0) {
        const QString name = QDir::toNativeSeparators(absoluteName(fileName));
        QString message = reason.isEmpty() ? tr("Error loading %1").arg(name) : tr("Error loading %1: %2").arg(name, reason);
        // A save cut short while it wrote the file in place left its old contents there.
        if (const QList<KeptCopy::Found> copies = KeptCopy::copiesOf(absoluteName(fileName)); !copies.isEmpty()) {
            QStringList lines;
            for (const KeptCopy::Found& copy : copies) {
                const QString path = QDir::toNativeSeparators(copy.path);
                // One made under another path may be of another file: a stick's clone has the same identity.
                if (copy.madeOf.isEmpty())
                    lines << path;
                else
                    //: %1 ist der Ort der Kopie, %2 die Datei, von der sie gemacht wurde: %1 (Kopie von %2)
                    lines << tr("%1 (made of %2)").arg(path, QDir::toNativeSeparators(copy.madeOf));
            }
            //: %1 sind die Kopien, eine je Zeile. Kopien früherer Inhalte der Datei sind erhalten in:
            message += "\n\n" + tr("Copies of the file's earlier contents are kept in:\n%1").arg(lines.join('\n'));
            // A copy's name does not end in ".tsn", the only names File > Open offers.
            message += "\n\n"
                + (copies.size() == 1
                       //: Um das Programm zurückzuholen: die Kopie unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.
                       ? tr("To get the program back, copy it to a name ending in .tsn and open that.")
                       //: Um das Programm zurückzuholen: eine der Kopien unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.
                       : tr("To get the program back, copy one of them to a name ending in .tsn and open that."));
        }
        showWarning(message);
    }
    return kind;
}

void MainWindow::open()
{
    if (QDir::current() == QDir(TesView::APPDIR))
        QDir::setCurrent(TesView::APPDIR + QStringLiteral("/../examples"));
    const QStringList names = QFileDialog::getOpenFileNames(this, QString(), QString(), QStringLiteral("*.tsn"));
    for (const QString& name : names)
        open(name);
}

bool MainWindow::save(StateBase* sheet)
{
    if (TesView::isKiosk)
        return false;
    if (sheet->kind() == StateBase_t::STATECHART && !saveStateChartState(sheet))
        return false;
    if (!sheet->isNamed())
        return saveAs(sheet);
    if (!sheet->save())
        return false;
    if (TesView::fileHistory)
        TesView::fileHistory->add(sheet);
    return true;
}

bool MainWindow::save()
{
    TypedInput::commit(this);
    if (TesView::isKiosk)
        return true;
    StateBase* sheet = currentSheet();
    return sheet && sheet->isEdited() && save(sheet);
}

QString MainWindow::chooseSaveName(StateBase* sheet)
{
    //: %1:filename
    const QString filter = TesView::CAPTION + QLatin1Char(' ') + tr("file %1").arg(QStringLiteral("(*.tsn)"));
    // The replace question is ours, so the dialog does not ask it a second time.
    const QString title = PlainText::windowTitle(sheet->getName() + QStringLiteral(" - ") + tr("Save As"));
    return QFileDialog::getSaveFileName(this, title, sheet->getFileName(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool MainWindow::saveAs(StateBase* sheet)
{
    if (TesView::isKiosk)
        return false;
    for (;;) {
        QString name = chooseSaveName(sheet);
        if (name.isEmpty())
            return false;
        name = absoluteName(name);
        if (name == sheet->getFileName())
            return save(sheet);
        // Only names ending in ".tsn" can be opened again.
        if (!name.endsWith(QLatin1String(".tsn")))
            name += QStringLiteral(".tsn");
        //: %1:filename
        if (QFileInfo::exists(name)
            && !askYesNo(this,
                         tr("The file %1 already exists.\n\nDo you want to replace the existing file?").arg(name)))
            continue;
        if (m_stateManager->find(name)) {
            QMessageBox::warning(this, TesView::CAPTION, tr("File is currently in use and cannot be overwritten."));
            return false;
        }
        QString why;
        if (!RegularFile::mayWrite(name, &why)) {
            //: %1:filename, %2:reason
            if (askYesNo(this,
                         tr("Can not write to %1:\n%2\n\nDo you want to choose a different filename?").arg(name, why)))
                continue;
            return false;
        }
        return saveTo(sheet, name);
    }
}

// The sheet takes the new name before it is written, whatever comes of the save: one that fails,
// or cannot tell whether it took, leaves the program marked changed under that name, so the next
// Save tries that file again, the quit asks about it, and nothing writes over the file the person
// chose to keep as it was. Changed even where it was not before: it is not yet saved under that name.
bool MainWindow::saveTo(StateBase* sheet, const QString& fileName)
{
    sheet->setFileName(fileName, false);
    sheet->setEdited();
    sheet->updateCaption();
    return save(sheet);
}

bool MainWindow::saveAs()
{
    TypedInput::commit(this);
    if (TesView::isKiosk)
        return true;
    StateBase* sheet = currentSheet();
    return sheet && saveAs(sheet);
}

// Asks about the items and saves the ticked ones. False when the operation must not go on.
bool MainWindow::saveItems(const QList<StateBase*>& items, bool withNo, bool* goOn)
{
    SaveItemsDialog dialog(this, items, withNo);
    const int result = dialog.exec();
    *goOn = result != SaveItemsDialog::Cancel;
    if (result != SaveItemsDialog::Yes)
        return result == SaveItemsDialog::No;
    for (StateBase* item : dialog.itemsToSave()) {
        if (!save(item))
            return false;
    }
    return true;
}

// A chart names its programs by their files, so every program it uses needs one first.
bool MainWindow::saveStateChartState(StateBase* chart)
{
    const QList<StateBase*> unnamed = chart->unnamedStates();
    if (unnamed.isEmpty())
        return true;
    SaveItemsDialog dialog(this, unnamed, false);
    dialog.setReadonly(true);
    if (dialog.exec() != SaveItemsDialog::Yes)
        return false;
    for (StateBase* item : dialog.itemsToSave()) {
        if (!save(item))
            return false;
    }
    return true;
}

bool MainWindow::saveAll()
{
    TypedInput::commit(this);
    if (TesView::isKiosk)
        return false;
    QList<StateBase*> edited;
    for (StateBase* sheet : m_stateManager->stateBaseList()) {
        if (sheet->isEdited())
            edited.append(sheet);
    }
    if (edited.isEmpty())
        return true;
    bool goOn = false;
    return saveItems(edited, true, &goOn) && goOn;
}

bool MainWindow::closeClicked_Slot(StateBase* sheet)
{
    TypedInput::commit(this);
    if (sheet->isEdited() || !sheet->unsavedStates().isEmpty()) {
        bool goOn = false;
        if (!saveItems({sheet}, true, &goOn) || !goOn)
            return false;
    }
    if (sheet->kind() == StateBase_t::STATE)
        return removeState(static_cast<State*>(sheet));
    return removeStateChart(static_cast<StateChart*>(sheet), true);
}

bool MainWindow::removeState(State* program)
{
    if (program->isOwnedByStateChart()) {
        QString names;
        for (StateBase* chart : program->owningStateCharts())
            names += chart->getName() + QLatin1Char('\n');
        PlainMessageBox::warning(this, tr("Program %1 can not be closed.").arg(program->getName()),
                                 tr("This program can not be closed since it is referenced by the following flow "
                                    "controls:\n%1")
                                     .arg(names));
        return false;
    }
    m_central->removeView(program);
    m_stateManager->removeStateBase(program);
    delete program;
    m_toolbar->updateButtons(currentSheet());
    return true;
}

bool MainWindow::removeStateChart(StateChart* chart, bool ask)
{
    QList<StateBase*> programs;
    //: %1:statechartname
    if (ask && chart->numStates() > 0
        && askYesNo(this, tr("Close all states inherited by %1?").arg(chart->getName()), true))
        programs = chart->states();
    m_central->removeView(chart);
    m_stateManager->removeStateBase(chart);
    delete chart;
    m_toolbar->updateButtons(currentSheet());
    for (StateBase* program : programs) {
        if (m_stateManager->hasStateBase(program) && !removeState(static_cast<State*>(program)))
            return false;
    }
    return true;
}

void MainWindow::closeAllDocuments()
{
    // Save All takes what stands typed in a field first.
    if (!saveAll())
        return;
    for (StateBase* sheet : m_stateManager->stateBaseList()) {
        if (sheet->kind() == StateBase_t::STATECHART && !removeStateChart(static_cast<StateChart*>(sheet), false))
            return;
    }
    for (StateBase* sheet : m_stateManager->stateBaseList()) {
        if (sheet->kind() == StateBase_t::STATE && !removeState(static_cast<State*>(sheet)))
            return;
    }
}
