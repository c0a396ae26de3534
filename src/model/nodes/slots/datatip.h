#pragma once

#include "core/vector.h"

#include <QGraphicsRectItem>
#include <QPixmap>

class Slot;

// A small label beside a slot showing the value it holds, redrawn only when the value changed.
// GUI thread only; reads the slot's value without a lock (a float is read whole).
class Datatip : public QGraphicsRectItem
{
public:
    Datatip(QGraphicsScene* canvas, Slot* slot);

    void show();
    void update();
    void move(const QPoint& anchor);
    void drawPixmap(const QString& text);
    const QPixmap& picture() const { return m_picture; }
    QString text() const { return m_text; }

    // "%.2f" with every ".00" removed: 3 → "3", 2.5 → "2.50".
    static QString formatValue(float v);
    static QString formatVector(const Vector& v);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QPixmap m_picture;
    QString m_text;
    QPoint m_anchor;
    Slot* m_slot;
    float m_lastValue = 0.0f;
    Vector m_lastVector;
    int m_kind;
    bool m_imageDrawn = false;
};
