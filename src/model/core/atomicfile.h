#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes to fileName through a temporary file beside it and a rename, so the file is either
// the old one or the complete new one. Every short or failed write, flush or rename makes it
// return false and remove the temporary file. (QSaveFile in Qt 6.4 reports a write cut short by
// a file-size limit as success.)
bool writeFileAtomically(const QString& fileName, const QByteArray& bytes);
