#pragma once

#include <QValidator>

// Keeps a block's name on one line: a line break or a tab typed or pasted into a name field
// becomes a space. The canvas lays a name out as one text, and a name over several lines would
// overlap the blocks below it.
class NameValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    // Each line break (a CR LF pair counting as one) and each tab becomes a space; the cursor
    // keeps its place in the text.
    State validate(QString& input, int& pos) const override;
};
