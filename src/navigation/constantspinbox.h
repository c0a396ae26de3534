#pragma once

#include <QSpinBox>

class QDoubleValidator;

// A spin box for a coefficient kept in thousandths: 900 shows as 0.900. Typed decimals are read to
// the third place, further digits dropped; the range is 0.000 to 1.000.
class ConstantSpinBox : public QSpinBox
{
    Q_OBJECT

public:
    explicit ConstantSpinBox(QWidget* parent = nullptr);

    // Thousandths of a decimal text; 0 for text that is no number. Not limited to the range.
    static int thousandths(const QString& text);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    QDoubleValidator* m_validator;
};
