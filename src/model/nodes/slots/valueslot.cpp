/*
 * Holds one float and runs values through a selectable formula before storing them. read() takes
 * the wired output's value, or the descriptor's default without one, and passes it through scale()
 * to store(). reset() stores the default unscaled. An output scales in setValue(), and the input
 * reading it applies its own function on top.
 */
#include "valueslot.h"

#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace {
constexpr double FLOATMAX = double(FLT_MAX);
constexpr double E_SINGLE = 2.7182817459106445;
constexpr double DEGREE = 0.017453292519444445;
} // namespace

ValueSlot::ValueSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    m_functions = formulas();
    loadPictures(QStringLiteral("value"));
    reset();
}

const QStringList& ValueSlot::formulas()
{
    // The position in this list is the function number that scale() switches on, so the order must
    // match its cases and the length must equal NUMFUNCTIONS.
    static const QStringList list = {
        QStringLiteral("y=x"),
        QStringLiteral("y=a"),
        QStringLiteral("y=a*x+b"),
        QStringLiteral("y=a/(x+b)+c"),
        QStringLiteral("y=a*(x+b)^c+d"),
        QStringLiteral("y=a*log(x+b)+c"),
        QStringLiteral("y=1/(1+e^(-4b(x-a)))"),
        QStringLiteral("y=a*sin(b*x+c)+d"),
        QStringLiteral("y=a*cos(b*x+c)+d"),
        QStringLiteral("y=a*sin(Pi/180*(b*x+c))+d"),
        QStringLiteral("y=a*cos(Pi/180*(b*x+c))+d"),
    };
    return list;
}

int ValueSlot::getInt() const
{
    const float v = getFloat();
    // The cast cuts towards zero, so half is added away from zero first: 2.5 gives 3, -2.5 gives
    // -3 and 0 gives 0.
    return v > 0 ? int(v + 0.5f) : int(v - 0.5f);
}

float ValueSlot::scale(float xf) const
{
    return scale(getScaleFunction(), {a(), b(), c(), d()}, xf);
}

float ValueSlot::scale(unsigned function, const float (&params)[4], float xf)
{
    const double x = xf, A = params[0], B = params[1], C = params[2], D = params[3];
    switch (function) {
    case 1:
        return float(A);
    case 2:
        return float(A * x + B);
    case 3:
        // With x=2, a=6, b=1 and c=0.5 this is 6/3+0.5 = 2.5. A zero divisor yields the largest
        // float instead of infinity.
        return x + B == 0 ? float(FLOATMAX) : float(A / (x + B) + C);
    case 4:
        // Zero raised to a negative power is a division by zero, so it gets the same substitute as
        // case 3.
        if (C < 0 && x + B == 0)
            return float(FLOATMAX);
        return float(A * std::pow(x + B, C) + D);
    case 5:
        return float(A * std::log(x + B) + C);
    case 6:
        // An S-curve that gives 0.5 at x=a, where its slope is b.
        return float(1.0 / (double(float(std::pow(E_SINGLE, -4.0 * B * (x - A)))) + 1.0));
    case 7:
        return float(A * std::sin(B * x + C) + D);
    case 8:
        return float(A * std::cos(B * x + C) + D);
    case 9:
        return float(A * std::sin((B * x + C) * DEGREE) + D);
    case 10:
        return float(A * std::cos((B * x + C) * DEGREE) + D);
    default:
        return xf; // 0, and any index a damaged file may carry: unscaled
    }
}

void ValueSlot::read()
{
    if (isOutput())
        return;
    Slot* source = cachedSourceSlot();
    // A source of another kind cannot be wired by the editor; a damaged file is read as unconnected.
    ValueSlot* value = source ? source->toValueSlot() : nullptr;
    // The default is scaled here too, unlike in reset().
    store(scale(value ? value->getFloat() : getDescriptor().defaultValue));
}

void ValueSlot::reset()
{
    store(getDescriptor().defaultValue);
}

QString ValueSlot::getTooltipText()
{
    const unsigned f = getScaleFunction();
    if (f == 0 || f >= NUMFUNCTIONS)
        return getName();
    QString formula = formulas().at(int(f));
    // Matches a parameter letter only when no word character touches it, so the c in "cos" stays.
    static const QRegularExpression letter(QStringLiteral("(?<!\\w)[abcd](?!\\w)"));
    // Builds a new string from the pieces between matches, because replacing in place would shift
    // the later match positions. With a=2 and b=0.5, "y=a*x+b" becomes "y=2*x+0.5".
    QString result;
    qsizetype last = 0;
    for (auto it = letter.globalMatch(formula); it.hasNext();) {
        const auto m = it.next();
        result += formula.mid(last, m.capturedStart() - last);
        result += QString::number(getParameter(unsigned(m.captured().at(0).unicode() - 'a')), 'g', 6);
        last = m.capturedEnd();
    }
    result += formula.mid(last);
    return getName() + QLatin1Char('\n') + result;
}
