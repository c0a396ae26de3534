#include "core/atomicfile.h"
#include "core/savelock.h"
#include "core/zxml.h"
#include "nodes/netpoint.h"
#include "nodes/statenode.h"
#include "sheet/projectfile.h"
#include "support/halfwaysave.h"
#include "support/libxml2problem.h"
#include "support/statefixture.h"
#include "support/statusrecorder.h"
#include "support/threadcputime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <string>

#include <fcntl.h>
#include <libxml/parserInternals.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bytes this thread has read from files so far, as the system counts them; -1 when it does not.
qint64 bytesReadByThisThread()
{
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

std::unique_ptr<State> loadFrom(const QByteArray& bytes)
{
    ProjectFile file = ProjectFile::fromBytes(bytes);
    if (!file.isValid())
        return nullptr;
    auto state = std::make_unique<State>(7);
    state->setFileName("/tmp/loaded.tsn", false);
    if (!state->load(file.root()))
        return nullptr;
    return state;
}

QByteArray program(const QString& attributes, const QString& body)
{
    return QString("<?xml version=\"1.0\"?><model type=\"state\" %1>%2</model>").arg(attributes, body).toUtf8();
}

QString probe(unsigned id, int x, int y, const QString& extra = QString())
{
    return QString("<node id=\"%1\" maintype=\"%2\" subtype=\"0\" identifier=\"\" active=\"1\"><name>P%1</name>"
                   "<workspace><position x=\"%3\" y=\"%4\"/></workspace>%5</node>")
        .arg(id)
        .arg(ProbeBlock::MAINTYPE)
        .arg(x)
        .arg(y)
        .arg(extra);
}

// A net from the first block's output to the second block's input. Without an id given it takes
// one made of its ends, so that no two nets of a test share one.
QString net(unsigned from, unsigned to, const QString& id = QString())
{
    return QString("<net id=\"%3\"><slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"1\"/>"
                   "<slot nodeid=\"%2\" channel=\"0\" position=\"1\" id=\"2\"/><line startid=\"1\" endid=\"2\"/></net>")
        .arg(from)
        .arg(to)
        .arg(id.isNull() ? QString::number(from * 100 + to) : id);
}

// A probe block whose id attribute is written as given, or left out for a null text.
QString probeWithId(const QString& id, const QString& name, int y)
{
    return QString("<node %1maintype=\"%2\" subtype=\"0\"><name>%3</name>"
                   "<workspace><position x=\"60\" y=\"%4\"/></workspace></node>")
        .arg(id.isNull() ? QString() : "id=\"" + id + "\" ")
        .arg(ProbeBlock::MAINTYPE)
        .arg(name)
        .arg(y);
}

// Why the program is refused; nothing when it loads.
std::optional<std::string> refusal(const QByteArray& bytes)
{
    ProjectFile file = ProjectFile::fromBytes(bytes);
    State state(7);
    state.setFileName("/tmp/loaded.tsn", false);
    if (state.load(file.root()))
        return std::nullopt;
    return state.loadError().toStdString();
}

} // namespace

class ProjectFileTest : public ::testing::Test, protected StateFixture
{};

TEST_F(ProjectFileTest, RoundTripKeepsEverythingAndRenumbers)
{
    ProbeBlock* a = add("a", {60, 60});
    ProbeBlock* b = add("b", {240, 120});
    add("img", {60, 300}, true);
    wire(a, b);
    a->setParams({{"value", "1 < 2 & 3"}, {"alpha", "x"}});
    a->setMainName("Caption <&>");
    b->setNextActive(false);
    b->in()->setScaleFunction(2);
    b->in()->setParameter(0, 0.1f);
    b->in()->setParameter(1, 1.5e6f);
    state->setStepMode(StepMode_t::FAST);
    state->showSortIndex(true);
    state->showDatatips(true);
    state->setInfoText("notes < & >");
    state->resizeCanvas(QSize(1500, 900));
    a->setId(40); // ids in the file are renumbered on load
    const QByteArray xml = state->toXml();
    EXPECT_TRUE(xml.contains("<param name=\"value\">1 &lt; 2 &amp; 3</param>")) << xml.constData();
    EXPECT_TRUE(xml.contains("a=\"0.1\" b=\"1.5e+06\""));
    EXPECT_TRUE(xml.indexOf("name=\"alpha\"") < xml.indexOf("name=\"value\""));

    std::unique_ptr<State> back = loadFrom(xml);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getStepMode(), StepMode_t::FAST);
    EXPECT_TRUE(back->hasSortIndex());
    EXPECT_TRUE(back->hasDatatips());
    EXPECT_EQ(back->infoText(), "notes < & >");
    EXPECT_EQ(back->canvas()->sceneRect().size().toSize(), QSize(1500, 900));
    ASSERT_EQ(back->partList().size(), 2);
    ASSERT_EQ(back->imagePartList().size(), 1);
    auto* a2 = static_cast<ProbeBlock*>(back->partList().at(0));
    auto* b2 = static_cast<ProbeBlock*>(back->partList().at(1));
    EXPECT_EQ(a2->getId(), 1u);
    EXPECT_EQ(b2->getId(), 2u);
    EXPECT_EQ(back->imagePartList().at(0)->getId(), 3u);
    EXPECT_EQ(a2->getDescriptor().getMainName(), "Caption <&>");
    EXPECT_EQ(a2->saveParams().value("value"), "1 < 2 & 3");
    EXPECT_FALSE(b2->isNextActive());
    EXPECT_EQ(b2->in()->getScaleFunction(), 2u);
    EXPECT_FLOAT_EQ(b2->in()->getParameter(1), 1.5e6f);
    ASSERT_EQ(back->nets().size(), 1);
    EXPECT_EQ(back->nets().first()->id(), 1u);
    EXPECT_EQ(back->nets().first()->getOutputSlots().first()->getNode(), a2);
    EXPECT_FALSE(back->isEdited());
    EXPECT_TRUE(back->isNamed());
}

TEST_F(ProjectFileTest, DefaultsForMissingAttributes)
{
    std::unique_ptr<State> s = loadFrom(program("mode=\"x\" sortIndex=\"0\"", ""));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getStepMode(), StepMode_t::STABLE);
    EXPECT_FALSE(s->hasSortIndex());
    EXPECT_FALSE(s->hasDatatips());
    EXPECT_EQ(s->canvas()->sceneRect().size().toSize(), QSize(1000, 1000));
    EXPECT_EQ(s->size0(), 0);
    EXPECT_TRUE(s->infoText().isEmpty());
    std::unique_ptr<State> t = loadFrom(program("mode=\"7\" sortIndex=\"3\" sizex=\"-5\"", ""));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(unsigned(t->getStepMode()), 7u); // kept, and runs like the fast mode
    EXPECT_TRUE(t->hasSortIndex());
    EXPECT_EQ(t->canvas()->sceneRect().width(), 1000);
}

TEST_F(ProjectFileTest, NodeElementFailures)
{
    const QString pos = "<workspace><position x=\"60\" y=\"60\"/></workspace>";
    auto node = [](const QString& attrs, const QString& body) {
        return QString("<node id=\"1\" %1>%2</node>").arg(attrs, body);
    };
    const QString type = QString("maintype=\"%1\" subtype=\"0\"").arg(ProbeBlock::MAINTYPE);
    struct Case
    {
        const char* name;
        QString element;
    };
    const Case failing[] = {
        {"main type 0", node("maintype=\"0\"", "<name>x</name>" + pos)},
        {"unregistered type", node("maintype=\"199\"", "<name>x</name>" + pos)},
        {"retired type without a gate", node("maintype=\"39\" subtype=\"3\"", "<name>x</name>" + pos)},
        {"no name", node(type, pos)},
        {"no workspace", node(type, "<name>x</name>")},
        {"x of 0", node(type, "<name>x</name><workspace><position x=\"0\" y=\"60\"/></workspace>")},
        {"negative y", node(type, "<name>x</name><workspace><position x=\"60\" y=\"-6\"/></workspace>")},
        {"param without name", node(type, "<name>x</name>" + pos + "<param>v</param>")},
    };
    for (const Case& c : failing)
        EXPECT_EQ(loadFrom(program("", c.element)), nullptr) << c.name;

    std::unique_ptr<State> ok =
        loadFrom(program("",
                         node(type + " active=\"yes\"",
                              "<name/><workspace><position x=\"1\" y=\"1\"/><dialog x=\"5\" y=\"6\" width=\"70\" "
                              "height=\"80\"/></workspace>"
                              "<param name=\"k\"/><param name=\"k\">last</param>"
                              "<slots nleft=\"1\" nright=\"3\"><s1c0 func=\"99\" a=\"2\"/></slots>")));
    ASSERT_NE(ok, nullptr);
    auto* p = static_cast<ProbeBlock*>(ok->partList().first());
    EXPECT_TRUE(p->isNextActive());
    EXPECT_TRUE(p->getDescriptor().getMainName().isEmpty());
    EXPECT_GT(p->pos().x(), 1); // pushed off the border
    EXPECT_EQ(p->saveParams().value("k"), "last");
    EXPECT_EQ(p->getDescriptor().numRightSlots(), 3u); // grown and named by counting up
    EXPECT_EQ(p->getSlot(SlotPosition_t::RIGHT, 2)->getName(), "O1");
    EXPECT_EQ(p->in()->getScaleFunction(), 0u); // an index the slot does not offer
    EXPECT_EQ(p->in()->getParameter(0), 2.0f);
    EXPECT_TRUE(p->dialogRestoreFlag());
    EXPECT_EQ(p->dialogPos(), QPoint(5, 6));
    EXPECT_EQ(p->dialogSize(), QSize(70, 80));

    std::unique_ptr<State> off = loadFrom(program("", node(type + " active=\"0\"", "<name>n</name>" + pos)));
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->partList().first()->isNextActive());
}

TEST_F(ProjectFileTest, SlotCountsFromAFile)
{
    // Text that is no number reads as 0 and leaves the side as built; a count beyond what any
    // block offers, negative ones included, refuses the block.
    const struct
    {
        const char* count;
        bool loads;
        unsigned rightSlots;
    } cases[] = {
        {"abc", true, 1},
        {"", true, 1},
        {"2x", true, 1},
        {" 3 ", true, 3},
        {"64", true, 64},
        {"65", false, 0},
        {"-1", false, 0},
        {"4294967297", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const QString element = QString("<node id=\"1\" maintype=\"%1\" subtype=\"0\"><name>x</name>"
                                        "<workspace><position x=\"60\" y=\"60\"/></workspace>"
                                        "<slots nright=\"%2\"/></node>")
                                    .arg(ProbeBlock::MAINTYPE)
                                    .arg(c.count);
        std::unique_ptr<State> s = loadFrom(program("", element));
        ASSERT_EQ(s != nullptr, c.loads);
        if (s) {
            EXPECT_EQ(s->partList().first()->getDescriptor().numRightSlots(), c.rightSlots);
        }
    }
}

// A number too long for any integer type once read as 0: a block or net point at the origin,
// the default canvas, a net on the first slot. It now counts as the large number it is.
TEST_F(ProjectFileTest, NumbersBeyondEveryIntegerCountAsLargeNotAsZero)
{
    const QString beyond = "99999999999999999999";
    std::unique_ptr<State> far = loadFrom(
        program("sizex=\"1000\" sizey=\"1000\"", probe(1, 60, 60).replace("x=\"60\"", "x=\"" + beyond + "\"")));
    std::unique_ptr<State> large = loadFrom(program("sizex=\"1000\" sizey=\"1000\"", probe(1, 1000000, 60)));
    ASSERT_NE(far, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(far->partList().first()->pos(), large->partList().first()->pos()); // at the right border

    std::unique_ptr<State> sized = loadFrom(
        program("sizex=\"" + beyond + "\" sizey=\"1000000000\" size0=\"" + beyond + "\" size1=\"2147483648\"", ""));
    ASSERT_NE(sized, nullptr);
    EXPECT_EQ(sized->canvas()->sceneRect().size().toSize(), QSize(State::MAXCANVASSIDE, State::MAXCANVASSIDE));
    EXPECT_GT(sized->size0(), 10000);
    EXPECT_GT(sized->size1(), 10000);

    const QString pointFar = "<net id=\"9\"><slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"1\"/>"
                             "<slot nodeid=\"2\" channel=\"0\" position=\"1\" id=\"2\"/>"
                             "<point x=\""
        + beyond + "\" y=\"300\" id=\"3\"/><line startid=\"1\" endid=\"3\"/><line startid=\"3\" endid=\"2\"/></net>";
    std::unique_ptr<State> wired =
        loadFrom(program("sizex=\"1200\" sizey=\"1000\"", probe(1, 60, 60) + probe(2, 600, 60) + pointFar));
    ASSERT_NE(wired, nullptr);
    ASSERT_EQ(wired->nets().size(), 1);
    ASSERT_EQ(wired->nets().first()->points().size(), 1);
    EXPECT_EQ(wired->nets().first()->points().first()->pos().x(), 1200);

    // A channel no block has drops the net instead of wiring the first slot.
    StatusRecorder shell;
    std::unique_ptr<State> miswired = loadFrom(
        program("",
                probe(1, 60, 60) + probe(2, 600, 60)
                    + net(1, 2).replace("channel=\"0\" position=\"1\"", "channel=\"4294967296\" position=\"1\"")));
    ASSERT_NE(miswired, nullptr);
    EXPECT_TRUE(miswired->nets().isEmpty());
    EXPECT_EQ(shell.warnings.size(), 1);
}

TEST_F(ProjectFileTest, SecondNetOnAnInputAndBrokenNetsAreDroppedAndReportedOnce)
{
    StatusRecorder shell;
    const QString nodes = probe(1, 60, 60) + probe(2, 60, 200) + probe(3, 240, 60);
    std::unique_ptr<State> s =
        loadFrom(program("",
                         nodes + net(1, 3) + net(2, 3) + net(1, 9)
                             + "<net id=\"4\"><slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"1\"/></net>"));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nets().size(), 1);
    EXPECT_EQ(s->nets().first()->getOutputSlots().first()->getNode()->getDescriptor().getMainName(), "P1");
    ASSERT_EQ(shell.warnings.size(), 1);
    EXPECT_TRUE(shell.warnings.first().contains("left out 3 of its nets")) << qPrintable(shell.warnings.first());
    EXPECT_TRUE(shell.warnings.first().contains("/tmp/loaded.tsn"));

    shell.clear();
    ASSERT_NE(loadFrom(program("", nodes + net(1, 3))), nullptr);
    EXPECT_TRUE(shell.warnings.isEmpty());
}

// The nets find their blocks by id as the file loads, the first block with an id taking them all:
// two blocks with one id, as the ids read as numbers, refuse the file. An id that reads as none
// (missing, no number, beyond the type) is no id: such blocks get fresh ids and load. Nets, blocks
// and nets apart, the same.
TEST_F(ProjectFileTest, ElementsSharingAnIdAreRefusedAndElementsWithoutOneLoad)
{
    const QString none; // the attribute left out
    struct IdCase
    {
        QString first, second;
        std::optional<std::string> refusal;
    };
    const IdCase blocks[] = {
        {"2", "2", "Block 2 (second): its id 2 is already the id of Block 2 (first)."},
        {"2", "002", "Block 002 (second): its id 2 is already the id of Block 2 (first)."},
        {"4294967295", "4294967295",
         "Block 4294967295 (second): its id 4294967295 is already the id of Block 4294967295 (first)."},
        {"2", "3", std::nullopt},
        {none, none, std::nullopt},
        {"", "", std::nullopt},
        {"0", "00", std::nullopt},
        {"two", "two", std::nullopt},
        {"-2", "-2", std::nullopt},
        {"4294967296", "99999999999999999999", std::nullopt},
    };
    for (const auto& c : blocks) {
        SCOPED_TRACE(c.first.toStdString() + " / " + c.second.toStdString());
        EXPECT_EQ(refusal(program("", probeWithId(c.first, "first", 60) + probeWithId(c.second, "second", 200))),
                  c.refusal);
    }

    const QString wired = probe(1, 60, 60) + probe(2, 60, 200) + probe(3, 240, 60);
    const IdCase nets[] = {
        {"5", "5", "Net 5 (net number 2 in the file): its id 5 is already the id of Net 5 (net number 1 in the file)."},
        {"5", "05",
         "Net 05 (net number 2 in the file): its id 5 is already the id of Net 5 (net number 1 in the file)."},
        {"1", "2", std::nullopt}, // the ids of blocks 1 and 2: blocks and nets are told apart
        {none, none, std::nullopt},
        {"0", "x", std::nullopt},
    };
    for (const auto& c : nets) {
        SCOPED_TRACE(c.first.toStdString() + " / " + c.second.toStdString());
        const QString first = c.first.isNull() ? net(1, 3).remove("id=\"103\"") : net(1, 3, c.first);
        const QString second = c.second.isNull() ? net(2, 1).remove("id=\"201\"") : net(2, 1, c.second);
        EXPECT_EQ(refusal(program("", wired + first + second)), c.refusal);
    }
}

// A block the file gives no id is numbered only once the program has loaded: an id handed out on
// the way could be one a later block has, whose nets it would then take. A net that names no id
// names no block.
TEST_F(ProjectFileTest, ABlockWithoutAnIdTakesNoNetOfAnother)
{
    StatusRecorder shell;
    const QString blocks = probeWithId(QString(), "without", 60) + probeWithId("1", "one", 200) + probe(3, 240, 60);
    std::unique_ptr<State> s = loadFrom(program("", blocks + net(1, 3)));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->nets().size(), 1);
    EXPECT_EQ(s->nets().first()->getOutputSlots().first()->getNode()->getDescriptor().getMainName(), "one");
    QList<unsigned> ids;
    for (Node* n : s->nodeList())
        ids << n->getId();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<unsigned>{1, 2, 3})) << "numbered once loaded";

    for (const char* none : {"0", "x"}) {
        SCOPED_TRACE(none);
        shell.clear();
        std::unique_ptr<State> dropped =
            loadFrom(program("", blocks + net(1, 3).replace("nodeid=\"1\"", QString("nodeid=\"%1\"").arg(none))));
        ASSERT_NE(dropped, nullptr);
        EXPECT_TRUE(dropped->nets().isEmpty());
        EXPECT_EQ(shell.warnings.size(), 1);
    }
}

TEST_F(ProjectFileTest, BlockOnACanvasTooSmallForItSavesAsAFileThatLoads)
{
    std::unique_ptr<State> s = loadFrom(program("sizex=\"1000\" sizey=\"16\"", probe(1, 60, 10)));
    ASSERT_NE(s, nullptr);
    std::unique_ptr<State> back = loadFrom(s->toXml());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->partList().first()->pos().x(), 60);
}

TEST_F(ProjectFileTest, InfoKeepsEveryTextAndCDataChild)
{
    std::unique_ptr<State> s = loadFrom(program("", "<info>first <![CDATA[<b> & ]]>second<!-- note --> third</info>"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->infoText(), "first <b> & second third");
    std::unique_ptr<State> back = loadFrom(s->toXml());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->infoText(), "first <b> & second third");
}

// Shapes that libxml2 parses in super-linear time or memory, or that make it read on past a
// fault, are refused at no more cost than a well-formed document of their size read once; without
// the bounds the first one takes minutes. The costs are this thread's processor time, which a busy
// machine does not stretch; how fast they are is bench_loadlimits' part.
TEST_F(ProjectFileTest, HostileDocumentsAreRefusedFast)
{
    auto repeat = [](const QByteArray& piece, qsizetype bytes) { return piece.repeated(bytes / piece.size()); };
    QByteArray attributes = "<model type=\"state\"";
    for (int i = 0; i < 200000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    attributes += "/>";
    const QByteArray head = "<model type=\"state\">";
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"one element with 200,000 attributes", attributes},
        {"over the size limit", head + repeat("<!---->", ProjectFile::MAXBYTES) + "</model>"},
        {"namespaces declared in every level", head + repeat("<e xmlns:a=\"u\">", 1 << 20)},
        {"entities that expand",
         "<!DOCTYPE m [<!ENTITY a \"aaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
         "<model type=\"state\">&b;</model>"},
        {"a fault in every byte pair", head + repeat("& ", 8 << 20) + "</model>"},
        {"a warning only", "<?xml version=\"1.1\"?><model type=\"state\"/>"},
    };
    const auto cost = [](const QByteArray& bytes, bool* valid) {
        const std::chrono::nanoseconds before = threadCpuTime();
        *valid = ProjectFile::fromBytes(bytes).isValid();
        return threadCpuTime() - before;
    };
    // The baseline: a document as large as the largest that is read at all, parsed to its end. Text
    // in elements, not comments: ThreadSanitizer checks the whole rest of the buffer at each search
    // for a comment's end, which would make the baseline itself quadratic there.
    const QByteArray wellFormed = head + repeat("<i>" + QByteArray(1017, 'x') + "</i>", 16 << 20) + "</model>";
    bool valid = false;
    const std::chrono::nanoseconds linear = cost(wellFormed, &valid);
    ASSERT_TRUE(valid) << "the baseline is read whole";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::chrono::nanoseconds refusal = cost(c.bytes, &valid);
        EXPECT_FALSE(valid);
        EXPECT_LT(refusal.count(), 2 * linear.count()) << "processor nanoseconds, against twice those of a linear read";
    }
}

// A file's blocks run in the order of their positions, those at one position in file order, as if
// they had been placed one by one.
TEST_F(ProjectFileTest, LoadedBlocksRunInPositionOrder)
{
    auto loaded = loadFrom(
        program("", probe(1, 120, 60) + probe(2, 120, 60) + probe(3, 60, 200) + probe(4, 120, 30) + probe(5, 120, 60)));
    ASSERT_NE(loaded, nullptr);
    QStringList names;
    for (Node* n : loaded->partList()) {
        EXPECT_EQ(n->sortIndex(), unsigned(names.size()));
        names << n->getDescriptor().getMainName();
    }
    EXPECT_EQ(names, QStringList({"P3", "P4", "P1", "P2", "P5"}));
}

// Each limit holds exactly: a file at it is read, one more block, net, element or character is
// refused with the reason.
TEST_F(ProjectFileTest, LoadLimitsAreExactAndSaySo)
{
    const auto document = [](const QByteArray& body) { return "<model type=\"state\">" + body + "</model>"; };
    const auto name = [](int characters) {
        return "<node><name>" + QString(characters, QChar(0xe9)).toUtf8() + "</name></node>";
    };
    const QByteArray comment = "<!--" + QByteArray(XML_MAX_TEXT_LENGTH, 'x') + "-->";
    const QByteArray overlongComment = "<!--" + QByteArray(XML_MAX_TEXT_LENGTH + 1, 'x') + "-->";
    const int levels = libxml2Levels();
    const struct
    {
        const char* what;
        QByteArray atLimit, above;
        QString reason;
    } cases[] = {
        {"blocks", QByteArray("<node/>").repeated(ProjectFile::MAXBLOCKS - 1) + "<stateblock/>",
         QByteArray("<node/>").repeated(ProjectFile::MAXBLOCKS) + "<stateblock/>",
         QString("more than %L1 blocks").arg(ProjectFile::MAXBLOCKS)},
        {"nets", QByteArray("<net/>").repeated(ProjectFile::MAXNETS),
         QByteArray("<net/>").repeated(ProjectFile::MAXNETS + 1),
         QString("more than %L1 nets").arg(ProjectFile::MAXNETS)},
        {"elements", "<net>" + QByteArray("<point/>").repeated(ProjectFile::MAXELEMENTS - 2) + "</net>",
         "<net>" + QByteArray("<point/>").repeated(ProjectFile::MAXELEMENTS - 1) + "</net>",
         QString("more than %L1 elements").arg(ProjectFile::MAXELEMENTS)},
        {"name", name(ProjectFile::MAXNAME), name(ProjectFile::MAXNAME + 1),
         QString("longer than %L1 characters").arg(ProjectFile::MAXNAME)},
        // The parser's own limit for one comment, far below the file's size limit, in its words.
        {"comment", comment, overlongComment, libxml2Problem(document(overlongComment)).text},
        // Levels inside the root: the parser's own limit, named as the parser names it.
        {"nesting", QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels),
         QByteArray("<a>").repeated(levels + 1) + QByteArray("</a>").repeated(levels + 1),
         QString("nested deeper than %L1 levels").arg(libxml2Problem(nestedElements(levels + 1)).number)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(ProjectFile::fromBytes(document(c.atLimit)).isValid());
        const ProjectFile above = ProjectFile::fromBytes(document(c.above));
        EXPECT_FALSE(above.isValid());
        EXPECT_TRUE(above.error().contains(c.reason)) << above.error().toStdString() << "\n" << c.reason.toStdString();
    }
}

TEST_F(ProjectFileTest, SizeLimitIsExactAndAppliesToFiles)
{
    const QByteArray open = "<model type=\"state\">";
    const QByteArray close = "</model>";
    // Text in pieces within the parser's own limit for one text node.
    QByteArray atLimit = open;
    while (atLimit.size() < ProjectFile::MAXBYTES - close.size()) {
        const qsizetype room = ProjectFile::MAXBYTES - close.size() - atLimit.size() - 4;
        atLimit += "<b/>" + QByteArray(qMin<qsizetype>(room, XML_MAX_TEXT_LENGTH), 'x');
    }
    atLimit += close;
    ASSERT_EQ(atLimit.size(), ProjectFile::MAXBYTES);
    EXPECT_TRUE(ProjectFile::fromBytes(atLimit).isValid());
    EXPECT_FALSE(ProjectFile::fromBytes(atLimit.insert(open.size(), ' ')).isValid());

    // A sparse file of 1 GB: only the limit is read.
    QTemporaryDir dir;
    QFile huge(dir.filePath("huge.tsn"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(open);
    ASSERT_TRUE(huge.resize(qint64(1) << 30));
    huge.close();
    const qint64 before = bytesReadByThisThread();
    ASSERT_GE(before, 0);
    EXPECT_FALSE(ProjectFile(huge.fileName()).isValid());
    // Counted, not timed: a busy machine reads the limit slowly, but still only the limit.
    EXPECT_LE(bytesReadByThisThread() - before, ProjectFile::MAXBYTES + (1 << 20));
}

// A FIFO would block the open until a writer comes, on the command line as from a later start's
// hand-over; a device never ends. Both, and folders, are refused at once.
TEST_F(ProjectFileTest, OnlyRegularFilesAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.tsn");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& name : {fifo, QString("/dev/zero"), QString("/dev/null"), dir.path()})
        EXPECT_FALSE(ProjectFile(name).isValid()) << name.toStdString();
}

TEST_F(ProjectFileTest, MalformedDocumentsFailCleanly)
{
    const QByteArray cases[] = {
        "",
        "not xml at all",
        "<model type=\"state\"><node",
        "<model type=\"state\"><info>x</info></mode>",
        "\xff\xfe<\x00m\x00",
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(ProjectFile::fromBytes(bytes).isValid()) << bytes.constData();
    EXPECT_EQ(ProjectFile::fromBytes("<model type=\"chart\"/>").kind(), ProjectFile::Invalid);
    EXPECT_EQ(ProjectFile::fromBytes("<other type=\"state\"/>").kind(), ProjectFile::FunctionBlockProgram);
    EXPECT_EQ(ProjectFile::fromBytes("<model type=\"statechart\"/>").kind(), ProjectFile::FlowControlProgram);
    EXPECT_FALSE(ProjectFile("/nonexistent/file.tsn").isValid());
}

TEST_F(ProjectFileTest, SaveReplacesTheFileOrLeavesItWhole)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QString::fromUtf8("pr\xc3\xbc"
                                                        "fung.tsn"));
    add("a", {60, 60});
    state->setFileName(name, false);
    ASSERT_TRUE(state->save());
    EXPECT_TRUE(ProjectFile(name).isValid());
    const QByteArray first = [&] {
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();

    // A file-size limit makes the next write fail, for root as for anyone. The process ignores
    // SIGXFSZ, as the application does.
    state->postCreate();
    for (int i = 0; i < 20; ++i)
        add("more", {200 + 30 * i, 60});
    EXPECT_TRUE(state->isEdited());
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = rlim_t(first.size() + 100);
    setrlimit(RLIMIT_FSIZE, &limit);
    StatusRecorder shell;
    const bool saved = state->save();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    ASSERT_EQ(shell.warnings.size(), 1);
    EXPECT_TRUE(shell.warnings.first().startsWith("Could not save " + name)) << qPrintable(shell.warnings.first());
    EXPECT_TRUE(state->isEdited());
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QFileInfo(name).fileName()}));
}

namespace {

QByteArray contents(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A save killed between creating its temporary file and the rename leaves the file behind; the
// next save of the same file clears it, and nothing that another writer still holds or that is
// not such a leftover.
TEST_F(ProjectFileTest, SaveRemovesTheTemporaryFileOfAKilledSave)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("prog.tsn");
    const QStringList kept{"prog.tsn",
                           "prog.tsn.bak",
                           "prog.tsn.tesview-save-",
                           "prog.tsn.tesview-save-X1",
                           "other.tsn.tesview-save-1abc",
                           "prog.tsn.tesview-save-live"};
    for (const QString& entry : kept + QStringList{"prog.tsn.tesview-save-3k9zq0", "prog.tsn.tesview-save-0"}) {
        QFile f(dir.filePath(entry));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A save in another window, still writing.
    const int live = ::open(QFile::encodeName(dir.filePath("prog.tsn.tesview-save-live")).constData(), O_WRONLY);
    ASSERT_EQ(SaveLock::take(live), SaveLock::Outcome::Taken);
    add("a", {60, 60});
    state->setFileName(name, false);
    ASSERT_TRUE(state->save());
    ::close(live);
    QStringList expected = kept, found = QDir(dir.path()).entryList(QDir::Files);
    expected.sort();
    found.sort();
    EXPECT_EQ(found, expected);
    EXPECT_TRUE(ProjectFile(name).isValid());
}

namespace {

QStringList filesIn(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Every name the folder takes saves, up to its limit of 255 bytes, however many bytes its
// characters take; and the temporary file of a save that died beside such a name is found and
// removed by the next save as beside any other.
TEST_F(ProjectFileTest, TheLongestNamesSaveAndTheirLeftoversAreRemoved)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    const QString ascii = QString(251, QLatin1Char('n')) + ".tsn";
    // The two-byte characters put a character boundary one byte off where a short name might cut.
    const QString wide = "a" + QString(125, QChar(0xfc)) + ".tsn";
    add("a", {60, 60});
    for (const QString& base : {ascii, wide}) {
        SCOPED_TRACE(base.toStdString());
        ASSERT_EQ(QFile::encodeName(base).size(), 255);
        QTemporaryDir dir;
        const QString name = dir.filePath(base);
        state->setFileName(name, false);
        ASSERT_TRUE(state->save());
        EXPECT_EQ(contents(name), state->toXml());

        add("b", {200, 60});
        ASSERT_TRUE(saveDiesBeforeItsRename(name, state->toXml()));
        const QStringList left = filesIn(dir);
        ASSERT_EQ(left.size(), 2) << left.join('\n').toStdString();
        const QString leftover = left.at(left.at(0) == base ? 1 : 0);
        // A person who finds it can tell whose it is, in the characters the name was written in.
        EXPECT_TRUE(leftover.startsWith(base.left(20))) << leftover.toStdString();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(leftover)));

        ASSERT_TRUE(state->save());
        EXPECT_EQ(filesIn(dir), QStringList({base}));
        EXPECT_EQ(contents(name), state->toXml());
    }
}

TEST_F(ProjectFileTest, SaveThroughALinkReplacesItsTargetAndKeepsTheLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/program.tsn");
    const QString link = dir.filePath("link.tsn");
    const QString chained = dir.filePath("chained.tsn");
    ASSERT_TRUE(QFile(target).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link("real/program.tsn", link)); // relative, as users make them
    ASSERT_TRUE(QFile::link(link, chained));
    add("a", {60, 60});
    state->setFileName(chained, false);
    ASSERT_TRUE(state->save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(chained).isSymLink());
    EXPECT_EQ(contents(target), state->toXml());
    EXPECT_EQ(QDir(dir.filePath("real")).entryList(QDir::Files), QStringList({"program.tsn"}));

    // A link to a file that does not exist yet creates it.
    const QString dangling = dir.filePath("dangling.tsn");
    ASSERT_TRUE(QFile::link("real/new.tsn", dangling));
    state->setFileName(dangling, false);
    ASSERT_TRUE(state->save());
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_TRUE(ProjectFile(dir.filePath("real/new.tsn")).isValid());
}

TEST_F(ProjectFileTest, SaveKeepsPermissionsAndRefusesAWriteProtectedFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("program.tsn");
    add("a", {60, 60});
    state->postCreate();
    state->setFileName(name, false);
    const mode_t oldMask = ::umask(027);
    const bool created = state->save();
    ::umask(oldMask);
    ASSERT_TRUE(created);
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u); // as the umask makes a new file
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0604), 0);
    ASSERT_TRUE(state->save());
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u); // a replaced file keeps its mode

    // Even for root, who could replace it.
    ASSERT_EQ(::chmod(QFile::encodeName(name).constData(), 0444), 0);
    const QByteArray before = contents(name);
    add("b", {200, 60});
    StatusRecorder shell;
    EXPECT_FALSE(state->save());
    EXPECT_TRUE(state->isEdited());
    EXPECT_EQ(contents(name), before);
    ASSERT_EQ(shell.warnings.size(), 1);
    EXPECT_TRUE(shell.warnings.first().contains("write-protected")) << qPrintable(shell.warnings.first());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"program.tsn"}));
}

TEST_F(ProjectFileTest, SaveIntoAMissingDirectoryFails)
{
    add("a", {60, 60});
    state->postCreate();
    state->setEdited();
    state->setFileName("/nonexistent-dir/x.tsn", false);
    EXPECT_FALSE(state->save());
    EXPECT_TRUE(state->isEdited());
}
