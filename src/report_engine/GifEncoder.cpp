// SPDX-FileCopyrightText: 2026 Velmora developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GifEncoder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace report {

namespace {

// Encodes a picture as a GIF89a byte array with one global table of 256 colours. encodeGif first
// gives each pixel a palette index, directly while the colours fit, else through 5-bit buckets, a
// median cut palette and a lookup per bucket. compress then turns the indices into LZW codes,
// asking StringTable for known strings and handing the codes to CodeWriter, which packs them into
// length-prefixed blocks. A reader rebuilds the string table from the codes alone, so code
// numbers, widths and clears must stay in step with it.
void put16(QByteArray& out, int v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

// Variable-width codes, least significant bit first, cut into blocks of at most 255 bytes.
class CodeWriter {
public:
    explicit CodeWriter(QByteArray& out)
        : m_out(out)
    {
    }
    // At most 7 bits are left over on entry and a code has at most 12, so no more than 19 sit in
    // the 32-bit buffer. Writing 256 in 9 bits on an empty buffer sends byte 0 and leaves one bit,
    // value 1, for the next code.
    void write(int code, int width)
    {
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    void finish()
    {
        if (m_count > 0)
            byte(char(m_bits & 0xFF));
        if (!m_block.isEmpty())
            flushBlock();
        m_out += char(0); // end of the image data
    }

private:
    void byte(char b)
    {
        m_block += b;
        if (m_block.size() == 255)
            flushBlock();
    }
    // A block is its length in one byte, then its bytes, hence the cut at 255. It must not be
    // empty, since a length of 0 ends the image data.
    void flushBlock()
    {
        m_out += char(m_block.size());
        m_out += m_block;
        m_block.clear();
    }
    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_count = 0;
};

// The LZW string table: (prefix code, next index) -> code, open addressing.
class StringTable {
public:
    StringTable() { clear(); }
    // Empty slots hold -1 because 0 is a real key: prefix 0 with index 0. Old values in m_codes
    // may stay, as they are reached only through a matching key.
    void clear() { std::fill(m_keys.begin(), m_keys.end(), -1); }
    // Probing ends at the key or at the first empty slot, so the table must never be full; the
    // clear in compress at 4096 codes sees to that.
    int find(int prefix, int index) const
    {
        const int key = prefix << 8 | index;
        for (quint32 slot = hash(key);; slot = (slot + 1) & mask) {
            if (m_keys[slot] == key)
                return m_codes[slot];
            if (m_keys[slot] < 0)
                return -1;
        }
    }
    void insert(int prefix, int index, int code)
    {
        const int key = prefix << 8 | index;
        quint32 slot = hash(key);
        while (m_keys[slot] >= 0)
            slot = (slot + 1) & mask;
        m_keys[slot] = key;
        m_codes[slot] = qint16(code);
    }

private:
    static constexpr quint32 size = 16384; // more than twice the 4096 codes, so probes stay short
    static constexpr quint32 mask = size - 1;
    // The shift by 18 leaves the top 14 bits of the 32-bit product, a slot from 0 to 16383, so
    // size and shift must change together.
    static quint32 hash(int key) { return (quint32(key) * 2654435761u) >> 18; }
    std::array<int, size> m_keys{};
    std::array<qint16, size> m_codes{};
};

// Greedy LZW: current is the code of the string matched so far and grows while the table knows the
// longer string. For indices 7 7 7 it writes 7, stores (7, 7) as 258, finds that pair at the third
// index and writes 258 after the loop.
void compress(const std::vector<quint8>& indices, QByteArray& out)
{
    constexpr int minCodeSize = 8;
    constexpr int clearCode = 1 << minCodeSize;
    constexpr int endCode = clearCode + 1;
    out += char(minCodeSize);
    CodeWriter writer(out);
    auto table = std::make_unique<StringTable>();
    int width = minCodeSize + 1;
    int next = endCode + 1;
    writer.write(clearCode, width);
    if (indices.empty()) {
        writer.write(endCode, width);
        writer.finish();
        return;
    }
    int current = indices[0];
    for (size_t i = 1; i < indices.size(); ++i) {
        const int index = indices[i];
        const int found = table->find(current, index);
        if (found >= 0) {
            current = found;
            continue;
        }
        writer.write(current, width);
        table->insert(current, index, next++);
        // A reader adds its table entry one code later than we do: widen one code later too.
        if (next > (1 << width) && width < 12)
            ++width;
        // Codes have 12 bits at most, so 4095 is the last one. The clear code still goes out at
        // the old width; only after it do both sides start again at 9 bits and code 258.
        if (next == 4096) {
            writer.write(clearCode, width);
            table->clear();
            width = minCodeSize + 1;
            next = endCode + 1;
        }
        current = index;
    }
    writer.write(current, width);
    // The reader adds one more entry on reading the code just written, though nothing is inserted
    // here. With next at 512 it reaches 512 too and expects the end code in 10 bits.
    if (next == (1 << width) && width < 12)
        ++width;
    writer.write(endCode, width);
    writer.finish();
}

// Colours counted in 5-bit steps per primary, with the sums of the exact colours in each step.
struct Bucket {
    qint64 count = 0, red = 0, green = 0, blue = 0;
};
// Five bits per primary give keys from 0 to 32767: (255, 128, 0) becomes the steps 31, 16 and 0,
// and so key 32256.
constexpr int bucketOf(int r, int g, int b)
{
    return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
}

// Median cut: the boxes of used buckets are split at the median of their longest side, the box
// with the most pixels times length first, until there are 256; each box gives its mean colour.
QVector<QRgb> medianCutPalette(const std::vector<Bucket>& buckets)
{
    struct Box {
        std::vector<int> keys;
        qint64 count = 0;
        int axis = 0, length = 0;
    };
    // Counts the pixels of a box and finds its longest side; on a tie red goes before green and
    // green before blue. It has to run again whenever the keys change.
    auto measure = [&](Box& box) {
        int lo[3] = {31, 31, 31}, hi[3] = {0, 0, 0};
        box.count = 0;
        for (int k : box.keys) {
            const int c[3] = {k >> 10, (k >> 5) & 31, k & 31};
            for (int i = 0; i < 3; ++i)
                lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
            box.count += buckets[size_t(k)].count;
        }
        box.axis = 0;
        for (int i = 1; i < 3; ++i)
            if (hi[i] - lo[i] > hi[box.axis] - lo[box.axis])
                box.axis = i;
        box.length = hi[box.axis] - lo[box.axis];
    };
    std::vector<Box> boxes(1);
    for (int k = 0; k < int(buckets.size()); ++k)
        if (buckets[size_t(k)].count)
            boxes[0].keys.push_back(k);
    measure(boxes[0]);
    while (boxes.size() < 256) {
        auto it = std::max_element(boxes.begin(), boxes.end(), [](const Box& x, const Box& y) {
            return x.count * x.length < y.count * y.length;
        });
        // Used buckets have a count above 0, so the largest product is 0 only when every box is
        // down to one bucket and nothing is left to split.
        if (it->length == 0)
            break;
        Box& box = *it;
        const int shift = box.axis == 0 ? 10 : box.axis == 1 ? 5 : 0;
        std::sort(box.keys.begin(), box.keys.end(),
                  [shift](int x, int y) { return ((x >> shift) & 31) < ((y >> shift) & 31); });
        // The first bucket past half the pixels starts the second box; each box keeps one bucket.
        qint64 seen = 0;
        size_t cut = 1;
        for (; cut < box.keys.size(); ++cut) {
            seen += buckets[size_t(box.keys[cut - 1])].count;
            if (seen * 2 >= box.count)
                break;
        }
        // Pixel counts 1, 1 and 10 do not reach half before the loop ends at cut 3; the limit
        // makes it 2, so the last bucket forms the second box.
        cut = std::min(cut, box.keys.size() - 1);
        Box second;
        second.keys.assign(box.keys.begin() + qsizetype(cut), box.keys.end());
        box.keys.resize(cut);
        measure(box);
        measure(second);
        // Growing the vector can move its elements and leave box dangling, so this comes after the
        // last use of box.
        boxes.push_back(std::move(second));
    }
    QVector<QRgb> palette;
    for (const Box& box : boxes) {
        qint64 r = 0, g = 0, b = 0;
        for (int k : box.keys)
            r += buckets[size_t(k)].red, g += buckets[size_t(k)].green, b += buckets[size_t(k)].blue;
        const qint64 n = std::max<qint64>(1, box.count);
        palette << qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
    return palette;
}

// Green differences weigh most and blue least; a tie keeps the earlier entry. The largest
// distance, 9 * 255 * 255 = 585225, fits an int.
int nearest(const QVector<QRgb>& palette, int r, int g, int b)
{
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < bestDistance)
            bestDistance = d, best = i;
    }
    return best;
}

} // namespace

QByteArray encodeGif(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width(), h = image.height();
    std::vector<quint8> indices(size_t(w) * size_t(h));
    // Exact colours while there are at most 256 of them.
    QVector<QRgb> palette;
    QHash<QRgb, int> exact;
    bool fits = true;
    for (int y = 0; y < h && fits; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x] | 0xFF000000;
            auto it = exact.constFind(c);
            if (it == exact.constEnd()) {
                // The 257th colour ends the exact pass, because an index must fit a byte. The
                // indices written so far do not matter: the second pass sets each of them again.
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                it = exact.insert(c, int(palette.size()));
                palette << c;
            }
            indices[size_t(y) * size_t(w) + size_t(x)] = quint8(*it);
        }
    }
    if (!fits) {
        std::vector<Bucket> buckets(32 * 32 * 32);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
                Bucket& bucket = buckets[size_t(bucketOf(r, g, b))];
                ++bucket.count;
                bucket.red += r, bucket.green += g, bucket.blue += b;
            }
        }
        palette = medianCutPalette(buckets);
        // Every used bucket goes to the palette colour nearest its mean.
        std::vector<quint8> lookup(buckets.size());
        for (size_t k = 0; k < buckets.size(); ++k) {
            const Bucket& bucket = buckets[k];
            if (bucket.count)
                lookup[k] =
                    quint8(nearest(palette, int(bucket.red / bucket.count), int(bucket.green / bucket.count),
                                   int(bucket.blue / bucket.count)));
        }
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x)
                indices[size_t(y) * size_t(w) + size_t(x)] =
                    lookup[size_t(bucketOf(qRed(line[x]), qGreen(line[x]), qBlue(line[x])))];
        }
    }
    // The header announces 256 entries whatever the picture uses, so a shorter palette is filled
    // up; no pixel points at the added ones.
    while (palette.size() < 256)
        palette << qRgb(0, 0, 0);

    QByteArray out("GIF89a");
    put16(out, w);
    put16(out, h);
    out += char(0xF7); // global colour table of 256 entries, 8 bits per primary
    out += char(0);    // background colour index
    out += char(0);    // no aspect ratio
    for (QRgb c : std::as_const(palette)) {
        out += char(qRed(c));
        out += char(qGreen(c));
        out += char(qBlue(c));
    }
    out += char(0x2C); // image descriptor
    put16(out, 0);
    put16(out, 0);
    put16(out, w);
    put16(out, h);
    out += char(0); // no local colour table, not interlaced
    compress(indices, out);
    out += char(0x3B);
    return out;
}

} // namespace report
