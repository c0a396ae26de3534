/*
 * Stands in for a flow-control program in window tests. A test fills the list of programs that
 * states() hands out, and the start and stop hooks do no more than flip the flag that running()
 * reports. Node, view and save calls do nothing or answer null, empty or false.
 */
#pragma once

#include "sheet/statebase.h"

#include <QWidget>

#include <memory>

// A flow-control program as the main window sees it: it runs some function-block programs.
class FakeChart : public StateBase
{
public:
    explicit FakeChart(unsigned id) : StateBase(StateBase_t::STATECHART, id), m_widget(new QWidget)
    {
        setFileName(QString("chart%1.tsn").arg(id), false);
        setView(m_widget.get());
    }

    QList<StateBase*> programs;
    bool isRunning = false;

    QList<StateBase*> states() override { return programs; }
    bool running() const override { return isRunning; }
    Node* findNode(unsigned) override { return nullptr; }
    QList<Node*> nodeList() override { return {}; }
    StateViewInterface* getStateView() override { return nullptr; }
    void destroyed(Node*) override {}
    void postCreate() override { setCreated(); }
    QWidget* getWidget() override { return m_widget.get(); }
    bool addNode(Node*) override { return false; }
    void removeNode(Node*) override {}
    Node* createNode(const NodeDescriptor&) override { return nullptr; }
    QWidget* createView(QWidget*) override { return m_widget.get(); }
    bool save() override { return false; }
    void reset() override {}
    void moveNode(Node*, const QPoint&) override {}
    void updateDatatips() override {}

protected:
    void customPreStart() override {}
    void customPostStart() override { isRunning = true; }
    void customStop() override { isRunning = false; }
    void clearCanvas() override {}
    void customShowDatatips(bool) override {}

private:
    // Owned by the chart: getWidget() and createView() return this same widget each time, and
    // createView() ignores the parent it is given, so callers must not delete it.
    std::unique_ptr<QWidget> m_widget;
};
