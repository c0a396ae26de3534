#pragma once

#include <QByteArray>

class QFile;

// Whether a file that is being read while another program writes it was started again: a value
// writer empties its file when its program starts, and a person restarting a recording may write
// a new file in the old one's place. Lines read ahead from the old contents must then not be
// given, nor joined with new ones.
namespace FileRestart {

enum class Kind {
    // The file is the one read so far, grown or not.
    None,
    // Cut shorter than what was read from it, or written anew over what was read: the same file
    // is read again from its top.
    Rewritten,
    // The name now shows another file: that one is opened and read from its top. A name that
    // shows nothing for the moment is not taken for a replacement.
    Replaced,
};

// The open file against the absolute name it was opened by, and against recent, the last bytes
// taken from it, which end at its position.
Kind find(const QFile& file, const QString& path, const QByteArray& recent);

} // namespace FileRestart
