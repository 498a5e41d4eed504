/*
 * Points a field reader at the bytes a memory stream has ahead, and moves the stream past those
 * taken when the reader ends.
 */
#include "ZrFieldReader.h"

#include "ZrMemoryStream.h"

ZrFieldReader::ZrFieldReader(QDataStream &stream) : m_stream(stream)
{
    if (const std::optional<QByteArrayView> ahead = ZrMemoryStream::bytesAhead(stream)) {
        m_bytes = ahead->data();
        m_left = ahead->size();
    }
}

ZrFieldReader::~ZrFieldReader()
{
    if (m_taken > 0)
        ZrMemoryStream::skip(m_stream, m_taken);
}

void ZrFieldReader::runShort()
{
    take(m_left);
    m_stream.setStatus(QDataStream::ReadPastEnd);
}
