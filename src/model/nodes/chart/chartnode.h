#pragma once

#include "nodes/node/node.h"

#include <QMap>

#include <libxml/tree.h>

class StateChart;

// Base of the elements of a flow-control program. Elements do no cyclic work: they act on
// transitions pushed along their nets and answer whether they run.
class ChartNode : public Node
{
    Q_OBJECT

public:
    using Factory = ChartNode* (*)(StateChart*, QGraphicsScene*, const NodeDescriptor&, unsigned);

    ChartNode(StateChart* chart, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d);

    static NodeDescriptor descriptor();
    static QMap<unsigned short, Factory>& createFunctions();
    static ChartNode* create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
    // Rebuilds an element from its project-file element without adding it to the chart. A
    // damaged element gives null, and reason, when given, says what is wrong with it.
    static ChartNode* load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart, QString* reason = nullptr);
    // Makes sure every element type is registered before a chart is created or loaded.
    static void registerTypes();

    StateChart* getChart() const { return m_chart; }
    using Node::save;
    bool save(XmlSink& out) override;
    virtual bool running() = 0;

private:
    bool readElement(xmlNode* element, QString* reason);

    StateChart* m_chart;
};
