#pragma once

#include "kivcachedescriptor.h"
#include "kivsegmenter.h"
#include "nodes/statenode.h"
#include "segment.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <list>

class ImageSlot;
class KIVImage;
class SegImageSlot;

// Labels each camera image by the program's colour classes and passes it on with its segments
// attached. It owns the class list and pushes a copy of it to every block behind its output, so
// that an extractor can offer the classes by name and colour.
//
// Threads: read, step and write run in the image thread; loading, wiring and every edit of the
// class list in the GUI thread; a reset may run in the program thread. The block mutex guards
// the segmentation engine and the class list: it is held over each edit and over each push, so
// a push never meets an edit half done.
class Segmenter : public StateNode
{
    Q_OBJECT

public:
    using ClassList = std::list<kiv::Segment>;

    Segmenter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~Segmenter() override;

    static NodeDescriptor descriptor();

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;
    void netUpdate(Slot* slot) override;

    // A copy of the class list, taken under the block mutex.
    ClassList classes() const;
    int classCount() const;
    // Each edit changes the list, hands it to the engine and pushes it, all under the block
    // mutex. False, with nothing changed, when the edit cannot be made (a position outside the
    // list).
    bool appendClass(kiv::Segment segment);
    bool removeClass(int index);
    bool swapClasses(int a, int b);
    bool replaceClass(int index, const kiv::Segment& segment);
    bool mergeIntoClass(int index, const kiv::Segment& segment);
    // The name of the next class made in the dialog: 1, 2, 3 ... while the block lives.
    int takeClassNumber() { return m_nextClassNumber++; }

    // Hands the list to the engine and pushes it to the blocks behind the output.
    void updateSegments();
    // Segments the image in place under the block mutex.
    void segmentImage(KIVImage* image);

    bool frozen() const { return m_frozen; }
    void setFrozen(bool on) { m_frozen = on; }
    bool editPanelShown() const { return m_editPanelShown; }
    void setEditPanelShown(bool on) { m_editPanelShown = on; }

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    void applyAndPush();
    bool editClasses(const std::function<bool(ClassList&)>& edit);

    ImageSlot* const m_input;
    SegImageSlot* const m_output;
    KIVCacheDescriptor m_image;
    mutable QMutex m_mutex;
    KIVSegmenter m_segmenter;
    bool m_editPanelShown = false;
    std::atomic<bool> m_frozen{false};
    ClassList m_classes;
    int m_nextClassNumber = 1;
};
