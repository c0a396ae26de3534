#pragma once

#include "blocktypetable.h"
#include "camera.h"
#include "cameracenter.h"
#include "comcenter.h"
#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimagecache.h"
#include "support/robotlinktest.h"

// A robot link whose camera frames reach camera blocks: the image cache and the camera centre are
// the test's own, installed before the link exists and taken out after it ends. Subclasses give
// up their programs and dialogs in releasePrograms, while the cache those hold images of still exists.
class CameraLinkTest : public RobotLinkTest
{
protected:
    void registerBlocks() override { registerBlockTypes(); }
    void prepare() override
    {
        TesView::imageCache = &cache;
        TesView::cameraCenter = &camera;
        KIVDialogHelper::setImageCache(&cache);
        KIVDialogUpdateEvent::eventId = QEvent::registerEventType();
    }
    void beforeConnecting() override { TesView::comCenter = com.get(); }
    virtual void releasePrograms() = 0;
    void afterStopping() override
    {
        releasePrograms();
        Camera::setDialogFactory(nullptr);
        TesView::comCenter = nullptr;
    }
    void TearDown() override
    {
        RobotLinkTest::TearDown();
        KIVDialogHelper::setImageCache(nullptr);
        TesView::cameraCenter = nullptr;
        TesView::imageCache = nullptr;
    }

    KIVImageCache cache;
    CameraCenter camera;
};
