#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

// A rendering kept as runs of equal pixels, row by row, without loss: a full-stage
// background of flat colours and a few texts takes about a twentieth of its pixels' bytes.
// It is unpacked only where it is drawn.
class PixelRuns {
public:
    PixelRuns() = default;
    // Packs an image; other formats than RGB32 are packed as premultiplied ARGB32.
    static PixelRuns pack(const QImage& image);
    // Packing band by band: the first `rows` rows of each band go below the ones before,
    // then finish() gives back what was reserved beyond need.
    void append(const QImage& band, int rows);
    void finish();

    bool isNull() const { return m_size.isEmpty(); }
    QSize size() const { return m_size; }
    // No see-through pixel: unpacked as RGB32, which draws by plain copies.
    bool isOpaque() const { return m_opaque; }
    // One opaque colour all over.
    bool isPlain() const;
    QRgb firstPixel() const;
    qint64 bytes() const;
    // The pixels inside `area` (clipped to the image), as an image of their own.
    QImage unpack(const QRect& area) const;
    QImage unpack() const { return unpack(QRect(QPoint(0, 0), m_size)); }
    // The same into the top left of `out`, an image of the format unpack() gives and at
    // least that large: a frame drawn in bands reuses one small buffer.
    void unpackInto(QImage& out, const QRect& area) const;

private:
    // Each row is a sequence of pieces: a header word (count << 1 | repeated), then one
    // colour for a repeated piece or `count` colours for a literal one.
    std::vector<uint32_t> m_words;
    std::vector<uint32_t> m_rowStart;
    QSize m_size;
    bool m_opaque = true;
};
