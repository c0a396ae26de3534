/*
 * Holds what the editor needs to know of a block type and hands it out by value or by const
 * reference. A type is put together with the setters and slot adders, after which updateGeometry()
 * has to run before the rectangles mean anything. Getters with an index accept one out of range
 * and answer with an empty string, 0 or the null slot, so callers need not check first.
 */
#pragma once

#include "nodetypes.h"
#include "slotdescriptor.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

// A block type's metadata: main type (stored in project files), names, sub-types, parent-type
// bits, connectors on four sides and the geometry derived from them. Nodes keep a private copy
// that follows their caption, sub-type and slot counts.
class NodeDescriptor
{
public:
    using SlotMap = QMap<unsigned, SlotDescriptor>;

    // Default-built, so its isEmpty() is true; a copy of it no longer says so.
    static const NodeDescriptor null;

    NodeDescriptor() = default;
    // Gives a filled descriptor without names, slots or parent bits; those must be added.
    NodeDescriptor(unsigned short mainType, unsigned short subType, QString identifier);
    // Decodes a dragged palette entry. A short, foreign or inconsistent payload gives an empty
    // descriptor (isEmpty()), never a partial one.
    explicit NodeDescriptor(const QByteArray& bytes);
    NodeDescriptor(const NodeDescriptor& o);
    NodeDescriptor& operator=(const NodeDescriptor& o);

    NodeDescriptor operator+(int sub) const;
    QByteArray encode() const;

    // Type-building setters: each clears the empty flag.
    void setMainType(int mainType);
    void addParentType(NodeType_t::nodetype_t type);
    void addSubType(const QString& name, const QString& iconFile);
    void addData(int value);
    // Returns the stored slot, not the argument. The reference ends when that slot is removed.
    SlotDescriptor& addSlot(SlotDescriptor& slot);
    SlotDescriptor& addValueSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side, float def);
    SlotDescriptor& addVectorSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side, Vector def);
    SlotDescriptor& addImageSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side);
    SlotDescriptor& addSegImageSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side);
    SlotDescriptor& addTransitionSlot(QString name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side, bool);

    // Setters that leave the empty flag alone.
    void setMainName(const QString& name) { m_mainName = name; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    // Ignored when the index is not among the listed sub-types; it never adds one.
    void setSubName(unsigned i, const QString& name);
    void setSubType(unsigned short s);
    void setHelp(QString) {}

    unsigned short getMainType() const { return m_mainType; }
    unsigned short getSubType() const { return m_subType; }
    const QString& getMainName() const { return m_mainName; }
    const QString& getIdentifier() const { return m_identifier; }
    unsigned getParentTypes() const { return m_parentTypes; }
    // All bits of t must be set: parent types 5 (1 + 4) are a STATENODE and a FUNCTIONBLOCK, but
    // not an IMAGENODE (8).
    bool isA(NodeType_t::nodetype_t t) const { return (m_parentTypes & t) == t; }
    bool isEmpty() const { return m_empty; }
    int getHelp() const;

    unsigned numSubTypes() const { return unsigned(m_subNames.size()); }
    QString getSubName(unsigned i) const;
    // Empty when the current sub-type is beyond the list, which setSubType() allows.
    QString getSubName() const { return getSubName(m_subType); }
    QString getSubIconFile(unsigned i) const;
    QPixmap getSubIcon(unsigned i) const;
    QPixmap getSubIcon() const { return getSubIcon(m_subType); }

    unsigned numData() const { return unsigned(m_data.size()); }
    int getData(unsigned i) const;

    unsigned numLeftSlots() const { return numSlots(SlotPosition_t::LEFT); }
    unsigned numRightSlots() const { return numSlots(SlotPosition_t::RIGHT); }
    unsigned numTopSlots() const { return numSlots(SlotPosition_t::TOP); }
    unsigned numBottomSlots() const { return numSlots(SlotPosition_t::BOTTOM); }
    unsigned numSlots(SlotPosition_t::slotposition_t side) const;
    unsigned numSlots() const;
    const SlotDescriptor& getLeftSlot(unsigned i) const { return getSlot(SlotPosition_t::LEFT, i); }
    const SlotDescriptor& getRightSlot(unsigned i) const { return getSlot(SlotPosition_t::RIGHT, i); }
    const SlotDescriptor& getTopSlot(unsigned i) const { return getSlot(SlotPosition_t::TOP, i); }
    const SlotDescriptor& getBottomSlot(unsigned i) const { return getSlot(SlotPosition_t::BOTTOM, i); }
    const SlotDescriptor& getSlot(SlotPosition_t::slotposition_t side, unsigned i) const;
    const SlotDescriptor& getLastSlot(SlotPosition_t::slotposition_t side) const;
    const SlotDescriptor& getSlot(unsigned n) const;

    // Unlike the adders above, this repeats the side's last slot under the next name; false if the
    // side has none.
    bool addSlot(SlotPosition_t::slotposition_t side);
    bool removeLastSlot(SlotPosition_t::slotposition_t side);
    // Call after adding or removing slots and after copying; the setters and adders do not call
    // it.
    void updateGeometry();

    // These five are null until updateGeometry() has run, and again after an assignment from
    // another descriptor.
    QRect getSelectRect() const { return m_selectRect; }
    QRect getNodeRect() const { return m_nodeRect; }
    QRect getTextRect() const { return m_textRect; }
    QRect getPixmapRect() const { return m_pixmapRect; }
    QPoint getCenter() const { return m_center; }

    static QString increaseName(const QString& s);

private:
    SlotDescriptor& addNewSlot(const QString& name, int kind, IoDir_t::iodir_t dir,
                               SlotPosition_t::slotposition_t side);
    // Null for a value that is not one of the four sides; callers that take a side from outside
    // must test for it.
    SlotMap* sideMap(unsigned side);
    const SlotMap* sideMap(unsigned side) const;
    void copyFieldsFrom(const NodeDescriptor& o);
    void layoutSide(SlotMap& side, QPoint start, QPoint step, QPoint tipOffset);

    unsigned short m_mainType = 0;
    unsigned short m_subType = 0;
    QString m_mainName;
    QString m_identifier;
    // Kind bits joined by OR from NodeType_t, tested with isA().
    unsigned m_parentTypes = 0;
    // Runs parallel to m_subIcons: entry i of both describes sub-type i.
    QList<QString> m_subNames;
    QList<QString> m_subIcons;
    QList<int> m_data;
    // Keys run from 0 to size - 1 without gaps and equal each slot's index; adding and removing
    // happen only at the end.
    SlotMap m_left, m_right, m_top, m_bottom;
    // True only for a default-built descriptor or a payload that failed to decode, until a
    // type-building setter is called.
    bool m_empty = true;

    // Derived from the slot counts and left out of copies.
    QRect m_selectRect, m_nodeRect, m_textRect, m_pixmapRect;
    QPoint m_center;
};
