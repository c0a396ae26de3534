#pragma once

#include "kivdialoghelper.h"
#include "nodedialog.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QBoxLayout;

// What the dialogs of the image blocks share: the viewer fed by the hand-over, the zoom label,
// and the update events that the image thread posts (code 0 a new image, others the dialog's).
class ImageBlockDialog : public NodeDialog, public KIVDialogHelper
{
    Q_OBJECT

public:
    ImageBlockDialog(DialogView* view, StateNode* block);
    ~ImageBlockDialog() override;

    QLabel* zoomLabel() const { return m_zoomLabel; }

public slots:
    void kivWidgetSizeChanged_Slot(int percent);
    void updateCustomWidget_Slot(int code);

protected:
    // The zoom label, made once, for the dialog's top row; wide enough for any zoom it shows.
    QLabel* makeZoomLabel(QWidget* parent);
    // A box of the top row that the row never squeezes below its entries' width.
    static void keepWhole(QComboBox* box);
    // Makes the viewer, adds it to the layout, and connects it and the update events.
    KIVWidget* makeViewer(QWidget* parent, QBoxLayout* layout);
    void postUpdateEvent(int code) override;
    void newImageSize(const QString& text) override;

private:
    // The image thread reaches the dialog through its block; the block must let go of it
    // before the hand-over part, destroyed before the dialog frame, goes.
    QPointer<StateNode> m_imageBlock;
    QLabel* m_zoomLabel = nullptr;
};
