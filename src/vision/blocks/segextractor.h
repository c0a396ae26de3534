#pragma once

#include "kivcachedescriptor.h"
#include "nodes/statenode.h"
#include "segment.h"
#include "types/resulttypes.h"

#include <QMutex>

#include <atomic>
#include <list>

class SegImageSlot;
class ValueSlot;

// Turns a segmented image into numbers: the largest segment of the chosen colour class, as its
// centre's offset from the image centre (positive X left of it, positive Y above it), its area
// and a found flag. The segmenter in front pushes it the class list.
//
// Threads: read, step and write run in the image thread; the list arrives in the pushing thread
// (the GUI thread, or the program thread at a start); the dialog runs in the GUI thread. The
// block mutex guards the list copy; the selected class and the minimum area are atomics.
class SegExtractor : public StateNode
{
    Q_OBJECT

public:
    // An open dialog's update code: the class list or the selected class changed.
    static constexpr int CLASSESCHANGED = 1;

    SegExtractor(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~SegExtractor() override;

    static NodeDescriptor descriptor();

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;
    void asyncDataExchange(void* data, Slot* receiver, Slot* sender) override;

    // Position in the class list counted from 0; -1 selects none.
    int selectedClass() const { return m_selected; }
    void activeSegmentChange(int index);
    unsigned minSegmentArea() const { return m_minArea; }
    void setMinSegmentArea(unsigned area) { m_minArea = area; }
    bool fullImageShown() const { return m_fullImage; }
    void setFullImageShown(bool on) { m_fullImage = on; }
    // A copy of the pushed class list, taken under the block mutex.
    std::list<kiv::Segment> classes() const;
    int foundIndex() const { return m_found; }

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    void halfSize(int* w, int* h) const;
    void notifyDialog();

    SegImageSlot* const m_input;
    ValueSlot* const m_selectInput;
    ValueSlot* m_outputs[4];
    KIVCacheDescriptor m_image;
    bool m_fullImage = true;
    kiv::rlSegment m_result;
    std::list<kiv::Segment> m_classes;
    std::atomic<int> m_selected{-1};
    int m_found = -1;
    ImageSize_t::imageSize_t m_sizeCode = ImageSize_t::Size640x480;
    std::atomic<unsigned> m_minArea{200};
    mutable QMutex m_mutex;
};
