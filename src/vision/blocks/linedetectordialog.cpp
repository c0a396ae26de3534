/*
 * Lets the user set the line detector's search band and edge type while watching the edge image.
 * The controls write straight into the block, whose next step in the image thread picks the values
 * up, and each change calls setEdited. In the other direction, the block posts EDGETYPECHANGED
 * when its edge type changes by another route, and customUpdate then redraws the button.
 */
#include "linedetectordialog.h"

#include "kivwidget.h"
#include "linedetector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

LineDetectorDialog::LineDetectorDialog(DialogView* view, LineDetector* block)
    : ImageBlockDialog(view, block), m_block(block)
{}

// The boxes show the block's values before they are connected, so building the page changes
// nothing; a stored height of 0 shows as the box's minimum until it is changed.
QWidget* LineDetectorDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(spacing(), spacing(), spacing(), spacing());
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing());
    m_heightBox = new QSpinBox(content);
    m_heightBox->setRange(1, LineDetector::MAXSEARCHHEIGHT);
    //: Suchhöhe
    m_heightBox->setToolTip(tr("search height"));
    m_heightBox->setValue(m_block->searchHeight());
    m_startBox = new QSpinBox(content);
    // A start of 0 puts the band's excluded end on the bottom row: with 240 rows the end is 239
    // and row 238 is the last one searched.
    m_startBox->setRange(0, LineDetector::MAXSEARCHSTART);
    //: Suchbeginn
    m_startBox->setToolTip(tr("search start"));
    m_startBox->setValue(m_block->searchStart());
    m_edgeButton = new QPushButton(content);
    //: Flankentyp
    m_edgeButton->setToolTip(tr("edge type"));
    // The button has to exist before this call, which otherwise returns without setting a picture.
    setEdgeButton();
    top->addWidget(m_heightBox);
    top->addWidget(m_startBox);
    top->addWidget(makeZoomLabel(content));
    top->addWidget(m_edgeButton);
    layout->addLayout(top);
    KIVWidget* viewer = makeViewer(content, layout);
    // The name must match the "line" container that LineDetector fills in the edge image;
    // otherwise the cross finds no points to mark.
    viewer->drawingObject(KIVDrawingObject::Cross, QStringLiteral("line"));
    connect(m_edgeButton, &QPushButton::clicked, this, &LineDetectorDialog::edgeTypeClicked);
    connect(m_heightBox, &QSpinBox::valueChanged, this, &LineDetectorDialog::searchHeightChanged);
    connect(m_startBox, &QSpinBox::valueChanged, this, &LineDetectorDialog::searchStartChanged);
    return content;
}

void LineDetectorDialog::searchHeightChanged(int rows)
{
    m_block->setSearchHeight(rows);
    setEdited();
}

void LineDetectorDialog::searchStartChanged(int rows)
{
    m_block->setSearchStart(rows);
    setEdited();
}

void LineDetectorDialog::edgeTypeClicked()
{
    m_block->toggleEdgeType();
    // toggleEdgeType posts no event, unlike edgeTypeChanged, so the button is refreshed here,
    // after the toggle, to show the new type.
    setEdgeButton();
    setEdited();
}

void LineDetectorDialog::setEdgeButton()
{
    // An update event can ask for a redraw before the page has been created, when there is no
    // button yet.
    if (!m_edgeButton)
        return;
    const QString picture = m_block->edgeType() == 1 ? QStringLiteral(":/images/scope_fallingedge.png")
                                                     : QStringLiteral(":/images/scope_risingedge.png");
    m_edgeButton->setIcon(QIcon(picture));
}

void LineDetectorDialog::customUpdate(int code)
{
    // Code 0, a new image, does not arrive here, as ImageBlockDialog handles it; other unknown
    // codes are ignored.
    if (code == LineDetector::EDGETYPECHANGED)
        setEdgeButton();
}
