/*
 * Displays and reads the integer of a spin box as a decimal with three places, using integer
 * arithmetic both ways. QSpinBox calls the overrides to show, check and read its text; the parsing
 * itself sits in a static function that needs no widget.
 */
#include "constantspinbox.h"

#include <QDoubleValidator>
#include <QLocale>
#include <QRegularExpression>

#include <limits>

ConstantSpinBox::ConstantSpinBox(QWidget* parent) : QSpinBox(parent), m_validator(new QDoubleValidator(this))
{
    // The C locale makes the point the decimal separator on every system, which is what
    // thousandths() parses.
    m_validator->setLocale(QLocale::c());
    m_validator->setNotation(QDoubleValidator::StandardNotation);
    setRange(0, 1000);
    setSingleStep(1);
}

QString ConstantSpinBox::textFromValue(int v) const
{
    // For 45 the parts are 0, 0, 4 and 5, giving 0.045. The digits come out right only for values
    // that are not negative, which the range ensures.
    return QStringLiteral("%1.%2%3%4").arg(v / 1000).arg((v % 1000) / 100).arg((v % 100) / 10).arg(v % 10);
}

// Read digit by digit, so 0.9 is exactly 900 and no rounding of a binary fraction creeps in.
int ConstantSpinBox::thousandths(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?\s*$)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return 0;
    constexpr long long limit = std::numeric_limits<int>::max();
    long long whole = 0;
    // Capping after each digit keeps the next multiplication by ten within long long, however many
    // digits are typed.
    for (const QChar c : m.captured(2))
        whole = std::min(whole * 10 + c.digitValue(), limit);
    // Padding before cutting gives exactly three digits: "5" becomes 500, "1239" becomes 123, and
    // no decimals become 000.
    const QString decimals = (m.captured(3) + QStringLiteral("000")).left(3);
    const long long value = std::min(whole * 1000 + decimals.toInt(), limit);
    return int(m.captured(1) == QLatin1String("-") ? -value : value);
}

int ConstantSpinBox::valueFromText(const QString& text) const
{
    return thousandths(text);
}

QValidator::State ConstantSpinBox::validate(QString& input, int& pos) const
{
    // Text the validator calls intermediate is accepted too, so an emptied field passes and reads
    // as 0.
    return m_validator->validate(input, pos) == QValidator::Invalid ? QValidator::Invalid : QValidator::Acceptable;
}
