#pragma once

// Image blocks in a real editor (offscreen) with their dialogs in its dialog area: one image
// cache, the camera centre, and an exchange that hands out the images a test puts in.

#include "support/editorfixture.h"

#include "blocktypetable.h"
#include "cameracenter.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimage.h"
#include "kivimagecache.h"

#include <QCoreApplication>

#include <utility>

// Hands out the next image once, whatever format is asked for.
class ImageExchange : public RobotExchange
{
public:
    void update() override {}
    void awaitNewImage() override {}
    QObject* eventReceiver() override { return nullptr; }
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t) override
    {
        return std::exchange(next, KIVCacheDescriptor());
    }

    KIVCacheDescriptor next;
};

class ImageBlockTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        registerBlockTypes();
        TesView::imageCache = &cache;
        TesView::cameraCenter = &center;
        KIVDialogHelper::setImageCache(&cache);
        KIVDialogUpdateEvent::eventId = TesViewEvent::DialogUpdate;
        RobotExchange::install(&exchange);
    }
    void TearDown() override
    {
        stop();
        EditorTest::TearDown();
        RobotExchange::install(nullptr);
        KIVDialogHelper::setImageCache(nullptr);
        TesView::cameraCenter = nullptr;
        TesView::imageCache = nullptr;
    }

    template <typename Block>
    Block* addBlock(QPoint at)
    {
        return static_cast<Block*>(add(Block::descriptor().getMainType(), at));
    }
    // A net from an output to an input, as the editor draws it.
    void connectSlots(Slot* from, Slot* to) { drawNet(from, {}, to); }

    void start()
    {
        state->reset();
        for (Node* n : state->nodeList())
            n->start();
        started = true;
    }
    void stop()
    {
        if (!std::exchange(started, false))
            return;
        for (Node* n : state->nodeList())
            n->stop();
    }
    // A camera frame of 320 x 240 whose pixels all hold the colour.
    KIVCacheDescriptor frame(std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        KIVCacheDescriptor d = cache.aquireImage(ImageSize_t::Size320x240);
        KIVImage* image = cache.at(d);
        for (int i = 0; i < image->width() * image->height(); ++i) {
            image->data()[3 * i] = r;
            image->data()[3 * i + 1] = g;
            image->data()[3 * i + 2] = b;
        }
        return d;
    }
    // One image cycle with the frame, then the GUI thread's turn.
    void imageCycle(KIVCacheDescriptor d)
    {
        exchange.next = d;
        state->imageStep();
        QCoreApplication::processEvents();
    }

    KIVImageCache cache;
    CameraCenter center;
    ImageExchange exchange;
    bool started = false;
};
