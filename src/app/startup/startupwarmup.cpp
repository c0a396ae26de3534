#include "startupwarmup.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImageReader>

namespace {

void warmUp()
{
    QFontDatabase::families();
    // Content that no format claims makes the reader ask every plug-in, and so load it.
    QByteArray unknown("\0\0\0\0", 4);
    QBuffer buffer(&unknown);
    buffer.open(QIODevice::ReadOnly);
    QImageReader(&buffer).canRead();
}

} // namespace

StartupWarmUp::StartupWarmUp() : m_thread(warmUp) {}

StartupWarmUp::~StartupWarmUp()
{
    m_thread.join();
}
