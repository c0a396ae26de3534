// Several camera programs at once against the simulator, through the real image reception: every
// camera block gets its own copy of the frame, whatever the blocks of the other programs do with
// theirs, and each program's results are those it has when it runs alone.
#include "blocktypetable.h"
#include "camera.h"
#include "cameracenter.h"
#include "comcenter.h"
#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "linedetector.h"
#include "segextractor.h"
#include "support/cameralinktest.h"
#include "support/waitfor.h"

#include "dialogview.h"
#include "nodes/slots/valueslot.h"
#include "sheet/state.h"

#include <QMutex>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using TestWait::waitFor;

namespace {

// What a camera block's picture was: its time stamp and a checksum of its pixels.
struct Seen
{
    std::uint32_t timestamp;
    std::uint64_t checksum;
    bool operator==(const Seen&) const = default;
};

std::uint64_t checksum(const KIVImage& image)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = image.data() + std::size_t(y) * image.dataStep();
        for (int x = 0; x < image.width() * image.channels(); ++x)
            hash = (hash ^ row[x]) * 1099511628211ull;
    }
    return hash;
}

// A camera dialog that notes every picture the block hands it, in the image thread, as it
// arrives; it shows nothing, so every picture stays pending until the next one.
class ProbeDialog : public QWidget, public KIVDialogHelper
{
public:
    explicit ProbeDialog(StateNode* block) : m_block(block) {}
    ~ProbeDialog() override { m_block->notifyDialogRemoval(); }

    std::vector<Seen> seen() const
    {
        QMutexLocker locker(&m_mutex);
        return m_seen;
    }

protected:
    void postUpdateEvent(int) override
    {
        const KIVCacheDescriptor pending = pendingImage();
        const KIVImage* image = TesView::imageCache->at(pending);
        if (!image)
            return;
        const Seen s{image->timestamp(), checksum(*image)};
        QMutexLocker locker(&m_mutex);
        m_seen.push_back(s);
    }

private:
    StateNode* m_block;
    mutable QMutex m_mutex;
    std::vector<Seen> m_seen;
};

class SharedFrames : public CameraLinkTest
{
protected:
    // The dialogs let go of their blocks before the programs go.
    void releasePrograms() override
    {
        qDeleteAll(probes);
        probes.clear();
        dialogs.reset();
        programs.clear();
    }

    State* load(const char* name)
    {
        programs.push_back(loadExample(name));
        return programs.back().get();
    }
    template <typename Block>
    static Block* block(State* program)
    {
        for (Node* n : program->nodeList()) {
            if (auto* b = dynamic_cast<Block*>(n))
                return b;
        }
        return nullptr;
    }
    // The probe that a program's camera block hands its pictures to.
    ProbeDialog* probe(State* program)
    {
        Camera* c = block<Camera>(program);
        c->showDialog(dialogs.get(), false);
        return dynamic_cast<ProbeDialog*>(c->dialog());
    }
    static std::vector<float> outputs(const Node* node)
    {
        std::vector<float> values;
        for (unsigned i = 0; i < node->getDescriptor().numRightSlots(); ++i) {
            if (const ValueSlot* v = node->getSlot(SlotPosition_t::RIGHT, i)->toValueSlot())
                values.push_back(v->getFloat());
        }
        return values;
    }

    std::unique_ptr<DialogView> dialogs = std::make_unique<DialogView>(nullptr);
    std::vector<std::unique_ptr<State>> programs;
    QList<ProbeDialog*> probes;
};

// The world stands still, so every frame shows the same picture. The red-disc example runs alone
// first: its picture and its extractor's outputs are the reference. Then the line example and two
// red-disc programs run at once, in fast step mode as the examples are saved, with the line
// detector's dialog open, for at least 200 frames: every camera block's picture is the frame's,
// and both extractors give the outputs of the program alone throughout.
TEST_F(SharedFrames, EveryCameraBlockGetsItsOwnFrame)
{
    Camera::setDialogFactory([this](DialogHost*, StateNode* block) {
        probes.push_back(new ProbeDialog(block));
        return probes.back();
    });
    ASSERT_EQ(control->command("pose 0 0 0"), "ok");
    ASSERT_EQ(control->command("pause"), "ok");

    State* alone = load("reddisc.tsn");
    ASSERT_NE(alone, nullptr);
    ASSERT_EQ(alone->getStepMode(), StepMode_t::FAST);
    ProbeDialog* aloneProbe = probe(alone);
    ASSERT_NE(aloneProbe, nullptr);
    auto* aloneExtractor = block<SegExtractor>(alone);
    alone->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return aloneProbe->seen().size() >= 20 && outputs(aloneExtractor).at(3) == 1.0f; }));
    const std::vector<float> expected = outputs(aloneExtractor);
    const Seen frame = aloneProbe->seen().back();
    alone->stop();
    ASSERT_TRUE(waitFor([&] { return camera.numRegisterdColorFormats() == 0; }));
    for (const Seen& s : aloneProbe->seen())
        ASSERT_EQ(s, frame) << "the simulator's frames are not all the same picture";
    EXPECT_GT(expected.at(0), 0.0f) << "the disc is left of the centre";

    State* first = load("reddisc.tsn");
    State* line = load("linefollow.tsn");
    State* second = load("reddisc.tsn");
    ASSERT_TRUE(first && line && second);
    const std::vector<ProbeDialog*> running{probe(first), probe(line), probe(second)};
    block<LineDetector>(line)->showDialog(dialogs.get(), false);
    ASSERT_NE(block<LineDetector>(line)->dialog(), nullptr);
    const std::vector<SegExtractor*> extractors{block<SegExtractor>(first), block<SegExtractor>(second)};
    for (State* program : {first, line, second})
        program->start(nullptr);
    ASSERT_TRUE(waitFor([&] { return outputs(extractors[0]).at(3) == 1.0f && outputs(extractors[1]).at(3) == 1.0f; }));

    // 200 frames take some seven seconds; under the thread sanitizer beside other tests, over a minute.
    int wrongOutputs = 0;
    const bool ran = waitFor(
        [&] {
            for (SegExtractor* e : extractors) {
                // A cycle that ran before its frame came (a loaded machine's pace) finds nothing and
                // shows that; one that finds the disc must have found it in the one picture there
                // is. Read twice, so a read between two of a cycle's writes is not taken for one.
                const std::vector<float> now = outputs(e);
                wrongOutputs += now.at(3) == 1.0f && now == outputs(e) && now != expected;
            }
            for (ProbeDialog* p : running) {
                if (p->seen().size() < 200)
                    return false;
            }
            return true;
        },
        std::chrono::minutes(5));
    for (State* program : {first, line, second})
        program->stop();
    ASSERT_TRUE(ran);
    EXPECT_EQ(wrongOutputs, 0);
    const char* names[] = {"first red-disc program", "line program", "second red-disc program"};
    for (std::size_t i = 0; i < running.size(); ++i) {
        int wrong = 0;
        for (const Seen& s : running[i]->seen())
            wrong += s != frame;
        EXPECT_EQ(wrong, 0) << names[i] << ": " << running[i]->seen().size() << " pictures";
    }
}

} // namespace
