#pragma once

#include "imageblockdialog.h"
#include "segmentviewdialog.h"

#include <QPointer>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class Segmenter;

// The segmenter's live (or frozen) picture, shown as it is or as its segments, and the panel in
// which a person teaches colour classes: freeze the picture, draw a rectangle or a circle on it,
// add the selected colours as a class, delete classes and change their order.
class SegmenterDialog : public ImageBlockDialog
{
    Q_OBJECT

public:
    SegmenterDialog(DialogView* view, Segmenter* block);
    ~SegmenterDialog() override;

    QPushButton* freezeButton() const { return m_freezeButton; }
    QPushButton* segmentedViewButton() const { return m_segmentedButton; }
    QPushButton* editButton() const { return m_editButton; }
    QPushButton* rectangleButton() const { return m_rectButton; }
    QPushButton* circleButton() const { return m_circleButton; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QPushButton* upButton() const { return m_upButton; }
    QPushButton* downButton() const { return m_downButton; }
    QListWidget* classList() const { return m_classList; }
    QWidget* editPanel() const { return m_panel; }
    // The open colour class editor and the row of the class it edits; null and -1 without one.
    SegmentViewDialog* classEditor() const { return m_editor; }
    int editedRow() const { return m_editedRow; }

    void dh_updateCustomWidget(int code) override;

public slots:
    void stillImageToggle(bool on);
    void segmentedViewToggle(bool on);
    void editSegments();
    void deleteSegment();
    void addSegment();
    void mergeSegment();
    void upSegment();
    void downSegment();
    void segSelectRectToggle(bool on);
    void segSelectCircleToggle(bool on);
    void segmentHighlighted(int index);
    void segmentDblClicked(QListWidgetItem* item);
    void segmentEdited();

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private:
    QWidget* createTopRow(QWidget* parent);
    QWidget* createPanel(QWidget* parent);
    QPushButton* makeButton(QWidget* parent, const QString& text, const QString& icon, const QString& tip);
    bool selectedColors(kiv::Segment* segment);
    // Rebuilds the list; the entry at `current` (clamped to the list, -1 for none) becomes the
    // current one and the buttons follow it.
    void updateSegments(int current = -1);
    void updateSegmentedView();
    void moveSegment(int from, int to);
    void closeClassEditor();

    Segmenter* m_block;
    bool m_segmentedView = false;
    bool m_resegment = true;
    QWidget* m_page = nullptr;
    QWidget* m_panel = nullptr;
    QPushButton* m_freezeButton = nullptr;
    QPushButton* m_segmentedButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_rectButton = nullptr;
    QPushButton* m_circleButton = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QPushButton* m_upButton = nullptr;
    QPushButton* m_downButton = nullptr;
    QListWidget* m_classList = nullptr;
    // The editor is a window of its own and stays bound to the class it opened with, wherever
    // that class moves in the list; it closes when the class or this dialog goes.
    QPointer<SegmentViewDialog> m_editor;
    int m_editedRow = -1;
};
