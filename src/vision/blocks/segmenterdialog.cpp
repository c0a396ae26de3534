#include "segmenterdialog.h"

#include "kivdorubberband.h"
#include "kivimagecache.h"
#include "kivwidget.h"
#include "nametip.h"
#include "plaintext.h"
#include "segment.h"
#include "segmenter.h"
#include "segmentviewdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

SegmenterDialog::SegmenterDialog(DialogView* view, Segmenter* block) : ImageBlockDialog(view, block), m_block(block) {}

SegmenterDialog::~SegmenterDialog()
{
    closeClassEditor();
}

QPushButton* SegmenterDialog::makeButton(QWidget* parent, const QString& text, const QString& icon, const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    if (!icon.isEmpty())
        button->setIcon(QIcon(QStringLiteral(":/images/") + icon));
    button->setFixedSize(28, 28);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setToolTip(tip);
    return button;
}

QWidget* SegmenterDialog::createCustomWidget(QWidget* parent)
{
    m_page = new QWidget(parent);
    auto* layout = new QHBoxLayout(m_page);
    layout->setContentsMargins(spacing(), spacing(), spacing(), spacing());
    auto* left = new QVBoxLayout;
    left->setSpacing(spacing());
    left->addWidget(createTopRow(m_page));
    layout->addLayout(left, 1);
    makeViewer(m_page, left);
    m_panel = createPanel(m_page);
    m_panel->hide();
    // The picture needs 195 pixels with its row of buttons; the panel's column of buttons may need
    // more. The page keeps its height when the panel opens, so it holds the column from the start.
    // Its width is left to its layout: a width given here would stand for the page's least width
    // also with the panel open, and the grip would press the panel over the picture.
    const QMargins margins = layout->contentsMargins();
    m_page->setMinimumHeight(std::max(195, m_panel->sizeHint().height() + margins.top() + margins.bottom()));
    if (m_block->editPanelShown()) {
        m_block->setEditPanelShown(false);
        editSegments();
    }
    updateSegments();
    return m_page;
}

QWidget* SegmenterDialog::createTopRow(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Bild einfrieren
    m_freezeButton = makeButton(row, {}, QStringLiteral("camera.png"), tr("Freeze image"));
    m_freezeButton->setCheckable(true);
    //: Segmentiertes Bild
    m_segmentedButton = makeButton(row, {}, QStringLiteral("segmenter.png"), tr("Segmented image"));
    m_segmentedButton->setCheckable(true);
    //: Segmentierung bearbeiten...
    m_editButton = makeButton(row, {}, QStringLiteral("extension_big_right.png"), tr("Edit segmentation..."));
    layout->addWidget(m_freezeButton);
    layout->addWidget(m_segmentedButton);
    layout->addWidget(makeZoomLabel(row));
    layout->addStretch();
    layout->addWidget(m_editButton);
    connect(m_freezeButton, &QPushButton::toggled, this, &SegmenterDialog::stillImageToggle);
    connect(m_segmentedButton, &QPushButton::toggled, this, &SegmenterDialog::segmentedViewToggle);
    connect(m_editButton, &QPushButton::clicked, this, &SegmenterDialog::editSegments);
    return row;
}

QWidget* SegmenterDialog::createPanel(QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout;
    //: Rechteckauswahl
    m_rectButton = makeButton(panel, {}, QStringLiteral("selection_rect.png"), tr("Rectangle selection"));
    //: Kreisauswahl
    m_circleButton = makeButton(panel, {}, QStringLiteral("selection_circle.png"), tr("Circle selection"));
    //: Segment hinzufügen
    m_addButton = makeButton(panel, QStringLiteral("->"), {}, tr("Add segment"));
    //: Segment löschen
    m_deleteButton = makeButton(panel, QStringLiteral("<-"), {}, tr("Delete segment"));
    //: Segment nach oben
    m_upButton = makeButton(panel, QStringLiteral("U"), {}, tr("Move segment up"));
    //: Segment nach unten
    m_downButton = makeButton(panel, QStringLiteral("D"), {}, tr("Move segment down"));
    for (QPushButton* selection : {m_rectButton, m_circleButton}) {
        selection->setCheckable(true);
        selection->setEnabled(m_block->frozen());
    }
    for (QPushButton* button : {m_rectButton, m_circleButton, m_addButton, m_deleteButton, m_upButton, m_downButton})
        column->addWidget(button);
    column->addStretch();
    m_classList = new QListWidget(panel);
    m_classList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_classList->setMinimumSize(90, 50);
    m_classList->setMaximumSize(90, 500);
    m_classList->setIconSize(QSize(20, 20));
    layout->addLayout(column);
    layout->addWidget(m_classList);
    connect(m_rectButton, &QPushButton::toggled, this, &SegmenterDialog::segSelectRectToggle);
    connect(m_circleButton, &QPushButton::toggled, this, &SegmenterDialog::segSelectCircleToggle);
    connect(m_addButton, &QPushButton::clicked, this, &SegmenterDialog::addSegment);
    connect(m_deleteButton, &QPushButton::clicked, this, &SegmenterDialog::deleteSegment);
    connect(m_upButton, &QPushButton::clicked, this, &SegmenterDialog::upSegment);
    connect(m_downButton, &QPushButton::clicked, this, &SegmenterDialog::downSegment);
    connect(m_classList, &QListWidget::currentRowChanged, this, &SegmenterDialog::segmentHighlighted);
    connect(m_classList, &QListWidget::itemDoubleClicked, this, &SegmenterDialog::segmentDblClicked);
    return panel;
}

// The panel opens to the right of the picture and the dialog grows by its width; closing it
// gives that width back.
void SegmenterDialog::editSegments()
{
    auto* layout = static_cast<QHBoxLayout*>(m_page->layout());
    QSize size = customWidgetSize().isValid() ? customWidgetSize() : m_page->size();
    const int width = m_panel->sizeHint().width() + spacing();
    const bool open = !m_block->editPanelShown();
    m_block->setEditPanelShown(open);
    const QString picture = open ? QStringLiteral("extension_big_left.png") : QStringLiteral("extension_big_right.png");
    m_editButton->setIcon(QIcon(QStringLiteral(":/images/") + picture));
    if (open) {
        layout->addWidget(m_panel);
        m_panel->show();
        size.rwidth() += width;
    } else {
        layout->removeWidget(m_panel);
        m_panel->hide();
        size.rwidth() -= width;
    }
    setCustomWidgetSize(size);
    fit();
}

void SegmenterDialog::stillImageToggle(bool on)
{
    m_rectButton->setEnabled(on);
    m_circleButton->setEnabled(on);
    enableSelection(on);
    m_block->setFrozen(on);
}

void SegmenterDialog::segSelectRectToggle(bool on)
{
    if (on)
        m_circleButton->setChecked(false);
    setSelection(on ? RegionShape_t::Rectangle : RegionShape_t::None);
}

void SegmenterDialog::segSelectCircleToggle(bool on)
{
    if (on)
        m_rectButton->setChecked(false);
    setSelection(on ? RegionShape_t::Circle : RegionShape_t::None);
}

// The colours under the drawn selection of the shown picture; false without either.
bool SegmenterDialog::selectedColors(kiv::Segment* segment)
{
    if (!viewer() || !viewer()->image())
        return false;
    auto* band = static_cast<KIVDoRubberBand*>(viewer()->getDrawingObject(KIVDrawingObject::RubberBand));
    return band && band->selectionSegment(segment);
}

void SegmenterDialog::addSegment()
{
    kiv::Segment segment;
    if (!selectedColors(&segment))
        return;
    segment.setName(std::to_string(m_block->takeClassNumber()));
    if (!m_block->appendClass(segment))
        return;
    setEdited();
    updateSegments(m_block->classCount() - 1);
}

void SegmenterDialog::mergeSegment()
{
    kiv::Segment segment;
    const int row = m_classList ? m_classList->currentRow() : -1;
    if (row < 0 || !selectedColors(&segment) || !m_block->mergeIntoClass(row, segment))
        return;
    setEdited();
    updateSegments(row);
}

void SegmenterDialog::deleteSegment()
{
    const int row = m_classList->currentRow();
    if (!m_block->removeClass(row))
        return;
    setEdited();
    if (row == m_editedRow)
        closeClassEditor();
    else if (row < m_editedRow)
        --m_editedRow;
    // The class that moves up into the deleted one's place becomes the current one.
    updateSegments(row);
}

void SegmenterDialog::moveSegment(int from, int to)
{
    if (from < 0 || to < 0 || to >= m_classList->count() || !m_block->swapClasses(from, to))
        return;
    setEdited();
    if (m_editedRow == from || m_editedRow == to)
        m_editedRow = m_editedRow == from ? to : from;
    updateSegments(to);
}

void SegmenterDialog::upSegment()
{
    const int row = m_classList->currentRow();
    moveSegment(row, row - 1);
}

void SegmenterDialog::downSegment()
{
    const int row = m_classList->currentRow();
    moveSegment(row, row + 1);
}

void SegmenterDialog::segmentHighlighted(int index)
{
    m_deleteButton->setEnabled(index != -1);
    m_upButton->setEnabled(index > 0);
    m_downButton->setEnabled(index != -1 && index < m_classList->count() - 1);
}

// Rebuilds the class list from the block, which has already pushed its list on.
void SegmenterDialog::updateSegments(int current)
{
    {
        const QSignalBlocker quiet(m_classList);
        m_classList->clear();
        for (const kiv::Segment& cls : m_block->classes()) {
            QPixmap picture(20, 20);
            picture.fill(QColor(QRgb(cls.meanColor().rgb())));
            const QString name = QString::fromLatin1(cls.name().c_str());
            auto* row = new QListWidgetItem(QIcon(picture), name);
            // The list keeps its width and scrolls; a long name shows whole when the pointer rests on it.
            row->setToolTip(NameTip::text(name));
            m_classList->addItem(row);
        }
        // The list makes its first entry current by itself as it fills; the buttons follow the
        // entry chosen here, not that one.
        m_classList->setCurrentRow(std::min(current, m_classList->count() - 1));
    }
    segmentHighlighted(m_classList->currentRow());
    m_resegment = true;
    updateSegmentedView();
}

void SegmenterDialog::segmentedViewToggle(bool on)
{
    m_segmentedView = on;
    viewer()->setShowMode(on ? KIVWidget::AllSegments : KIVWidget::Image);
    if (on)
        updateSegmentedView();
    else
        viewer()->update();
}

// The shown picture is segmented again with the classes as they are now.
void SegmenterDialog::updateSegmentedView()
{
    if (!viewer())
        return;
    KIVCacheDescriptor shown = shownImage();
    if (m_segmentedView && m_resegment && !shown.isNull() && viewer()->image()) {
        viewer()->lockImage();
        m_block->segmentImage(viewer()->image());
        viewer()->unlockImage();
        m_resegment = false;
    }
    viewer()->update();
}

// A frozen picture stays; newer ones wait, and only the newest is kept.
void SegmenterDialog::dh_updateCustomWidget(int code)
{
    if (m_block->frozen())
        return;
    KIVDialogHelper::dh_updateCustomWidget(code);
    m_resegment = true;
    updateSegmentedView();
}

// One editor at a time: a second double-click binds a new one to its class.
void SegmenterDialog::segmentDblClicked(QListWidgetItem* item)
{
    const int row = item ? m_classList->row(item) : -1;
    const Segmenter::ClassList classes = m_block->classes();
    if (row < 0 || row >= int(classes.size()))
        return;
    closeClassEditor();
    m_editor = new SegmentViewDialog(nullptr, *std::next(classes.begin(), row));
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    m_editor->setWindowTitle(PlainText::windowTitle(m_classList->item(row)->text()));
    m_editedRow = row;
    connect(m_editor, &SegmentViewDialog::segmentChanged, this, &SegmenterDialog::segmentEdited);
    connect(m_editor, &QObject::destroyed, this, [this] { m_editedRow = -1; });
    m_editor->show();
}

void SegmenterDialog::segmentEdited()
{
    if (!m_editor || !m_block->replaceClass(m_editedRow, m_editor->segment()))
        return;
    setEdited();
    m_resegment = true;
    updateSegmentedView();
}

void SegmenterDialog::closeClassEditor()
{
    m_editedRow = -1;
    if (m_editor) {
        m_editor->disconnect(this);
        delete m_editor;
    }
}
