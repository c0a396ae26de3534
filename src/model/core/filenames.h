#pragma once

#include <QString>

// file written relative to the directory dir ("../c/x.tsn" for /a/c/x.tsn seen from /a/b);
// file unchanged when the two share no first component. Case-sensitive.
QString getRelativeFilename(QString file, QString dir);
