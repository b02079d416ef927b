#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A compiled Windows resource file (.res): the resources it holds, each with its type, name,
// language and data. Types and names are numbers or strings; a number is kept as "#<n>".
class ResourceFile
{
public:
    struct Resource
    {
        QString type;
        QString name;
        quint16 language = 0;
        QByteArray data;
    };

    // Empty if the bytes are not a well-formed resource file.
    static std::optional<ResourceFile> parse(const QByteArray &bytes);

    QList<Resource> ofType(const QString &type) const;

private:
    QList<Resource> m_resources;
};

// Little-endian numbers at a byte offset; 0 past the end.
quint16 word16At(const QByteArray &bytes, qsizetype offset);
quint32 word32At(const QByteArray &bytes, qsizetype offset);
