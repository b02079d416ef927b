#pragma once

// Which icon a box shows, told by the picture object it holds: a box that shows icon k
// shares the very picture of the hidden box Pic(k), so a copy or a redrawn picture counts
// as none of them.

#include "picturebox.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class IconPictures
{
public:
    static constexpr int None = -1;  // the box holds no picture
    static constexpr int Other = -2; // it holds a picture that is no icon picture

    explicit IconPictures(const QWidget &form)
    {
        for (int k = 0; k < 15; ++k) {
            const auto *pic = form.findChild<const PictureBox *>(QStringLiteral("Pic(%1)").arg(k));
            m_keys.at(static_cast<std::size_t>(k)) = pic ? pic->picture().cacheKey() : 0;
        }
    }

    int iconOf(const QPixmap &picture) const
    {
        if (picture.isNull())
            return None;
        for (int k = 0; k < 15; ++k)
            if (m_keys.at(static_cast<std::size_t>(k)) == picture.cacheKey())
                return k;
        return Other;
    }

    // The picture object of icon k, as Pic(k) held it when the window was made.
    qint64 key(int icon) const { return m_keys.at(static_cast<std::size_t>(icon)); }

private:
    std::array<qint64, 15> m_keys{};
};
