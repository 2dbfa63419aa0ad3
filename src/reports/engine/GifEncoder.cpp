/*
 * Turns a picture into the bytes of a GIF file in memory. encodeGif first gives each pixel a
 * palette index, using the picture's own colours if 256 entries hold them and a fixed palette
 * otherwise, then writes header, palette and image descriptor. compress turns the indices into LZW
 * codes, looking up known strings in StringTable and handing the codes to CodeWriter, which
 * appends them to the same output array. The order of the writes is the file layout, so the steps
 * cannot be swapped.
 */
#include "reports/engine/GifEncoder.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace report {

namespace {

// Low byte first: 300 (0x012C) becomes 2C 01. Values must lie in 0 to 65535, as higher bits are
// dropped.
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
    void write(int code, int width)
    {
        // At most 7 bits wait from the previous call and a code has at most 12, so the buffer
        // needs 19 of its 32 bits. Code 256 at width 9 from an empty buffer gives one byte 00 and
        // leaves a single 1 bit.
        m_bits |= quint32(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Must follow the last code: it pads the final byte with zero bits and writes the unfinished
    // block. An empty block is skipped, because a length byte of 0 already means the end.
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
    // Key 0 is a real key (prefix 0, index 0), so free slots need -1. The codes need no reset,
    // being read only behind a matching key.
    void clear() { std::fill(m_keys.begin(), m_keys.end(), -1); }
    int find(int prefix, int index) const
    {
        const int key = prefix << 8 | index;
        // The probe ends at a free slot at the latest; there is one because compress clears the
        // table once 3838 strings (codes 258 to 4095) are in it.
        for (quint32 slot = hash(key);; slot = (slot + 1) & mask) {
            if (m_keys[slot] == key)
                return m_codes[slot];
            if (m_keys[slot] < 0)
                return -1;
        }
    }
    // The pair must not be in the table yet, as no duplicate is looked for; compress gets here
    // only after find returned -1.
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
    // The shift keeps the top 14 bits of the 32-bit product, which is just the slot range 0 to
    // 16383.
    static quint32 hash(int key) { return (quint32(key) * 2654435761u) >> 18; }
    std::array<int, size> m_keys{};
    std::array<qint16, size> m_codes{};
};

// Extends the current string while the table knows it, then writes its code and restarts from the
// index that did not fit. Indices 7 7 7 7 give the codes 256 7 258 7 257, where 258 is the pair 7
// 7 entered one step earlier.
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
        // Codes end at 4095, the largest in 12 bits. The clear code still goes out at the old
        // width; only then do width and next start over.
        if (next == 4096) {
            writer.write(clearCode, width);
            table->clear();
            width = minCodeSize + 1;
            next = endCode + 1;
        }
        current = index;
    }
    writer.write(current, width);
    // The reader adds an entry for the last code too, while nothing is inserted here. With next at
    // 512 that entry fills 9 bits, so the end code takes 10.
    if (next == (1 << width) && width < 12)
        ++width;
    writer.write(endCode, width);
    writer.finish();
}

QVector<QRgb> fixedPalette()
{
    QVector<QRgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette << qRgb(r * 51, g * 51, b * 51);
    // 40 greys evenly between black and white, none of them one of the cube's six.
    for (int i = 0; i < 40; ++i) {
        const int v = qRound((i + 0.5) * 255 / 40);
        palette << qRgb(v, v, v);
    }
    return palette;
}

int nearest(const QVector<QRgb>& palette, int r, int g, int b)
{
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - r, dg = qGreen(palette[i]) - g, db = qBlue(palette[i]) - b;
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // On a tie the lower index wins, so a cube colour goes before a grey.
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
                // A 257th colour ends the exact attempt; the indices stored so far are all
                // overwritten by the second pass.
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
        palette = fixedPalette();
        // Nearest palette entry per 5-bit colour, filled as colours are met.
        std::vector<qint16> lookup(32 * 32 * 32, -1);
        for (int y = 0; y < h; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
                // Eight neighbouring values of a primary share an entry: 200 to 207 give 25,
                // looked up as 25 * 255 / 31 = 205. The scaling keeps 0 at 0 and 31 at 255, so
                // black and white stay exact.
                const int key = (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
                if (lookup[size_t(key)] < 0)
                    lookup[size_t(key)] = qint16(
                        nearest(palette, (r >> 3) * 255 / 31, (g >> 3) * 255 / 31, (b >> 3) * 255 / 31));
                indices[size_t(y) * size_t(w) + size_t(x)] = quint8(lookup[size_t(key)]);
            }
        }
    }
    // The header announces 256 entries whatever the number of colours, so the table is filled up.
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
