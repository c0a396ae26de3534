// The image cache shared by an image thread and a GUI thread.
#include "kivimage.h"
#include "kivimagecache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Each thread stamps every image it holds with its own mark and checks the mark before giving the
// image back: an image lent to both threads at once shows a foreign mark.
void lendAndGiveBack(KIVImageCache& cache, unsigned mark, std::atomic<int>& conflicts)
{
    std::vector<KIVCacheDescriptor> held;
    for (int round = 0; round < 2000; ++round) {
        KIVCacheDescriptor d = round % 3 == 0 && !held.empty() ? cache.getImageCopy(held.back())
                                                               : cache.aquireImage(ImageSize_t::Size320x240);
        KIVImage* image = cache.at(d);
        image->setTimestamp(mark);
        image->containerCreate(KIVContainer::MultiPoints);
        held.push_back(d);
        if (held.size() > 6 || round % 5 == 4) {
            for (KIVCacheDescriptor& h : held) {
                if (cache.at(h)->timestamp() != mark)
                    ++conflicts;
                cache.releaseImage(h);
            }
            held.clear();
        }
    }
    for (KIVCacheDescriptor& h : held)
        cache.releaseImage(h);
}

TEST(KIVImageCacheThreads, TwoThreadsNeverHoldTheSameImage)
{
    KIVImageCache cache;
    std::atomic<int> conflicts = 0;
    std::thread imageThread([&] { lendAndGiveBack(cache, 1, conflicts); });
    lendAndGiveBack(cache, 2, conflicts);
    imageThread.join();
    EXPECT_EQ(conflicts, 0);
    // Both threads together never held more than 14 images.
    EXPECT_LE(cache.poolSize(ImageSize_t::Size320x240), 14u);
}

} // namespace
