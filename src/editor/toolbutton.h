#pragma once

#include "nodes/nodedescriptor.h"

#include <QToolButton>

#include <functional>

class QDrag;

// One palette entry: a flat button that offers one sub-type of a block type. Clicking does
// nothing; pressing and leaving the button drags the type's descriptor onto a sheet.
//
// The name is shown as written ("&" too). A program's name may be far wider than the palette: its
// button asks for no more than a width the palette gives it, draws the name shortened with "…" to
// the width it has, and shows the whole name as its tooltip, so the palette keeps its width.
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
    const QString& name() const { return m_name; }
    void setName(const QString& name);
    // The widest the button asks to be; 0: as wide as its whole name.
    void setWidthLimit(int width);
    QSize sizeHint() const override;
    // The bytes a drag of this button carries.
    QByteArray payload() const { return m_descriptor.encode(); }

    static void setDragRunner(DragRunner runner);
    static const QString MIMETYPE;

protected:
    bool event(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void startDrag();
    void setBackground(const QColor& colour);
    QString shownName() const;

    NodeDescriptor m_descriptor;
    QString m_name;
    int m_widthLimit = 0;
};
