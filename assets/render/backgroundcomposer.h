#pragma once

#include "icontable.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <array>

// Composes the main window's background: the field, fifteen white squares, in each
// square its icon exactly where the icon's slot shows its picture, and the labels.
namespace BackgroundComposer {

inline constexpr int Width = 753;
inline constexpr int Height = 544;
inline constexpr int SquareSize = 96;
inline constexpr std::array<int, 5> SquareLefts{54, 190, 326, 463, 599};
inline constexpr std::array<int, 3> SquareTops{6, 120, 245};
inline constexpr int LabelCapHeight = 8;

QColor fieldColour();

// The labels' font: Liberation Sans (the face that stands in for Arial), sized so
// that a capital letter is LabelCapHeight pixels high. Null in *error if the face is missing.
QFont labelFont(QString *error);

// iconPictures[k] is icon k's 51 x 51 picture.
QImage composeBackground(const std::array<QImage, IconCount> &iconPictures, const QFont &font);

} // namespace BackgroundComposer
