#pragma once

#include <QLabel>

// The window's status text. Status texts carry program names and the typed robot address: the
// text is plain, on the bar's one line, and a text wider than the bar keeps its start and its end
// with "…" between them, so that a long address still shows what became of the connection.
class StatusText : public QLabel
{
    Q_OBJECT

public:
    explicit StatusText(QWidget* parent);

    void setStatus(const QString& text);
    QString status() const { return m_status; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void showFitting();

    QString m_status;
};
