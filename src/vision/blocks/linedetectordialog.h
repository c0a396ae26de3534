#pragma once

#include "imageblockdialog.h"

class LineDetector;
class QPushButton;
class QSpinBox;

// The line detector's band (height and distance from the bottom), its edge type, and the edge
// image of the last step with a cross on the line found.
class LineDetectorDialog : public ImageBlockDialog
{
    Q_OBJECT

public:
    LineDetectorDialog(DialogView* view, LineDetector* block);

    QSpinBox* heightBox() const { return m_heightBox; }
    QSpinBox* startBox() const { return m_startBox; }
    QPushButton* edgeButton() const { return m_edgeButton; }

public slots:
    void searchHeightChanged(int rows);
    void searchStartChanged(int rows);
    void edgeTypeClicked();

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    void customUpdate(int code) override;

private:
    void setEdgeButton();

    LineDetector* m_block;
    QSpinBox* m_heightBox = nullptr;
    QSpinBox* m_startBox = nullptr;
    QPushButton* m_edgeButton = nullptr;
};
