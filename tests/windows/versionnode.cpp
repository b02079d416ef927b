#include "versionnode.h"

#include "resourcefile.h"

namespace {

qsizetype alignedTo4(qsizetype offset)
{
    return (offset + 3) & ~qsizetype(3);
}

// A block at `offset`: its length (2 bytes, all of it), its value's length (in characters
// for text, bytes otherwise), whether the value is text, the key (NUL-terminated UTF-16),
// then the value and the children, each starting on a 4-byte boundary.
std::optional<VersionNode> parseAt(const QByteArray &bytes, qsizetype offset)
{
    const qsizetype length = word16At(bytes, offset);
    const qsizetype valueLength = word16At(bytes, offset + 2);
    const qsizetype end = offset + length;
    if (length < 6 || end > bytes.size())
        return std::nullopt;
    VersionNode node;
    node.isText = word16At(bytes, offset + 4) == 1;
    qsizetype at = offset + 6;
    for (; at + 2 <= end && word16At(bytes, at) != 0; at += 2)
        node.key.append(QChar(word16At(bytes, at)));
    at = alignedTo4(at + 2);

    const qsizetype valueBytes = node.isText ? 2 * valueLength : valueLength;
    if (at + valueBytes > end)
        return std::nullopt;
    if (node.isText) {
        for (qsizetype i = 0; i < valueLength; ++i)
            node.text.append(QChar(word16At(bytes, at + 2 * i)));
        while (node.text.endsWith(QChar(0)))
            node.text.chop(1);
    } else {
        node.bytes = bytes.mid(at, valueBytes);
    }
    at = alignedTo4(at + valueBytes);

    while (at < end) {
        const std::optional<VersionNode> child = parseAt(bytes, at);
        if (!child)
            return std::nullopt;
        node.children.append(*child);
        at = alignedTo4(at + word16At(bytes, at));
    }
    return node;
}

} // namespace

std::optional<VersionNode> VersionNode::parse(const QByteArray &bytes)
{
    return parseAt(bytes, 0);
}

const VersionNode *VersionNode::child(const QString &childKey) const
{
    for (const VersionNode &node : children)
        if (node.key == childKey)
            return &node;
    return nullptr;
}
