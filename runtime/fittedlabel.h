#pragma once

#include <QWidget>

// A one-line label with an opaque background. A caption wider than the label
// is drawn condensed across to the label's width, so that all of it stays
// readable at the label's own font, size and place.
class FittedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit FittedLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text); // repaints only when the text changes

    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }

    void setColors(const QColor &background, const QColor &foreground);

    // How much across the caption is squeezed to fit: 1 when it fits as it is.
    qreal horizontalScale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignTop;
};
