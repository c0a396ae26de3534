/*
 * Keeps an editable combo box and ComCenter's host name in step, in both directions. Typed or
 * picked text goes through textChanged_Slot to setHostname(); changes from ComCenter come back
 * with the box's signals blocked, so they are not taken for input. IpAddressInput adds the label
 * and follows the link's signals to lock and unlock the box.
 */
#include "ipaddressinput.h"

#include "comcenter.h"
#include "core/tesview.h"
#include "mainwindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

IpComboBox::IpComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // The default completer fills in the rest of a stored address while the user types, and
    // Return then connects to that longer entry: 192.168.0.1 would reach a stored 192.168.0.10.
    // The history is offered by the list instead. Without a completer the combo box also
    // matches typed text against the list case-sensitively.
    setCompleter(nullptr);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Filled before textChanged_Slot is connected: adding items to an empty box can put the first
    // one in the edit line, which would then overwrite the stored host before it is read.
    if (ComCenter* com = TesView::comCenter) {
        addItems(com->hostnameList());
        setEditText(com->hostname());
        connect(com, &ComCenter::hostnameListChanged, this, &IpComboBox::hostnameListChanged_Slot);
    }
    connect(this, &QComboBox::editTextChanged, this, &IpComboBox::textChanged_Slot);
    connect(this, &QComboBox::textActivated, this, &IpComboBox::textChanged_Slot);
}

// When blanks are removed, setEditText() enters this slot again with the cleaned text; that inner
// call finds nothing to remove and stores the host, and the outer call then stores the same value.
void IpComboBox::textChanged_Slot(const QString& text)
{
    QString host = text;
    host.remove(QLatin1Char(' '));
    if (host != text)
        setEditText(host);
    if (TesView::comCenter)
        TesView::comCenter->setHostname(host);
}

void IpComboBox::hostnameListChanged_Slot(const QStringList& list)
{
    // Unblocked, clear() would report an empty text and so set an empty host name before the next
    // line reads it.
    const QSignalBlocker blocker(this);
    clear();
    setEditText(TesView::comCenter ? TesView::comCenter->hostname() : QString());
    addItems(list);
    // Set again because addItems() on the emptied box may have made the first history entry
    // current.
    setEditText(TesView::comCenter ? TesView::comCenter->hostname() : QString());
}

void IpComboBox::showHostInUse()
{
    if (!TesView::comCenter)
        return;
    const QSignalBlocker blocker(this);
    setEditText(TesView::comCenter->hostname());
}

void IpComboBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return) {
        if (auto* w = qobject_cast<MainWindow*>(TesView::mainWindow))
            w->establishConnection();
    }
    QComboBox::keyPressEvent(e);
}

IpAddressInput::IpAddressInput(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(new QLabel(tr("IP address:"), this));
    m_combo = new IpComboBox(this);
    layout->addWidget(m_combo);
    if (ComCenter* com = TesView::comCenter) {
        connect(com, &ComCenter::error, this, &IpAddressInput::idle);
        connect(com, &ComCenter::connectionClosed, this, &IpAddressInput::idle);
        connect(com, &ComCenter::connecting, this, &IpAddressInput::connecting);
    }
}

// No slot here handles a successful connection, so the box stays disabled until idle() runs on an
// error or a close.
void IpAddressInput::connecting()
{
    m_combo->showHostInUse();
    m_combo->setEnabled(false);
}

void IpAddressInput::idle()
{
    m_combo->showHostInUse();
    m_combo->setEnabled(true);
}
