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

#include <algorithm>
#include <array>

namespace {

using DialogMaker = QWidget* (*)(DialogHost*, StateNode*);

template <typename Block>
constexpr BlockTypeRow block(unsigned short mainType, const char* className, LibraryPage page,
                             DialogMaker dialog = nullptr)
{
    return {BlockTypeRow::FunctionBlock, mainType, className, page, &Block::descriptor, &createBlock<Block>, dialog};
}

// An element of flow-control programs: the program model enters it, the table places it.
template <typename Element>
constexpr BlockTypeRow element(unsigned short mainType, const char* className, LibraryPage page)
{
    return {BlockTypeRow::FlowControlElement, mainType, className, page, &Element::descriptor, nullptr, nullptr};
}

using P = LibraryPage;

constexpr std::array TABLE = {
    block<Counter>(5, "Counter", P::Logic, &makeDialog<CounterDialog, Counter>),
    block<ValueMultiplexer>(30, "ValueMultiplexer", P::Logic, &makeDialog<ValueMultiplexerDialog, ValueMultiplexer>),
    block<ValueDemultiplexer>(31, "ValueDemultiplexer", P::Logic,
                              &makeDialog<ValueDemultiplexerDialog, ValueDemultiplexer>),
    block<LogicInv>(40, "LogicInv", P::Logic, &makePlainDialog),
    block<Logo4to1_1>(48, "Logo4to1_1", P::Logic, &makePlainDialog),
    block<Logo4to1_0>(49, "Logo4to1_0", P::Logic, &makePlainDialog),
    block<Logo2to1_0>(50, "Logo2to1_0", P::Logic, &makePlainDialog),
    block<Logo3to1>(51, "Logo3to1", P::Logic),

    block<BasicMath>(15, "BasicMath", P::Mathematics, &makePlainDialog),
    block<BasicMath2>(20, "BasicMath2", P::Mathematics, &makeDialog<BasicMath2Dialog, BasicMath2>),
    block<Abs>(38, "Abs", P::Mathematics, &makePlainDialog),
    block<Compare>(16, "Compare", P::Mathematics, &makePlainDialog),
    block<TransferFunction>(26, "TransferFunction", P::Mathematics,
                            &makeDialog<TransferFunctionDialog, TransferFunction>),

    block<VectorConst>(22, "VectorConst", P::VectorAnalysis, &makeDialog<VectorConstDialog, VectorConst>),
    block<Value2Vector>(23, "Value2Vector", P::VectorAnalysis, &makePlainDialog),
    block<Vector2Value>(28, "Vector2Value", P::VectorAnalysis, &makePlainDialog),
    block<VectorMath>(24, "VectorMath", P::VectorAnalysis, &makeDialog<VectorMathDialog, VectorMath>),
    block<VectorScalarVector>(25, "VectorScalarVector", P::VectorAnalysis, &makePlainDialog),
    block<VectorScalar>(46, "VectorScalar", P::VectorAnalysis),

    block<Scope>(2, "Scope", P::Display, &makeDialog<ScopeDialog, Scope>),
    block<VectorView>(21, "VectorView", P::Display, &makeDialog<VectorViewDialog, VectorView>),

    block<Segmenter>(12, "Segmenter", P::ImageProcessing, &makeDialog<SegmenterDialog, Segmenter>),
    block<SegExtractor>(29, "SegExtractor", P::ImageProcessing, &makeDialog<SegExtractorDialog, SegExtractor>),
    block<LineDetector>(35, "LineDetector", P::ImageProcessing, &makeDialog<LineDetectorDialog, LineDetector>),

    block<Siggen>(1, "Siggen", P::Generators, &makeDialog<SiggenDialog, Siggen>),
    block<Const>(6, "Const", P::Generators),
    block<Time>(41, "Time", P::Generators),

    block<Smooth>(27, "Smooth", P::Filter, &makeDialog<SmoothDialog, Smooth>),

    block<Camera>(10, "Camera", P::Hardware, &makeDialog<CameraDialog, Camera>),
    block<Distance>(19, "Distance", P::Hardware, &ChannelDialog::forDistance),
    block<DigitalInput>(32, "DigitalInput", P::Hardware, &ChannelDialog::forChannelBlock),
    block<ADC>(33, "ADC", P::Hardware, &ChannelDialog::forChannelBlock),
    block<Bumper>(4, "Bumper", P::Hardware),
    block<Motor>(14, "Motor", P::Hardware, &makeDialog<MotorDialog, Motor>),
    block<DigitalOutput>(34, "DigitalOutput", P::Hardware, &ChannelDialog::forChannelBlock),
    block<Relay>(44, "Relay", P::Hardware, &ChannelDialog::forChannelBlock),
    block<Omnidrive>(18, "Omnidrive", P::Hardware),
    block<MasterController>(36, "MasterController", P::Hardware, &makePlainDialog),
    block<NStar>(42, "NStar", P::Hardware, &makeDialog<NStarDialog, NStar>),
    block<Odometry>(63, "Odometry", P::Hardware),
    block<Gripper>(61, "Gripper", P::Hardware),
    block<PowerOutput>(56, "PowerOutput", P::Hardware),
    block<EncoderInput>(62, "EncoderInput", P::Hardware),

    block<MapBuilder>(43, "MapBuilder", P::Navigation, &makeDialog<MapBuilderDialog, MapBuilder>),
    block<PathDriver>(47, "PathDriver", P::Navigation, &makeDialog<PathDriverDialog, PathDriver>),

    block<Joystick>(9, "Joystick", P::InputDevices, &makeDialog<JoystickDialog, Joystick>),
    block<ControlPanel>(37, "ControlPanel", P::InputDevices, &makeDialog<ControlPanelDialog, ControlPanel>),
    block<Slider>(64, "Slider", P::InputDevices, &makeDialog<SliderDialog, Slider>),

    block<ValueWriter>(52, "ValueWriter", P::DataExchange, &makeDialog<ValueFileDialog, ValueFileBlock>),
    block<ValueReader>(53, "ValueReader", P::DataExchange, &makeDialog<ValueFileDialog, ValueFileBlock>),
    block<GlobalVariable_In>(54, "GlobalVariable_In", P::DataExchange,
                             &makeDialog<GlobalVariableDialog, GlobalVariable>),
    block<GlobalVariable_Out>(55, "GlobalVariable_Out", P::DataExchange,
                              &makeDialog<GlobalVariableDialog, GlobalVariable>),
    block<OPCDigitalOutput>(57, "OPCDigitalOutput", P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCDigitalInput>(58, "OPCDigitalInput", P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCAnalogOutput>(60, "OPCAnalogOutput", P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),
    block<OPCAnalogInput>(59, "OPCAnalogInput", P::DataExchange, &makeDialog<OPCPortDialog, OpcBlock>),

    block<Exit>(8, "Exit", P::SequenceControl, &makePlainDialog),
    element<Start>(0, "Start", P::SequenceControl),
    element<Sync>(2, "Sync", P::SequenceControl),
    element<StateBlock>(1, "StateBlock", P::None),
};

// A number may appear once for each kind, which has its own registry.
constexpr bool mainTypesAreUnique()
{
    for (std::size_t i = 0; i < TABLE.size(); ++i) {
        for (std::size_t j = i + 1; j < TABLE.size(); ++j) {
            if (TABLE[i].kind == TABLE[j].kind && TABLE[i].mainType == TABLE[j].mainType)
                return false;
        }
    }
    return true;
}
static_assert(mainTypesAreUnique(), "two block types share a main type");

bool enter(const BlockTypeRow& row)
{
    if (row.kind == BlockTypeRow::FlowControlElement)
        return true;
    if (row.descriptor().getMainType() != row.mainType)
        return false;
    return StateNode::registerType(row.mainType, row.factory, row.dialog);
}

} // namespace

std::span<const BlockTypeRow> blockTypeTable()
{
    return TABLE;
}

bool registerBlockTypes()
{
    bool entered = true;
    for (const BlockTypeRow& row : TABLE)
        entered = enter(row) && entered;
    return entered;
}

QList<NodeDescriptor> libraryPageTypes(LibraryPage page)
{
    QList<NodeDescriptor> types;
    for (const BlockTypeRow& row : TABLE) {
        if (row.page == page)
            types << row.descriptor();
    }
    return types;
}
