// Every program shipped in examples/ is stored exactly as the program writes it: loading and
// saving it again leaves each byte in place, so a user who opens and saves an example sees no
// change in version control.
#include "blocktypetable.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Flow-control examples name their programs by absolute path too; they are stored as an installed
// system writes them.
const QByteArray INSTALLEDEXAMPLES = "/usr/local/TesvaronView/examples/";

void roundTrip(const QDir& examples, const QString& name, const QByteArray& original, const QTemporaryDir& dir)
{
    for (const QString& entry : examples.entryList({QStringLiteral("*.tsn")}, QDir::Files))
        QFile::copy(examples.filePath(entry), dir.filePath(entry));
    const QString copy = dir.filePath(name);
    // Loading reverses the order of a chart's elements, so saving twice restores the file.
    for (int pass = 0; pass < 2; ++pass) {
        StateManager registry(nullptr, nullptr);
        const ProjectFile file(copy);
        StateChart* chart = registry.loadStateChart(nullptr, copy, file.root());
        ASSERT_NE(chart, nullptr);
        ASSERT_TRUE(chart->save());
        const QList<StateBase*> sheets = registry.stateBaseList();
        registry.removeStateBase(chart);
        delete chart;
        for (StateBase* program : sheets) {
            if (program != chart)
                delete program;
        }
    }
    EXPECT_EQ(readAll(copy).toStdString(),
              QByteArray(original).replace(INSTALLEDEXAMPLES, QFile::encodeName(dir.path()) + "/").toStdString());
}

} // namespace

TEST(Examples, LoadAndSaveKeepEveryByte)
{
    // The examples are stored as the model writes them on its own: an editor view that an earlier
    // test in this process left installed would add its grid attributes.
    State::setViewFactory({});
    StateChart::setViewFactory({});
    registerBlockTypes();
    const QDir examples(QStringLiteral(TESVIEW_EXAMPLES));
    const QStringList names = examples.entryList({QStringLiteral("*.tsn")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    QTemporaryDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = readAll(examples.filePath(name));
        const ProjectFile file = ProjectFile::fromBytes(original);
        ASSERT_TRUE(file.isValid());
        if (file.kind() == ProjectFile::FlowControlProgram) {
            roundTrip(examples, name, original, dir);
            continue;
        }
        ASSERT_EQ(file.kind(), ProjectFile::FunctionBlockProgram);
        State program(0);
        program.setFileName(examples.filePath(name), false);
        ASSERT_TRUE(program.load(file.root()));
        const QString copy = dir.filePath(name);
        program.setFileName(copy, false);
        ASSERT_TRUE(program.save());
        EXPECT_EQ(readAll(copy).toStdString(), original.toStdString());
    }
}
