#pragma once

#include <QString>

// For functions that say why they failed through an optional reason: sets it where one is asked
// for, and returns false, so that a refusal reads as one statement.
inline bool failWithReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}
