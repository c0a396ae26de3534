/*
 * Ties each block class to its source folder, library page, factory and dialog in one constant
 * table, and answers questions about block types from it. A row holds no main type of its own but
 * a pointer to the class's descriptor function, which is asked whenever the number is needed.
 * registerBlockTypes() passes the function-block rows to the registry of StateNode, while
 * libraryPageTypes() picks the rows of a page. Flow-control elements share the table but not that
 * registry, so the checks on main types keep the two kinds apart. blockTypeFaults() applies the
 * same rules on numbers as registration, but explains each breach in words.
 */
#include "blocktypetable.h"

#include "adc.h"
#include "blocks/abs.h"
#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/basicmath2dialog.h"
#include "blocks/compare.h"
#include "blocks/const.h"
#include "blocks/counter.h"
#include "blocks/counterdialog.h"
#include "blocks/exit.h"
#include "blocks/globalvariable_in.h"
#include "blocks/globalvariable_out.h"
#include "blocks/globalvariabledialog.h"
#include "blocks/logicinv.h"
#include "blocks/logo2to1_0.h"
#include "blocks/logo3to1.h"
#include "blocks/logo4to1_0.h"
#include "blocks/logo4to1_1.h"
#include "blocks/scope/scope.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/siggen.h"
#include "blocks/siggendialog.h"
#include "blocks/slider.h"
#include "blocks/sliderdialog.h"
#include "blocks/smooth.h"
#include "blocks/smoothdialog.h"
#include "blocks/time.h"
#include "blocks/transferfunction/transferfunction.h"
#include "blocks/transferfunction/transferfunctiondialog.h"
#include "blocks/value2vector.h"
#include "blocks/valuedemultiplexer.h"
#include "blocks/valuedemultiplexerdialog.h"
#include "blocks/valuefiledialog.h"
#include "blocks/valuemultiplexer.h"
#include "blocks/valuemultiplexerdialog.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "blocks/vector2value.h"
#include "blocks/vectorconst.h"
#include "blocks/vectorconstdialog.h"
#include "blocks/vectormath.h"
#include "blocks/vectormathdialog.h"
#include "blocks/vectorscalar.h"
#include "blocks/vectorscalarvector.h"
#include "blocks/vectorview.h"
#include "blocks/vectorviewdialog.h"
#include "bumper.h"
#include "camera.h"
#include "cameradialog.h"
#include "channeldialog.h"
#include "controlpanel.h"
#include "controlpaneldialog.h"
#include "core/pictures.h"
#include "dialogmaker.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "distance.h"
#include "encoderinput.h"
#include "gripper.h"
#include "joystick.h"
#include "joystickdialog.h"
#include "linedetector.h"
#include "linedetectordialog.h"
#include "mapbuilder.h"
#include "mapbuilderdialog.h"
#include "mastercontroller.h"
#include "motor.h"
#include "motordialog.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
#include "nstar.h"
#include "nstardialog.h"
#include "odometry.h"
#include "omnidrive.h"
#include "opcanaloginput.h"
#include "opcanalogoutput.h"
#include "opcdigitalinput.h"
#include "opcdigitaloutput.h"
#include "opcportdialog.h"
#include "pathdriver.h"
#include "pathdriverdialog.h"
#include "poweroutput.h"
#include "relay.h"
#include "segextractor.h"
#include "segextractordialog.h"
#include "segmenter.h"
#include "segmenterdialog.h"

#include <QSet>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>

namespace {

using DialogMaker = QWidget* (*)(DialogHost*, StateNode*);

// Builds a row from the class alone, so factory, type and descriptor cannot come from different
// classes. Block needs a static descriptor() that returns a NodeDescriptor. The row stores only
// addresses and calls nothing, which lets the table be a compile-time constant that is ready
// before any other code asks for it. Without a third argument the dialog stays null, which selects
// the default dialog.
template <typename Block>
constexpr BlockTypeRow block(BlockFolder folder, LibraryPage page, DialogMaker dialog = nullptr)
{
    return {BlockTypeRow::FunctionBlock, folder, page, &Block::descriptor, &typeid(Block), &createBlock<Block>, dialog};
}

// An element of flow-control programs: the program model enters it, the table places it.
template <typename Element>
constexpr BlockTypeRow element(LibraryPage page)
{
    // The folder is fixed to Model, so these rows are checked only when blockTypeFaults() is asked
    // for that folder. The null factory is never used here, because enter() returns before it
    // would read it.
    return {BlockTypeRow::FlowControlElement,
            BlockFolder::Model,
            page,
            &Element::descriptor,
            &typeid(Element),
            nullptr,
            nullptr};
}

using F = BlockFolder;
using P = LibraryPage;

// Main types in files that no block may take again: 0 fails to load (no function block has it),
// 39 is the old logic block, which files still carry and which loads as 48, 49 or 50.
// Free are 3, 7, 11, 13, 17, 45 and all from 65 on (freeMainTypes() gives the list of the day).
constexpr std::array<unsigned short, 2> RETIRED = {0, 39};

// The array takes its size from the rows, so a new row needs no count to be changed.
// libraryPageTypes() keeps the order, so moving a row within its page moves its button. Some rows
// share a dialog and name a common type for it instead of their own class: ValueWriter and
// ValueReader both use ValueFileBlock, and the four OPC rows use OpcBlock.
constexpr std::array TABLE = {
    block<Counter>(F::Blocks, P::Logic, &makeDialog<CounterDialog, Counter>),
    block<ValueMultiplexer>(F::Blocks, P::Logic, &makeDialog<ValueMultiplexerDialog, ValueMultiplexer>),
    block<ValueDemultiplexer>(F::Blocks, P::Logic, &makeDialog<ValueDemultiplexerDialog, ValueDemultiplexer>),
    block<LogicInv>(F::Blocks, P::Logic, &makePlainDialog),
    block<Logo4to1_1>(F::Blocks, P::Logic, &makePlainDialog),
    block<Logo4to1_0>(F::Blocks, P::Logic, &makePlainDialog),
    block<Logo2to1_0>(F::Blocks, P::Logic, &makePlainDialog),
    block<Logo3to1>(F::Blocks, P::Logic),

    block<BasicMath>(F::Blocks, P::Mathematics, &makePlainDialog),
    block<BasicMath2>(F::Blocks, P::Mathematics, &makeDialog<BasicMath2Dialog, BasicMath2>),
    block<Abs>(F::Blocks, P::Mathematics, &makePlainDialog),
    block<Compare>(F::Blocks, P::Mathematics, &makePlainDialog),
    block<TransferFunction>(F::Blocks, P::Mathematics, &makeDialog<TransferFunctionDialog, TransferFunction>),

    block<VectorConst>(F::Blocks, P::VectorAnalysis, &makeDialog<VectorConstDialog, VectorConst>),
    block<Value2Vector>(F::Blocks, P::VectorAnalysis, &makePlainDialog),
    block<Vector2Value>(F::Blocks, P::VectorAnalysis, &makePlainDialog),
    block<VectorMath>(F::Blocks, P::VectorAnalysis, &makeDialog<VectorMathDialog, VectorMath>),
    block<VectorScalarVector>(F::Blocks, P::VectorAnalysis, &makePlainDialog),
    block<VectorScalar>(F::Blocks, P::VectorAnalysis),

    block<Scope>(F::Blocks, P::Display, &makeDialog<ScopeDialog, Scope>),
    block<VectorView>(F::Blocks, P::Display, &makeDialog<VectorViewDialog, VectorView>),

    block<Segmenter>(F::ImageBlocks, P::ImageProcessing, &makeDialog<SegmenterDialog, Segmenter>),
    block<SegExtractor>(F::ImageBlocks, P::ImageProcessing, &makeDialog<SegExtractorDialog, SegExtractor>),
    block<LineDetector>(F::ImageBlocks, P::ImageProcessing, &makeDialog<LineDetectorDialog, LineDetector>),

    block<Siggen>(F::Blocks, P::Generators, &makeDialog<SiggenDialog, Siggen>),
    block<Const>(F::Blocks, P::Generators),
    block<Time>(F::Blocks, P::Generators),

    block<Smooth>(F::Blocks, P::Filter, &makeDialog<SmoothDialog, Smooth>),

    block<Camera>(F::ImageBlocks, P::Hardware, &makeDialog<CameraDialog, Camera>),
    block<Distance>(F::Robot, P::Hardware, &ChannelDialog::forDistance),
    block<DigitalInput>(F::Robot, P::Hardware, &ChannelDialog::forChannelBlock),
    block<ADC>(F::Robot, P::Hardware, &ChannelDialog::forChannelBlock),
    block<Bumper>(F::Robot, P::Hardware),
    block<Motor>(F::Robot, P::Hardware, &makeDialog<MotorDialog, Motor>),
    block<DigitalOutput>(F::Robot, P::Hardware, &ChannelDialog::forChannelBlock),
    block<Relay>(F::Robot, P::Hardware, &ChannelDialog::forChannelBlock),
    block<Omnidrive>(F::Robot, P::Hardware),
    block<MasterController>(F::Robot, P::Hardware, &makePlainDialog),
    block<NStar>(F::Robot, P::Hardware, &makeDialog<NStarDialog, NStar>),
    block<Odometry>(F::Robot, P::Hardware),
    block<Gripper>(F::Robot, P::Hardware),
    block<PowerOutput>(F::Robot, P::Hardware),
    block<EncoderInput>(F::Robot, P::Hardware),

    block<MapBuilder>(F::Navigation, P::Navigation, &makeDialog<MapBuilderDialog, MapBuilder>),
    block<PathDriver>(F::Navigation, P::Navigation, &makeDialog<PathDriverDialog, PathDriver>),

    block<Joystick>(F::Robot, P::InputDevices, &makeDialog<JoystickDialog, Joystick>),
    block<ControlPanel>(F::Robot, P::InputDevices, &makeDialog<ControlPanelDialog, ControlPanel>),
    block<Slider>(F::Blocks, P::InputDevices, &makeDialog<SliderDialog, Slider>),

    block<ValueWriter>(F::Blocks, P::DataExchange, &makeDialog<ValueFileDialog, ValueFileBlock>),
    block<ValueReader>(F::Blocks, P::DataExchange, &makeDialog<ValueFileDialog, ValueFileBlock>),
    block<GlobalVariable_In>(F::Blocks, P::DataExchange, &makeDialog<GlobalVariableDialog, GlobalVariable>),
    block<GlobalVariable_Out>(F::Blocks, P::DataExchange, &makeDialog<GlobalVariableDialog, GlobalVariable>),
    block<OPCDigitalOutput>(F::Opc, P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCDigitalInput>(F::Opc, P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCAnalogOutput>(F::Opc, P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCAnalogInput>(F::Opc, P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),

    block<Exit>(F::Blocks, P::SequenceControl, &makePlainDialog),
    element<Start>(P::SequenceControl),
    element<Sync>(P::SequenceControl),
    element<StateBlock>(P::None),
};

// An element counts as entered although nothing is done for it; returning false would make
// registerBlockTypes() fail for every table that has elements. A retired main type is refused
// before the registry is asked, so it never gets a factory, and files that carry the old number
// cannot load as the new block.
bool enter(const BlockTypeRow& row)
{
    if (row.kind == BlockTypeRow::FlowControlElement)
        return true;
    if (std::ranges::find(RETIRED, row.mainType()) != RETIRED.end())
        return false;
    return StateNode::registerType(row.mainType(), row.factory, row.dialog);
}

} // namespace

std::span<const BlockTypeRow> blockTypeTable()
{
    return TABLE;
}

bool registerBlockTypes()
{
    bool entered = true;
    // enter() stands on the left so that it runs for every row. With the operands swapped, &&
    // would skip all rows after the first failure; as it is, one bad row leaves the others
    // registered and still makes the result false.
    for (const BlockTypeRow& row : TABLE)
        entered = enter(row) && entered;
    return entered;
}

std::span<const unsigned short> retiredMainTypes()
{
    return RETIRED;
}

QList<unsigned short> freeMainTypes()
{
    // Starting from the retired numbers keeps them out of the result without a separate test.
    QSet<unsigned short> taken(RETIRED.begin(), RETIRED.end());
    unsigned short highest = 0;
    for (const BlockTypeRow& row : TABLE) {
        // Elements are numbered in a registry of their own, so their main types neither take a
        // number here nor raise the highest one.
        if (row.kind == BlockTypeRow::FunctionBlock) {
            taken << row.mainType();
            highest = std::max(highest, row.mainType());
        }
    }
    QList<unsigned short> free;
    // Going one past the highest number means there is a number to offer even when there are no
    // gaps. With rows 1, 2 and 4 and 0 retired, the list is 3, 5. It comes out in ascending order,
    // which freeList() relies on.
    for (unsigned short n = 0; n <= highest + 1; ++n) {
        if (!taken.contains(n))
            free << n;
    }
    return free;
}

namespace {

// The list ends with the number after the highest one taken, so "and up" belongs to that last
// entry: 3, 5 reads as "3, 5 and up".
QString freeList()
{
    QStringList numbers;
    for (unsigned short n : freeMainTypes())
        numbers << QString::number(n);
    return numbers.join(QStringLiteral(", ")) + QStringLiteral(" and up");
}

} // namespace

std::string BlockTypeRow::className() const
{
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, which the caller must release with free, hence
    // the deleter. On failure it returns null and sets a status other than 0, so the status has to
    // be tested before a string is made from the pointer; the raw type name then serves instead. A
    // global class Counter has the raw name "7Counter" and comes out as "Counter".
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 ? std::string(name.get()) : std::string(type->name());
}

// The kind of a row is not looked at, so SequenceControl gives Exit and then the elements Start
// and Sync. Asking for None gives the types that have no button.
QList<NodeDescriptor> libraryPageTypes(LibraryPage page)
{
    QList<NodeDescriptor> types;
    for (const BlockTypeRow& row : TABLE) {
        if (row.page == page)
            types << row.descriptor();
    }
    return types;
}

// Works in two passes: first each row of the folder against the rules and the catalogue, then each
// catalogue entry against the rows seen. Checking goes on after a fault, so one call can report
// several for the same block.
QStringList blockTypeFaults(BlockFolder folder, const QMap<unsigned short, QString>& catalogue, const QString& where)
{
    QStringList faults;
    QSet<unsigned short> rows;
    for (const BlockTypeRow& row : TABLE) {
        if (row.folder != folder)
            continue;
        const NodeDescriptor type = row.descriptor();
        // Both values go into one arg() call, which fills the places in a single pass; in chained
        // calls a percent sign and digit inside the first text could be taken for a place.
        const QString block =
            QStringLiteral("%1 (main type %2)")
                .arg(QString::fromStdString(row.className()), QString::number(row.mainType()));
        rows << row.mainType();
        // The search covers the whole table, not just this folder, because all folders share the
        // numbers. Rows are told apart by address, so a class entered twice is found as well. If
        // both rows lie in this folder, each gets its own line.
        for (const BlockTypeRow& other : TABLE) {
            if (&other != &row && other.kind == row.kind && other.mainType() == row.mainType())
                faults << QStringLiteral("%1: %2 has the same main type; free are %3")
                              .arg(block, QString::fromStdString(other.className()), freeList());
        }
        // Retired numbers concern function blocks only; an element may carry 0 or 39 without a
        // fault.
        if (row.kind == BlockTypeRow::FunctionBlock && std::ranges::find(RETIRED, row.mainType()) != RETIRED.end())
            faults << QStringLiteral("%1: the main type is retired; free are %2").arg(block, freeList());
        if (!catalogue.contains(row.mainType()))
            faults << QStringLiteral("%1: no file-format entry in %2").arg(block, where);
        // This needs its own test, since the loop over the pictures below has nothing to report
        // when there are no sub-types.
        if (type.numSubTypes() == 0)
            faults << QStringLiteral("%1: no sub-type").arg(block);
        for (unsigned sub = 0; sub < type.numSubTypes(); ++sub) {
            // An empty size is taken as the sign that the picture is missing.
            if (pictureSize(type.getSubIconFile(sub)).isEmpty())
                faults << QStringLiteral("%1: sub-type %2 \"%3\" has no picture \"%4\" in resources/images")
                              .arg(block, QString::number(sub), type.getSubName(sub), type.getSubIconFile(sub));
        }
    }
    // The set holds only this folder's rows, so an entry is also reported when its block type sits
    // in the table under a different folder.
    for (auto entry = catalogue.cbegin(); entry != catalogue.cend(); ++entry) {
        if (!rows.contains(entry.key()))
            faults << QStringLiteral("\"%1\" (main type %2): a file-format entry in %3 but no row of its folder in "
                                     "the table of block types (src/app/blocktypes/blocktypetable.cpp)")
                          .arg(entry.value(), QString::number(entry.key()), where);
    }
    return faults;
}
