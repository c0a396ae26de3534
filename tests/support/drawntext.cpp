#include "support/drawntext.h"

#include "support/menus.h"

#include <QApplication>
#include <QProxyStyle>
#include <QWidget>

#include <memory>

namespace {

// The application's style, noting each text it draws.
class NotingStyle : public QProxyStyle
{
public:
    explicit NotingStyle(const QString& key) : QProxyStyle(key) {}

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        const bool marks = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        texts << (marks ? withoutShortcutMarks(text) : text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable QStringList texts;
};

} // namespace

QStringList drawnTexts(QWidget& widget)
{
    auto noting = std::make_unique<NotingStyle>(QApplication::style()->name());
    widget.setStyle(noting.get());
    widget.grab();
    QStringList texts = noting->texts;
    widget.setStyle(nullptr);
    return texts;
}
