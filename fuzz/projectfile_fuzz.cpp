// What a project file can do to the program: the bounded parse, the loading of blocks and nets,
// and the save of what was loaded, which must load again to the same program.
#include "fuzztargets.h"

#include "blocktypetable.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QByteArray>

int fuzzProjectFile(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        registerBlockTypes();
        return true;
    }();
    Q_UNUSED(registered)
    const ProjectFile file = ProjectFile::fromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!file.isValid() || file.kind() != ProjectFile::FunctionBlockProgram)
        return 0;
    State loaded(1);
    loaded.setFileName(QStringLiteral("/nonexistent/fuzz.tsn"), false);
    if (!loaded.load(file.root()))
        return 0;
    const ProjectFile saved = ProjectFile::fromBytes(loaded.toXml());
    State again(2);
    again.setFileName(QStringLiteral("/nonexistent/fuzz.tsn"), false);
    if (!saved.isValid() || !again.load(saved.root()) || again.nodeList().size() != loaded.nodeList().size()
        || again.nets().size() != loaded.nets().size())
        __builtin_trap();
    return 0;
}

#ifndef TESVIEW_FUZZ_REPLAY
#include <QApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzzProjectFile(data, size);
}
#endif
