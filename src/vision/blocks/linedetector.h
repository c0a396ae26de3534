#pragma once

#include "kivcachedescriptor.h"
#include "kivlinedetector.h"
#include "nodes/statenode.h"

#include <atomic>

class ImageSlot;
class ValueSlot;

// Finds a line crossing a band of rows near the bottom of the camera image, such as a floor
// marking the robot follows, and gives its column relative to the image centre and a found flag.
//
// Threads: read, step and write run in the image thread; the dialog changes the band and the
// edge type in the GUI thread. Each setting is one atomic word, and a step uses what it reads.
class LineDetector : public StateNode
{
    Q_OBJECT

public:
    // An open dialog's update code: the edge type changed.
    static constexpr int EDGETYPECHANGED = 1;
    static constexpr int MAXSEARCHHEIGHT = 50;
    static constexpr int MAXSEARCHSTART = 100;
    static constexpr int DEFAULTBAND = 20;

    LineDetector(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~LineDetector() override;

    static NodeDescriptor descriptor();

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

    int searchHeight() const { return m_searchHeight; }
    void setSearchHeight(int rows) { m_searchHeight = rows; }
    int searchStart() const { return m_searchStart; }
    void setSearchStart(int rows) { m_searchStart = rows; }
    // 0 a rising edge, 1 a falling edge.
    int edgeType() const { return m_edgeType; }
    // Any value but 0 counts as 1; an open dialog hears of a change.
    void edgeTypeChanged(int value);
    void toggleEdgeType() { m_edgeType = (m_edgeType + 1) % 2; }
    int threshold() const { return m_threshold; }
    int linePosition() const { return m_linePosition; }

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    void handEdgeImageToDialog(ImageSize_t::imageSize_t size);

    ImageSlot* const m_input;
    ValueSlot* const m_thresholdInput;
    ValueSlot* const m_edgeTypeInput;
    ValueSlot* const m_lineXOutput;
    ValueSlot* const m_foundOutput;
    KIVCacheDescriptor m_image;
    KIVLineDetector m_detector;
    int m_threshold = 0;
    int m_linePosition = -1;
    int m_lineOffset = 0;
    std::atomic<int> m_searchHeight{DEFAULTBAND};
    std::atomic<int> m_searchStart{DEFAULTBAND};
    std::atomic<int> m_edgeType{0};
    bool m_fullImage = true;
};
