// The segment extractor's dialog: the class box beside the picture, filled with the names the
// segmenter pushed, however long a name from a file is.
#include "imageblockfixture.h"

#include "dialogview.h"
#include "segextractor.h"
#include "segextractordialog.h"
#include "sheet/projectfile.h"
#include "support/controls.h"
#include "support/waitfor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QRegularExpression>

namespace {

class SegExtractorDialogTest : public ImageBlockTest
{
protected:
    // reddisc.tsn with the segmenter's class renamed and the extractor's dialog saved open.
    static QByteArray redDisc(const QString& className, const QString& dialogElement)
    {
        QFile example(QStringLiteral(TESVIEW_EXAMPLES "/reddisc.tsn"));
        if (!example.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(example.readAll());
        const QString extractorPlace = QStringLiteral("<position x=\"276\" y=\"60\"/>");
        if (text.count(extractorPlace) != 1 || !text.contains(QStringLiteral(">red</param>")))
            return {};
        text.replace(QStringLiteral(">red</param>"), QLatin1Char('>') + className + QStringLiteral("</param>"));
        text.replace(extractorPlace, extractorPlace + dialogElement);
        return text.toUtf8();
    }
    static SegExtractorDialog* extractorDialog(State& program)
    {
        for (Node* n : program.nodeList()) {
            if (auto* extractor = dynamic_cast<SegExtractor*>(n))
                return dynamic_cast<SegExtractorDialog*>(extractor->dialog());
        }
        return nullptr;
    }
};

// As found in use: a class name of hundreds of characters widened the class box, and its dialog
// with it, beyond the area, which then stood the dialog far past its left edge, with its title,
// close box and camera button out of reach, and the next save kept that place. The dialog is saved
// a little wider than its least width, as a person may leave it with any name.
TEST_F(SegExtractorDialogTest, ALongClassNameLeavesTheSavedDialogWhereItWas)
{
    const QRegularExpression savedPlace(
        QStringLiteral("<dialog x=\"(-?\\d+)\" y=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
    // Markup and "&" show as written in the tooltips.
    const QString markup = QStringLiteral("<b>x</b> <i>kursiv</i> <a href='x'>link</a> &amp; &");
    for (const QString& name : {markup, markup + QString(ProjectFile::MAXNAME - markup.size(), QLatin1Char('M')),
                                QString(300, QLatin1Char('M'))}) {
        SCOPED_TRACE(name.size());
        const QByteArray bytes =
            redDisc(name.toHtmlEscaped(), QStringLiteral("<dialog x=\"580\" y=\"0\" width=\"320\" height=\"180\"/>"));
        ASSERT_FALSE(bytes.isEmpty()) << "reddisc.tsn no longer has the class and the extractor this test edits";
        ProjectFile file = ProjectFile::fromBytes(bytes);
        State program(2);
        ASSERT_TRUE(program.load(file.root()));
        QWidget window;
        ASSERT_TRUE(showProgramAlone(program, window));
        // Wide enough for the dialog area to show the dialog whole.
        program.getWidget()->resize(1400, 1200);
        window.resize(1400, 1200);
        SegExtractorDialog* dialog = extractorDialog(program);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        QCoreApplication::processEvents(); // the classes the segmenter pushed on loading

        const QRect shown = dialog->geometry();
        EXPECT_EQ(shown, QRect(580, 0, 320, 180))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
        EXPECT_EQ(program.getDialogView()->childPos(dialog), QPoint(580, 0));
        EXPECT_EQ(program.getDialogView()->childSize(dialog), QSize(320, 180));
        QComboBox* box = dialog->classBox();
        ASSERT_EQ(box->currentIndex(), 1) << "the file chooses the first class";
        const QRect boxInDialog(box->mapTo(dialog, QPoint(0, 0)), box->size());
        EXPECT_TRUE(dialog->rect().contains(boxInDialog)) << "the class box lies whole inside its dialog";

        EXPECT_EQ(toolTipAt(box, box->rect().center()).remove(QLatin1Char('\n')).toStdString(), name.toStdString())
            << "the box's tooltip";
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView* list = box->view();
        ASSERT_TRUE(TestWait::waitFor([list] { return list->isVisible(); }));
        const QRect entry = list->visualRect(list->model()->index(1, 0));
        EXPECT_EQ(toolTipAt(list->viewport(), entry.center()).remove(QLatin1Char('\n')).toStdString(),
                  name.toStdString())
            << "the entry's tooltip";
        QTest::keyClick(list, Qt::Key_Escape);

        const QRegularExpressionMatch saved = savedPlace.match(QString::fromUtf8(program.toXml()));
        ASSERT_TRUE(saved.hasMatch());
        EXPECT_EQ(saved.capturedTexts().mid(1), (QStringList{"580", "0", "320", "180"}));
    }
}

} // namespace
