// A program of every block type the registry offers, wired at random with scale functions on many
// inputs, must compute the same outputs cycle by cycle whether the cycle reads its inputs through
// the program's compact read plan or slot by slot through the canvas items.
#include "blocks/basicmath2.h"
#include "blocks/exit.h"
#include "blocks/globalvariable_in.h"
#include "blocks/globalvariable_out.h"
#include "blocks/siggen.h"
#include "blocks/time.h"
#include "blocks/valuereader.h"
#include "blocks/valuewriter.h"
#include "nodes/slots/vectorslot.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

constexpr int CYCLES = 60;

bool hasKind(const Slot* slot, int kind)
{
    return slot->getDescriptor().kind == kind;
}

void connect(BlockHarness& h, Slot* output, Slot* input)
{
    auto* net = new Net(h.state().canvas(), &h.state());
    net->setOuterPoint(output);
    net->setOuterPoint(input);
    if (!h.state().addNet(net))
        delete net;
}

// Every third input gets a scale function with small parameters; the rest read unscaled.
void scaleAtRandom(Slot* input, std::minstd_rand& random)
{
    auto* data = dynamic_cast<DataSlot*>(input);
    if (!data || random() % 3 != 0)
        return;
    data->setScaleFunction(unsigned(random() % ValueSlot::NUMFUNCTIONS));
    for (unsigned p = 0; p < 4; ++p)
        data->setParameter(p, float(int(random() % 9) - 4) / 2.0f);
}

// Feeds each input from a random output of the same kind on another block, if there is one; an
// input left unconnected reads its scale function of the default. Nets from later blocks to earlier
// ones carry values into the next cycle, so the outputs keep changing.
void wireInputs(BlockHarness& h, const std::vector<Node*>& blocks, std::minstd_rand& random)
{
    std::vector<Slot*> outputs;
    for (Node* block : blocks) {
        for (const auto& slot : block->slotList()) {
            if (slot->isOutput())
                outputs.push_back(slot.get());
        }
    }
    for (Node* block : blocks) {
        for (const auto& slot : block->slotList()) {
            if (!slot->isInput())
                continue;
            std::vector<Slot*> candidates;
            for (Slot* out : outputs) {
                if (hasKind(out, slot->getDescriptor().kind) && out->getNode() != block)
                    candidates.push_back(out);
            }
            if (!candidates.empty() && random() % 5 != 0)
                connect(h, candidates[random() % candidates.size()], slot.get());
            scaleAtRandom(slot.get(), random);
        }
    }
}

// Types whose outputs do not follow from the inputs alone, or that would stop the program: the
// clock-driven ones, the exit block, the file blocks and the globals the two runs would share.
bool leftOut(unsigned short type)
{
    static const QList<unsigned short> types{Time::descriptor().getMainType(),
                                             Siggen::descriptor().getMainType(),
                                             Exit::descriptor().getMainType(),
                                             ValueWriter::descriptor().getMainType(),
                                             ValueReader::descriptor().getMainType(),
                                             GlobalVariable_In::descriptor().getMainType(),
                                             GlobalVariable_Out::descriptor().getMainType()};
    return types.contains(type);
}

// Two blocks of every registered type and sub-type but those left out.
void buildProgram(BlockHarness& h)
{
    std::minstd_rand random(29);
    std::vector<Node*> blocks;
    const QList<unsigned short> types = StateNode::createFunctions().keys();
    for (int round = 0; round < 2; ++round) {
        for (unsigned short type : types) {
            if (leftOut(type))
                continue;
            StateNode* first = h.add(type, 0);
            blocks.push_back(first);
            for (unsigned short sub = 1; sub < first->getDescriptor().numSubTypes(); ++sub)
                blocks.push_back(h.add(type, sub));
        }
    }
    wireInputs(h, blocks, random);
}

// Every output of every block after each cycle, as bit patterns (a NaN equals itself).
std::vector<std::uint32_t> trace(BlockHarness& h)
{
    std::vector<std::uint32_t> values;
    for (int cycle = 0; cycle < CYCLES; ++cycle) {
        values.push_back(std::uint32_t(h.step()));
        for (Node* n : h.state().partList()) {
            for (const auto& slot : n->slotList()) {
                if (hasKind(slot.get(), NetDock_t::VALUESLOT)) {
                    values.push_back(std::bit_cast<std::uint32_t>(slot->toValueSlot()->getFloat()));
                } else if (hasKind(slot.get(), NetDock_t::VECTORSLOT)) {
                    const Vector v = slot->toVectorSlot()->getVector();
                    values.push_back(std::bit_cast<std::uint32_t>(v.getX()));
                    values.push_back(std::bit_cast<std::uint32_t>(v.getY()));
                }
            }
        }
    }
    return values;
}

std::vector<std::uint32_t> run(StepMode_t::stepmode_t mode, bool readPlan)
{
    BlockHarness h(mode);
    buildProgram(h);
    h.state().setReadPlanUsed(readPlan);
    return trace(h);
}

} // namespace

TEST(CycleEquivalenceTest, ReadPlanAndSlotWalkGiveTheSameOutputsEveryCycle)
{
    for (auto mode : {StepMode_t::STABLE, StepMode_t::FAST}) {
        SCOPED_TRACE(mode == StepMode_t::STABLE ? "stable" : "fast");
        const std::vector<std::uint32_t> planned = run(mode, true);
        const std::vector<std::uint32_t> walked = run(mode, false);
        ASSERT_EQ(planned.size(), walked.size());
        const auto differ = std::mismatch(planned.cbegin(), planned.cend(), walked.cbegin());
        EXPECT_EQ(differ.first, planned.cend()) << "first difference at value " << (differ.first - planned.cbegin());
        // The program is not standing still: many outputs change from the first cycle to the last.
        const std::size_t perCycle = planned.size() / CYCLES;
        int changed = 0;
        for (std::size_t i = 0; i < perCycle; ++i)
            changed += planned[i] != planned[planned.size() - perCycle + i];
        EXPECT_GT(changed, 20);
    }
}

namespace {

// A sum of two constants and a sum fed by the first, which the changes below rewire, rescale,
// widen, move and delete between cycles.
struct SmallProgram
{
    BlockHarness h;
    Const* a;
    Const* b;
    BasicMath2* sum;
    BasicMath2* next;

    explicit SmallProgram(bool readPlan)
    {
        h.state().setReadPlanUsed(readPlan);
        a = h.add<Const>();
        b = h.add<Const>();
        sum = h.add<BasicMath2>(BasicMath2::ADDITION);
        next = h.add<BasicMath2>(BasicMath2::ADDITION);
        a->setValue(3);
        b->setValue(4);
        h.wire(a, sum, 0);
        h.wire(b, sum, 1);
        h.wire(sum, next, 0);
        BlockHarness::setInput(next, 1, 10);
    }
    QList<float> outputs()
    {
        h.step();
        QList<float> values;
        for (Node* n : h.state().partList())
            values.append(BlockHarness::output(n));
        return values;
    }
};

} // namespace

TEST(CycleEquivalenceTest, ThePlanFollowsEveryChangeBetweenCycles)
{
    const std::vector<std::pair<const char*, std::function<void(SmallProgram&)>>> changes = {
        {"rewired",
         [](SmallProgram& p) {
             p.h.state().removeNet(p.h.state().nets().at(1));
             p.h.wire(p.a, p.sum, 1);
         }},
        {"unwired", [](SmallProgram& p) { p.h.state().removeNet(p.h.state().nets().at(0)); }},
        {"rescaled",
         [](SmallProgram& p) {
             auto* input = dynamic_cast<DataSlot*>(p.sum->getSlot(SlotPosition_t::LEFT, 0));
             input->setScaleFunction(2);
             input->setParameter(0, -2);
             input->setParameter(1, 0.5f);
         }},
        {"widened",
         [](SmallProgram& p) {
             p.sum->setNumInputs(3);
             p.h.wire(p.b, p.sum, 2);
         }},
        {"moved before its source", [](SmallProgram& p) { p.h.state().moveNode(p.next, QPoint(20, 20)); }},
        {"deleted", [](SmallProgram& p) { p.h.state().removeNode(p.b); }},
        {"added", [](SmallProgram& p) { p.h.wire(p.next, p.h.add<BasicMath2>(), 0); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        SmallProgram planned(true), walked(false);
        EXPECT_EQ(planned.outputs(), walked.outputs());
        change(planned);
        change(walked);
        for (int cycle = 0; cycle < 2; ++cycle)
            EXPECT_EQ(planned.outputs(), walked.outputs()) << "cycle " << cycle << " after the change";
    }
}
