#include "resourcefile.h"

#include <QtEndian>

quint16 word16At(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint32 word32At(const QByteArray &bytes, qsizetype offset)
{
    if (offset < 0 || offset + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

namespace {

qsizetype alignedTo4(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

// A type or name in a resource header: 0xFFFF and a number, or a NUL-terminated UTF-16 string.
// Moves `offset` past it; empty if it runs past `end`.
std::optional<QString> readId(const QByteArray &bytes, qsizetype &offset, qsizetype end)
{
    if (word16At(bytes, offset) == 0xFFFF) {
        const quint16 number = word16At(bytes, offset + 2);
        offset += 4;
        return offset <= end ? std::optional(QStringLiteral("#%1").arg(number)) : std::nullopt;
    }
    QString text;
    for (; offset + 2 <= end; offset += 2) {
        const quint16 unit = word16At(bytes, offset);
        if (unit == 0) {
            offset += 2;
            return text;
        }
        text.append(QChar(unit));
    }
    return std::nullopt;
}

} // namespace

std::optional<ResourceFile> ResourceFile::parse(const QByteArray &bytes)
{
    ResourceFile file;
    qsizetype offset = 0;
    while (offset < bytes.size()) {
        const quint32 dataSize = word32At(bytes, offset);
        const quint32 headerSize = word32At(bytes, offset + 4);
        const qsizetype headerEnd = offset + headerSize;
        const qsizetype dataEnd = headerEnd + dataSize;
        if (headerSize < 32 || dataEnd > bytes.size())
            return std::nullopt;
        qsizetype at = offset + 8;
        const std::optional<QString> type = readId(bytes, at, headerEnd);
        const std::optional<QString> name = type ? readId(bytes, at, headerEnd) : std::nullopt;
        if (!name)
            return std::nullopt;
        // Then the data version (4 bytes) and memory flags (2) before the language.
        const quint16 language = word16At(bytes, alignedTo4(at) + 6);
        // The file opens with an empty entry that only marks it as 32-bit.
        if (dataSize > 0)
            file.m_resources.append({*type, *name, language, bytes.mid(headerEnd, dataSize)});
        offset = alignedTo4(dataEnd);
    }
    return file;
}

QList<ResourceFile::Resource> ResourceFile::ofType(const QString &type) const
{
    QList<Resource> found;
    for (const Resource &resource : m_resources)
        if (resource.type == type)
            found.append(resource);
    return found;
}
