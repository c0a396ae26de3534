// Reading hostile settings files: each shape at 1, 4 and 16 MiB, so that the time per byte shows
// whether the read is linear (it is when bytes_per_second stays about the same from row to row).
// The settings after the hostile part are counted in "elements".
//   build/bench/bench_settingsread
#include "rootchildparser.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr const char* kSettings = "<Language>de</Language><CanvasSize x=\"3000\" y=\"1500\"/>";

// Attributes in one tag: libxml2 before 2.12 compares each with all earlier ones.
constexpr int kTagAttributes = 8192;

// The root holding the settings, then `unit` repeated up to `size` bytes.
QByteArray filled(qsizetype size, const QByteArray& unit, const QByteArray& after = "</Settings>")
{
    const qsizetype times = unit.isEmpty() ? 0 : qMax<qsizetype>(1, size / unit.size());
    return "<Settings>" + QByteArray(kSettings) + unit.repeated(times) + after;
}

// Start tags of many distinct attributes: each tag costs libxml2 the square of its attributes.
QByteArray attributeTags(qsizetype size)
{
    QByteArray tag = "<opc";
    for (int i = 0; i < kTagAttributes; ++i)
        tag += " a" + QByteArray::number(i, 36) + "=\"\"";
    return filled(size, tag + "/>");
}

// Attributes that the document type declaration gives every <opc> by default, and many <opc/>.
QByteArray defaultAttributes(qsizetype size)
{
    QByteArray list = "<!DOCTYPE Settings [<!ATTLIST opc";
    for (int i = 0; i < kTagAttributes; ++i)
        list += " a" + QByteArray::number(i, 36) + " CDATA \"\"";
    return list + ">]>" + filled(size, "<opc/>");
}

// References to an entity of 125,000 characters, which libxml2 would parse again at each.
QByteArray entityReferences(qsizetype size)
{
    return "<!DOCTYPE Settings [<!ENTITY b \"" + QByteArray(125000, 'x') + "\">]>"
        + filled(size, "<Language>" + QByteArray("&b;x").repeated(size / 4) + "</Language>");
}

// One start tag of 17 values of `unit` repeated to size/17 bytes, as the program writes the OPC
// items: few attributes, however long.
QByteArray longValues(qsizetype size, const QByteArray& unit)
{
    QByteArray tag = "<opc";
    for (int i = 0; i < 17; ++i)
        tag += " a" + QByteArray::number(i) + "=\"" + unit.repeated(size / 17 / unit.size()) + '"';
    return filled(0, tag + "/>");
}

QByteArray oneTagOfAttributes(int count)
{
    QByteArray tag = "<opc";
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=\"\"";
    return filled(0, tag + "/>");
}

// Names of one shape, each different (e0, e1, ...), up to size bytes: libxml2 2.9's dictionary
// of names slows down with each it holds.
QByteArray distinctNames(qsizetype size, const QByteArray& before, const QByteArray& after)
{
    QByteArray names;
    for (int i = 0; names.size() < size; ++i)
        names += before + QByteArray::number(i) + after;
    return names;
}

QByteArray entityBomb()
{
    QByteArray laughs = "<!DOCTYPE Settings [<!ENTITY l0 \"lol\">";
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10)
            + "\">";
    return laughs + "]>" + filled(0, "<opc lastServer=\"&l9;\">&l9;</opc>");
}

const std::function<QByteArray(qsizetype)> kShapes[] = {
    [](qsizetype size) { return filled(size, "<!x>"); },
    [](qsizetype size) { return filled(size, "<a>", ""); },
    [](qsizetype size) { return "<!--" + QByteArray(size, 'x') + "-->" + filled(0, ""); },
    [](qsizetype size) { return filled(size, "<!--" + QByteArray(4096, 'x') + "-->"); },
    [](qsizetype size) { return filled(size, "<nojoystick/>"); },
    [](qsizetype size) { return filled(size, "<opc a=/>"); },
    [](qsizetype size) { return filled(size, "<opc a=\"x "); },
    [](qsizetype size) { return filled(size, "<opc xmlns:n=\"urn:x\"/>"); },
    attributeTags,
    defaultAttributes,
    entityReferences,
    [](qsizetype size) { return longValues(size, "x"); },
    [](qsizetype size) { return longValues(size, "&quot;"); },
    [](qsizetype size) { return QByteArray(size, ' ') + filled(size, "\n") + QByteArray(size, ' '); },
    [](qsizetype size) { return filled(size, "<!-- a comment of one line -->"); },
    [](qsizetype size) { return filled(0, distinctNames(size, "<e", "/>")); },
    [](qsizetype size) { return filled(0, "<opc>" + distinctNames(size, "&e", ";") + "</opc>"); },
    [](qsizetype size) { return filled(0, distinctNames(size, "<?p", "?>")); },
    [](qsizetype size) { return longValues(size, "="); },
};
const char* const kShapeNames[] = {"declarations <!x>",
                                   "deep nesting",
                                   "one comment",
                                   "comments of 4 KiB",
                                   "tiny elements",
                                   "tiny damaged elements",
                                   "quotes that never close",
                                   "namespaces",
                                   "tags of most attributes",
                                   "default attributes",
                                   "entity references",
                                   "one tag of 17 long values",
                                   "one tag of 17 values of &quot;",
                                   "blanks around and inside the root",
                                   "comments back to back",
                                   "distinct element names",
                                   "distinct entity references",
                                   "distinct PI targets",
                                   "one tag of 17 values of ="};

void read(benchmark::State& state, const QByteArray& bytes)
{
    int elements = 0;
    for (auto _ : state) {
        RootChildParser parser;
        parser.parse(bytes, [](const SettingsElement&) {});
        elements = parser.elements();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.counters["elements"] = elements;
    state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
}

void HostileShape(benchmark::State& state)
{
    const auto shape = std::size_t(state.range(0));
    state.SetLabel(kShapeNames[shape]);
    read(state, kShapes[shape](state.range(1) * 1024 * 1024));
}
BENCHMARK(HostileShape)
    ->ArgsProduct({benchmark::CreateDenseRange(0, std::size(kShapes) - 1, 1), {1, 4, 16}})
    ->Unit(benchmark::kMillisecond);

void EntityBomb(benchmark::State& state)
{
    read(state, entityBomb());
}
BENCHMARK(EntityBomb)->Unit(benchmark::kMillisecond);

// One start tag of that many distinct attributes.
void AttributesInOneTag(benchmark::State& state)
{
    read(state, oneTagOfAttributes(int(state.range(0))));
}
BENCHMARK(AttributesInOneTag)->Arg(1000)->Arg(4000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
