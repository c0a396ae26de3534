// Every text a block shows has a finished German translation in the committed catalogue: the
// names its type is built with (main name, sub-types, slots) and the texts of its dialog's pages.
// The texts are caught as the block asks for them, with their context, so a text that another
// class has translated does not pass for this one. Block types keep the names they were first
// built with; the case must build them itself, which ctest's one process per case gives it.
#include "support/blockdialog.h"
#include "support/shownwindowfixture.h"
#include "support/waitfor.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableWidget>
#include <QTranslator>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace {

const QString kCatalogue = QStringLiteral("translations/tesview_de.ts");

// A text as the program asks for its translation.
struct Lookup
{
    QString context;
    QString source;
    QString disambiguation;

    bool operator<(const Lookup& o) const
    {
        return std::tie(context, source, disambiguation) < std::tie(o.context, o.source, o.disambiguation);
    }
    QString describe() const
    {
        return QStringLiteral("\"%1\" (context %2%3)")
            .arg(source, context,
                 disambiguation.isEmpty() ? QString() : QStringLiteral(", \"%1\"").arg(disambiguation));
    }
};

// Answers no lookup, so every text shows in English, and keeps each one with the first block that
// asked for it (the window asks for some of the same texts).
class LookupRecorder : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        const QMutexLocker lock(&m_mutex);
        QString& asker =
            m_lookups[Lookup{QString::fromUtf8(context), QString::fromUtf8(source), QString::fromUtf8(disambiguation)}];
        if (asker.isEmpty())
            asker = m_block;
        return QString();
    }
    void setBlock(const QString& block)
    {
        const QMutexLocker lock(&m_mutex);
        m_block = block;
    }
    // The lookups and the block that asked for each; a copy, since other threads may still ask.
    std::map<Lookup, QString> lookups() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_lookups;
    }

private:
    mutable QMutex m_mutex;
    mutable std::map<Lookup, QString> m_lookups;
    QString m_block;
};

// The entries of a catalogue file that carry a finished translation: an unfinished, vanished or
// obsolete one is not used, and lrelease would ship an unfinished one's text unreviewed.
std::set<Lookup> finishedEntries(const QString& path, QString* error)
{
    std::set<Lookup> finished;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return finished;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Lookup entry;
    bool done = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("message") && done)
            finished.insert(entry);
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = Lookup{context, QString(), QString()};
            done = false;
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            entry.disambiguation = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const bool final = xml.attributes().value(QLatin1String("type")).isEmpty();
            done = final && !xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed().isEmpty();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return finished;
}

// The toolkit's own texts (its dialog buttons, say) come from its own catalogues.
bool isToolkitContext(const QString& context)
{
    return context.size() > 1 && context[0] == QLatin1Char('Q') && context[1].isUpper()
        && context != QLatin1String("QObject");
}

// The texts the blocks asked to have translated, to tell a shown text that never asked.
class AskedTexts
{
public:
    explicit AskedTexts(const std::map<Lookup, QString>& lookups)
    {
        static const QRegularExpression argument(QStringLiteral("%L?[0-9]{1,2}|%n"));
        for (const auto& entry : lookups) {
            const QString& source = entry.first.source;
            m_sources << source;
            for (const QString& word : wordsOf(source))
                m_words << word;
            if (!source.contains(argument))
                continue;
            // Shown with its %1 ... filled in.
            QString pattern;
            qsizetype from = 0;
            for (auto m = argument.globalMatch(source); m.hasNext();) {
                const auto match = m.next();
                pattern +=
                    QRegularExpression::escape(source.mid(from, match.capturedStart() - from)) + QStringLiteral(".*");
                from = match.capturedEnd();
            }
            pattern += QRegularExpression::escape(source.mid(from));
            m_filledIn << QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                             QRegularExpression::DotMatchesEverythingOption);
        }
    }

    // The text is an asked text, or one with its arguments filled in.
    bool contains(const QString& text) const
    {
        return m_sources.contains(text)
            || std::ranges::any_of(m_filledIn, [&text](const auto& p) { return p.match(text).hasMatch(); });
    }
    // Each word of the text, as a language writes words (four letters or more, small ones but for
    // the first), is a word of an asked text: a dialog puts formulas, units, symbols and asked
    // pieces together ("y=a*x+(b,c) " and "cartesian", "YCbCr", "100ms / XDiv"), never a new word.
    bool hasOnlyAskedWords(const QString& text) const
    {
        static const QRegularExpression languageWord(QStringLiteral("^\\p{L}\\p{Ll}{3,}$"));
        return std::ranges::all_of(wordsOf(text), [this](const QString& w) {
            return !languageWord.match(w).hasMatch() || m_words.contains(w);
        });
    }

private:
    static QStringList wordsOf(const QString& text)
    {
        static const QRegularExpression word(QStringLiteral("\\p{L}+"));
        QStringList words;
        for (auto m = word.globalMatch(text); m.hasNext();)
            words << m.next().captured();
        return words;
    }

    QSet<QString> m_sources;
    QSet<QString> m_words;
    QList<QRegularExpression> m_filledIn;
};

// The names a block type shows: main name, sub-type names and every name of every slot.
QStringList typeNames(const NodeDescriptor& type)
{
    QStringList names{type.getMainName()};
    for (unsigned sub = 0; sub < type.numSubTypes(); ++sub)
        names << type.getSubName(sub);
    for (unsigned n = 0; n < type.numSlots(); ++n)
        names << type.getSlot(n).names.values();
    return names;
}

// The texts a dialog's widgets show: labels, buttons, group boxes, tabs, list entries and table
// headings, on every page.
QStringList widgetTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QWidget* w : dialog->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            texts << box->title();
        else if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        else if (const auto* list = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
        else if (const auto* table = qobject_cast<const QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* heading = table->horizontalHeaderItem(c))
                    texts << heading->text();
    }
    return texts;
}

// What one block shows: its type's names and its dialog's texts.
struct Shown
{
    QStringList names;
    QStringList dialogTexts;
};

class BlockTexts : public ShownWindowFixture
{
protected:
    void SetUp() override
    {
        // Entering them in the registry builds them.
        if (!StateNode::createFunctions().isEmpty())
            GTEST_SKIP() << "the block types were built earlier in this process";
        QCoreApplication::installTranslator(&recorder);
        // Built here, before the window builds them, so that their names are caught per block.
        for (const BlockTypeRow& row : blockTypeTable()) {
            recorder.setBlock(QString::fromStdString(row.className()));
            row.descriptor();
        }
        recorder.setBlock(QString());
        ShownWindowFixture::SetUp();
    }
    void TearDown() override
    {
        ShownWindowFixture::TearDown();
        QCoreApplication::removeTranslator(&recorder);
    }

    // Opens the block's dialog with a double click and shows each of its pages by its button;
    // the texts of every page, empty when the block has no dialog.
    QStringList textsOfDialog(StateNode* n)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        auto* d = qobject_cast<NodeDialog*>(n->dialog());
        if (!d || !TestWait::waitFor([d] { return d->isVisible(); }))
            return {};
        for (int page : d->buttonPages())
            showPage(d, page);
        QStringList texts = widgetTexts(d);
        d->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return texts;
    }

    // The texts each block shows, with its dialog opened once for each sub-type.
    std::map<QString, Shown> shownTexts()
    {
        std::map<QString, Shown> shown;
        for (const BlockTypeRow& row : blockTypeTable()) {
            const QString block = QString::fromStdString(row.className());
            const NodeDescriptor type = row.descriptor();
            shown[block].names << typeNames(type);
            if (row.kind != BlockTypeRow::FunctionBlock)
                continue;
            recorder.setBlock(block);
            for (unsigned sub = 0; sub < std::max(1u, type.numSubTypes()); ++sub) {
                NodeDescriptor wanted(row.mainType(), static_cast<unsigned short>(sub), QString());
                wanted.addParentType(NodeType_t::STATENODE);
                auto* n = static_cast<StateNode*>(state->createNode(wanted));
                if (!n)
                    continue; // the registry tests name a row the registry cannot create
                n->move({300, 200});
                n->show();
                state->addNode(n);
                shown[block].dialogTexts << textsOfDialog(n);
                state->removeNode(n);
            }
            recorder.setBlock(QString());
        }
        return shown;
    }

    LookupRecorder recorder;
};

// Each text a block asked for that has no finished German entry under the context it asked in.
QStringList untranslated(const std::map<Lookup, QString>& lookups, const std::set<Lookup>& finished)
{
    QStringList faults;
    for (const auto& [lookup, block] : lookups) {
        if (!block.isEmpty() && !isToolkitContext(lookup.context) && !finished.contains(lookup))
            faults << QStringLiteral("%1: %2 has no finished German translation in %3")
                          .arg(block, lookup.describe(), kCatalogue);
    }
    return faults;
}

// Each name a block shows that it never asked to have translated, and each dialog text with a
// word no asked text has.
QStringList neverAsked(const std::map<QString, Shown>& shown, const AskedTexts& asked)
{
    static const QRegularExpression letter(QStringLiteral("\\p{L}"));
    QStringList faults;
    for (const auto& [block, texts] : shown) {
        for (const QString& name : QSet<QString>(texts.names.begin(), texts.names.end())) {
            if (name.contains(letter) && !asked.contains(name))
                faults << QStringLiteral("%1: the name \"%2\" is shown but never asked for a translation (tr)")
                              .arg(block, name);
        }
        for (const QString& text : QSet<QString>(texts.dialogTexts.begin(), texts.dialogTexts.end())) {
            if (!asked.contains(text) && !asked.hasOnlyAskedWords(text))
                faults << QStringLiteral("%1: its dialog shows \"%2\" but never asked for a translation (tr)")
                              .arg(block, text);
        }
    }
    return faults;
}

// A block added without its German texts shows English in the German program: this names each
// such text, and each text a block shows without asking for a translation at all.
TEST_F(BlockTexts, EveryTextABlockShowsHasAFinishedGermanTranslation)
{
    const auto shown = shownTexts();
    const std::map<Lookup, QString> lookups = recorder.lookups();
    QString error;
    const std::set<Lookup> finished = finishedEntries(QStringLiteral(TESVIEW_SOURCE_DIR "/") + kCatalogue, &error);
    ASSERT_TRUE(error.isEmpty()) << kCatalogue.toStdString() << ": " << error.toStdString();

    QStringList faults = untranslated(lookups, finished) + neverAsked(shown, AskedTexts(lookups));
    faults.sort();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
