#ifndef IMAGECYCLERIG_H
#define IMAGECYCLERIG_H

// What the image cycle benchmarks share: simulated floor frames as JPEG bytes, a robot exchange
// that receives them one after the other, and eight colour classes.
#include "color.h"
#include "core/robotexchange.h"
#include "framesource.h"
#include "imagereception.h"
#include "tesvaronimage.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

class Segmenter;

namespace imagecycle {

// JPEG frames (quality 80) of the standard floor scene seen from a few poses around the red disc.
std::vector<std::vector<std::uint8_t>> floorJpegs(int width, int height);

// Hands out the frames in turn, as the connection centre does with each new one.
class FrameCarousel : public FrameSource
{
public:
    FrameCarousel(const std::vector<std::vector<std::uint8_t>>& jpegs, int width, int height);
    bool isConnected() const override { return true; }
    const TesvaronImage* lockImage() override;
    void unlockImage() override {}

private:
    std::vector<TesvaronImage> m_frames;
    std::size_t m_next = 0;
};

class ReceivingExchange : public RobotExchange
{
public:
    explicit ReceivingExchange(FrameSource& source) : m_source(source) {}
    void update() override {}
    void awaitNewImage() override { m_reception.awaitNewImage(m_source); }
    QObject* eventReceiver() override { return nullptr; }
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t format) override { return m_reception.getImage(format); }

private:
    FrameSource& m_source;
    ImageReception m_reception;
};

// Eight colours around red, green, blue, the floor, the line and three others; each class accepts
// the channels of its colour, converted into the format, within +-classTolerance.
constexpr int classTolerance = 20;
const std::vector<kiv::Color>& classColours();
void addClasses(Segmenter* segmenter, ColorFormat_t::colorFormat_t format);

// Runs the whole cycle through the camera (in that format), segmenter and extractor blocks once
// per iteration, from the JPEG bytes to the extractor's outputs.
void runBlockCycle(benchmark::State& state, ColorFormat_t::colorFormat_t format);

} // namespace imagecycle

#endif
