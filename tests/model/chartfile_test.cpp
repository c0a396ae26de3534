// Flow-control program files: element order and ids, broken files, and how program blocks find
// their programs after files were moved.
#include "core/shellhooks.h"
#include "sheet/projectfile.h"
#include "support/chartfixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Opens programs in the registry, as the window would in tabs, and keeps the errors shown.
class RecordingShell : public ShellHooks
{
public:
    // Keeps only the pointer, so the registry must outlive the shell.
    explicit RecordingShell(StateManager* registry) : m_registry(registry) {}
    void setStatusText(const QString&) override {}
    void showError(const QString& text) override { errors << text; }
    StateBase* loadStateBase(const QString& fileName, xmlNode* root, QString* reason) override
    {
        // Counted before the load, so a failed attempt counts as well.
        ++opened;
        return m_registry->loadState(nullptr, fileName, root, reason);
    }
    QStringList errors;
    int opened = 0;

private:
    StateManager* m_registry;
};

} // namespace

// Adds to the chart fixture a temporary folder for the saved files and a shell that opens the
// programs a chart names.
class ChartFileTest : public ChartFixture
{
protected:
    void SetUp() override
    {
        ChartFixture::SetUp();
        ShellHooks::install(&shell);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The base cleans up while the shell is still installed; the hook is cleared afterwards
        // because the shell dies with this fixture.
        ChartFixture::TearDown();
        ShellHooks::install(nullptr);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Writes the chart and a program in sub/ of one folder, then closes both.
    void writeChartWithProgram(const QString& chartName, const QString& programName)
    {
        QDir().mkpath(QFileInfo(path(programName)).absolutePath());
        State* p = program(1);
        // The chart's file records the program's path, so the program must have its name before
        // the chart is saved.
        p->setFileName(path(programName), false);
        ASSERT_TRUE(p->save());
        wire(out(start()), in(block(p, {200, 60})));
        chart->setFileName(path(chartName), false);
        ASSERT_TRUE(chart->save());
        closeAll();
    }
    // Closes the charts first and then, from a freshly fetched list, the programs they used. Ends
    // with chart null, so a test has to load or create one before using it again.
    void closeAll()
    {
        for (StateBase* sheet : registry.stateBaseList()) {
            if (sheet->kind() == StateBase_t::STATECHART)
                closeSheet(sheet);
        }
        for (StateBase* sheet : registry.stateBaseList())
            closeSheet(sheet);
        chart = nullptr;
    }
    // Null stands both for a file that is not valid and for a chart the registry refused.
    StateChart* loadChart(const QString& name)
    {
        const ProjectFile file(path(name));
        return file.isValid() ? registry.loadStateChart(nullptr, path(name), file.root()) : nullptr;
    }
    // QFile::rename neither creates folders nor overwrites an existing target. A failed assertion
    // leaves only this helper, and the calling test goes on.
    static void move(const QString& from, const QString& to)
    {
        QDir().mkpath(QFileInfo(to).absolutePath());
        ASSERT_TRUE(QFile::rename(from, to)) << from.toStdString();
    }

    QTemporaryDir dir;
    RecordingShell shell{&registry};
};

// The file holds Or, And, Start. Loading turns this round, so the list becomes Start, And, Or with
// the ids 1, 2, 3.
TEST_F(ChartFileTest, LoadingReversesTheFileOrderAndRenumbers)
{
    Start* s = start({60, 60});
    Sync* a = sync(Sync::AND, {200, 60});
    sync(Sync::OR, {400, 60});
    wire(out(s), in(a));
    chart->setFileName(path("order.tsn"), false);
    ASSERT_TRUE(chart->save()); // the node list is newest first: Or, And, Start
    closeAll();

    chart = loadChart("order.tsn");
    ASSERT_NE(chart, nullptr);
    const QList<Node*> nodes = chart->nodeList();
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0]->getDescriptor().getMainType(), 0);
    EXPECT_EQ(nodes[1]->getDescriptor().getSubType(), Sync::AND);
    EXPECT_EQ(nodes[2]->getDescriptor().getSubType(), Sync::OR);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(nodes[i]->getId(), unsigned(i + 1));
    ASSERT_EQ(chart->nets().size(), 1);
    // Nets name their ends by node id, so the wire must still join Start and And after the
    // renumbering.
    EXPECT_TRUE(out(nodes[0])->isConnectedTo(in(nodes[1])));
    EXPECT_FALSE(chart->isEdited());

    // Saving writes the list as it now stands, so Start, last in the first file, comes first.
    const QByteArray saved = chart->toXml();
    EXPECT_LT(saved.indexOf("maintype=\"0\""), saved.indexOf("subtype=\"1\""));
}

TEST_F(ChartFileTest, ABrokenNetOrElementDiscardsTheChart)
{
    wire(out(start()), in(sync(Sync::AND, {200, 60})));
    chart->setFileName(path("broken.tsn"), false);
    ASSERT_TRUE(chart->save());
    closeAll();
    QFile file(path("broken.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();

    const QList<std::pair<QByteArray, QByteArray>> damage{
        {"<slot nodeid=\"1\"", "<slot nodeid=\"77\""}, // a net names a missing element
        {"x=\"60\"", "x=\"0\""},                       // positions must be positive
        {"maintype=\"2\"", "maintype=\"5\""},          // no such element type
        {"<name>", "<param>1</param><name>"},          // a parameter without a name
    };
    for (const auto& [from, to] : damage) {
        // If the saved format changed, the replacement would find nothing and the chart would load
        // undamaged; this points to the outdated pattern instead.
        ASSERT_TRUE(good.contains(from)) << from.toStdString();
        // Each round damages a new copy of the good text, so the faults do not add up.
        QByteArray bad = good;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bad.replace(from, to));
        file.close();
        EXPECT_EQ(loadChart("broken.tsn"), nullptr) << to.toStdString();
        // A refused chart must not stay behind in the registry half built.
        EXPECT_TRUE(registry.stateBaseList().isEmpty()) << to.toStdString();
    }
}

// Each case leaves one way to find the program. Moved together, sub/p.tsn relative to d2 exists
// and the absolute path is gone. With the chart moved alone, d2/sub/p.tsn does not exist, so the
// absolute path d1/sub/p.tsn serves. In one folder both stored paths lead nowhere, and the program
// is found by its bare file name beside the chart.
TEST_F(ChartFileTest, ProgramBlocksFindTheirProgramsAfterMoves)
{
    struct Case
    {
        const char* what;
        const char* chartTo;   // empty: stays
        const char* programTo; // empty: stays
        const char* expected;
    };
    const Case cases[] = {
        {"moved together", "d2/chart.tsn", "d2/sub/p.tsn", "d2/sub/p.tsn"},
        {"chart moved alone", "d2/chart.tsn", "", "d1/sub/p.tsn"},
        {"both into one folder", "d3/chart.tsn", "d3/p.tsn", "d3/p.tsn"},
    };
    for (const Case& c : cases) {
        // Files left from the first case would spoil the second: d2/chart.tsn would block the
        // rename, and d2/sub/p.tsn would be found through the relative path.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // The previous round's closeAll() left chart null.
        chart = registry.createStateChart(nullptr);
        writeChartWithProgram("d1/chart.tsn", "d1/sub/p.tsn");
        move(path("d1/chart.tsn"), path(c.chartTo));
        if (*c.programTo)
            move(path("d1/sub/p.tsn"), path(c.programTo));
        chart = loadChart(c.chartTo);
        ASSERT_NE(chart, nullptr) << c.what;
        ASSERT_EQ(chart->states().size(), 1) << c.what;
        EXPECT_EQ(chart->states().first()->getFileName(), path(c.expected)) << c.what;
        closeAll();
    }
    EXPECT_TRUE(shell.errors.isEmpty());
}

TEST_F(ChartFileTest, ProgramsStoredRelativeToTheChart)
{
    writeChartWithProgram("d1/chart.tsn", "d1/sub/p.tsn");
    QFile file(path("d1/chart.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The relative path starts at the chart's folder, d1, not at the working folder.
    EXPECT_TRUE(text.contains("<param name=\"relative\">sub/p.tsn</param>"));
    EXPECT_TRUE(text.contains(QString("<param name=\"abs\">%1</param>").arg(path("d1/sub/p.tsn")).toUtf8()));
}

TEST_F(ChartFileTest, AnOpenProgramIsBoundWithoutOpeningIt)
{
    writeChartWithProgram("chart.tsn", "p.tsn");
    const ProjectFile programFile(path("p.tsn"));
    // Loaded through the registry directly, so this does not add to the shell's count.
    State* open = registry.loadState(nullptr, path("p.tsn"), programFile.root());
    chart = loadChart("chart.tsn");
    ASSERT_NE(chart, nullptr);
    // Compares pointers: the block must use the very sheet that is open, not a second copy from
    // the same file.
    EXPECT_EQ(chart->states(), QList<StateBase*>{open});
    EXPECT_EQ(shell.opened, 0);
}

TEST_F(ChartFileTest, AMissingProgramFailsTheLoadSilently)
{
    writeChartWithProgram("chart.tsn", "sub/p.tsn");
    ASSERT_TRUE(QFile::remove(path("sub/p.tsn")));
    // The stored paths and the chart's own folder all lack the program, so the whole chart is
    // refused.
    EXPECT_EQ(loadChart("chart.tsn"), nullptr);
    EXPECT_TRUE(shell.errors.isEmpty());
    EXPECT_TRUE(registry.stateBaseList().isEmpty());
}

// Refused like any other file that does not load: with its reason, and no box during the load,
// which may run from the command line with nobody to close it.
TEST_F(ChartFileTest, AChartNamingItselfIsRefusedWithItsReason)
{
    writeChartWithProgram("chart.tsn", "p.tsn");
    QFile file(path("chart.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    // Only the relative path is changed. The absolute one still names the existing p.tsn, so the
    // load must refuse the chart rather than fall back to it.
    text.replace("<param name=\"relative\">p.tsn", "<param name=\"relative\">chart.tsn");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();

    const ProjectFile chartFile(path("chart.tsn"));
    QString reason;
    EXPECT_EQ(registry.loadStateChart(nullptr, path("chart.tsn"), chartFile.root(), &reason), nullptr);
    EXPECT_TRUE(shell.errors.isEmpty());
    EXPECT_EQ(reason,
              QString("A program block names %1, this flow-control program's own file, instead of a "
                      "function-block program.")
                  .arg(path("chart.tsn")));
}
