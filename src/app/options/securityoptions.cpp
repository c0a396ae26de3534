/*
 * Builds two rows, each with a button that clears one history held by a global object. Whether
 * there is anything to clear is looked up once, at construction. After that each slot only
 * disables its own button.
 */
#include "securityoptions.h"

#include "comcenter.h"
#include "filehistory.h"

#include "core/tesview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* clearRow(QWidget* page, QVBoxLayout* layout, const QString& label)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, page));
    row->addStretch(10);
    // A free function has no tr of its own; the class's keeps the text in the same translation
    // context as the page's other texts.
    auto* button = new QPushButton(SecurityOptions::tr("Clear"), page);
    row->addWidget(button);
    layout->addLayout(row);
    return button;
}

} // namespace

SecurityOptions::SecurityOptions(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(tr("Security"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(20);
    m_clearIp = clearRow(this, layout, tr("IP address history"));
    m_clearFile = clearRow(this, layout, tr("File history"));
    layout->addStretch(10);
    const ComCenter* com = TesView::comCenter;
    // Either a current host name or a non-empty list is enough; without a communication object the
    // button stays disabled.
    m_clearIp->setEnabled(com && (!com->hostname().isEmpty() || !com->hostnameList().isEmpty()));
    m_clearFile->setEnabled(TesView::fileHistory && !TesView::fileHistory->isEmpty());
    connect(m_clearIp, &QPushButton::clicked, this, &SecurityOptions::clearIpHistory);
    connect(m_clearFile, &QPushButton::clicked, this, &SecurityOptions::clearFileHistory);
}

void SecurityOptions::clearIpHistory()
{
    if (TesView::comCenter)
        TesView::comCenter->clearHostnamelist();
    m_clearIp->setEnabled(false);
}

void SecurityOptions::clearFileHistory()
{
    if (TesView::fileHistory)
        TesView::fileHistory->clear();
    m_clearFile->setEnabled(false);
}
