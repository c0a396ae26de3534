/*
 * Keeps an ordered list of colour classes and labels images with it. An image comes in through
 * customRead, is segmented in place in customStep and leaves through customWrite. Loading and
 * edits both end in applyAndPush, which gives the list to the engine and to the blocks behind the
 * output; a start or a change at the output pushes it again. A class is known by its position, so
 * order matters in files and to receivers.
 */
#include "segmenter.h"

#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "kivimagecache.h"
#include "nodes/slots/imageslot.h"
#include "nodes/slots/segimageslot.h"

#include <QObject>

#include <algorithm>
#include <vector>

namespace {

template <typename SlotType>
SlotType* firstSlot(const Node* node, SlotPosition_t::slotposition_t side)
{
    Slot* slot = node->getSlot(side, 0);
    return slot ? dynamic_cast<SlotType*>(slot) : nullptr;
}

QString key(const char* name, int number)
{
    return QString::fromLatin1(name) + QString::number(number);
}

// One stored class; false when any of its five fields does not read.
bool readClass(const QMap<QString, QString>& params, int number, kiv::Segment* segment)
{
    bool colorOk = false;
    bool formatOk = false;
    const unsigned color = params.value(key("meanColor", number)).toUInt(&colorOk);
    const unsigned format = params.value(key("colorFormat", number)).toUInt(&formatOk);
    const QByteArray index = params.value(key("colorIndex", number)).toLatin1();
    // The format is range-checked while still a number, because it is cast to the enum below. On
    // false the segment may be half filled, so the caller must drop it.
    if (!colorOk || !formatOk || format > ColorFormat_t::HLS || !params.contains(key("channelsUsed", number)))
        return false;
    if (!segment->unserializeColorIndex(index.toStdString())
        || !segment->unserializeChannelsUsed(params.value(key("channelsUsed", number)).toLatin1().toStdString()))
        return false;
    segment->setName(params.value(key("name", number)).toLatin1().toStdString());
    kiv::Color mean;
    mean.setRGB(color);
    segment->setMeanColor(mean);
    segment->setColorFormat(ColorFormat_t::colorFormat_t(format));
    return true;
}

} // namespace

Segmenter::Segmenter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_input(firstSlot<ImageSlot>(this, SlotPosition_t::LEFT)),
      m_output(firstSlot<SegImageSlot>(this, SlotPosition_t::RIGHT))
{}

Segmenter::~Segmenter()
{
    if (QWidget* open = dialog())
        open->close();
}

NodeDescriptor Segmenter::descriptor()
{
    static const NodeDescriptor type = [] {
        NodeDescriptor d = StateNode::descriptor();
        //: Segmentierer
        d.setMainName(QObject::tr("Segmenter"));
        d.addParentType(NodeType_t::IMAGENODE);
        d.setMainType(12);
        d.addSubType(QObject::tr("Segmenter"), QStringLiteral("segmenter.png"));
        //: Bild
        d.addImageSlot(QObject::tr("Image"), IoDir_t::INPUT, SlotPosition_t::LEFT);
        //: Segmentiertes Bild
        d.addSegImageSlot(QObject::tr("Segmented image"), IoDir_t::OUTPUT, SlotPosition_t::RIGHT);
        return d;
    }();
    return type;
}

// Every stored class is kept and saved again, however many there are; the engine tells only the
// first kiv::maxColorClasses apart.
void Segmenter::setParams(QMap<QString, QString> params)
{
    const unsigned count = params.value(QStringLiteral("numberSegments")).toUInt();
    m_editPanelShown = params.value(QStringLiteral("editSegmentsShown")) == QLatin1String("1");
    // The positions come from the stored names, not from counting up to the stored number, so a
    // file that claims billions of classes costs no more than the keys it holds.
    std::vector<int> numbers;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("name")))
            continue;
        bool ok = false;
        const int i = it.key().mid(4).toInt(&ok);
        // The round trip through key() rejects spellings such as name03, which toInt also reads as
        // 3, so each position is taken once.
        if (ok && i >= 1 && unsigned(i) <= count && key("name", i) == it.key())
            numbers.push_back(i);
    }
    // The map is ordered by text: name1, name10, name2. Sorting by number gives 1, 2, 10, and this
    // order decides the class positions.
    std::sort(numbers.begin(), numbers.end());
    ClassList loaded;
    for (int i : numbers) {
        kiv::Segment segment;
        // An unreadable class is skipped and those after it move up: if the second of three fails,
        // the third is saved next time as number 2.
        if (readClass(params, i, &segment))
            loaded.push_back(segment);
    }
    {
        QMutexLocker locker(&m_mutex);
        m_classes = std::move(loaded);
    }
    updateSegments();
}

QMap<QString, QString> Segmenter::saveParams()
{
    QMutexLocker locker(&m_mutex);
    QMap<QString, QString> params;
    params.insert(QStringLiteral("numberSegments"), QString::number(m_classes.size()));
    int number = 1;
    for (const kiv::Segment& s : m_classes) {
        params.insert(key("name", number), QString::fromLatin1(s.name().c_str()));
        params.insert(key("meanColor", number), QString::number(s.meanColor().rgb()));
        params.insert(key("colorIndex", number), QString::fromLatin1(s.serializeColorIndex().c_str()));
        params.insert(key("colorFormat", number), QString::number(unsigned(s.colorFormat())));
        params.insert(key("channelsUsed", number), QString::fromLatin1(s.serializeChannelsUsed().c_str()));
        ++number;
    }
    params.insert(QStringLiteral("editSegmentsShown"), m_editPanelShown ? QStringLiteral("1") : QStringLiteral("0"));
    return params;
}

void Segmenter::netUpdate(Slot* slot)
{
    // A change at the output may mean a newly joined block, which then gets the list at once
    // instead of at the next start.
    if (slot && slot->hasDir(IoDir_t::OUTPUT))
        updateSegments();
}

Segmenter::ClassList Segmenter::classes() const
{
    QMutexLocker locker(&m_mutex);
    return m_classes;
}

int Segmenter::classCount() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_classes.size());
}

void Segmenter::updateSegments()
{
    QMutexLocker locker(&m_mutex);
    applyAndPush();
}

// Called with the block mutex held. A receiver copies the list before it returns.
void Segmenter::applyAndPush()
{
    // Engine and receivers change under one lock, which segmentImage also takes, so no image is
    // labelled between the two steps. Receivers get a pointer to the live list and must not call
    // classes() or an edit from here, as that would wait for this same mutex.
    m_segmenter.setColorSegments(m_classes);
    if (m_output)
        m_output->callInputSlots(&m_classes);
}

bool Segmenter::editClasses(const std::function<bool(ClassList&)>& edit)
{
    QMutexLocker locker(&m_mutex);
    // The edit works on the live list with no copy to go back to, so it has to return false before
    // it changes anything.
    if (!edit(m_classes))
        return false;
    applyAndPush();
    return true;
}

bool Segmenter::appendClass(kiv::Segment segment)
{
    return editClasses([&segment](ClassList& list) {
        list.push_back(segment);
        return true;
    });
}

bool Segmenter::removeClass(int index)
{
    return editClasses([index](ClassList& list) {
        if (index < 0 || index >= int(list.size()))
            return false;
        // The classes behind move down one index, while an extractor keeps the index it stored:
        // after index 1 is removed, a stored 2 means the class that was at 3.
        list.erase(std::next(list.begin(), index));
        return true;
    });
}

bool Segmenter::swapClasses(int a, int b)
{
    // Swapping a class with itself counts as no change, so nothing is pushed. The upper bound is
    // left to kiv::swap.
    return editClasses([a, b](ClassList& list) { return a >= 0 && b >= 0 && a != b && kiv::swap(list, a, b); });
}

bool Segmenter::replaceClass(int index, const kiv::Segment& segment)
{
    return editClasses([index, &segment](ClassList& list) {
        if (index < 0 || index >= int(list.size()))
            return false;
        *std::next(list.begin(), index) = segment;
        return true;
    });
}

bool Segmenter::mergeIntoClass(int index, const kiv::Segment& segment)
{
    return editClasses([index, &segment](ClassList& list) {
        if (index < 0 || index >= int(list.size()))
            return false;
        std::next(list.begin(), index)->merge(segment);
        return true;
    });
}

void Segmenter::segmentImage(KIVImage* image)
{
    // The image thread and the dialog, which segments its shown picture again after an edit, share
    // one engine. The lock also makes an edit wait until the running image is done.
    QMutexLocker locker(&m_mutex);
    m_segmenter.doSegmentation(image);
}

// Every start pushes the list, so the blocks behind begin with the current classes.
void Segmenter::customReset()
{
    updateSegments();
}

void Segmenter::customRead()
{
    m_image = m_input ? m_input->getImage() : KIVCacheDescriptor();
}

int Segmenter::customStep()
{
    KIVImage* image = TesView::imageCache && !m_image.isNull() ? TesView::imageCache->at(m_image) : nullptr;
    if (!image)
        return 0;
    segmentImage(image);
    // Freezing holds back the dialog's picture; the image is still segmented and passed on.
    if (!m_frozen) {
        withDialog([this](QWidget* dialog) {
            if (auto* helper = dynamic_cast<KIVDialogHelper*>(dialog))
                helper->setImageCopy(m_image);
        });
    }
    return 0;
}

// The output and its readers own the image from here.
void Segmenter::customWrite()
{
    // With no output slot nothing takes the image over, so it goes back to the cache.
    if (m_output)
        m_output->setImage(m_image);
    else if (TesView::imageCache)
        TesView::imageCache->releaseImage(m_image);
    m_image = KIVCacheDescriptor();
}
