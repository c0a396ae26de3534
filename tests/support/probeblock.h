/*
 * Provides a block that writes a trace entry from each of its read, step and write hooks, so a
 * test can check the order in which an engine runs them. descriptor() and imageDescriptor()
 * describe it under two main types and, on first use, register the function that creates it. The
 * trace is one for the whole process behind a mutex, so a test should empty it with takeTrace()
 * before it relies on the entries.
 */
#pragma once

#include "nodes/slots/valueslot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QMutex>
#include <QStringList>

#include <atomic>
#include <functional>

// A function block for engine tests: one value input, one value output; its step copies the input
// plus one to the output and logs every hook with the block's name into a shared trace.
class ProbeBlock : public StateNode
{
public:
    static constexpr unsigned short MAINTYPE = 250;
    static constexpr unsigned short IMAGEMAINTYPE = 251;

    ProbeBlock(State* program, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
        : StateNode(program, canvas, id, d)
    {}

    static NodeDescriptor descriptor()
    {
        // Built once, on the first call, which also enters the create function for this type;
        // until then the table has no entry for it.
        static NodeDescriptor d = build(MAINTYPE, NodeType_t::FUNCTIONBLOCK);
        return d;
    }
    static NodeDescriptor imageDescriptor()
    {
        static NodeDescriptor d = build(IMAGEMAINTYPE, NodeType_t::IMAGENODE);
        return d;
    }

    static QStringList& trace()
    {
        static QStringList t;
        return t;
    }
    static QMutex& traceMutex()
    {
        static QMutex m;
        return m;
    }
    static void log(const QString& entry)
    {
        QMutexLocker locker(&traceMutex());
        trace() << entry;
    }
    static QStringList takeTrace()
    {
        QMutexLocker locker(&traceMutex());
        // Taking and emptying happen under one lock, so an entry logged meanwhile lands in the
        // next trace instead of getting lost.
        return std::exchange(trace(), {});
    }

    QString tag;
    // Atomic, like steps, so a test can set or read it while a step runs in another thread.
    std::atomic<int> exitCode{0};
    std::atomic<int> steps{0};
    std::function<void()> onStep;

    ValueSlot* in() { return getSlot(SlotPosition_t::LEFT, 0)->toValueSlot(); }
    ValueSlot* out() { return getSlot(SlotPosition_t::RIGHT, 0)->toValueSlot(); }

    void setParams(QMap<QString, QString> p) override { m_params = p; }
    QMap<QString, QString> saveParams() override { return m_params; }

protected:
    void customRead() override { log(tag + ".read"); }
    int customStep() override
    {
        log(tag + ".step");
        ++steps;
        // With 2 on the input this holds 3, and the output keeps its old value until
        // customWrite().
        m_result = in()->getFloat() + 1;
        // Runs before exitCode is read, so the callback can still choose what this very step
        // returns.
        if (onStep)
            onStep();
        return exitCode;
    }
    void customWrite() override
    {
        log(tag + ".write");
        out()->setValue(m_result);
    }

private:
    static NodeDescriptor build(unsigned short mainType, NodeType_t::nodetype_t thread)
    {
        NodeDescriptor d = StateNode::descriptor();
        d.addParentType(thread);
        d.setMainType(mainType);
        d.setMainName("Probe");
        d.addSubType("Probe", QString());
        d.addValueSlot("I", IoDir_t::INPUT, SlotPosition_t::LEFT, 0.0f);
        d.addValueSlot("O", IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0.0f);
        StateNode::createFunctions()[mainType] = [](State* s, QGraphicsScene* c, const NodeDescriptor& nd,
                                                    unsigned id) -> StateNode* {
            return new ProbeBlock(
                s, c, (nd.getMainType() == MAINTYPE ? descriptor() : imageDescriptor()) + nd.getSubType(), id);
        };
        return d;
    }

    float m_result = 0;
    QMap<QString, QString> m_params;
};
