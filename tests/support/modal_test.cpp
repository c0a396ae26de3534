// The support library's answers to modal dialogs: each goes to the dialog it was written for.
#include "support/modal.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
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

TEST(ModalAnswers, AnAnswerWhoseDialogNeverCameFailsItsTest)
{
    answerNextModal<QMessageBox>([](QMessageBox*) {});
    EXPECT_NONFATAL_FAILURE(ModalAnswers::endOfTest(), "never came");
    PendingAnswer withdrawn = answerNextModal<QMessageBox>([](QMessageBox*) {});
    withdrawn.withdraw();
    ModalAnswers::endOfTest(); // a withdrawn answer is no failure
}
