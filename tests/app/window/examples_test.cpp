// Every program shipped in examples/ is stored exactly as the program writes it: loading and
// saving it again leaves each byte in place, so a user who opens and saves an example sees no
// change in version control.
#include "blocks/functionblocks.h"
#include "imageblocks.h"
#include "robotblocks.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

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

}  // namespace

TEST(Examples, LoadAndSaveKeepEveryByte)
{
    registerFunctionBlocks();
    registerRobotBlocks();
    registerImageBlocks();
    const QDir examples(QStringLiteral(TESVIEW_EXAMPLES));
    const QStringList names = examples.entryList({QStringLiteral("*.tsn")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    QTemporaryDir dir;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray original = readAll(examples.filePath(name));
        const ProjectFile file = ProjectFile::fromBytes(original);
        ASSERT_TRUE(file.isValid());
        // Flow-control examples need their own loader here once they exist.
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
