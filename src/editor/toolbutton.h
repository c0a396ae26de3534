#pragma once

#include "nodes/nodedescriptor.h"

#include <QToolButton>

#include <functional>

class QDrag;

// One palette entry: a flat button that offers one sub-type of a block type. Clicking does
// nothing; pressing and leaving the button drags the type's descriptor onto a sheet.
class ToolButton : public QToolButton
{
    Q_OBJECT

public:
    // Runs a started drag to its end; the toolkit's QDrag::exec unless a test drives it.
    using DragRunner = std::function<void(QDrag* drag)>;

    ToolButton(QWidget* parent, const NodeDescriptor& d);

    const NodeDescriptor& descriptor() const { return m_descriptor; }
    // Shows d's sub-type: its name beside its picture.
    void setDescriptor(const NodeDescriptor& d);
    // The bytes a drag of this button carries.
    QByteArray payload() const { return m_descriptor.encode(); }

    static void setDragRunner(DragRunner runner);
    static const QString MIMETYPE;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void startDrag();
    void setBackground(const QColor& colour);

    NodeDescriptor m_descriptor;
};
