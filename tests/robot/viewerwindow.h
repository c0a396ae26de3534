#pragma once

#include "core/crossthreadpost.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivwidget.h"
#include "nodes/statenode.h"

#include <QVBoxLayout>
#include <QWidget>

// A window with a viewer fed through the hand-over, as the camera dialog will be.
class ViewerWindow : public QWidget, public KIVDialogHelper
{
public:
    explicit ViewerWindow(StateNode* block) : block(block)
    {
        auto* layout = new QVBoxLayout(this);
        viewer = new KIVWidget(this);
        layout->addWidget(viewer);
        setViewer(viewer);
    }
    // The block lets go of the window before the hand-over part of it is destroyed.
    ~ViewerWindow() override { block->notifyDialogRemoval(); }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::Type(KIVDialogUpdateEvent::eventId))
            return QWidget::event(e);
        dh_updateCustomWidget(static_cast<KIVDialogUpdateEvent*>(e)->code());
        return true;
    }
    // Called from the image thread: through the same door as the real dialogs.
    void postUpdateEvent(int code) override { TesView::postAcrossThreads(this, new KIVDialogUpdateEvent(code)); }

    StateNode* block;
    KIVWidget* viewer;
};
