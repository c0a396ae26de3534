// Saving and closing flow-control programs together with the function-block programs they use.
#include "support/windowfixture.h"

#include "nodes/node/nodepixmap.h"
#include "stateview.h"
#include "support/filesizelimit.h"
#include "support/refusedfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTemporaryDir>

class ChartDocumentTest : public WindowFixture
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // A program saved as p.tsn and a chart saved as chart.tsn that runs it, both unedited.
    StateChart* savedChartRunning(State* program)
    {
        program->setFileName(path("p.tsn"), false);
        EXPECT_TRUE(window->save(program));
        StateChart* chart = newChartRunning(program);
        chart->setFileName(path("chart.tsn"), false);
        EXPECT_TRUE(window->save(chart));
        return chart;
    }
    // Shift+Ctrl+S of the sheet shown to renamed.tsn on a disk too full for it, its warning read and
    // answered with OK.
    void saveAsRenamedOntoAFullDisk()
    {
        {
            const FileSizeLimit full(16);
            answerNextModal([this](QWidget* files) { chooseFile(files, path("renamed.tsn")); });
            pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        }
        auto* warning = window->findChild<QMessageBox*>();
        ASSERT_TRUE(warning && warning->isVisible());
        EXPECT_TRUE(unbroken(warning->text()).startsWith("Could not save " + path("renamed.tsn")))
            << qPrintable(warning->text());
        clickButton(warning, "OK");
        QCoreApplication::sendPostedEvents();
    }
    QTemporaryDir dir;
};

TEST_F(ChartDocumentTest, SavingAChartFirstNamesAndSavesItsUnnamedPrograms)
{
    State* program = newProgram();
    StateChart* chart = newChartRunning(program);
    chart->setFileName(path("chart.tsn"), false);
    int rows = -1;
    answerNextModal([&](QWidget* d) {
        rows = d->findChild<QTableWidget*>()->rowCount();
        clickButton(d, "Yes");
        answerNextModal([this](QWidget* files) { chooseFile(files, path("p.tsn")); });
    });
    ASSERT_TRUE(window->save(chart));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(program->getFileName(), path("p.tsn"));
    QFile file(path("chart.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("<param name=\"relative\">p.tsn</param>"));
}

TEST_F(ChartDocumentTest, AProgramAChartUsesCannotBeClosedAlone)
{
    State* program = newProgram();
    StateChart* chart = newChartRunning(program);
    bool removed = true;
    const QString text = messageAfter([&] { removed = window->removeState(program); });
    EXPECT_FALSE(removed);
    EXPECT_EQ(text,
              "This program can not be closed since it is referenced by the following flow controls:\n"
                  + chart->getName() + "\n");
    EXPECT_TRUE(window->stateManager()->hasStateBase(program));
}

TEST_F(ChartDocumentTest, ClosingAChartAsksAboutItsEditedProgramAndClosesItsProgramsOnYes)
{
    showWindow();
    State* program = newProgram();
    program->setFileName(path("p.tsn"), false);
    StateChart* chart = newChartRunning(program);
    chart->setFileName(path("chart.tsn"), false);
    ASSERT_TRUE(window->save(chart));
    program->setEdited();
    ASSERT_FALSE(chart->isEdited());

    QStringList rows;
    answerNextModal([&](QWidget* d) {
        auto* table = d->findChild<QTableWidget*>();
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->item(r, 1)->text();
        clickButton(d, "Yes");
        answerNextModal([](QWidget* question) { clickButton(question, "Yes"); });
    });
    EXPECT_TRUE(closeByMenu(chart));
    EXPECT_EQ(rows, QStringList({"chart", "   p"}));
    EXPECT_TRUE(QFile::exists(path("p.tsn")));
    EXPECT_TRUE(window->stateManager()->isEmpty());
}

// The program block shows the name of its program, also after the program was saved under another.
TEST_F(ChartDocumentTest, ProgramBlocksShowTheNewNameAfterSaveAs)
{
    State* program = newProgram();
    StateChart* chart = newChartRunning(program);
    Node* block = nullptr;
    for (Node* n : chart->nodeList()) {
        if (n->getDescriptor().getMainType() == StateBlock::descriptor().getMainType())
            block = n;
    }
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->getDescriptor().getMainName(), program->getName());
    for (const char* name : {"first.tsn", "second.tsn"}) {
        answerNextModal([this, name](QWidget* files) { chooseFile(files, path(name)); });
        ASSERT_TRUE(window->saveAs(program));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(block->getDescriptor().getMainName(), program->getName());
        EXPECT_TRUE(program->getName().startsWith(QFileInfo(name).baseName())) << program->getName().toStdString();
    }
}

// A chart names its programs by their files: Save As of a program edits the chart, which shows it
// like any edit, and the chart's next save names the new file.
TEST_F(ChartDocumentTest, SaveAsOfAProgramEditsTheChartThatRunsIt)
{
    State* program = newProgram();
    StateChart* chart = savedChartRunning(program);
    showWindow();
    window->setActiveView(program);

    answerNextModal([this](QWidget* files) { chooseFile(files, path("renamed.tsn")); });
    pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(program->getFileName(), path("renamed.tsn"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shownTabs(*window), "chart*|renamed");
    EXPECT_EQ(shownWindowMenu(*window), "&1 renamed|&2 chart*");

    clickTab(*window, "chart*");
    ASSERT_EQ(window->currentSheet(), chart);
    pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
    QFile file(path("chart.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_TRUE(saved.contains("<param name=\"relative\">renamed.tsn</param>")) << saved.constData();
    EXPECT_FALSE(chart->isEdited());
}

// A program's Save As that fails renames it all the same: the chart that runs it names the new file
// from then on and shows it changed, the program's next Save writes that file, and p.tsn is left as
// it was.
TEST_F(ChartDocumentTest, FailedSaveAsOfAProgramRenamesItForItsChartAndItsNextSave)
{
    State* program = newProgram();
    StateChart* chart = savedChartRunning(program);
    program->setInfoText("edited");
    program->setEdited();
    showWindow();
    window->setActiveView(program);
    ASSERT_NO_FATAL_FAILURE(saveAsRenamedOntoAFullDisk());
    EXPECT_EQ(shownTabs(*window), "chart*|renamed*");
    EXPECT_TRUE(chart->isEdited());

    pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
    QFile file(path("renamed.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("edited"));
    QFile old(path("p.tsn"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_FALSE(old.readAll().contains("edited"));
}

// A saved chart, unchanged, whose Save As fails on a full disk: it is not saved under its new name,
// so it shows changed there, and its next Save writes the new file; chart.tsn stays as it was.
TEST_F(ChartDocumentTest, AnUnchangedChartWhoseSaveAsFailedIsChangedUnderItsNewName)
{
    State* program = newProgram();
    StateChart* chart = savedChartRunning(program);
    QFile saved(path("chart.tsn"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    showWindow();
    window->setActiveView(chart);
    ASSERT_NO_FATAL_FAILURE(saveAsRenamedOntoAFullDisk());
    EXPECT_EQ(shownTabs(*window), "renamed*|p");

    pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(path("renamed.tsn")));
    EXPECT_FALSE(chart->isEdited());
    QFile after(path("chart.tsn"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

namespace {

// A flow-control program whose program blocks name the files given, in this order.
QByteArray chartRunningEach(const QStringList& programs)
{
    QByteArray text = "<model type=\"statechart\" sizex=\"1000\" sizey=\"700\">\n";
    int id = 1;
    for (const QString& program : programs) {
        text += "  <stateblock id=\"" + QByteArray::number(id)
            + "\" maintype=\"1\" subtype=\"0\">\n"
              "    <name>p</name>\n"
              "    <param name=\"relative\">"
            + program.toUtf8()
            + "</param>\n"
              "    <workspace><position x=\"240\" y=\""
            + QByteArray::number(60 * id)
            + "\"/></workspace>\n"
              "  </stateblock>\n";
        ++id;
    }
    return text + "</model>\n";
}

} // namespace

// A chart that is refused leaves the window as it was: the programs its first blocks opened go
// again, those that were open before stay, and the same tab is in front. The tabs go by their names
// as the language sorts them: "work" comes after "Unnamed1" in every one.
TEST_F(ChartDocumentTest, ARefusedChartClosesWhatItsLoadOpened)
{
    for (const char* name : {"first.tsn", "work.tsn"}) {
        QFile program(path(name));
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("<model type=\"state\" sizex=\"1000\" sizey=\"700\"/>\n");
    }
    QFile chart(path("chart.tsn"));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.write(chartRunningEach({"first.tsn", "work.tsn", "gone.tsn"}));
    chart.close();
    ASSERT_NO_FATAL_FAILURE(showWindow());
    const auto openByMenu = [this](const QString& name) {
        answerNextModal([name](QWidget* files) { chooseFile(files, name); });
        clickEntry(openMenu({"File"}), "Open");
    };
    openByMenu(path("work.tsn"));
    newProgram();
    ASSERT_EQ(shownTabs(*window), "Unnamed1|work");
    StateBase* shown = window->currentSheet();

    openByMenu(path("chart.tsn"));
    QString reason;
    ASSERT_TRUE(TestWait::waitFor([&] {
        for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
            if (box->isVisible())
                reason = box->text();
        }
        return !reason.isEmpty();
    }));
    EXPECT_TRUE(
        unbroken(reason).startsWith("Error loading " + path("chart.tsn") + ": The program gone.tsn cannot be found"))
        << reason.toStdString();
    EXPECT_EQ(shownTabs(*window), "Unnamed1|work");
    EXPECT_EQ(window->currentSheet(), shown);
    EXPECT_EQ(window->stateManager()->find(path("first.tsn")), nullptr);
}

class ChartEditingTest : public EditingWindowFixture
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Elements without transitions mark the chart edited when they go, by Delete as by Cut, and the
// saved chart no longer holds them.
TEST_F(ChartEditingTest, RemovingAnUnwiredElementIsAnEditAndIsSaved)
{
    showWindow();
    for (const char* name : {"quickexit.tsn", "hello.tsn"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/") + name, path(name)));
    const QByteArray chartFile =
        changedExample("sequence.tsn",
                       {{"</model>",
                         "  <node id=\"9\" maintype=\"2\" subtype=\"1\"><name>Sync Or</name>\n"
                         "    <workspace><position x=\"600\" y=\"240\"/></workspace>\n"
                         "  </node>\n"
                         "  <node id=\"10\" maintype=\"2\" subtype=\"0\"><name>Sync And</name>\n"
                         "    <workspace><position x=\"720\" y=\"240\"/></workspace>\n"
                         "  </node>\n"
                         "</model>\n"}});
    ASSERT_TRUE(chartFile.contains("<name>Sync Or</name>"));
    QFile copy(path("sequence.tsn"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(chartFile) == chartFile.size());
    copy.close();
    QString reason;
    ASSERT_EQ(window->load(path("sequence.tsn"), &reason), 1) << reason.toStdString();
    auto* chart = static_cast<StateChart*>(window->currentSheet());
    auto* view = static_cast<StateView*>(chart->getStateView());
    ASSERT_NE(view, nullptr);
    const auto saved = [this] {
        QFile file(path("sequence.tsn"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // A loaded chart numbers its elements afresh: they are found by name.
    const auto named = [chart](const QString& name) -> Node* {
        for (Node* n : chart->nodeList()) {
            if (n->getDescriptor().getMainName() == name)
                return n;
        }
        return nullptr;
    };

    const struct
    {
        const char* name;
        QKeySequence keys;
    } removals[] = {{"Sync Or", QKeySequence(Qt::Key_Delete)}, {"Sync And", QKeySequence(Qt::CTRL | Qt::Key_X)}};
    for (const auto& r : removals) {
        SCOPED_TRACE(r.name);
        Node* element = named(r.name);
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->getAttachedLines().isEmpty());
        const QPoint at = view->mapFromScene(element->pixmapItem()->sceneBoundingRect().center());
        ASSERT_TRUE(view->viewport()->rect().contains(at));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keySequence(QApplication::focusWidget(), r.keys);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(named(r.name), nullptr);
        EXPECT_EQ(window->currentSheet(), chart);
        EXPECT_NE(shownTabs(*window).find("sequence*"), std::string::npos) << shownTabs(*window);
        pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_FALSE(saved().contains(QByteArray("<name>") + r.name + "</name>"));
        EXPECT_FALSE(chart->isEdited());
    }
    EXPECT_TRUE(saved().contains("<stateblock id=\"3\""));
}
