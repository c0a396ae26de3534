/*
 * Each cycle, customRead takes the image handle and, if the second input has a line, the class
 * number; customStep looks that class up in the segments attached to the image; customWrite sets
 * the outputs and releases the image. The result stays in m_result between cycles. Class lists
 * arrive outside this cycle through asyncDataExchange, and a new list or a changed selection is
 * reported to the dialog.
 */
#include "segextractor.h"

#include "core/tesview.h"
#include "kivconmultipoints.h"
#include "kivconsegments.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "nodes/slots/segimageslot.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <cmath>

SegExtractor::SegExtractor(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_input(dynamic_cast<SegImageSlot*>(getSlot(SlotPosition_t::LEFT, 0))),
      m_selectInput(dynamic_cast<ValueSlot*>(getSlot(SlotPosition_t::LEFT, 1)))
{
    // The index follows the order in which descriptor() adds the right-hand slots, and customWrite
    // fills its array in the same order, so all three must change together.
    for (unsigned i = 0; i < 4; ++i)
        m_outputs[i] = dynamic_cast<ValueSlot*>(getSlot(SlotPosition_t::RIGHT, i));
    customReset();
}

SegExtractor::~SegExtractor()
{
    if (QWidget* open = dialog())
        open->close();
}

NodeDescriptor SegExtractor::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = StateNode::descriptor();
        d.setMainName(QObject::tr("SegExtractor"));
        d.addParentType(NodeType_t::IMAGENODE);
        d.setMainType(29);
        //: Segmentextraktor
        d.addSubType(QObject::tr("Segment extractor"), QStringLiteral("segextractor.png"));
        d.addSegImageSlot(QObject::tr("Segmented image"), IoDir_t::INPUT, SlotPosition_t::LEFT);
        //: Gewähltes Segment
        d.addValueSlot(QObject::tr("Selected segment"), IoDir_t::INPUT, SlotPosition_t::LEFT, 0);
        d.addValueSlot(QObject::tr("X"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        d.addValueSlot(QObject::tr("Y"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        //: Fläche
        d.addValueSlot(QObject::tr("area"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        //: Segment gefunden
        d.addValueSlot(QObject::tr("segment found"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0);
        return d;
    }();
    return type;
}

void SegExtractor::setParams(QMap<QString, QString> params)
{
    m_selected = params.value(QStringLiteral("selectedSegment")).toInt();
    m_fullImage = params.value(QStringLiteral("fullImageShown")) == QLatin1String("1");
    m_minArea = unsigned(params.value(QStringLiteral("minSegmentArea")).toInt());
}

QMap<QString, QString> SegExtractor::saveParams()
{
    return {{QStringLiteral("selectedSegment"), QString::number(m_selected.load())},
            {QStringLiteral("fullImageShown"), m_fullImage ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("minSegmentArea"), QString::number(m_minArea.load())}};
}

void SegExtractor::asyncDataExchange(void* data, Slot* receiver, Slot*)
{
    if (!data || !receiver || !receiver->hasDir(IoDir_t::INPUT))
        return;
    {
        QMutexLocker locker(&m_mutex);
        m_classes = *static_cast<const std::list<kiv::Segment>*>(data);
    }
    // Sent after the lock scope has ended, because the dialog answers by calling classes(), which
    // takes the same mutex.
    notifyDialog();
}

std::list<kiv::Segment> SegExtractor::classes() const
{
    QMutexLocker locker(&m_mutex);
    return m_classes;
}

void SegExtractor::activeSegmentChange(int index)
{
    // customRead comes here in each cycle with a wired input; without this test an open dialog
    // would keep rebuilding its class box.
    if (m_selected.exchange(index) != index)
        notifyDialog();
}

void SegExtractor::notifyDialog()
{
    postToDialog(new KIVDialogUpdateEvent(CLASSESCHANGED));
}

void SegExtractor::halfSize(int* w, int* h) const
{
    kiv::getWidthHeight(m_sizeCode, w, h);
    *w /= 2;
    *h /= 2;
}

void SegExtractor::customReset()
{
    int w = 0;
    int h = 0;
    halfSize(&w, &h);
    // The result is set to the image centre, so customWrite gives offsets of 0: for 640x480 the
    // centre is 320, 240, and 320 - 320 = 0.
    m_found = -1;
    m_result = kiv::rlSegment();
    m_result.cx = std::uint16_t(w);
    m_result.cy = std::uint16_t(h);
}

// Input values 1 to n select classes 1 to n as the dialog numbers them; 0 and values above n
// select none.
void SegExtractor::customRead()
{
    m_image = m_input ? m_input->getImage() : KIVCacheDescriptor();
    if (!m_selectInput || m_selectInput->numLines() == 0)
        return;
    // The fraction is dropped and the upper limit tested in float, before the cast to int. With
    // three classes, 2.7 becomes 2 and selects index 1, 0.9 becomes 0 and gives -1, and 4 exceeds
    // 3 and gives -1.
    const float value = std::trunc(m_selectInput->getFloat());
    const int n = int(classes().size());
    activeSegmentChange(value > float(n) ? -1 : int(value) - 1);
}

int SegExtractor::customStep()
{
    KIVImage* image = TesView::imageCache && !m_image.isNull() ? TesView::imageCache->at(m_image) : nullptr;
    if (!image) {
        customReset();
        return 0;
    }
    m_sizeCode = m_image.cache();
    auto* segments = static_cast<KIVConSegments*>(image->container(KIVContainer::Segments));
    if (!segments) {
        // Unlike a lost image, missing segments leave m_result alone: the flag falls to 0 while X,
        // Y and area keep their last values.
        m_found = -1;
        return 0;
    }
    kiv::rlSegment found;
    m_found = segments->getLargestSegment(m_selected, &found, m_minArea);
    if (m_found != -1) {
        m_result = found;
        auto* centre = static_cast<KIVConMultiPoints*>(image->containerCreate(KIVContainer::MultiPoints));
        // The dialog's viewer draws its cross from the points of this name, so both places must
        // use the same one.
        centre->setName("centerofmass");
        centre->add({found.cx, found.cy});
    }
    withDialog([this](QWidget* dialog) {
        if (auto* helper = dynamic_cast<KIVDialogHelper*>(dialog))
            helper->setImageCopy(m_image);
    });
    return 0;
}

void SegExtractor::customWrite()
{
    int w = 0;
    int h = 0;
    halfSize(&w, &h);
    // For 640x480 a centre at 100, 300 gives X = 320 - 100 = 220 and Y = 240 - 300 = -60.
    const float values[4] = {float(w - int(m_result.cx)), float(h - int(m_result.cy)), float(m_result.area),
                             m_found != -1 ? 1.0f : 0.0f};
    for (unsigned i = 0; i < 4; ++i) {
        if (m_outputs[i])
            m_outputs[i]->setValue(values[i]);
    }
    // No output passes the image on, so this block gives it back, after customStep has handed it
    // to the dialog.
    if (TesView::imageCache)
        TesView::imageCache->releaseImage(m_image);
}
