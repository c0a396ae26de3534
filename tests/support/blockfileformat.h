#pragma once

// The file format of a block type written down as data, and the checks every block folder's
// registry test runs on it. Users' project files store a block by main type and sub-type, its nets
// by side and index of a slot, and its settings under parameter keys; a change to any of them
// silently rewires or breaks those files. So each block folder's registry test lists every type of
// the folder once, as one BlockFileFormat each:
//
//   mainType    the number files store for the type
//   mainName    the type's main name
//   runBy       the thread that runs it: FUNCTIONBLOCK (the program thread) or IMAGENODE
//   subTypes    in stored order: the name and the picture in resources/images
//   left, right, top, bottom
//               the slots of each side in stored order, written with fileformat::in(), out(),
//               vectorIn(), vectorOut(), imageIn(), imageOut(), segmentsIn(), segmentsOut(): name,
//               kind and default, and .under(sub, name) where a sub-type shows another name
//   params      the parameter keys a new block saves, sorted as saved
//
// for instance
//
//   {.mainType = 38, .mainName = "Abs", .subTypes = {{"Abs", "abs.png"}},
//    .left = {in("x")}, .right = {out("y")}},
//
// and instantiates the check below with them. The block's class, library page and dialog come
// from the table of block types (src/app/blocktypes/blocktypetable.cpp), and so does the order of a
// library page: the rows need not stand in any order. With the list the folder's test also calls
// fileFormatFaults(), which names the block and the missing step when a row of the folder has no
// entry here or no picture, or an entry has no row.
//
// This header defines tests: include it from one file per test executable, which links
// tesblocktypes and tesblocks.

#include "blocktypetable.h"
#include "support/blockharness.h"

#include "core/vector.h"
#include "nodes/nodedescriptor.h"
#include "nodes/statenode.h"

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <typeinfo>

struct FileFormatSlot
{
    QString name;
    IoDir_t::iodir_t direction;
    NetDock_t::netdock_t kind;
    float defaultValue = 0;
    Vector defaultVector = Vector();
    QMap<unsigned, QString> namesUnder = {}; // sub-type -> the name it shows instead

    FileFormatSlot under(unsigned subType, const QString& shown) const
    {
        FileFormatSlot slot = *this;
        slot.namesUnder.insert(subType, shown);
        return slot;
    }
};

struct BlockFileFormat
{
    struct SubType
    {
        QString name;
        QString picture;
    };

    unsigned short mainType;
    QString mainName;
    NodeType_t::nodetype_t runBy = NodeType_t::FUNCTIONBLOCK;
    QList<SubType> subTypes = {};
    QList<FileFormatSlot> left = {}, right = {}, top = {}, bottom = {};
    QStringList params = {};
};

namespace fileformat {

inline FileFormatSlot in(const QString& name, float defaultValue = 0)
{
    return {.name = name, .direction = IoDir_t::INPUT, .kind = NetDock_t::VALUESLOT, .defaultValue = defaultValue};
}
inline FileFormatSlot out(const QString& name, float defaultValue = 0)
{
    return {.name = name, .direction = IoDir_t::OUTPUT, .kind = NetDock_t::VALUESLOT, .defaultValue = defaultValue};
}
inline FileFormatSlot vectorIn(const QString& name)
{
    return {.name = name, .direction = IoDir_t::INPUT, .kind = NetDock_t::VECTORSLOT};
}
inline FileFormatSlot vectorOut(const QString& name, Vector defaultVector = Vector())
{
    return {.name = name,
            .direction = IoDir_t::OUTPUT,
            .kind = NetDock_t::VECTORSLOT,
            .defaultValue = 0,
            .defaultVector = defaultVector};
}
inline FileFormatSlot imageIn(const QString& name)
{
    return {.name = name, .direction = IoDir_t::INPUT, .kind = NetDock_t::IMAGESLOT};
}
inline FileFormatSlot imageOut(const QString& name)
{
    return {.name = name, .direction = IoDir_t::OUTPUT, .kind = NetDock_t::IMAGESLOT};
}
inline FileFormatSlot segmentsIn(const QString& name)
{
    return {.name = name, .direction = IoDir_t::INPUT, .kind = NetDock_t::SEGIMAGESLOT};
}
inline FileFormatSlot segmentsOut(const QString& name)
{
    return {.name = name, .direction = IoDir_t::OUTPUT, .kind = NetDock_t::SEGIMAGESLOT};
}

// The text both sides of a comparison are turned into, one line per sub-type and slot, so that a
// mismatch shows the whole difference at once.
inline QString describeSlot(const QString& side, unsigned index, unsigned direction, int kind,
                            const QMap<unsigned, QString>& names, float defaultValue, const Vector& defaultVector)
{
    const char* kindName = kind == NetDock_t::VALUESLOT ? "value"
        : kind == NetDock_t::VECTORSLOT                 ? "vector"
        : kind == NetDock_t::IMAGESLOT                  ? "image"
        : kind == NetDock_t::SEGIMAGESLOT               ? "segments"
                                                        : "other";
    QString text = QStringLiteral("%1 %2 %3 %4 \"%5\"")
                       .arg(side)
                       .arg(index)
                       .arg(direction == IoDir_t::INPUT        ? "input"
                                : direction == IoDir_t::OUTPUT ? "output"
                                                               : "?")
                       .arg(kindName, names.value(0));
    for (auto name = names.cbegin(); name != names.cend(); ++name) {
        if (name.key() != 0)
            text += QStringLiteral(" \"%1\" under sub-type %2").arg(name.value()).arg(name.key());
    }
    if (defaultValue != 0)
        text += QStringLiteral(" default %1").arg(double(defaultValue));
    if (defaultVector != Vector())
        text += QStringLiteral(" default (%1, %2)").arg(double(defaultVector.getX())).arg(double(defaultVector.getY()));
    return text + QLatin1Char('\n');
}

inline const char* sideName(unsigned side)
{
    switch (side) {
    case SlotPosition_t::LEFT:
        return "left";
    case SlotPosition_t::RIGHT:
        return "right";
    case SlotPosition_t::TOP:
        return "top";
    default:
        return "bottom";
    }
}

inline QString describeHead(unsigned short mainType, const QString& mainName, unsigned parents)
{
    return QStringLiteral("type %1 \"%2\" parents %3\n").arg(mainType).arg(mainName).arg(parents);
}

inline QString describeSlots(const NodeDescriptor& d)
{
    QString text;
    for (unsigned side = SlotPosition_t::LEFT; side <= SlotPosition_t::BOTTOM; ++side) {
        const auto position = SlotPosition_t::slotposition_t(side);
        for (unsigned i = 0; i < d.numSlots(position); ++i) {
            const SlotDescriptor& s = d.getSlot(position, i);
            text += describeSlot(sideName(side), i, s.direction, s.kind, s.names, s.defaultValue, s.defaultVector);
        }
    }
    return text;
}

inline QString describeSlots(const BlockFileFormat& format)
{
    QString text;
    const std::pair<unsigned, const QList<FileFormatSlot>*> sides[] = {{SlotPosition_t::LEFT, &format.left},
                                                                       {SlotPosition_t::RIGHT, &format.right},
                                                                       {SlotPosition_t::TOP, &format.top},
                                                                       {SlotPosition_t::BOTTOM, &format.bottom}};
    for (const auto& [side, list] : sides) {
        for (int i = 0; i < list->size(); ++i) {
            const FileFormatSlot& s = list->at(i);
            QMap<unsigned, QString> names = s.namesUnder;
            names.insert(0, s.name);
            text +=
                describeSlot(sideName(side), unsigned(i), s.direction, s.kind, names, s.defaultValue, s.defaultVector);
        }
    }
    return text;
}

inline std::string describe(const NodeDescriptor& d)
{
    QString text = describeHead(d.getMainType(), d.getMainName(), d.getParentTypes());
    for (unsigned i = 0; i < d.numSubTypes(); ++i)
        text += QStringLiteral("sub-type %1 \"%2\" %3\n").arg(i).arg(d.getSubName(i), d.getSubIconFile(i));
    return (text + describeSlots(d)).toStdString();
}

inline std::string describe(const BlockFileFormat& format)
{
    QString text = describeHead(format.mainType, format.mainName, NodeType_t::STATENODE | format.runBy);
    for (int i = 0; i < format.subTypes.size(); ++i)
        text +=
            QStringLiteral("sub-type %1 \"%2\" %3\n").arg(i).arg(format.subTypes[i].name, format.subTypes[i].picture);
    return (text + describeSlots(format)).toStdString();
}

// The table's function block of that main type; null when there is none.
inline const BlockTypeRow* tableRow(unsigned short mainType)
{
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.kind == BlockTypeRow::FunctionBlock && row.mainType() == mainType)
            return &row;
    }
    return nullptr;
}

// Where the row's button stands on its library page: the rows of a page stand in button order.
inline int placeOnPage(const BlockTypeRow& wanted)
{
    int place = 0;
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (&row == &wanted)
            return place;
        if (row.page == wanted.page)
            ++place;
    }
    return -1;
}

inline std::string demangled(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 ? name.get() : type.name();
}

// The row's class, or the main type where no row has it; names the instantiated tests.
inline std::string testName(const ::testing::TestParamInfo<BlockFileFormat>& info)
{
    const BlockTypeRow* row = tableRow(info.param.mainType);
    return row ? row->className() : "MainType" + std::to_string(info.param.mainType);
}

} // namespace fileformat

inline void PrintTo(const BlockFileFormat& format, std::ostream* os)
{
    *os << format.mainType << " \"" << format.mainName.toStdString() << '"';
}

// What keeps the folder's rows and its file formats from matching one to one (see
// blockTypeFaults); `where` is the file that lists the formats.
inline QStringList fileFormatFaults(BlockFolder folder, std::span<const BlockFileFormat> formats, const QString& where)
{
    QMap<unsigned short, QString> catalogue;
    for (const BlockFileFormat& format : formats)
        catalogue.insert(format.mainType, format.mainName);
    return blockTypeFaults(folder, catalogue, where);
}

// One test per type, named after its class: the descriptor, the library page and new blocks of
// each sub-type must all show the file format. One test rather than three keeps the suite's process
// count down (ctest runs every test in a process of its own). Instantiate with the folder's list:
//   INSTANTIATE_TEST_SUITE_P(Folder, BlockFileFormats, ::testing::ValuesIn(FORMATS), fileformat::testName);
class BlockFileFormats : public ::testing::TestWithParam<BlockFileFormat>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerBlockTypes());
        row = fileformat::tableRow(GetParam().mainType);
        ASSERT_NE(row, nullptr) << "no function block in the table has main type " << GetParam().mainType;
    }

    void expectDescriptor() const
    {
        const std::string expected = fileformat::describe(GetParam());
        EXPECT_EQ(fileformat::describe(row->descriptor()), expected);
        EXPECT_EQ(StateNode::createFunctions().value(GetParam().mainType), row->factory);

        // Every caller gets a copy of its own: the palette and the blocks change theirs, and the
        // next block must still get the type as files know it, from an unchanged registry.
        const QMap<unsigned short, StateNode::Factory> registered = StateNode::createFunctions();
        NodeDescriptor changed = row->descriptor();
        changed.setMainName(QStringLiteral("changed"));
        changed.setSubName(0, QStringLiteral("changed"));
        changed.addSubType(QStringLiteral("added"), QStringLiteral("added.png"));
        changed.addValueSlot(QStringLiteral("added"), IoDir_t::INPUT, SlotPosition_t::LEFT, 1);
        EXPECT_EQ(fileformat::describe(row->descriptor()), expected);
        EXPECT_EQ(StateNode::createFunctions(), registered);
    }

    void expectLibraryPlace() const
    {
        if (row->page == LibraryPage::None)
            return;
        const QList<NodeDescriptor> page = libraryPageTypes(row->page);
        const int place = fileformat::placeOnPage(*row);
        ASSERT_LT(place, page.size());
        EXPECT_EQ(fileformat::describe(page[place]), fileformat::describe(GetParam()));
    }

    void expectNewBlocks() const
    {
        const BlockFileFormat& format = GetParam();
        BlockHarness h;
        for (unsigned short sub = 0; sub < format.subTypes.size(); ++sub) {
            SCOPED_TRACE("sub-type " + std::to_string(sub) + " \"" + format.subTypes[sub].name.toStdString() + '"');
            StateNode* node = h.add(format.mainType, sub);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(fileformat::demangled(typeid(*node)), row->className());
            const NodeDescriptor& d = node->getDescriptor();
            EXPECT_EQ(d.getSubType(), sub);
            EXPECT_EQ(d.getMainName().toStdString(),
                      QStringLiteral("%1 (%2)").arg(format.subTypes[sub].name).arg(node->getId() + 10).toStdString());
            EXPECT_EQ(d.getHelp(), 100000 + 10 * format.mainType + sub);
            EXPECT_EQ(fileformat::describeSlots(d).toStdString(), fileformat::describeSlots(format).toStdString());
            EXPECT_EQ(node->saveParams().keys().join(QLatin1Char(' ')).toStdString(),
                      format.params.join(QLatin1Char(' ')).toStdString());
        }
    }

    const BlockTypeRow* row = nullptr;
};

TEST_P(BlockFileFormats, TypeLibraryAndNewBlocksMatchTheFileFormat)
{
    {
        SCOPED_TRACE("the type's descriptor");
        expectDescriptor();
    }
    {
        SCOPED_TRACE("the library page, at the place of the type's row in the table");
        expectLibraryPlace();
    }
    {
        SCOPED_TRACE("a new block from the registry, of its class");
        expectNewBlocks();
    }
}
