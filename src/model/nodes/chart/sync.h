#pragma once

#include "nodes/chart/chartnode.h"

#include <QSet>

// Joins transitions (main type 2): "Synchronize And" fires once nothing that feeds it runs any
// more; "Synchronize Or" fires on the first end and stops the others that feed it.
class Sync : public ChartNode
{
    Q_OBJECT

public:
    enum SubType : unsigned short { AND = 0, OR = 1 };

    Sync(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    void asyncDataExchange(void* data, Slot* receiver, Slot* sender) override;
    bool running() override;

private:
    // Asked through chains of synchronisation elements; a cycle of them is asked once each.
    bool running(QSet<const Sync*>& asked);
    bool nodeRuns(Node* node, QSet<const Sync*>& asked);
};

ChartNode* Sync_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
