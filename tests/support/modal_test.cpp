// The support library's answers to modal dialogs: each goes to the dialog it was written for.
#include "support/modal.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A save as the application does it: a dialog whose Save button asks over it whether to replace the
// file, then a report once the dialog has closed.
void saveWithQuestion()
{
    QDialog files;
    auto* save = new QPushButton(QStringLiteral("Save"), &files);
    QObject::connect(save, &QPushButton::clicked, &files, [&files] {
        if (QMessageBox::question(&files, QString(), QStringLiteral("Replace it?")) == QMessageBox::Yes)
            files.accept();
    });
    files.exec();
    QMessageBox::information(nullptr, QString(), QStringLiteral("Saved."));
}

} // namespace

// The dialog in front is of another kind for a while (as the dialog under a question that has just
// closed): the answer waits for the message box it was written for.
TEST(ModalAnswers, AnAnswerPassesOverADialogOfAnotherKind)
{
    QString read;
    answerNextModal<QMessageBox>([&read](QMessageBox* box) {
        read = box->text();
        clickButton(box, "OK");
    });
    QDialog files;
    // Posted after the answer's first look, which therefore finds the dialog in front.
    QTimer::singleShot(0, &files, [&files] {
        QMessageBox::information(&files, QString(), QStringLiteral("The report."));
        files.accept();
    });
    EXPECT_EQ(files.exec(), QDialog::Accepted);
    EXPECT_EQ(read, "The report.");
}

// The report's answer waits from the start; the question's is arranged inside the dialog's answer
// and is given first, although both are for a message box.
TEST(ModalAnswers, AnAnswerArrangedInsideAnotherGoesFirst)
{
    QString question, report;
    answerNextModal<QMessageBox>([&report](QMessageBox* box) {
        report = box->text();
        clickButton(box, "OK");
    });
    answerNextModal<QDialog>([&question](QDialog* files) {
        answerNextModal<QMessageBox>([&question](QMessageBox* box) {
            question = box->text();
            clickButton(box, "Yes");
        });
        clickButton(files, "Save");
    });
    saveWithQuestion();
    EXPECT_EQ(question, "Replace it?");
    EXPECT_EQ(report, "Saved.");
}

// The dialog's answer arranges the one for the dialog's next turn, then runs the event loop, as it
// does while it waits for the dialog to become active on a busy machine: the dialog is answered
// again only once its first answer has ended.
TEST(ModalAnswers, ADialogIsNotAnsweredAgainWhileItsAnswerIsAtWork)
{
    QDialog dialog;
    QObject::connect(new QPushButton(QStringLiteral("Cancel"), &dialog), &QPushButton::clicked, &dialog,
                     &QDialog::reject);
    bool firstEnded = false, secondAfterFirst = false;
    answerNextModal<QDialog>([&](QDialog* shown) {
        const PendingAnswer again = answerNextModal<QDialog>([&](QDialog* next) {
            secondAfterFirst = firstEnded;
            clickButton(next, "Cancel");
        });
        EXPECT_TRUE(TestWait::holdsFor([&] { return shown->isVisible() && !again.answered(); },
                                       std::chrono::milliseconds(200)))
            << "the dialog was answered again while its first answer was at work";
        firstEnded = true;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(secondAfterFirst);
}

TEST(ModalAnswers, AnAnswerWhoseDialogNeverCameFailsItsTest)
{
    answerNextModal<QMessageBox>([](QMessageBox*) {});
    EXPECT_NONFATAL_FAILURE(ModalAnswers::endOfTest(), "never came");
    PendingAnswer withdrawn = answerNextModal<QMessageBox>([](QMessageBox*) {});
    withdrawn.withdraw();
    ModalAnswers::endOfTest(); // a withdrawn answer is no failure
}

namespace {

// Where the keys were when a file dialog's answer came: which depends on when the window system
// activated the dialog, and the answer must not.
enum class FocusAtAnswer {
    NameField,   // the dialog was active before the answer, with the focus in its name field
    FileList,    // active, with the focus in its list of files, as after a click there
    OtherWindow, // another window still active; the dialog's own activation comes during the answer
};

struct FileDialogCase
{
    const char* name;
    FocusAtAnswer focus;
    bool save;
    bool overOther = false; // the dialog stands over the other window, as a dialog over its main window
};

// The shown view of the files: a list or a table of details, as the platform prefers.
QAbstractItemView* fileView(QFileDialog* dialog)
{
    for (auto* view : dialog->findChildren<QAbstractItemView*>()) {
        if (view->isVisible() && (view->objectName() == "listView" || view->objectName() == "treeView"))
            return view;
    }
    return nullptr;
}

bool putFocus(QFileDialog* dialog, QWidget& other, FocusAtAnswer focus)
{
    if (focus == FocusAtAnswer::OtherWindow) {
        other.activateWindow();
        if (!TestWait::windowActive(&other))
            return false;
        QTimer::singleShot(0, dialog, [dialog] { dialog->activateWindow(); });
        return !dialog->isActiveWindow();
    }
    dialog->activateWindow();
    if (!TestWait::windowActive(dialog))
        return false;
    QWidget* target = focus == FocusAtAnswer::NameField
        ? static_cast<QWidget*>(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        : fileView(dialog);
    if (!target)
        return false;
    target->setFocus(Qt::MouseFocusReason);
    return target->hasFocus();
}

} // namespace

// Opens a file written just before, in a folder other than the one the dialog shows, and saves
// under a new name over the name the dialog suggests.
TEST(FileDialogAnswer, ChoosesTheFileWhereverTheFocusWas)
{
    QTemporaryDir shown, elsewhere;
    QFile written(elsewhere.filePath("ports.xml"));
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write("<config/>");
    written.close();
    QWidget other;
    ASSERT_TRUE(showWindow(other));

    const FileDialogCase cases[] = {
        {"open, focus in the name field", FocusAtAnswer::NameField, false},
        {"open, focus in the list", FocusAtAnswer::FileList, false},
        {"open, not yet active", FocusAtAnswer::OtherWindow, false},
        {"save, focus in the name field", FocusAtAnswer::NameField, true},
        {"save, not yet active", FocusAtAnswer::OtherWindow, true},
        {"open over the active window, not yet active", FocusAtAnswer::OtherWindow, false, true},
    };
    for (const FileDialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString wanted = c.save ? elsewhere.filePath("new.xml") : written.fileName();
        answerNextModal<QFileDialog>([&](QFileDialog* dialog) {
            EXPECT_TRUE(putFocus(dialog, other, c.focus)) << "the dialog could not be brought into the case";
            chooseFile(dialog, wanted);
        });
        QWidget* parent = c.overOther ? &other : nullptr;
        const QString chosen = c.save
            ? QFileDialog::getSaveFileName(parent, QString(), shown.filePath("old.xml"), QStringLiteral("*.xml"))
            : QFileDialog::getOpenFileName(parent, QString(), shown.path(), QStringLiteral("*.xml"));
        EXPECT_EQ(chosen.toStdString(), wanted.toStdString());
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the name field's list of matches stayed open";
    }
}
