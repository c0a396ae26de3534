#pragma once

#include "nodes/chart/chartnode.h"

// Fires its output when the flow-control program starts (main type 0). Never counts as running.
class Start : public ChartNode
{
    Q_OBJECT

public:
    Start(StateChart* chart, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();
    bool running() override { return false; }

protected:
    void customStart() override;
};

ChartNode* Start_create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id);
