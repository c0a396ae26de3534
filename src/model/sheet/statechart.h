#pragma once

#include "sheet/statebase.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class ChartNode;
class State;
class StateBlock;
class StateManager;
class QTimer;

// The parts of a flow-control program's view that the model talks to.
struct StateChartViewParts
{
    QPointer<QWidget> widget;
    StateViewInterface* stateView = nullptr;
};

// A flow-control program: start elements, program blocks that each run one function-block
// program, and synchronisation elements, joined by transitions. It is not stepped by the program
// thread; its elements start and stop programs, and a 100 ms timer counts its time and ends the
// chart once none of its programs runs.
class StateChart : public StateBase
{
    Q_OBJECT

public:
    using ViewFactory = std::function<StateChartViewParts(StateChart*, QWidget* parent)>;
    using ProgramOpener = std::function<StateBase*(const QString& fileName, xmlNode* root)>;

    static constexpr int STEPINTERVAL = 100;

    StateChart(StateManager* registry, unsigned id);
    ~StateChart() override;

    // The editor installs the maker of the real view.
    static void setViewFactory(ViewFactory factory);
    static const QList<StateChart*>& stateChartList() { return _stateChartList; }
    static void stopAll();

    void postCreate() override { setCreated(); }
    QWidget* getWidget() override { return m_view.widget; }
    StateViewInterface* getStateView() override { return m_view.stateView; }
    QWidget* createView(QWidget* parent) override;
    Node* findNode(unsigned id) override;
    QList<Node*> nodeList() override;
    Node* createNode(const NodeDescriptor& d) override;
    bool addNode(Node* node) override;
    void removeNode(Node* node) override;
    void destroyed(Node* node) override;
    void moveNode(Node* node, const QPoint& to) override;
    bool running() const override;
    void reset() override;
    void setPause(bool on) override;
    void doSingleStep(unsigned n) override;
    void updateDatatips() override;
    bool save() override;
    bool load(xmlNode* root);
    QByteArray toXml();

    using StateBase::moveNode;
    using StateBase::removeNode;

    QList<StateBase*> states() override;
    QList<StateBase*> unnamedStates() override;
    QList<StateBase*> unsavedStates() override;
    int numStates() const;
    QList<StateBlock*> stateBlocks() const;

    StateManager* registry() const { return m_registry; }
    // Opens a program file for a program block: in the window when there is one, else in the
    // registry alone. Null, with the reason in reason, when the program does not load.
    StateBase* openProgram(const QString& fileName, xmlNode* root, QString* reason);

protected:
    void customPreStart() override;
    void customPostStart() override;
    void customStop() override;
    void clearCanvas() override;
    void customShowDatatips(bool on) override;

private:
    void stepTimerTimeout();
    bool canTakeProgramBlock(const NodeDescriptor& d, State** program);
    bool loadNodes(xmlNode* root);
    bool loadNets(xmlNode* root);
    void renumber();

    StateChartViewParts m_view;
    StateManager* m_registry;
    QTimer* m_stepTimer;
    QList<Node*> m_nodes;

    static inline QList<StateChart*> _stateChartList;
};
