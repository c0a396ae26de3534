#pragma once

// Image blocks in a program without a view, stepped synchronously: one image cache, an exchange
// that hands out the frames a test puts in, and helpers for frames and colour classes.

#include "blocktypetable.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "segment.h"
#include "support/blockharness.h"

#include "core/robotexchange.h"
#include "core/tesview.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <utility>

class FrameExchange : public RobotExchange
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

class ImageHarnessTest : public ::testing::Test
{
protected:
    using Painter = std::function<void(int x, int y, std::uint8_t* rgb)>;

    void SetUp() override
    {
        registerBlockTypes();
        TesView::imageCache = &cache;
        RobotExchange::install(&exchange);
    }
    void TearDown() override
    {
        harness.reset();
        RobotExchange::install(nullptr);
        TesView::imageCache = nullptr;
    }

    // A 320 x 240 frame, grey except where the painter says otherwise.
    KIVCacheDescriptor frame(const Painter& paint)
    {
        KIVCacheDescriptor d = cache.aquireImage(ImageSize_t::Size320x240);
        KIVImage* image = cache.at(d);
        for (int y = 0; y < image->height(); ++y) {
            for (int x = 0; x < image->width(); ++x) {
                std::uint8_t* rgb = image->data() + 3 * (y * image->width() + x);
                rgb[0] = rgb[1] = rgb[2] = 128;
                paint(x, y, rgb);
            }
        }
        return d;
    }
    // A red square with the given centre and half side.
    static Painter redSquare(int cx, int cy, int half)
    {
        return [=](int x, int y, std::uint8_t* rgb) {
            if (std::abs(x - cx) <= half && std::abs(y - cy) <= half) {
                rgb[0] = 220;
                rgb[1] = rgb[2] = 20;
            }
        };
    }
    // A class of RGB colours with red above 200 and the other channels below 50.
    static kiv::Segment redClass(const char* name = "red")
    {
        kiv::Segment red;
        red.setName(name);
        red.setMeanColor(kiv::Color(220, 20, 20));
        for (unsigned v = 0; v < 256; ++v) {
            red.colorIndex(0).set(std::uint8_t(v), v > 200);
            red.colorIndex(1).set(std::uint8_t(v), v < 50);
            red.colorIndex(2).set(std::uint8_t(v), v < 50);
        }
        return red;
    }
    void imageCycle(KIVCacheDescriptor d)
    {
        exchange.next = d;
        if (!harness->started())
            harness->start();
        harness->state().imageStep();
    }

    KIVImageCache cache;
    FrameExchange exchange;
    // Each block reads, steps and writes in turn, so a frame crosses the whole chain in one cycle.
    std::unique_ptr<BlockHarness> harness = std::make_unique<BlockHarness>(StepMode_t::FAST);
};
