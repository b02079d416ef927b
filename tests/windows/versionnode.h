#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One block of a version resource: its key, its value (text, or bytes when binary) and the
// blocks it holds. The whole resource is one such block, "VS_VERSION_INFO".
struct VersionNode
{
    QString key;
    bool isText = false;
    QString text;
    QByteArray bytes;
    QList<VersionNode> children;

    // Empty if the bytes are not a well-formed block.
    static std::optional<VersionNode> parse(const QByteArray &bytes);

    const VersionNode *child(const QString &childKey) const;
};
