/*
 * Exercises nets that join output slots to input slots: reading and writing them as XML, drawing,
 * cutting and merging them, and asking what may be connected to them. Tests place probe nodes on
 * the sheet through the fixture, then get a net from drawNet or from Net::load over an XmlDoc.
 * Net::load attaches lines to the slots but leaves the net out of the sheet's list, so a test
 * passes it to addNet or keeps it in a unique_ptr. Slots carry state from step to step: a fed
 * input refuses a second net, so one net must go before the same wiring is built again.
 */
#include "core/geometry.h"
#include "core/tesview.h"
#include "core/zxml.h"
#include "support/nettools.h"
#include "support/statusrecorder.h"
#include "support/testsheet.h"

#include <QGraphicsScene>

#include <libxml/parser.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Owns a libxml2 document for the length of a scope. Nodes reached through root() belong to the
// document and must not be used once it is gone.
struct XmlDoc
{
    // Malformed text gives a null document. root() then returns null and xmlFreeDoc accepts null,
    // so a check on root() tells whether the text parsed.
    explicit XmlDoc(const QByteArray& xml) : doc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", 0))
    {}
    XmlDoc() : doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")))
    {
        // A new document has no root, and save() needs a parent element to write under. The
        // document takes over this node and frees it with itself.
        xmlDocSetRootElement(doc, xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("model")));
    }
    ~XmlDoc() { xmlFreeDoc(doc); }
    xmlNode* root() const { return xmlDocGetRootElement(doc); }
    QString dump() const
    {
        xmlChar* mem = nullptr;
        int size = 0;
        // libxml2 allocates the buffer and sets size in bytes. The text is copied into the QString
        // before xmlFree, which must be used here rather than delete or free.
        xmlDocDumpMemory(doc, &mem, &size);
        QString s = QString::fromUtf8(reinterpret_cast<char*>(mem), size);
        xmlFree(mem);
        return s;
    }
    xmlDoc* doc;
};

} // namespace

class NetTest : public ::testing::Test
{
protected:
    // Puts a node with nIn inputs and nOut outputs of one kind on the sheet. Tests hold the plain
    // pointer and do not delete it.
    ProbeNode* block(NetDock_t::netdock_t kind, int nIn, int nOut, QPoint at)
    {
        ProbeNode* n = sheet.make<ProbeNode>(blockOf(kind, nIn, nOut));
        n->move(at);
        return n;
    }
    // A net as a file holds it: the output of s1 feeds s2 and s3, joined in that order, without
    // corner points.
    static QString fanOutElement(const Node* s1, const Node* s2, const Node* s3)
    {
        // Position 2 marks an output and 1 an input. The ids 9, 5 and 6 only tie lines to slots
        // inside this element; saving writes 3, 1 and 2 for the same slots.
        return QString("<net id=\"1\"><slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"9\"/>"
                       "<slot nodeid=\"%2\" channel=\"0\" position=\"1\" id=\"5\"/>"
                       "<slot nodeid=\"%3\" channel=\"0\" position=\"1\" id=\"6\"/>"
                       "<line startid=\"9\" endid=\"5\"/><line startid=\"9\" endid=\"6\"/></net>")
            .arg(s1->getId())
            .arg(s2->getId())
            .arg(s3->getId());
    }

    // Declared before the sheet, so it is constructed first and destroyed last and is there for
    // the sheet's whole life.
    StatusRecorder status;
    TestSheet sheet;
};

TEST_F(NetTest, SavedElementMatchesTheFormat)
{
    ProbeNode* s1 = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* s2 = block(NetDock_t::VALUESLOT, 1, 0, {200, 60});
    ProbeNode* s3 = block(NetDock_t::VALUESLOT, 1, 0, {200, 160});
    XmlDoc source(fanOutElement(s1, s2, s3).toUtf8());
    Net* net = Net::load(sheet.canvas(), &sheet, source.root(), nullptr);
    ASSERT_NE(net, nullptr);
    sheet.addNet(net);
    // Slot ids from the file do not count towards point ids: with ids up to 9 read but no points,
    // the next point id is still 1.
    EXPECT_EQ(net->nextNetPointId(), 1u);

    XmlDoc doc;
    ASSERT_TRUE(net->save(doc.root()));
    const QString xml = doc.dump();
    EXPECT_TRUE(xml.contains("<net id=\"1\">")) << xml.toStdString();
    // Slots are numbered inputs first, in the order they were joined, then the output: s2 gets 1,
    // s3 gets 2 and s1 gets 3, although the source element listed s1 first. The line elements
    // below must use the new numbers.
    EXPECT_TRUE(xml.contains(QString("<slot nodeid=\"%1\" channel=\"0\" position=\"1\" id=\"1\"/>").arg(s2->getId())));
    EXPECT_TRUE(xml.contains(QString("<slot nodeid=\"%1\" channel=\"0\" position=\"1\" id=\"2\"/>").arg(s3->getId())));
    EXPECT_TRUE(xml.contains(QString("<slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"3\"/>").arg(s1->getId())));
    EXPECT_TRUE(xml.contains("<line startid=\"3\" endid=\"1\"/>"));
    EXPECT_TRUE(xml.contains("<line startid=\"3\" endid=\"2\"/>"));

    // Loading rebuilds the same wiring once the original is gone.
    sheet.removeNet(net);
    // The net element is the first child of the "model" root. This net is not added to the sheet,
    // so the unique_ptr deletes it.
    std::unique_ptr<Net> back(Net::load(sheet.canvas(), &sheet, doc.root()->children, nullptr));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getOutputSlots(), QList<Slot*>({out(s1)}));
    EXPECT_EQ(back->getInputSlots(), QList<Slot*>({in(s2), in(s3)}));
    EXPECT_EQ(back->lines().size(), 2);
    EXPECT_EQ(back->getType(), NetDock_t::VALUESLOT);
    EXPECT_TRUE(netIsConsistent(back.get()));
}

TEST_F(NetTest, PointsAreNumberedBeforeSlots)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 200});
    Net* net = drawNet(sheet, out(a), {{150, 60}, {150, 200}}, in(b));
    // The two corners hold ids 1 and 2, which leaves 3 as the next. On saving, the slots carry on
    // from there: the input gets 3 and the output 4.
    EXPECT_EQ(net->nextNetPointId(), 3u);
    XmlDoc doc;
    net->save(doc.root());
    const QString xml = doc.dump();
    EXPECT_TRUE(xml.contains("<point x=\"150\" y=\"60\" id=\"1\"/>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("position=\"1\" id=\"3\""));
    EXPECT_TRUE(xml.contains("position=\"2\" id=\"4\""));
}

TEST_F(NetTest, LoadFailures)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 2, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 2, 0, {300, 60});
    ProbeNode* v = block(NetDock_t::VECTORSLOT, 1, 1, {300, 300});
    const QString A = QString::number(a->getId()), B = QString::number(b->getId()), V = QString::number(v->getId());
    auto slot = [](const QString& node, int channel, int side, int id) {
        return QString("<slot nodeid=\"%1\" channel=\"%2\" position=\"%3\" id=\"%4\"/>")
            .arg(node)
            .arg(channel)
            .arg(side)
            .arg(id);
    };
    // The valid base: output 0 of a feeds input 0 of b. It is loaded by itself after the loop,
    // which shows that the cases fail through their change and not through this part.
    const QString good = slot(A, 0, 2, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/>";
    struct Case
    {
        const char* name;
        QString body;
    };
    // Some cases append one defect to the valid body, others rebuild it with one part altered.
    // Slots and points share one number range, so a point with id 2 clashes with the slot numbered
    // 2, and 0 is refused as an id for either. The "no node" case needs 77 to stay an id that no
    // node on the sheet has.
    const Case cases[] = {
        {"unknown child", good + "<wire/>"},
        {"only slots and points", slot(A, 0, 2, 1) + slot(B, 0, 1, 2) + "<point x=\"6\" y=\"6\" id=\"3\"/>"},
        {"point id 0", good + "<point x=\"6\" y=\"6\" id=\"0\"/><line startid=\"1\" endid=\"0\"/>"},
        {"line to nothing", good + "<line startid=\"1\" endid=\"9\"/>"},
        {"unused slot", good + slot(B, 1, 1, 3)},
        {"no node", slot("77", 0, 2, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/>"},
        {"no such channel", slot(A, 5, 2, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/>"},
        {"bad side", slot(A, 0, 7, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/>"},
        {"slot id 0", slot(A, 0, 2, 0) + slot(B, 0, 1, 2) + "<line startid=\"0\" endid=\"2\"/>"},
        {"kinds differ", slot(V, 0, 2, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/>"},
        {"two outputs on a data net", good + slot(A, 1, 2, 3) + "<line startid=\"3\" endid=\"2\"/>"},
        {"no output", slot(B, 0, 1, 1) + slot(B, 1, 1, 2) + "<line startid=\"1\" endid=\"2\"/>"},
        {"duplicate numbers", good + "<point x=\"6\" y=\"6\" id=\"2\"/>"},
        {"same slot twice", good + slot(B, 0, 1, 3) + "<line startid=\"1\" endid=\"3\"/>"},
        {"no lines", slot(A, 0, 2, 1) + slot(B, 0, 1, 2)},
    };
    for (const Case& c : cases) {
        XmlDoc doc(("<net id=\"4\">" + c.body + "</net>").toUtf8());
        // Rules out a parse error, so that a null result below comes from Net::load itself.
        ASSERT_NE(doc.root(), nullptr) << c.name;
        EXPECT_EQ(Net::load(sheet.canvas(), &sheet, doc.root(), nullptr), nullptr) << c.name;
        // A failed load leaves nothing behind at the slots it touched.
        EXPECT_EQ(out(a)->numLines() + in(b)->numLines(), 0u) << c.name;
    }

    XmlDoc ok(("<net id=\"4\">" + good + "</net>").toUtf8());
    std::unique_ptr<Net> net(Net::load(sheet.canvas(), &sheet, ok.root(), nullptr));
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->id(), 4u);
    // release() keeps the net alive past the unique_ptr, so b's input 0 stays occupied for the
    // next check.
    sheet.addNet(net.release());

    // The input is fed now: a second net into it is refused.
    XmlDoc twice(
        ("<net id=\"5\">" + slot(A, 1, 2, 1) + slot(B, 0, 1, 2) + "<line startid=\"1\" endid=\"2\"/></net>").toUtf8());
    // This element uses a's free output 1, which leaves the shared input as the only conflict.
    EXPECT_EQ(Net::load(sheet.canvas(), &sheet, twice.root(), nullptr), nullptr);
}

TEST_F(NetTest, IdMapsAndPointIds)
{
    // Without a map, ids stand as they are. With a map, an id that has no entry becomes 0, even
    // when the map is empty.
    EXPECT_EQ(Net::mapNodeId(5, nullptr), 5u);
    QMap<unsigned, unsigned> empty;
    EXPECT_EQ(Net::mapNodeId(5, &empty), 0u);
    QMap<unsigned, unsigned> map{{5, 9}};
    EXPECT_EQ(Net::mapNodeId(5, &map), 9u);
    EXPECT_EQ(Net::mapNodeId(6, &map), 0u);

    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 60});
    const QString xml = QString("<net id=\"1\"><slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"1\"/>"
                                "<slot nodeid=\"%2\" channel=\"0\" position=\"1\" id=\"2\"/>"
                                "<point x=\"1e2\" y=\"8.5\" id=\"7\"/>"
                                "<line startid=\"1\" endid=\"7\"/><line startid=\"7\" endid=\"2\"/></net>")
                            .arg(a->getId())
                            .arg(b->getId());
    XmlDoc doc(xml.toUtf8());
    std::unique_ptr<Net> net(Net::load(sheet.canvas(), &sheet, doc.root(), nullptr));
    ASSERT_NE(net, nullptr);
    // Loading keeps the file's point id 7, so new ids must start above it. resetNetPointIds() then
    // renumbers from 1, which makes 2 the next.
    EXPECT_GE(net->nextNetPointId(), 8u);
    EXPECT_EQ(net->points().first()->pos(), QPoint(0, 0)); // fractional or exponent text reads as 0
    net->resetNetPointIds();
    EXPECT_EQ(net->points().first()->id(), 1u);
    EXPECT_EQ(net->nextNetPointId(), 2u);
    EXPECT_EQ(Net::load(sheet.canvas(), &sheet, doc.root(), &empty), nullptr);
}

// Coordinates at the ends of the int range come to lie on the canvas edges, and nothing on the
// way (grid, line lengths) overflows.
TEST_F(NetTest, PointsFromAFileAreHeldToTheCanvas)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 60});
    const QSize canvas = sheet.canvas()->sceneRect().size().toSize();
    // expected is the canvas corner before snapping; the comparison below rounds it to the grid,
    // since the canvas size need not be a multiple of the spacing. The last case lies one below
    // the int maximum, so handling only the exact limits would not pass.
    const struct
    {
        const char *x, *y;
        QPoint expected;
    } cases[] = {
        {"2147483647", "-2147483648", {canvas.width(), 0}},
        {"-2147483648", "2147483647", {0, canvas.height()}},
        {"2147483646", "2147483646", {canvas.width(), canvas.height()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        const QString xml = QString("<net id=\"1\"><slot nodeid=\"%1\" channel=\"0\" position=\"2\" id=\"1\"/>"
                                    "<slot nodeid=\"%2\" channel=\"0\" position=\"1\" id=\"2\"/>"
                                    "<point x=\"%3\" y=\"%4\" id=\"7\"/>"
                                    "<line startid=\"1\" endid=\"7\"/><line startid=\"7\" endid=\"2\"/></net>")
                                .arg(a->getId())
                                .arg(b->getId())
                                .arg(c.x, c.y);
        XmlDoc doc(xml.toUtf8());
        // Deleted at the end of each pass, which frees b's input for the next case.
        std::unique_ptr<Net> net(Net::load(sheet.canvas(), &sheet, doc.root(), nullptr));
        ASSERT_NE(net, nullptr);
        EXPECT_EQ(net->points().first()->pos(), getNearestGridPoint(c.expected, TesView::GRIDSPACE, false));
    }
}

TEST_F(NetTest, KindAndCollision)
{
    // A net takes its kind from its slots, so one without slots reports 0.
    Net empty(sheet.canvas(), &sheet);
    EXPECT_EQ(empty.getType(), 0);
    ProbeNode* a = block(NetDock_t::VALUESLOT, 1, 1, {60, 60});
    Net* onlyInput = new Net(sheet.canvas(), &sheet);
    onlyInput->setOuterPoint(in(a));
    EXPECT_EQ(onlyInput->getType(), NetDock_t::VALUESLOT);
    // The net starts at a's input, so ending it at a's own output would join the node directly to
    // itself. Once a corner point lies between them, the same target no longer collides.
    EXPECT_TRUE(onlyInput->isConnectionCollision(out(a)));
    onlyInput->add(QPoint(12, 12));
    EXPECT_FALSE(onlyInput->isConnectionCollision(out(a)));
    delete onlyInput;
    // Deleting an unfinished net also detaches its line from the slot.
    EXPECT_EQ(in(a)->numLines(), 0u);
}

TEST_F(NetTest, GridSnappingAndPointMoves)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 60});
    Net* net = drawNet(sheet, out(a), {{8, 14}}, in(b));
    NetPoint* p = net->points().first();
    // Positions round to multiples of 6: 8 goes to 6 and 14 to 12. Halfway values go up, so 9
    // becomes 12 and 15 becomes 18.
    EXPECT_EQ(p->pos(), QPoint(6, 12));
    p->movePoint(QPoint(9, 15));
    EXPECT_EQ(p->pos(), QPoint(12, 18));
    // The shift is added before rounding: (14, 20) rounds back to (12, 18), so a move this small
    // has no effect.
    p->moveBy(QPoint(2, 2));
    EXPECT_EQ(p->pos(), QPoint(12, 18));
    // The point is the end of one line and the start of the other, so either end may match. The
    // lines must have followed the move.
    for (NetLine* l : p->lines())
        EXPECT_TRUE(l->startPoint() == p->pos() || l->endPoint() == p->pos());
}

TEST_F(NetTest, AddPointSplitsALineAndRemovingItJoinsThem)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 60});
    Net* net = drawNet(sheet, out(a), {}, in(b));
    NetPoint* p = sheet.addNetPoint(net->lines().first(), QPoint(30, 30));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(net->lines().size(), 2);
    EXPECT_EQ(net->points().size(), 1);
    EXPECT_EQ(p->numLines(), 2u);
    EXPECT_TRUE(netIsConsistent(net));
    // With exactly two lines at the point, removal joins them into one, and the net is back to its
    // single line.
    EXPECT_TRUE(sheet.removeNetPoint(p));
    EXPECT_EQ(net->lines().size(), 1);
    EXPECT_EQ(net->points().size(), 0);
    EXPECT_TRUE(netIsConsistent(net));
    EXPECT_FALSE(sheet.removeNetPoint(nullptr));
}

TEST_F(NetTest, CuttingTheMiddleOfAStraightChainRemovesTheNet)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 1, 0, {300, 200});
    Net* net = drawNet(sheet, out(a), {{150, 60}, {150, 200}}, in(b));
    ASSERT_EQ(net->lines().size(), 3);
    // Index 1 is the line between the two corners. The cut leaves one half with only an output and
    // one with only an input; neither is a net, so both go and the slots are freed.
    sheet.removeNetLine(net->lines().at(1));
    EXPECT_TRUE(sheet.nets().isEmpty());
    EXPECT_EQ(out(a)->numLines(), 0u);
    EXPECT_EQ(in(b)->numLines(), 0u);
}

// An output that starts a line to each of two inputs: cutting either line (as deleting its reader
// does) keeps the other reader wired.
TEST_F(NetTest, CuttingOneOfTwoLinesAtAnOutputKeepsTheOther)
{
    for (const int cut : {0, 1}) {
        SCOPED_TRACE(cut);
        ProbeNode* s1 = block(NetDock_t::VALUESLOT, 0, 1, {60, 60});
        ProbeNode* s2 = block(NetDock_t::VALUESLOT, 1, 0, {200, 60});
        ProbeNode* s3 = block(NetDock_t::VALUESLOT, 1, 0, {200, 160});
        XmlDoc source(fanOutElement(s1, s2, s3).toUtf8());
        Net* net = Net::load(sheet.canvas(), &sheet, source.root(), nullptr);
        ASSERT_NE(net, nullptr);
        sheet.addNet(net);
        // Lines keep the order of the file: index 0 leads to s2 and index 1 to s3, so cutting 0
        // leaves s3 as the reader.
        sheet.removeNetLine(net->lines().at(cut));
        ASSERT_EQ(sheet.nets().size(), 1);
        EXPECT_EQ(sheet.nets().first(), net);
        EXPECT_EQ(net->lines().size(), 1);
        EXPECT_EQ(net->getOutputSlots(), QList<Slot*>({out(s1)}));
        EXPECT_EQ(net->getInputSlots(), QList<Slot*>({in(cut == 0 ? s3 : s2)}));
        EXPECT_EQ(out(s1)->numLines(), 1u);
        // The next pass builds new nodes but expects exactly one net on the sheet, so this one has
        // to go first.
        sheet.removeNet(net);
    }
}

TEST_F(NetTest, CuttingBetweenJunctionsOfATransitionNetLeavesTwoNets)
{
    ProbeNode* o1 = block(NetDock_t::TRANSITIONSLOT, 0, 1, {60, 60});
    ProbeNode* o2 = block(NetDock_t::TRANSITIONSLOT, 0, 1, {60, 300});
    ProbeNode* i1 = block(NetDock_t::TRANSITIONSLOT, 1, 0, {600, 60});
    ProbeNode* i2 = block(NetDock_t::TRANSITIONSLOT, 1, 0, {600, 300});
    // o1 - J1 - J2 - i1, with i2 joining J1 and o2 joining J2: outputs and inputs on both sides.
    Net* net = drawNet(sheet, out(o1), {{240, 60}, {360, 60}}, in(i1));
    NetPoint* j1 = net->points().at(0);
    NetPoint* j2 = net->points().at(1);
    Net* branch1 = new Net(sheet.canvas(), &sheet);
    // The first setOuterPoint() starts the branch and the second ends it. The branch must reach
    // the junction before mergeNet() moves its contents into that junction's net; the branch
    // pointer is not used afterwards.
    branch1->setOuterPoint(in(i2));
    branch1->add(QPoint(240, 300));
    branch1->setOuterPoint(j1);
    sheet.mergeNet(branch1, j1);
    Net* branch2 = new Net(sheet.canvas(), &sheet);
    branch2->setOuterPoint(out(o2));
    branch2->setOuterPoint(j2);
    sheet.mergeNet(branch2, j2);
    ASSERT_EQ(sheet.nets().size(), 1);
    EXPECT_EQ(net->numOutputSlots(), 2);
    EXPECT_EQ(net->numInputSlots(), 2);
    // J1, J2 and the corner at (240, 300) brought in by the first branch; the second branch has no
    // corners.
    EXPECT_EQ(net->points().size(), 3);
    EXPECT_EQ(net->points().at(2)->id(), 3u); // taken over with the receiving net's next ids

    // Found by its two ends, so the test does not depend on where merging put it in the list.
    NetLine* middle = nullptr;
    for (NetLine* l : net->lines()) {
        if (l->startDock() == j1 && l->endDock() == j2)
            middle = l;
    }
    ASSERT_NE(middle, nullptr);
    sheet.removeNetLine(middle);
    // Each side still has an output and an input, so both survive, unlike the halves of a cut
    // straight chain. The left part is o1, J1 and i2; the right part is o2, J2 and i1.
    ASSERT_EQ(sheet.nets().size(), 2);
    Net* left = sheet.nets().at(0);
    Net* right = sheet.nets().at(1);
    EXPECT_EQ(left->getOutputSlots(), QList<Slot*>({out(o1)}));
    EXPECT_EQ(left->getInputSlots(), QList<Slot*>({in(i2)}));
    EXPECT_EQ(right->getOutputSlots(), QList<Slot*>({out(o2)}));
    EXPECT_EQ(right->getInputSlots(), QList<Slot*>({in(i1)}));
    EXPECT_NE(right->id(), left->id());
    for (Net* n : sheet.nets()) {
        EXPECT_TRUE(netIsConsistent(n));
        // Point ids below the net's next id mean that a point added later cannot repeat one.
        for (NetPoint* p : n->points())
            EXPECT_LT(p->id(), n->nextNetPointId());
    }
}

TEST_F(NetTest, LineAndPointConnectionRules)
{
    ProbeNode* a = block(NetDock_t::VALUESLOT, 1, 1, {60, 60});
    ProbeNode* b = block(NetDock_t::VALUESLOT, 2, 0, {300, 60});
    ProbeNode* v = block(NetDock_t::VECTORSLOT, 1, 1, {60, 300});
    Net* net = drawNet(sheet, out(a), {{150, 60}}, in(b));
    NetLine* line = net->lines().first();
    NetPoint* point = net->points().first();

    // These half-drawn nets stay off the sheet and have one end each, as while a connection is
    // being drawn. Each allowsConnection() call replaces the last status message, so it has to be
    // checked before the next call.
    std::unique_ptr<Net> vectorFromInput(new Net(sheet.canvas(), &sheet));
    vectorFromInput->setOuterPoint(in(v));
    std::unique_ptr<Net> valueFromOutput(new Net(sheet.canvas(), &sheet));
    valueFromOutput->setOuterPoint(out(a));
    std::unique_ptr<Net> valueFromInput(new Net(sheet.canvas(), &sheet));
    valueFromInput->setOuterPoint(in(a));
    const QString denied = "Connection denied: ";

    EXPECT_TRUE(line->allowsConnection(vectorFromInput.get())); // lines compare no types
    EXPECT_EQ(status.last(), "Nets can be connected.");
    EXPECT_FALSE(line->allowsConnection(net));
    EXPECT_EQ(status.last(), denied + "Loop.");
    EXPECT_FALSE(line->allowsConnection(valueFromOutput.get()));
    EXPECT_EQ(status.last(), denied + "Double connection.");

    // Unlike a line, a point compares kinds, so the vector net that the line accepted is refused
    // here.
    EXPECT_FALSE(point->allowsConnection(vectorFromInput.get()));
    EXPECT_EQ(status.last(), denied + "Incompatible datatypes.");
    EXPECT_FALSE(point->allowsConnection(net));
    EXPECT_EQ(status.last(), denied + "Loop.");
    EXPECT_TRUE(point->allowsConnection(valueFromInput.get()));
    EXPECT_EQ(status.last(), "Netpoint and net can be connected.");
    // setAccept() applies the same rules and keeps the answer for accepts(); passing null sets it
    // back to accepting.
    point->setAccept(vectorFromInput.get());
    EXPECT_FALSE(point->accepts());
    point->setAccept(nullptr);
    EXPECT_TRUE(point->accepts());
}

TEST_F(NetTest, ParallelLines)
{
    // Holds the points and lines made by the two lambdas, which register them before placing or
    // connecting them.
    Net scratch(sheet.canvas(), &sheet);
    auto point = [&](QPoint at) {
        auto* p = new NetPoint(&sheet, sheet.canvas(), &scratch);
        scratch.addPoint(p);
        p->movePoint(at);
        return p;
    };
    auto line = [&](NetPoint* from, NetPoint* to) {
        auto* l = new NetLine(&sheet, sheet.canvas(), &scratch);
        scratch.addLine(l);
        l->setStart(from);
        l->setEndDock(to);
        return l;
    };
    // Coordinates are multiples of 6, so snapping in movePoint() leaves them unchanged and the
    // slopes are exact.
    NetPoint *o = point({0, 0}), *d = point({6, 6}), *u = point({0, 6}), *r = point({6, 0}), *f = point({12, 6});
    // The sign of the slope is disregarded, so the two crossing diagonals of a square count as
    // parallel.
    EXPECT_TRUE(line(o, d)->isParallelTo(line(u, r)));  // slopes +1 and -1
    EXPECT_TRUE(line(o, u)->isParallelTo(line(r, d)));  // both vertical
    EXPECT_FALSE(line(o, u)->isParallelTo(line(o, r))); // vertical and horizontal
    EXPECT_TRUE(line(o, r)->isParallelTo(line(u, d)));  // both horizontal
    EXPECT_FALSE(line(o, d)->isParallelTo(line(o, f))); // slopes 1 and 0.5
}
