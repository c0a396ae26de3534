/*
 * Sets up a row of controls and a viewer from the block's settings, then passes each user change
 * straight to the block. The selection itself lives in the block: when it reports a new list or
 * selection, customUpdate refills the class box from a fresh copy and sets the current entry
 * again.
 */
#include "segextractordialog.h"

#include "kivwidget.h"
#include "segextractor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int SWATCH = 20;

QPixmap swatch(const QColor& fill)
{
    QPixmap picture(SWATCH, SWATCH);
    picture.fill(fill);
    return picture;
}

// A place for a class the segmenter does not have (yet): white, crossed out.
QPixmap missingSwatch()
{
    QPixmap picture = swatch(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawLine(3, 3, 17, 17);
    painter.drawLine(3, 17, 17, 3);
    return picture;
}

} // namespace

SegExtractorDialog::SegExtractorDialog(DialogView* view, SegExtractor* block)
    : ImageBlockDialog(view, block), m_block(block)
{}

QWidget* SegExtractorDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(spacing(), spacing(), spacing(), spacing());
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing());
    m_fullImageButton = new QPushButton(QIcon(QStringLiteral(":/images/camera.png")), QString(), content);
    m_fullImageButton->setFixedSize(28, 28);
    m_fullImageButton->setCheckable(true);
    //: Ganzes Bild zeigen
    m_fullImageButton->setToolTip(tr("Show full image"));
    m_fullImageButton->setChecked(m_block->fullImageShown());
    m_areaBox = new QSpinBox(content);
    m_areaBox->setRange(0, 5000);
    m_areaBox->setSingleStep(50);
    // A stored area above 5000 shows as 5000, but valueChanged is not connected yet, so the block
    // keeps its own value until the user edits it.
    m_areaBox->setValue(int(m_block->minSegmentArea()));
    // Class names come from the file and may be hundreds of characters long: the box shows the
    // swatch and the start of the name, and takes the room a wider dialog gives it.
    m_classBox = new NameBox(content, SHOWNCHARACTERS);
    m_classBox->setSizePolicy(QSizePolicy::Expanding, m_classBox->sizePolicy().verticalPolicy());
    top->addWidget(m_fullImageButton);
    top->addWidget(m_areaBox);
    top->addWidget(makeZoomLabel(content));
    top->addWidget(m_classBox);
    layout->addLayout(top);
    KIVWidget* viewer = makeViewer(content, layout);
    viewer->setShowMode(m_block->fullImageShown() ? KIVWidget::Image : KIVWidget::LargestSegment);
    viewer->drawingObject(KIVDrawingObject::Cross, QStringLiteral("centerofmass"));
    insertSegments();
    selectActiveSegment();
    // Connected after the widgets have their values, so that setting them up does not count as an
    // edit.
    connect(m_fullImageButton, &QPushButton::toggled, this, &SegExtractorDialog::showFullImageToggle);
    connect(m_areaBox, &QSpinBox::valueChanged, this, &SegExtractorDialog::minSegmentAreaChanged);
    // activated fires when the user picks an entry, not when code changes the box. With
    // currentIndexChanged, refilling the box in insertSegments would reach the block as a choice
    // of none.
    connect(m_classBox, &QComboBox::activated, this, &SegExtractorDialog::segmentSelected);
    return content;
}

// Entry 0 selects no class, entry k the class k - 1.
void SegExtractorDialog::insertSegments()
{
    // Clearing loses the current entry, so selectActiveSegment has to follow. With three classes
    // the box gets none, three names and six crossed-out places, 4 to 9; a tenth class is left
    // out.
    m_classBox->clear();
    //: keins
    m_classBox->addItem(tr("none"));
    const std::list<kiv::Segment> classes = m_block->classes();
    auto cls = classes.begin();
    for (int i = 1; i <= CLASSENTRIES; ++i) {
        if (cls == classes.end()) {
            m_classBox->addItem(QIcon(missingSwatch()), QString::number(i));
            continue;
        }
        m_classBox->addName(QIcon(swatch(QColor(QRgb(cls->meanColor().rgb())))),
                            QString::fromLatin1(cls->name().c_str()));
        ++cls;
    }
}

void SegExtractorDialog::selectActiveSegment()
{
    const int entry = m_block->selectedClass() + 1;
    if (m_classBox->currentIndex() != entry)
        m_classBox->setCurrentIndex(entry);
}

void SegExtractorDialog::showFullImageToggle(bool on)
{
    m_block->setFullImageShown(on);
    viewer()->setShowMode(on ? KIVWidget::Image : KIVWidget::LargestSegment);
    viewer()->update();
}

void SegExtractorDialog::segmentSelected(int index)
{
    if (index < 0)
        return;
    // An entry whose class does not exist yet is accepted: entry 7 stores index 6 even while the
    // list holds three classes.
    m_block->activeSegmentChange(index - 1);
    setEdited();
}

void SegExtractorDialog::minSegmentAreaChanged(int area)
{
    m_block->setMinSegmentArea(unsigned(std::max(area, 0)));
    setEdited();
}

void SegExtractorDialog::customUpdate(int code)
{
    // The box is null until createCustomWidget has run, and that reads the current list itself, so
    // an earlier event can be dropped.
    if (code != SegExtractor::CLASSESCHANGED || !m_classBox)
        return;
    insertSegments();
    selectActiveSegment();
}
