#pragma once

#include "imageblockdialog.h"
#include "namebox.h"

class QPushButton;
class QSpinBox;
class SegExtractor;

// The extractor's chosen class (by name and colour, as the segmenter pushed them), its minimum
// area, and the image with a cross on the centre of the segment found: the whole image or the
// segment alone.
class SegExtractorDialog : public ImageBlockDialog
{
    Q_OBJECT

public:
    // The class box offers "none" and this many classes.
    static constexpr int CLASSENTRIES = 9;
    // How many wide characters of a class name the class box shows at the dialog's least width.
    static constexpr int SHOWNCHARACTERS = 5;

    SegExtractorDialog(DialogView* view, SegExtractor* block);

    NameBox* classBox() const { return m_classBox; }
    QSpinBox* areaBox() const { return m_areaBox; }
    QPushButton* fullImageButton() const { return m_fullImageButton; }

public slots:
    void showFullImageToggle(bool on);
    void segmentSelected(int index);
    void minSegmentAreaChanged(int area);

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    void customUpdate(int code) override;

private:
    void insertSegments();
    void selectActiveSegment();

    SegExtractor* m_block;
    QPushButton* m_fullImageButton = nullptr;
    QSpinBox* m_areaBox = nullptr;
    NameBox* m_classBox = nullptr;
};
