/*
 * Builds, copies, serialises and lays out the description of a block type. The adders fill one
 * slot map for each side, keyed 0 to n-1, and updateGeometry() then derives the body, icon,
 * caption and slot rectangles from the slot counts. Geometry is not kept up to date by itself:
 * after a copy or a change of slots it must be computed again. encode() and the byte-array
 * constructor are a pair and must agree on field order, widths and stream version.
 */
#include "nodedescriptor.h"

#include "core/pictures.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <limits>

const NodeDescriptor NodeDescriptor::null;

namespace {

constexpr int SLOTSIZE = 11;
constexpr int SLOTPITCH = 12;
constexpr int ICONSIZE = 25;
constexpr int STREAMVERSION = 5; // the drag format is fixed to this stream version

// Centres the icon in the body, then pushes it off each side that has slots, so that it clears
// their 11 pixels. With one left slot and none on the right, the body spans x 4 to 40, the centred
// icon would start at 10, only 6 from the edge, and moves to 15, just past the slot's 4 to 14.
// With a slot on both sides the body is 47 wide, the icon starts at 15 anyway and stays centred.
QRect iconFor(const QRect& body, unsigned L, unsigned R, unsigned T, unsigned B)
{
    QRect icon(0, 0, ICONSIZE, ICONSIZE);
    icon.moveCenter(body.center());
    if (L > 0 && icon.left() - body.left() <= 10)
        icon.moveLeft(body.left() + 11);
    if (T > 0 && icon.top() - body.top() <= 10)
        icon.moveTop(body.top() + 11);
    if (R > 0 && body.right() - icon.right() <= 10)
        icon.moveRight(body.right() - 11);
    if (B > 0 && body.bottom() - icon.bottom() <= 10)
        icon.moveBottom(body.bottom() - 11);
    return icon;
}

// Where the first of n slots goes along a side whose centre line is at c.
int firstSlotOffset(int c, unsigned n)
{
    // An even count straddles the centre line: for c = 27 and n = 2 the slots start at 16 and 28,
    // leaving pixel 27 as the gap between them.
    if (n % 2 == 0)
        return c - int(n / 2) * SLOTPITCH + 1;
    // An odd count puts the middle slot on the centre line: for c = 27 and n = 3 the slots start
    // at 10, 22 and 34, and the middle one covers 22 to 32.
    return c - int((n - 1) / 2) * SLOTPITCH - 5;
}

} // namespace

NodeDescriptor::NodeDescriptor(unsigned short mainType, unsigned short subType, QString identifier)
    : m_mainType(mainType), m_subType(subType), m_identifier(std::move(identifier)), m_empty(false)
{}

// Reads into locals and assigns the members only at the end, so that each early return leaves the
// defaults, with the empty flag still set.
NodeDescriptor::NodeDescriptor(const QByteArray& bytes)
{
    QDataStream in(bytes);
    in.setVersion(STREAMVERSION);
    quint16 mainType = 0, subType = 0, dataCount = 0;
    quint32 parentTypes = 0, idLength = 0;
    in >> mainType >> parentTypes >> subType >> idLength;
    // Bound every length by what the payload holds before reading or allocating anything.
    if (in.status() != QDataStream::Ok || quint64(idLength) * 2 > quint64(in.device()->bytesAvailable()))
        return;
    QString identifier;
    identifier.reserve(int(idLength));
    for (quint32 i = 0; i < idLength; ++i) {
        quint16 c = 0;
        in >> c;
        identifier.append(QChar(c));
    }
    in >> dataCount;
    // The numbers must fill the rest exactly, at four bytes each; trailing bytes mark a foreign
    // payload and are refused like missing ones.
    if (in.status() != QDataStream::Ok || quint64(dataCount) * 4 != quint64(in.device()->bytesAvailable()))
        return;
    QList<int> data;
    for (quint16 i = 0; i < dataCount; ++i) {
        qint32 v = 0;
        in >> v;
        data.append(v);
    }
    if (in.status() != QDataStream::Ok)
        return;
    m_mainType = mainType;
    m_parentTypes = parentTypes;
    m_subType = subType;
    m_identifier = identifier;
    m_data = data;
    m_empty = false;
}

NodeDescriptor::NodeDescriptor(const NodeDescriptor& o)
{
    copyFieldsFrom(o);
}

// The old rectangles belong to the slots being replaced, so they are cleared until
// updateGeometry() runs. Self-assignment keeps them.
NodeDescriptor& NodeDescriptor::operator=(const NodeDescriptor& o)
{
    if (this != &o) {
        copyFieldsFrom(o);
        m_selectRect = m_nodeRect = m_textRect = m_pixmapRect = QRect();
        m_center = QPoint();
    }
    return *this;
}

// Copies everything but the geometry, which a copy recomputes when it needs it.
void NodeDescriptor::copyFieldsFrom(const NodeDescriptor& o)
{
    m_mainType = o.m_mainType;
    m_subType = o.m_subType;
    m_mainName = o.m_mainName;
    m_identifier = o.m_identifier;
    m_parentTypes = o.m_parentTypes;
    m_subNames = o.m_subNames;
    m_subIcons = o.m_subIcons;
    m_data = o.m_data;
    m_left = o.m_left;
    m_right = o.m_right;
    m_top = o.m_top;
    m_bottom = o.m_bottom;
    // A copy counts as filled whatever its source was, so isEmpty() has to be asked of the source.
    m_empty = false;
}

// Replaces the sub-type instead of adding to it: a descriptor with sub-type 2, plus 5, gives
// sub-type 5. The copy comes without geometry.
NodeDescriptor NodeDescriptor::operator+(int sub) const
{
    NodeDescriptor d(*this);
    d.m_subType = static_cast<unsigned short>(sub);
    return d;
}

// Writes types, identifier and data only. Names, sub-types' names and icons, and slots are left
// out, so a decoded descriptor lacks them. The identifier's length counts 16-bit units, not bytes.
QByteArray NodeDescriptor::encode() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(STREAMVERSION);
    out << quint16(m_mainType) << quint32(m_parentTypes) << quint16(m_subType) << quint32(m_identifier.size());
    for (QChar c : m_identifier)
        out << quint16(c.unicode());
    out << quint16(m_data.size());
    for (int i = 0; i < std::min<qsizetype>(m_data.size(), 0xffff); ++i)
        out << qint32(m_data.at(i));
    return bytes;
}

void NodeDescriptor::setMainType(int mainType)
{
    m_mainType = static_cast<unsigned short>(mainType);
    m_empty = false;
}

void NodeDescriptor::addParentType(NodeType_t::nodetype_t type)
{
    m_parentTypes |= type;
    m_empty = false;
}

// Both lists grow together, so that one index fits both; the icon getter relies on this, as it
// checks its index against the names alone.
void NodeDescriptor::addSubType(const QString& name, const QString& iconFile)
{
    m_subNames.append(name);
    m_subIcons.append(iconFile);
    m_empty = false;
}

void NodeDescriptor::addData(int value)
{
    m_data.append(value);
    m_empty = false;
}

// Takes the next free index on the slot's side and writes it into the caller's object too. The
// side must be one of the four. The map holds a copy, so later changes must go through the
// returned reference, as addValueSlot() does with the default.
SlotDescriptor& NodeDescriptor::addSlot(SlotDescriptor& slot)
{
    SlotMap* side = sideMap(slot.side);
    Q_ASSERT(side);
    slot.index = unsigned(side->size());
    m_empty = false;
    return (*side)[slot.index] = slot;
}

SlotDescriptor& NodeDescriptor::addNewSlot(const QString& name, int kind, IoDir_t::iodir_t dir,
                                           SlotPosition_t::slotposition_t side)
{
    SlotDescriptor slot;
    slot.kind = kind;
    slot.direction = dir;
    slot.side = side;
    slot.setName(name, 0);
    return addSlot(slot);
}

SlotDescriptor& NodeDescriptor::addValueSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side,
                                             float def)
{
    SlotDescriptor& slot = addNewSlot(name, NetDock_t::VALUESLOT, dir, side);
    slot.defaultValue = def;
    return slot;
}

SlotDescriptor& NodeDescriptor::addVectorSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side,
                                              Vector def)
{
    SlotDescriptor& slot = addNewSlot(name, NetDock_t::VECTORSLOT, dir, side);
    slot.defaultVector = def;
    return slot;
}

SlotDescriptor& NodeDescriptor::addImageSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side)
{
    return addNewSlot(name, NetDock_t::IMAGESLOT, dir, side);
}

SlotDescriptor& NodeDescriptor::addSegImageSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side)
{
    return addNewSlot(name, NetDock_t::SEGIMAGESLOT, dir, side);
}

SlotDescriptor& NodeDescriptor::addTransitionSlot(QString name, IoDir_t::iodir_t dir,
                                                  SlotPosition_t::slotposition_t side, bool)
{
    return addNewSlot(name, NetDock_t::TRANSITIONSLOT, dir, side);
}

void NodeDescriptor::setSubName(unsigned i, const QString& name)
{
    if (i < numSubTypes())
        m_subNames[int(i)] = name;
}

// An index the type does not list is kept, not folded to 0: every block has a rule of its own for
// such a sub-type (the result stays, the exit code follows the index), and a file that holds one
// is saved back as it was.
void NodeDescriptor::setSubType(unsigned short s)
{
    m_subType = s;
}

int NodeDescriptor::getHelp() const
{
    // State nodes are tested first, so they win if both bits are set. Example: main type 48 with
    // sub-type 2 gives 100000 + 480 + 2 = 100482.
    if (isA(NodeType_t::STATENODE))
        return 100000 + 10 * m_mainType + m_subType;
    if (isA(NodeType_t::CHARTNODE))
        return 200000 + 10 * m_mainType + m_subType;
    return 0;
}

QString NodeDescriptor::getSubName(unsigned i) const
{
    return i < numSubTypes() ? m_subNames.at(int(i)) : QString();
}

QString NodeDescriptor::getSubIconFile(unsigned i) const
{
    return i < numSubTypes() ? m_subIcons.at(int(i)) : QString();
}

QPixmap NodeDescriptor::getSubIcon(unsigned i) const
{
    return picture(getSubIconFile(i));
}

int NodeDescriptor::getData(unsigned i) const
{
    return i < numData() ? m_data.at(int(i)) : 0;
}

NodeDescriptor::SlotMap* NodeDescriptor::sideMap(unsigned side)
{
    switch (side) {
    case SlotPosition_t::LEFT:
        return &m_left;
    case SlotPosition_t::RIGHT:
        return &m_right;
    case SlotPosition_t::TOP:
        return &m_top;
    case SlotPosition_t::BOTTOM:
        return &m_bottom;
    default:
        return nullptr;
    }
}

const NodeDescriptor::SlotMap* NodeDescriptor::sideMap(unsigned side) const
{
    // The cast only shares the switch: the other overload takes an address and changes nothing,
    // and the result is const again on return.
    return const_cast<NodeDescriptor*>(this)->sideMap(side);
}

unsigned NodeDescriptor::numSlots(SlotPosition_t::slotposition_t side) const
{
    const SlotMap* map = sideMap(side);
    return map ? unsigned(map->size()) : 0;
}

unsigned NodeDescriptor::numSlots() const
{
    return unsigned(m_left.size() + m_right.size() + m_top.size() + m_bottom.size());
}

const SlotDescriptor& NodeDescriptor::getSlot(SlotPosition_t::slotposition_t side, unsigned i) const
{
    const SlotMap* map = sideMap(side);
    if (!map)
        return SlotDescriptor::null;
    // Looks the key up without inserting it. An index that is not there gives the shared null
    // slot, so the reference is valid either way.
    auto it = map->constFind(i);
    return it == map->constEnd() ? SlotDescriptor::null : it.value();
}

const SlotDescriptor& NodeDescriptor::getLastSlot(SlotPosition_t::slotposition_t side) const
{
    const SlotMap* map = sideMap(side);
    if (!map || map->isEmpty())
        return SlotDescriptor::null;
    return map->last();
}

// Numbers the slots through all sides in the order left, right, top, bottom. With 2 left and 1
// right slot, n = 2 passes the left side, becomes 0 and finds right slot 0. first() is reached
// only for a side that holds more than n slots, hence never on an empty one.
const SlotDescriptor& NodeDescriptor::getSlot(unsigned n) const
{
    for (const SlotMap* map : {&m_left, &m_right, &m_top, &m_bottom}) {
        if (n < unsigned(map->size()))
            return getSlot(SlotPosition_t::slotposition_t(map->first().side), n);
        n -= unsigned(map->size());
    }
    return SlotDescriptor::null;
}

// Uses the side's last slot as the pattern for kind, direction and defaults, and counts its name
// up, so "In1" is followed by "In2". An empty side has no pattern and is refused. The geometry is
// left as it was.
bool NodeDescriptor::addSlot(SlotPosition_t::slotposition_t side)
{
    const SlotMap* map = sideMap(side);
    if (!map || map->isEmpty())
        return false;
    SlotDescriptor copy = getLastSlot(side);
    copy.setName(increaseName(copy.name(-1)), 0);
    addSlot(copy);
    return true;
}

bool NodeDescriptor::removeLastSlot(SlotPosition_t::slotposition_t side)
{
    SlotMap* map = sideMap(side);
    if (!map || map->isEmpty())
        return false;
    // Taking the highest key keeps the keys running from 0 without a gap, which addSlot() needs to
    // find a free one.
    map->remove(unsigned(map->size() - 1));
    return true;
}

void NodeDescriptor::layoutSide(SlotMap& side, QPoint start, QPoint step, QPoint tipOffset)
{
    for (auto it = side.begin(); it != side.end(); ++it) {
        SlotDescriptor& slot = it.value();
        // The key sets the place: with a step of 12 downwards, slot 2 lies 24 pixels below the
        // start. Lines attach at (5, 5), the middle of the 11-pixel square.
        slot.rect = QRect(start + step * int(it.key()), QSize(SLOTSIZE, SLOTSIZE));
        slot.tipOffset = tipOffset;
        slot.connectionOffset = QPoint(5, 5);
    }
}

// Works in a fixed order: body size from the slot counts, icon within the body, then the slots,
// which are centred on the icon and not on the body. One left and one right slot give a body at
// (4, 2) of 47 x 27 and an icon from x 15 to 39.
void NodeDescriptor::updateGeometry()
{
    const unsigned L = numLeftSlots(), R = numRightSlots(), T = numTopSlots(), B = numBottomSlots();
    const unsigned V = std::max(L, R), H = std::max(T, B);

    const int left = (L == 0 && H <= 2) ? 2 : 4;
    const int top = (T == 0 && V <= 2) ? 2 : 4;
    int height;
    if (V <= 2) {
        height = 27 + (T > 0 ? 10 : 0) + (B > 0 ? 10 : 0);
    } else {
        const int k = V >= 4 ? 2 : 1;
        // Slots of 11 pixels with gaps of 1 need 12 * V - 1: three take 35 pixels. Top and bottom
        // slots each add 12 more, or 24 from four side slots on.
        height = 12 * int(V) - 1 + (T > 0 ? 12 * k : 0) + (B > 0 ? 12 * k : 0);
    }
    int width;
    if (H <= 2)
        width = 27 + (L > 0 ? 10 : 0) + (R > 0 ? 10 : 0);
    else
        width = 12 * int(H) - 1 + (L > 0 ? 6 : 0) + (R > 0 ? 6 : 0);

    m_nodeRect = QRect(left, top, width, height);
    m_pixmapRect = iconFor(m_nodeRect, L, R, T, B);
    const QPoint c = m_pixmapRect.center();

    layoutSide(m_top, QPoint(firstSlotOffset(c.x(), T), m_nodeRect.top()), QPoint(SLOTPITCH, 0), QPoint(0, -11));
    layoutSide(m_bottom, QPoint(firstSlotOffset(c.x(), B), m_nodeRect.bottom() - 10), QPoint(SLOTPITCH, 0),
               QPoint(0, 22));
    layoutSide(m_left, QPoint(m_nodeRect.left(), firstSlotOffset(c.y(), L)), QPoint(0, SLOTPITCH), QPoint(0, 5));
    layoutSide(m_right, QPoint(m_nodeRect.right() - 10, firstSlotOffset(c.y(), R)), QPoint(0, SLOTPITCH),
               QPoint(11, 5));

    m_center = c;
    // The frame lies 2 pixels outside the body on each side. The caption rectangle has no size;
    // its corner alone matters, level with the body's left edge and just below the frame.
    m_selectRect = QRect(m_nodeRect.topLeft() - QPoint(2, 2), QSize(width + 4, height + 4));
    m_textRect = QRect(m_selectRect.bottomLeft() + QPoint(2, 1), QSize(0, 0));
}

QString NodeDescriptor::increaseName(const QString& s)
{
    bool isNumber = false;
    const long long value = s.toLongLong(&isNumber);
    // Plain numbers count up directly, "-1" to "0". The largest value is excluded because adding 1
    // would overflow, and the comparison lets only the normal spelling through, not "007" or "+7".
    if (isNumber && value < std::numeric_limits<long long>::max() && QString::number(value) == s)
        return QString::number(value + 1);
    if (s.isEmpty())
        return QStringLiteral("0");
    if (!s.back().isDigit())
        return s + QLatin1Char('0');
    int digits = 0;
    // Collects the digits at the end: "A9" splits into "A" and "9" and becomes "A10". A name
    // without a final digit has already been given a "0" above.
    while (digits < s.size() - 1 && s.at(s.size() - 1 - digits).isDigit())
        ++digits;
    const QString tail = s.right(digits);
    return s.left(s.size() - digits) + QString::number(tail.toULongLong() + 1);
}
