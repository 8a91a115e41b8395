/*
 * Turns 32-bit pixels into counted pieces, row after row in one word vector, and expands a chosen
 * rectangle back into an image. append() may be called for several bands and finish() then trims
 * the memory. Readers find row y between m_rowStart[y] and m_rowStart[y + 1], so that vector holds
 * one entry more than there are rows. m_opaque starts true and can only turn false, and it decides
 * the format unpack() creates.
 */
#include "platform/PixelRuns.h"

#include <algorithm>
#include <cstring>

namespace {

// Shorter stretches of one colour cost less as literal pixels than as a piece of their own.
constexpr int SHORTEST_RUN = 3;

} // namespace

PixelRuns PixelRuns::pack(const QImage& source) {
    PixelRuns runs;
    runs.append(source, source.height());
    runs.finish();
    return runs;
}

void PixelRuns::append(const QImage& source, int rows) {
    if (source.isNull() || rows <= 0) return;
    if (!m_rowStart.empty() && source.width() != m_size.width()) return;
    // RGB32 keeps its alpha bytes at 255, so both 32-bit formats pack alike.
    const QImage image = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    rows = std::min(rows, image.height());
    // That entry equals the start of the next row, which the loop pushes again; left in place it
    // would count as an extra, empty row.
    if (!m_rowStart.empty()) m_rowStart.pop_back(); // the end of the rows so far
    m_rowStart.reserve(m_rowStart.size() + size_t(rows) + 1);
    m_words.reserve(m_words.size() + size_t(rows) * 16);
    for (int y = 0; y < rows; ++y) {
        m_rowStart.push_back(uint32_t(m_words.size()));
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        int literalFrom = 0;
        // Writes the pixels waiting since literalFrom as one literal piece. The row A A B C C C C
        // becomes 6, A, A, B, 9, C: three literals (3 << 1), then four repeats (4 << 1 | 1).
        auto flushLiteral = [&](int end) {
            if (end <= literalFrom) return;
            m_words.push_back(uint32_t(end - literalFrom) << 1);
            m_words.insert(m_words.end(), line + literalFrom, line + end);
        };
        while (x < width) {
            const QRgb pixel = line[x];
            // Testing the first pixel of a stretch is enough, since the others equal it.
            if (qAlpha(pixel) != 255) m_opaque = false;
            int end = x + 1;
            while (end < width && line[end] == line[x])
                ++end;
            if (end - x >= SHORTEST_RUN) {
                flushLiteral(x);
                m_words.push_back(uint32_t(end - x) << 1 | 1u);
                m_words.push_back(pixel);
                literalFrom = end;
            }
            // A stretch that is too short leaves literalFrom behind, so it joins the literal piece
            // still growing.
            x = end;
        }
        flushLiteral(width);
    }
    m_rowStart.push_back(uint32_t(m_words.size()));
    m_size = QSize(width, int(m_rowStart.size()) - 1);
}

void PixelRuns::finish() {
    m_words.shrink_to_fit();
    m_rowStart.shrink_to_fit();
}

bool PixelRuns::isPlain() const {
    if (isNull() || !m_opaque) return false;
    const uint32_t first = firstPixel();
    for (int y = 0; y < m_size.height(); ++y) {
        const uint32_t at = m_rowStart[size_t(y)];
        // A row that is one repeated piece takes exactly two words, header and colour; anything
        // longer has a second piece or literals.
        if (m_rowStart[size_t(y) + 1] - at != 2 || !(m_words[at] & 1u) || m_words[at + 1] != first)
            return false;
    }
    return true;
}

QRgb PixelRuns::firstPixel() const {
    if (isNull()) return 0;
    // Word 0 is the first row's header, and a colour follows it in both kinds of piece.
    return m_words[1];
}

qint64 PixelRuns::bytes() const {
    // Counts capacity, not size, so space reserved by append() is included until it is released.
    return qint64((m_words.capacity() + m_rowStart.capacity()) * sizeof(uint32_t));
}

QImage PixelRuns::unpack(const QRect& wanted) const {
    const QRect area = wanted.intersected(QRect(QPoint(0, 0), m_size));
    if (area.isEmpty()) return QImage();
    QImage image(area.size(),
                 m_opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    unpackInto(image, area);
    return image;
}

void PixelRuns::unpackInto(QImage& image, const QRect& wanted) const {
    const QRect area = wanted.intersected(QRect(QPoint(0, 0), m_size));
    if (area.isEmpty() || image.width() < area.width() || image.height() < area.height() ||
        image.depth() != 32)
        return;
    const int from = area.left();
    // QRect::right() is the last column inside, so one is added for an exclusive end.
    const int to = area.right() + 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - area.top()));
        const uint32_t* word = m_words.data() + m_rowStart[size_t(y)];
        const uint32_t* rowEnd = m_words.data() + m_rowStart[size_t(y) + 1];
        // Pieces do not store their column, so each row is walked from column 0 even when the area
        // starts further right. For columns 2 to 5 of 6, A, A, B, 9, C, the first piece gives B to
        // out[0] and the second gives C to out[1] through out[3].
        int x = 0;
        while (word < rowEnd && x < to) {
            const int count = int(*word >> 1);
            const bool repeated = *word & 1u;
            const int start = std::max(x, from);
            const int end = std::min(x + count, to);
            if (end > start) {
                if (repeated)
                    std::fill_n(out + (start - from), end - start, QRgb(word[1]));
                else
                    std::memcpy(out + (start - from), word + 1 + (start - x),
                                size_t(end - start) * sizeof(QRgb));
            }
            x += count;
            word += repeated ? 2 : 1 + count;
        }
    }
}
